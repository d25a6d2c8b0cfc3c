// The ranch ("農牧": food) and the mercenary camp ("傭兵": soldiers), one
// screen: the lord sets on a scroll bar the amount he wants to own, buying at
// the visit's price or selling at two thirds of it, and the amount is applied
// when he leaves by "確定" or "離開". A computer decides by a fixed rule.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "screens/town/bet_panels.h"
#include "screens/town/building_screens.h"
#include "screens/town/shop_panels.h"

class CGame;
class CMainDlg;
class CPlayer;

// Screen keys of the trade screen's and the confirm panel's relayed input.
inline constexpr int32_t kRanchTradeKey = int32_t("農牧"_tag);
inline constexpr int32_t kVenueConfirmKey = 2;

class CRanchCampScreen : public CBuildingScreen {
public:
    void Load(CMainDlg* mainDlg) override;
    // Walk in, trade, apply, walk out.
    void Run() override;
    void Unload() override;

    bool IsRanch() const { return m_trade.m_backgroundId == "牧場"_tag; }
    // The visit's prices (one draw) and the scroll bar: from selling
    // everything to what the silver buys (none with silver below 0).
    void SetPrices();
    // The selling price and the bar from the buying price.
    void SetBar();
    // The amount on the bar, its price in "資料"; applied when commit is set.
    void ApplyCount(bool commit);
    // The computer's amount on the bar; always "離開".
    Tag ComputerChoice(CPlayer& player);

    void DrawScene();

    CVenueFigure m_figure;
    int32_t m_nPrice = 0;
    int32_t m_nSellPrice = 0;
    int32_t m_nCount = 0;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before
    CMenuScreen m_trade;    // "menu\m40\m40e.menu"
    CShopInfoScreen m_info;
    CMenuScreen m_confirm;  // "menu\m132.menu"

private:
    int32_t Owned(const CPlayer& player) const;
};
