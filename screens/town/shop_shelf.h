// What the goods, service and card shops share: the eight-slot shelf drawn
// from a catalogue by stock chance, the message box beside the keeper panel
// ("menu\m40\m40J.menu"), the exit screen ("menu\m132.menu") and the way a
// message stays up for a while.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/random.h"
#include "base/tag.h"
#include "engine/frame.h"
#include "engine/menu_screen.h"

class CGame;
class CMainDlg;
class CShopKeeperScreen;
class CShopScene;

inline constexpr int32_t kShelfSlots = 8;

// Fills the shelf: each slot gets a row of the catalogue drawn by two numbers
// of the game's generator (the row, then a per cent below the row's stock
// chance to accept it), tried until one is accepted. A catalogue with no row
// above chance 0 leaves the shelf empty and draws nothing. The shelf is then
// sorted by price, highest first, equal prices in draw order, unless it is
// to stay in draw order.
enum class ShelfOrder { ByPrice, AsDrawn };
template <class Record>
void DrawShelf(std::span<Record> shelf, std::span<const Record> catalogue, ShelfOrder order = ShelfOrder::ByPrice)
{
    for (Record& slot : shelf)
        slot.m_present = 0;
    const bool anyInStock =
        std::any_of(catalogue.begin(), catalogue.end(), [](const Record& row) { return row.m_chance > 0; });
    if (!anyInStock)
        return;
    const int32_t rows = int32_t(catalogue.size());
    for (Record& slot : shelf) {
        for (;;) {
            const int32_t i = GameRand() % rows;
            const int32_t p = GameRand() % 100;
            if (p < catalogue[size_t(i)].m_chance) {
                slot = catalogue[size_t(i)];
                slot.m_present = 1;
                break;
            }
        }
    }
    if (order == ShelfOrder::ByPrice)
        std::stable_sort(shelf.begin(), shelf.end(),
                         [](const Record& a, const Record& b) { return a.m_price > b.m_price; });
}

// The slot of a shelf widget "位00".."位07" (its fourth byte a digit below 8), or -1.
int32_t ShelfSlotOfWidget(Tag widget);

// The message box: three messages of a shop kind, labels "X00", "X01", "X02".
class CShopMessageBox : public CMenuScreen {
public:
    // Loads the box and puts it at the keeper panel's widget "對位".
    void Load(CMainDlg* mainDlg, CMenuScreen& keeperPanel);
    // Mode 0 hides the box; 1, 2, 3 show message 0, 1, 2 of the labels based
    // on `firstLabel` ("武00" ...), formatted with (a, b) when a is not 0.
    // "其ok" and "其no" stay disabled.
    void Show(int32_t mode, Tag firstLabel, int32_t a = 0, int32_t b = 0);

    int32_t m_nShown = 0;  // the mode last set
};

// Screen key of the exit screen's relayed input.
inline constexpr int32_t kShopExitKey = 2;

// The exit screen: "確定" and "離開" both end a visit.
class CShopExitScreen : public CMenuScreen {
public:
    void Load(CMainDlg* mainDlg);
    // One frame's input by the acting player's control kind (a computer gives none).
    Tag Run(Tag controlKind);
    static bool Ends(Tag widget) { return widget == "確定"_tag || widget == "離開"_tag; }
};

// What every shop shows beside its warriors.
struct ShopVisitScreens {
    CMenuScreen& list;  // the shelf, "menu\m50b.menu"
    CShopKeeperScreen& keeper;
    CShopScene& scene;
    CShopMessageBox& box;
    CShopExitScreen& exit;
};

// Loads the shop's screens for a visit on the game it returns: the dialog's
// at every visit (a shop outlives a game and its dialog), else `game`, the
// one its caller set.
CGame* LoadShopScreens(CMainDlg* mainDlg, CGame* game, const ShopVisitScreens& screens);

// A message left up: one frame drawn by `draw`, then the message wait of
// baseMs (see WaitOrKey).
template <class DrawFrame>
void HoldMessage(DrawFrame draw, uint32_t baseMs)
{
    draw();
    EndFrame();
    WaitOrKey(baseMs);
}

// Shows message `mode` of the box, holds it, then hides the box; `draw`
// draws the whole shop.
template <class DrawFrame>
void ShowMessageFor(CShopMessageBox& box, int32_t mode, Tag firstLabel, DrawFrame draw, uint32_t baseMs)
{
    box.Show(mode, firstLabel);
    HoldMessage(draw, baseMs);
    box.Show(0, firstLabel);
}
