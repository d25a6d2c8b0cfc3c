// The goods and service shops across machines: the person's shelf and exit
// widgets are sent under the shelf's and the exit's keys (1 and 2 in the
// goods shop, "酒一" and "酒二" in the service shop), and the same widgets
// relayed from another machine drive the shop here.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "content/sample_battle_screens.h"
#include "content/sample_game_tables.h"
#include "net/net_session.h"
#include "screens/town/goods_shop.h"
#include "screens/town/service_shop.h"
#include "tests/support/screen_driver.h"
#include "tests/town/shop_screen_fixture.h"

using namespace economy_test;

namespace {

constexpr int32_t kExitKey = 2;

// Player 0 in his weapons shop S1 (or, re-kinded, a drill ground) in a
// network game, the sample shop, warrior, table and exit screens written.
class ShopRelay : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        ASSERT_TRUE(content::WriteSampleGameTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleBattleScreens(m_dir.Path()));  // the exit screen
        StandOn(0, kS1);
        player.m_nSilver = 1000;
        GoOnline();
        GameSrand(5);
        // A visit left waiting is closed instead of hanging the test.
        plat::headless::EveryFrame([] {
            if (plat::headless::FrameCount() == 3000)
                plat::headless::Close();
        });
    }

    // Once the greeting is past, the person clicks the shelf's first row and then the exit.
    static void ClickRowThenExit(CMenuScreen& shelf)
    {
        plat::headless::AtFrame(plat::headless::FrameCount() + 200,
                                [&shelf] { screen_driver::ClickWidget("位00"_tag, 1, &shelf); });
        plat::headless::AtFrame(plat::headless::FrameCount() + 260, [] { screen_driver::ClickWidget("確定"_tag); });
    }
    void Relay(Tag widget, int32_t key) { g_netSync.m_queue.push_back(Relayed(widget, 1, key)); }

    // The widgets, buttons and keys sent (the value left out); these screens
    // send no button (0).
    std::vector<std::vector<int32_t>> SentWidgets() const
    {
        std::vector<std::vector<int32_t>> widgets;
        for (const std::vector<int32_t>& event : Sent())
            widgets.push_back({event[0], event[1], event[3]});
        return widgets;
    }

    CPlayer& player = game->m_players[0];
};

// An item of his own in hand at the visit's start (Load empties the hand).
void HoldOwnItem(CGoodsShop& shop, int32_t price)
{
    shop.m_hand.m_present = 1;
    shop.m_hand.m_name = "own";
    shop.m_hand.m_price = price;
    shop.m_nHandState = kHandOwn;
}

}  // namespace

TEST_F(ShopRelay, TheGoodsShopsShelfAndExitCrossTheNetwork)
{
    // Here: his own item put on the full shelf sells for two thirds; the
    // shelf's click and the exit's are sent under keys 1 and 2.
    player.m_control = kControlLocal;
    CGoodsShop shop;
    shop.m_pGame = game.get();
    shop.Load(nullptr);  // on the test's game
    HoldOwnItem(shop, 90);
    ClickRowThenExit(shop.m_listScreen);
    shop.Run();
    shop.Unload();
    EXPECT_EQ(g_quitFlag, 0u) << "left by 確定";
    EXPECT_EQ(player.m_nSilver, 1060);
    EXPECT_EQ(SentWidgets(), (std::vector<std::vector<int32_t>>{{int32_t("位00"_tag), 0, kShelfKey},
                                                                {int32_t("確定"_tag), 0, kExitKey}}));

    // The same widgets from the other machine sell his item here and end the
    // visit, sending nothing.
    m_transport.sent.clear();
    player.m_control = kControlRemote;
    shop.Load(nullptr);
    HoldOwnItem(shop, 90);
    Relay("位00"_tag, kShelfKey);
    Relay("確定"_tag, kExitKey);
    shop.Run();
    shop.Unload();
    EXPECT_EQ(g_quitFlag, 0u) << "left by the relayed 確定";
    EXPECT_EQ(player.m_nSilver, 1120);
    EXPECT_TRUE(m_transport.sent.empty());
}

TEST_F(ShopRelay, TheServiceShopsShelfAndExitCrossTheNetwork)
{
    At(kS1).subKind = "校場"_tag;
    for (const Tag control : {kControlLocal, kControlRemote}) {
        SCOPED_TRACE(control == kControlLocal ? "local" : "remote");
        m_transport.sent.clear();
        player.m_control = control;
        CServiceShop shop;
        shop.m_pGame = game.get();
        shop.Load(nullptr);  // on the test's game
        ASSERT_EQ(shop.m_shelf[0].m_present, 1);
        if (control == kControlLocal) {
            ClickRowThenExit(shop.m_list);
        } else {
            Relay("位00"_tag, int32_t(kServiceListKey));
            Relay("確定"_tag, int32_t(kServiceExitKey));
        }
        shop.Run();
        // The first offer was taken into the hand; nobody was served.
        EXPECT_EQ(shop.m_shelf[0].m_present, 0);
        EXPECT_EQ(player.m_nSilver, 1000);
        shop.Unload();
        EXPECT_EQ(g_quitFlag, 0u);
        if (control == kControlLocal)
            EXPECT_EQ(SentWidgets(), (std::vector<std::vector<int32_t>>{
                                         {int32_t("位00"_tag), 0, int32_t(kServiceListKey)},
                                         {int32_t("確定"_tag), 0, int32_t(kServiceExitKey)}}));
        else
            EXPECT_TRUE(m_transport.sent.empty());
    }
}
