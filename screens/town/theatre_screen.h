// The theatre ("戲臺") and the hunting ground ("狩獵"), one screen: a visit
// offers the special-field table's number of shows; for each the lord picks
// one of his people, who gains the record's attribute (base plus a random
// part) and, when hunting, experience and fatigue from the growth table. A
// computer lord uses every show at once on his best fighter.
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "game/spstore.h"
#include "screens/town/bet_panels.h"
#include "screens/town/building_screens.h"
#include "screens/town/shop_panels.h"

class CGame;
class CMainDlg;
class CPlayer;
struct Place;

// Screen keys of the stage's and the confirm bar's relayed input.
inline constexpr int32_t kTheatreStageKey = int32_t("戲台"_tag);
inline constexpr int32_t kTheatreConfirmKey = 2;

class CTheatreScreen : public CBuildingScreen {
public:
    // The stage in the mode of the place under the piece, the table's
    // figures, the panels and the lord's figure.
    void Load(CMainDlg* mainDlg) override;
    // Walk in, the shows, walk out.
    void Run() override;
    void Unload() override;

    bool IsTheatre() const { return m_stage.m_backgroundId == "戲台"_tag; }
    // The table's record of the place under the piece into the four figures;
    // without the file they stay as they were.
    void ReadStoreRecord();
    // The result panel: 0 hidden, 1 the question, 2 the result (formatted
    // with the name and the gain when a name is given).
    void DrawOwnerText(int32_t state, const std::string* name, int32_t gain);
    // Every show at once on the lord's best fighter; "離開".
    Tag ComputerPerforms(CPlayer& player);
    void DrawPanels(const SurfaceInfo& dst);
    void DrawScene();
    Place* PlaceUnderPiece();

    int32_t m_nShowsLeft = 0;
    Tag m_keyGain = 0;
    int32_t m_nBaseGain = 0;
    int32_t m_nGainRange = 0;
    CVenueFigure m_figure;  // the lord's figure and its place
    CAnimPlayer m_performers;
    Animation m_performAnimation;
    int32_t m_nPanelState = 0;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // the dialog's game, set by Load; without a dialog the caller sets it
    CMenuScreen m_stage;        // "menu\m40\m40a.menu"
    CShopInfoScreen m_infoPanel;
    CMenuScreen m_resultPanel;  // "menu\m40\m40J.menu"
    CMenuScreen m_confirmBar;   // "menu\m132.menu"

private:
    // One show of warrior `w`: the hunter's experience and fatigue, the gain.
    void Perform(int32_t w, int32_t gain);
    void IdleFigure();
};
