// The card shop: a shelf of eight cards drawn from the card script, and the
// acting player's hand of twelve stratagem and five gold cards. Cards are
// carried with the mouse: a shelf card is paid when it goes into a hand
// slot, an own card put on the shelf is sold for two thirds of its price.
// A computer buys by a rule of its own in one frame.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "game/item_record.h"
#include "screens/town/building_screens.h"
#include "screens/town/card_hand_screen.h"
#include "screens/town/shop_panels.h"
#include "screens/town/shop_scene.h"
#include "screens/town/shop_shelf.h"

class CGame;
class CPlayer;
struct Place;

// Screen key of the card shelf's relayed input.
inline constexpr int32_t kCardShelfKey = 1;
inline constexpr const char* kCardShopScript = "data\\item\\i_card.csc";

// Hand states of the card shop: what the card in hand is.
enum : int32_t {
    kCardHandNeutral = 0,
    kCardHandFromShelf = 1,  // paid when it goes into the hand
    kCardHandOwn = 2,        // sold when it is put on the shelf
};

// The same card: every slot, both flag bytes and the three texts.
bool SameCard(const CCardRecord& a, const CCardRecord& b);

class CCardShop : public CBuildingScreen {
public:
    void Load(CMainDlg* mainDlg) override;
    void Run() override;
    void Unload() override;

    // Mode 0 hides the message box; 1 greets, 2 bids farewell, 3 names a
    // price (a, b). Shows no text unless the acting lord stands on a card shop.
    void ShowConfirmBox(int32_t mode, int32_t a = 0, int32_t b = 0);
    void DrawScreen(const SurfaceInfo& dst);
    // "卡片" (eight names), "價格" (eight prices) and "銀兩".
    void FillLabels();
    // A click on shelf widget "位0N": take (price below the silver), or put
    // the card in hand on the first free slot (an own card is sold).
    void OnShelfSlot(Tag widget);
    // Pays or changes the hand state after the carrying step; `before` is
    // the card in hand before it.
    void SettleHand(const CCardRecord& before);
    // The end of a visit: an own card still carried goes to the first free
    // hand slot of its kind, else it is sold; a shelf card stays unpaid.
    void ReturnHand();
    // The computer's purchase; returns "離開".
    Tag ComputerBuy(CPlayer& player);
    // Each slot a catalogue row by two draws (row, then a per cent below its
    // chance), the row's chance then 0, so a row fills one slot at most;
    // once no row has a chance left the remaining slots stay empty.
    void FillShelf();
    // Reads the card script into the catalogue, each row's steps drawn.
    void LoadCatalogue(std::string_view path);
    Place* PlaceUnderPiece();

    CCardRecord m_hand;
    std::array<CCardRecord, kShelfSlots> m_shelf;
    std::vector<CCardRecord> m_catalogue;
    CShopMessageBox m_messageBox;
    CShopKeeperScreen m_keeperPanel;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before
    CShopExitScreen m_exitScreen;
    CMenuScreen m_listScreen;  // "menu\m50c.menu"
    CCardHandScreen m_cardHand;
    int32_t m_nHandState = kCardHandNeutral;
    CShopScene m_scene;

private:
    CPlayer* Actor();
    void RefreshSlots();
    void DrawFrame();
    // One card paid for from the shelf: recorded in this machine's album, paid.
    void PayFor(const CCardRecord& card);
};
