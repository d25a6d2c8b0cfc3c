// The goods shop's trade rules on the small board: what a person pays and
// gets for carrying items, and the computer's purchases with exact silver
// and draws.
#include <gtest/gtest.h>

#include "base/random.h"
#include "content/sample_battle_screens.h"
#include "content/sample_game_tables.h"
#include "content/sample_goods_shop.h"
#include "content/sample_shop_screens.h"
#include "content/sample_warrior_screens.h"
#include "engine/frame.h"
#include "platform/headless/headless.h"
#include "tests/support/screen_driver.h"
#include "game/game.h"
#include "screens/town/goods_shop.h"
#include "screens/town/service_shop.h"
#include "tests/game/game_screen_fixture.h"

using namespace economy_test;

namespace {

CItemRecord Item(const char* kind, int32_t price, Tag key = "武增"_tag, int32_t amount = 0)
{
    CItemRecord item;
    item.m_kind = std::string(kind);
    item.m_name = std::string(kind) + std::to_string(price);
    item.m_price = price;
    item.m_attribute = key;
    item.m_value = amount;
    item.m_maxWear = item.m_wear = 100;
    item.m_present = 1;
    return item;
}

// Player 0 (lord 0) in a goods shop of the kind the test sets; only the
// warriors a test gives him serve him.
class GoodsShop : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        for (CWarrior& w : g_warriors)
            if (w.m_nId > 1)
                w.m_nOwner = 99;
        StandOn(0, kS1);
        shop.m_pGame = game.get();
        shop.m_warriors.Init(nullptr, -1, game.get());
        Lord().m_base[kMartial] = 10;
        Player().m_nSilver = 1000;
    }
    void TearDown() override
    {
        shop.m_warriors.Free();
        GameScreens::TearDown();
    }
    void Kind(Tag subKind) { At(kS1).subKind = subKind; }
    void Shelf(std::initializer_list<CItemRecord> items)
    {
        int32_t i = 0;
        for (const CItemRecord& item : items)
            shop.m_shelf[size_t(i++)] = item;
    }
    CWarrior& Serving(int32_t id, int32_t martial)
    {
        g_warriors[id].m_nOwner = 0;
        g_warriors[id].m_base[kMartial] = martial;
        return g_warriors[id];
    }
    CPlayer& Player() { return game->m_players[0]; }
    CWarrior& Lord() { return g_warriors[0]; }
    CGoodsShop shop;
};

#define B5(text) std::string(text##_b5.view()).c_str()

TEST_F(GoodsShop, TheComputerBuysBelowAFifthOfHisSilverStrictly)
{
    Kind("武器"_tag);
    Shelf({Item(B5("弓箭"), 200, "箭增"_tag), Item(B5("弓箭"), 199, "箭增"_tag)});
    g_random.ResetDrawCount();
    EXPECT_EQ(shop.ComputerShop(), "離開"_tag);
    EXPECT_EQ(Player().m_nSilver, 801);
    EXPECT_EQ(Lord().m_equip[kEquipBow].m_price, 199);
    EXPECT_EQ(Lord().m_equip[kEquipBow].m_present, 1);
    EXPECT_EQ(shop.m_shelf[1].m_present, 1) << "the shelf keeps what was bought";
    EXPECT_EQ(g_random.Draws(), 9u) << "one ranking draw for each of the nine keys";
}

TEST_F(GoodsShop, AWornBowAsDearStopsTheScan)
{
    Kind("武器"_tag);
    Player().m_nSilver = 10000;
    Lord().m_equip[kEquipBow] = Item(B5("弓箭"), 150, "箭增"_tag);
    Shelf({Item(B5("弓箭"), 150, "箭增"_tag), Item(B5("弓箭"), 140, "箭增"_tag)});
    shop.ComputerShop();
    EXPECT_EQ(Player().m_nSilver, 10000);
    EXPECT_EQ(Lord().m_equip[kEquipBow].m_price, 150);
}

TEST_F(GoodsShop, ANegativeWantedCountLeavesOnlyBudgetAndShelfAsLimits)
{
    Kind("武器"_tag);
    Player().m_nSilver = 10000;
    // Three worn bows: wanted = 0 + 0 - 3 + 2 = -1.
    for (int32_t id : {0, 30, 31}) {
        if (id != 0)
            Serving(id, 50 - id);
        g_warriors[id].m_equip[kEquipBow] = Item(B5("弓箭"), 10, "箭增"_tag);
    }
    Shelf({Item(B5("弓箭"), 100, "箭增"_tag), Item(B5("弓箭"), 90, "箭增"_tag), Item(B5("弓箭"), 80, "箭增"_tag)});
    shop.ComputerShop();
    // 270 paid; the three old bows find no slot and sell for 6 each.
    EXPECT_EQ(Player().m_nSilver, 10000 - 270 + 18);
    EXPECT_EQ(g_warriors[30].m_equip[kEquipBow].m_price, 100);
    EXPECT_EQ(g_warriors[31].m_equip[kEquipBow].m_price, 90);
    EXPECT_EQ(Lord().m_equip[kEquipBow].m_price, 80);
}

