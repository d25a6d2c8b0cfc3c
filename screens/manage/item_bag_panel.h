// The item bag panel: the current player's twelve bag slots beside the
// warrior information screen. Items are stored, taken out, exchanged with the
// item in hand (owned by the embedding screen) or repaired by a smith's item.
// It has no loop of its own: the holdings screen and the goods shop call its
// steps every frame.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"

class CMainDlg;
class CGame;
class CItemRecord;
class CPlayer;

// Screen key of the bag's relayed input.
inline constexpr int32_t kItemBagKey = 501;

class CItemBagPanel {
public:
    CItemBagPanel() = default;
    virtual ~CItemBagPanel() = default;
    CItemBagPanel(const CItemBagPanel&) = delete;
    CItemBagPanel& operator=(const CItemBagPanel&) = delete;

    // Loads "menu\m50a.menu" at (0, 0) and marks the current player's filled slots.
    void Init(CMainDlg* dlg, CGame* game = nullptr);
    // One input step (the same as HandleInput).
    void Step(CItemRecord* held);
    // Reads one widget of the current player and moves items between his bag
    // and the item in hand.
    void HandleInput(CItemRecord* held);
    // Names, the description of the item under the mouse, slot states, then the bag screen.
    void DrawDescription(const SurfaceInfo& dst);
    // The held item at the mouse: its icon centred on the cursor and its name.
    void DrawHover(const CItemRecord& held, const SurfaceInfo& dst);
    void DrawHeldItem(const CItemRecord& held, const SurfaceInfo& dst) { DrawHover(held, dst); }
    // The icon of the held item (the bag screen's picture "道01"), or null.
    Sprite* GetHeldItemImage();

    CMenuScreen m_bagScreen;  // "menu\m50a.menu"
    CGame* m_pGame = nullptr;
    CMainDlg* m_pMainDlg = nullptr;

private:
    CPlayer* Owner() const;
};

// A carried item at the mouse: the icon centred on the cursor and the name in
// white 8 right of and 6 below its corner; without an icon the name at the cursor.
void DrawCarriedItem(const SurfaceInfo& dst, const CItemRecord& held, const Sprite* icon);

// The bag slot of a widget "位00".."位11", or -1.
int32_t BagSlotOfWidget(Tag widget);
