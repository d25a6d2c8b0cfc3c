// The keeper panel of a shop ("menu\m510.menu") and the information panel of
// a special field ("menu\m40\m40h.menu"): keeper, owner, home city and the
// place's figures, with appoint ("店長") and recall ("召回") buttons for the
// owner. Both look the place up under the acting player's piece at every use.
// And the step by which a computer owner posts a keeper when he enters.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
struct Place;

inline constexpr Tag kKeeperPanelKey = "m510"_tag;
inline constexpr Tag kInfoPanelKey = "m40h"_tag;

// What the two panels share: one input step, appointing and recalling, the
// labels they both have and the portrait.
class CPlacePanel : public CMenuScreen {
public:
    // One frame's input (the mouse, a relayed widget or nothing, by the acting
    // player's control kind), then appoint or recall, then the labels again.
    // Returns the widget activated, 0 for none.
    Tag Run();
    // The labels of the place under the acting player's piece; nothing without one.
    void DrawInfo();

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before

protected:
    CPlacePanel(Tag screenKey, Tag ownerLabel, bool visitorClicksCount)
        : m_screenKey(screenKey), m_ownerLabel(ownerLabel), m_bVisitorClicksCount(visitorClicksCount)
    {
    }
    void Open(CMainDlg* mainDlg, const char* menuFile);
    // The keeper's portrait ("wad0" without one) standing on the frame's bottom centre.
    void DrawPortrait(const SurfaceInfo& dst, const Rect& frame);
    // The figures the panel adds to the common labels.
    virtual void DrawFigures(const Place& place) = 0;

private:
    const Tag m_screenKey;
    const Tag m_ownerLabel;
    const bool m_bVisitorClicksCount;  // a visitor's click is returned (and relayed), changing nothing
};

class CShopKeeperScreen : public CPlacePanel {
public:
    CShopKeeperScreen() : CPlacePanel(kKeeperPanelKey, "主公"_tag, false) {}
    void Load(CMainDlg* mainDlg);
    // The screen, then the portrait on widget "頭位".
    void Draw(const SurfaceInfo& dst);

private:
    void DrawFigures(const Place& place) override;
};

class CShopInfoScreen : public CPlacePanel {
public:
    CShopInfoScreen() : CPlacePanel(kInfoPanelKey, "主名"_tag, true) {}
    // Also shows the title widget of the venue under the piece.
    void Load(CMainDlg* mainDlg);
    // The screen, then the portrait on picture "人頭".
    void Draw(const SurfaceInfo& dst);

private:
    void DrawFigures(const Place& place) override;
};

// The title widget of the information panel for a venue sub-kind; 0 for none.
Tag VenueTitleWidget(Tag subKind);

// A computer lord entering a shop or venue he owns in a district whose city
// he also holds may post his seventh best free warrior there, replacing the
// keeper, when his hold on the district scores 2 or more. Shows nothing.
void PostComputerKeeper(CGame& game, Place* place);