TEST_F(GoodsShop, LifePillsStopAtTwoHundred)
{
    Kind("藥鋪"_tag);
    Lord().m_nLife = 150;
    Shelf({Item(B5("藥丸"), 10, "生命"_tag, 60), Item(B5("藥丸"), 10, "生命"_tag, 50)});
    shop.ComputerShop();
    EXPECT_EQ(Lord().m_nLife, 200);
    EXPECT_EQ(Player().m_nSilver, 990);
    EXPECT_EQ(shop.m_shelf[0].m_present, 1);
    EXPECT_EQ(shop.m_shelf[1].m_present, 0) << "a pill used leaves the shelf";
}

TEST_F(GoodsShop, WeaponsGoToTheStrongestAndSparesAreSold)
{
    Kind("藥鋪"_tag);  // nothing on the shelf: only the handing out
    CWarrior& strongest = Serving(30, 90);
    CWarrior& second = Serving(31, 50);
    second.m_equip[kEquipWeapon] = Item(B5("武器"), 100);
    Lord().m_equip[kEquipWeapon] = Item(B5("武器"), 500, "才增"_tag);  // another key: stays
    Lord().m_equip[kEquipArmour] = Item(B5("裝備"), 120, "防增"_tag);
    Player().m_bag[0] = Item(B5("武器"), 300);
    Player().m_bag[1] = Item(B5("武器"), 90);
    Player().m_bag[2] = Item(B5("裝備"), 99, "防增"_tag);
    Player().m_bag[3] = Item(B5("藥丸"), 30, "生命"_tag);
    shop.ComputerShop();
    EXPECT_EQ(strongest.m_equip[kEquipWeapon].m_price, 300);
    EXPECT_EQ(second.m_equip[kEquipWeapon].m_price, 100);
    EXPECT_EQ(Lord().m_equip[kEquipWeapon].m_price, 500);
    // Armour: the dearer goes to the strongest, the lord keeps nothing spare.
    EXPECT_EQ(strongest.m_equip[kEquipArmour].m_price, 120);
    EXPECT_EQ(second.m_equip[kEquipArmour].m_price, 99);
    EXPECT_EQ(Lord().m_equip[kEquipArmour].m_present, 0);
    // The weapon of 90 finds no slot: sold for 60. The pill stays in the bag.
    EXPECT_EQ(Player().m_nSilver, 1060);
    EXPECT_EQ(Player().m_bag[3].m_present, 1);
    EXPECT_EQ(Player().m_bag[0].m_present + Player().m_bag[1].m_present + Player().m_bag[2].m_present, 0);
}

TEST_F(GoodsShop, PayingAndSellingByWhatTheHandHolds)
{
    const CItemRecord sword = Item(B5("武器"), 90);
    CItemRecord worn = sword;
    worn.m_wear = 40;
    const CItemRecord other = Item(B5("武器"), 60);
    struct Case {
        const char* name;
        CItemRecord after;  // the hand after the carrying step
        int32_t paid;
        int32_t state;
    } cases[] = {
        {"put on a warrior", CItemRecord(), 90, kHandNeutral},
        {"swapped for another", other, 90, kHandOwn},
        {"swapped for a worn one of the same name", worn, 90, kHandOwn},
        {"unchanged", sword, 0, kHandFromShelf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().m_nSilver = 1000;
        shop.m_nHandState = kHandFromShelf;
        shop.m_hand = c.after;
        shop.SettleHand(sword);
        EXPECT_EQ(Player().m_nSilver, 1000 - c.paid);
        EXPECT_EQ(shop.m_nHandState, c.state);
    }
    // An item taken from a warrior or the bag is the lord's own.
    shop.m_nHandState = kHandNeutral;
    shop.m_hand = other;
    shop.SettleHand(CItemRecord());
    EXPECT_EQ(shop.m_nHandState, kHandOwn);
}

TEST_F(GoodsShop, AnOwnItemCarriedOutGoesToTheBagOrIsSold)
{
    for (bool bagFull : {false, true}) {
        SCOPED_TRACE(bagFull);
        for (CItemRecord& slot : Player().m_bag)
            slot = bagFull ? Item(B5("藥丸"), 1) : CItemRecord();
        Player().m_nSilver = 1000;
        shop.m_hand = Item(B5("武器"), 100);
        shop.m_nHandState = kHandOwn;
        shop.ReturnHand();
        EXPECT_EQ(Player().m_nSilver, bagFull ? 1066 : 1000);
        EXPECT_EQ(Player().m_bag[0].m_price, bagFull ? 1 : 100);
        EXPECT_EQ(shop.m_hand.m_present, 0);
    }
    // A shelf item carried out is neither paid nor kept.
    Player().m_bag[0] = CItemRecord();
    Player().m_nSilver = 1000;
    shop.m_hand = Item(B5("武器"), 100);
    shop.m_nHandState = kHandFromShelf;
    shop.ReturnHand();
    EXPECT_EQ(Player().m_nSilver, 1000);
    EXPECT_EQ(Player().m_bag[0].m_present, 0);
}

// A person's visit on the sample screens: player 0 in his weapons shop.
class GoodsShopVisit : public GoodsShop {
protected:
    void SetUp() override
    {
        GoodsShop::SetUp();
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSampleShopScreens(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleWarriorScreens(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleGoodsShop(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleGameTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleBattleScreens(m_dir.Path()));  // the exit screen
        Kind("武器"_tag);
        Player().m_control = kControlLocal;
        GameSrand(5);
        shop.Load(nullptr);  // on the test's game
    }
    void TearDown() override
    {
        shop.Unload();
        GoodsShop::TearDown();
    }
};

TEST_F(GoodsShopVisit, TheShelfIsDrawnFromTheKindsScriptDearestFirst)
{
    ASSERT_FALSE(shop.m_catalogue.empty());
    for (size_t i = 0; i < kShelfSlots; ++i) {
        EXPECT_EQ(shop.m_shelf[i].m_present, 1);
        if (i > 0)
            EXPECT_GE(shop.m_shelf[i - 1].m_price, shop.m_shelf[i].m_price);
    }
}

TEST_F(GoodsShopVisit, TakingNeedsMoreSilverThanThePricePuttingBackIsFree)
{
    const int32_t price = shop.m_shelf[0].m_price;
    Player().m_nSilver = price;
    shop.ClickSlot("位00"_tag);
    EXPECT_EQ(shop.m_hand.m_present, 0) << "silver equal to the price";
    Player().m_nSilver = price + 1;
    shop.ClickSlot("位00"_tag);
    ASSERT_EQ(shop.m_hand.m_present, 1);
    EXPECT_EQ(shop.m_nHandState, kHandFromShelf);
    EXPECT_EQ(shop.m_shelf[0].m_present, 0);
    EXPECT_EQ(shop.m_listScreen.GetWidgetValue("位00"_tag), 0);
    shop.ClickSlot("位05"_tag);  // goes to the first free slot
    EXPECT_EQ(shop.m_hand.m_present, 0);
    EXPECT_EQ(shop.m_shelf[0].m_present, 1);
    EXPECT_EQ(shop.m_listScreen.GetWidgetValue("位00"_tag), 1);
    EXPECT_EQ(Player().m_nSilver, price + 1);
}

TEST_F(GoodsShopVisit, AnOwnItemPutOnTheShelfSellsForTwoThirds)
{
    for (const auto& [price, gain] : {std::pair{60, 40}, std::pair{100, 66}}) {
        shop.m_shelf[3].m_present = 0;
        Player().m_nSilver = 0;
        shop.m_hand = Item(B5("武器"), price);
        shop.m_nHandState = kHandOwn;
        shop.ClickSlot("位03"_tag);
        EXPECT_EQ(Player().m_nSilver, gain);
        EXPECT_EQ(shop.m_nHandState, kHandNeutral);
        EXPECT_EQ(shop.m_shelf[3].m_price, price);
    }
}

TEST_F(GoodsShopVisit, AVisitShowsTheShopUntilLeft)
{
    plat::headless::EveryFrame([] {
        // Clicks during the opening message only cut its wait short.
        if (plat::headless::FrameCount() % 40 == 0)
            screen_driver::ClickWidget("確定"_tag);
        if (plat::headless::FrameCount() == 400)
            plat::headless::Close();  // never reached unless the exit fails
    });
    testing::internal::CaptureStdout();
    shop.Run();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_quitFlag, 0u) << "left by the exit screen";
    CaptureFrame("goods_shop.png");
}

// The shops are built once and outlive a game and its dialog: each visit
// plays on the game of the dialog it is given, never on an earlier one.
TEST_F(GoodsShopVisit, EveryVisitPlaysOnTheGameOfItsDialog)
{
    shop.Unload();
    CServiceShop service;
    auto other = std::make_unique<CMainDlg>();
    for (CMainDlg* dlg : {&m_dlg, other.get()}) {
        shop.Load(dlg);
        EXPECT_EQ(shop.m_pGame, &dlg->m_game);
        EXPECT_EQ(shop.m_keeperPanel.m_pGame, &dlg->m_game);
        shop.Unload();
        service.Load(dlg);
        EXPECT_EQ(service.m_pGame, &dlg->m_game);
        EXPECT_EQ(service.m_scene.m_pGame, &dlg->m_game);
        service.Unload();
    }
    shop.m_pGame = game.get();
    shop.Load(nullptr);  // as the fixture leaves it
}

}  // namespace
