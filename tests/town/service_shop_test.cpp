// The service shops: the computer's services by the rules of each kind and
// its budget, the shelf kept in draw order, carrying and swapping offers, and
// whole visits by a computer and by a person who pays when a warrior used
// the offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/random.h"
#include "content/sample_battle_screens.h"
#include "content/sample_game_tables.h"
#include "engine/frame.h"
#include "game/game.h"
#include "screens/manage/item_bag_panel.h"
#include "screens/manage/warrior_info_names.h"
#include "screens/town/service_shop.h"
#include "tests/support/screen_driver.h"
#include "tests/town/shop_screen_fixture.h"

using namespace economy_test;

namespace {

constexpr CellPos kInn{12, 4};

CItemRecord Offer(Tag attribute, int32_t value, int32_t price)
{
    CItemRecord offer;
    offer.m_attribute = attribute;
    offer.m_value = value;
    offer.m_price = price;
    offer.m_present = 1;
    offer.m_name = "offer";
    return offer;
}

// Player 0 (lord 0, no other warrior) on his inn next to city A.
class ServiceShop : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        ASSERT_TRUE(content::WriteSampleGameTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleBattleScreens(m_dir.Path()));  // the exit screen
        g_warriors[20].m_nOwner = -1;
        AddPlace(kPlaceShop, "客棧"_tag, kInn, kCityA, 1, 0);
        StandOn(0, kInn);
        lord.m_nLife = 200;
        // A visit left waiting is closed instead of hanging the test.
        plat::headless::EveryFrame([] {
            if (plat::headless::FrameCount() == 4000)
                plat::headless::Close();
        });
    }

    CPlayer& player = game->m_players[0];
    CWarrior& lord = g_warriors[0];
};

}  // namespace

TEST_F(ServiceShop, TheComputerServesWithinAFifthOfItsSilverByTheRulesOfEachKind)
{
    const struct {
        const char* what;
        Tag subKind, key;
        int32_t title, before, price, offers, used;
    } cases[] = {
        {"budget 200 takes 200", "回春"_tag, "生命"_tag, 0, 100, 200, 1, 1},
        {"but not 201", "回春"_tag, "生命"_tag, 0, 100, 201, 1, 0},
        {"the budget shrinks", "回春"_tag, "生命"_tag, 0, 20, 100, 3, 2},
        {"drill ground, title 1, 9", "校場"_tag, "武增"_tag, 1, 9, 10, 1, 1},
        {"drill ground, title 1, 10", "校場"_tag, "武增"_tag, 1, 10, 10, 1, 0},
        {"tested before each offer", "校場"_tag, "武增"_tag, 1, 8, 10, 3, 2},
        {"inn, fatigue 0", "客棧"_tag, "疲勞"_tag, 0, 0, 10, 1, 0},
        {"inn, fatigue 30", "客棧"_tag, "疲勞"_tag, 0, 30, 10, 1, 1},
        {"tavern, title 0, 1", "酒店"_tag, "鬥增"_tag, 0, 1, 10, 1, 1},
        {"school, title 2, 6", "學堂"_tag, "才增"_tag, 2, 6, 10, 1, 0},
        {"academy, title 2, 5", "軍機"_tag, "統增"_tag, 2, 5, 10, 1, 1},
        {"another kind", "武器"_tag, "生命"_tag, 0, 10, 10, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CServiceShop shop;
        shop.m_pGame = game.get();
        shop.m_warriors.Begin(&m_dlg, game.get());
        shop.m_subKind = c.subKind;
        lord = CWarrior{};
        lord.m_nOwner = 0;
        lord.m_nTitle = c.title;
        lord.m_nLife = c.subKind == "回春"_tag ? c.before : 200;
        lord.m_nFatigue = c.subKind == "客棧"_tag ? c.before : 0;
        for (const int32_t attribute : {kMartial, kIntellect, kLeadership, kSpirit})
            lord.m_inc[attribute] = kIncrementKeys[attribute] == c.key ? c.before : 0;
        const int32_t amount = c.key == "疲勞"_tag ? -10 : c.key == "生命"_tag ? 60 : 1;
        for (int32_t i = 0; i < c.offers; ++i)
            shop.m_shelf[i] = Offer(c.key, amount, c.price);
        player.m_nSilver = 1000;
        EXPECT_EQ(shop.ComputerService(player), "離開"_tag);
        EXPECT_EQ(player.m_nSilver, 1000 - c.used * c.price);
        for (int32_t i = 0; i < c.offers; ++i)
            EXPECT_EQ(shop.m_shelf[i].m_present, i < c.used ? 0 : 1) << i;
        shop.m_warriors.End();
    }
}

TEST_F(ServiceShop, TheShelfKeepsItsDrawOrderAndOffersAreCarriedAndSwapped)
{
    CServiceShop shop;
    shop.m_pGame = game.get();
    shop.Load(nullptr);  // on the test's game
    ASSERT_FALSE(shop.m_catalogue.empty()) << "the inn's script";
    for (const CItemRecord& row : shop.m_catalogue)
        EXPECT_EQ(row.m_wear, 0) << "the durability cell fills the maximum only";

    // Two rows always in stock: the slots hold the rows drawn, cheaper ones
    // left where they were drawn.
    shop.m_catalogue = {Offer("疲勞"_tag, -10, 10), Offer("疲勞"_tag, -20, 20)};
    for (CItemRecord& row : shop.m_catalogue)
        row.m_chance = 100;
    GameSrand(7);
    shop.FillShownItems();
    GameSrand(7);
    std::vector<int32_t> expected, got;
    for (int32_t i = 0; i < kShelfSlots; ++i) {
        expected.push_back(shop.m_catalogue[size_t(GameRand() % 2)].m_price);
        GameRand();
        got.push_back(shop.m_shelf[i].m_price);
    }
    EXPECT_EQ(got, expected);

    // An empty hand takes an offer only below the silver.
    shop.m_shelf[0] = Offer("疲勞"_tag, -10, 50);
    shop.m_shelf[1] = Offer("疲勞"_tag, -30, 900);
    player.m_nSilver = 50;
    shop.ClickSlot("位00"_tag);
    EXPECT_FALSE(shop.m_hand.m_present);
    player.m_nSilver = 51;
    shop.ClickSlot("位00"_tag);
    EXPECT_TRUE(shop.m_hand.m_present);
    EXPECT_EQ(shop.m_hand.m_price, 50);
    EXPECT_FALSE(shop.m_shelf[0].m_present);
    // Carrying, a click swaps whatever the other offer costs.
    shop.ClickSlot("位01"_tag);
    EXPECT_EQ(shop.m_hand.m_price, 900);
    EXPECT_EQ(shop.m_shelf[1].m_price, 50);
    EXPECT_TRUE(shop.m_shelf[1].m_present);
    // The empty slot 0 takes it back and leaves the hand empty.
    shop.ClickSlot("位00"_tag);
    EXPECT_FALSE(shop.m_hand.m_present);
    EXPECT_EQ(shop.m_shelf[0].m_price, 900);
    EXPECT_TRUE(shop.m_shelf[0].m_present);
    // Not a slot: nothing.
    shop.ClickSlot("位08"_tag);
    shop.ClickSlot("銀兩"_tag);
    EXPECT_FALSE(shop.m_hand.m_present);
    shop.m_scene.m_nFigureX = kShopDoorX;  // no walk in: Unload walks out from the door
    shop.Unload();
}

TEST_F(ServiceShop, AComputerVisitServesItsTiredWarriors)
{
    lord.m_nFatigue = 50;
    player.m_nSilver = 100000;
    CServiceShop shop;
    shop.m_pGame = game.get();
    shop.Load(nullptr);  // on the test's game
    int32_t cost = 0, fatigue = 50;
    for (const CItemRecord& offer : shop.m_shelf)
        if (offer.m_present && fatigue > 0) {
            cost += offer.m_price;
            fatigue = std::max(0, fatigue + offer.m_value);
        }
    ASSERT_GT(cost, 0);
    shop.Run();
    EXPECT_EQ(player.m_nSilver, 100000 - cost);
    EXPECT_EQ(lord.m_nFatigue, fatigue);
    CaptureFrame("service_shop_computer.png");
    shop.Unload();
    EXPECT_EQ(g_quitFlag, 0u);
}

TEST_F(ServiceShop, APersonPaysWhenAWarriorUsedTheCarriedOffer)
{
    player.m_control = kControlLocal;
    player.m_nSilver = 100000;
    lord.m_nFatigue = 80;
    CServiceShop shop;
    shop.m_pGame = game.get();
    shop.Load(nullptr);  // on the test's game
    shop.m_shelf[0] = Offer("疲勞"_tag, -30, 70);
    shop.m_shelf[0].m_kind = "客棧"_b5.view();
    // A row clicked with an empty hand costs nothing; then the offer carried
    // onto the lord's row is paid once; then out.
    // Once the greeting is over.
    plat::headless::When([&] { return shop.m_box.m_nShown == 1; }, [&] {
        plat::headless::When([&] { return shop.m_box.m_nShown == 0; }, [&] {
            screen_driver::ClickWidget(warrior_info::RowWidget(0), 1, &shop.m_warriors.m_basicPage);
            screen_driver::ClickWidget("位00"_tag, 1, &shop.m_list);
            screen_driver::ClickWidget(warrior_info::RowWidget(0), 1, &shop.m_warriors.m_basicPage);
            screen_driver::ClickWidget("確定"_tag, 1, &shop.m_exit);
        });
    });
    shop.Run();
    EXPECT_EQ(lord.m_nFatigue, 50);
    EXPECT_EQ(player.m_nSilver, 100000 - 70);
    EXPECT_FALSE(shop.m_hand.m_present);
    shop.Unload();
    EXPECT_EQ(g_quitFlag, 0u);
}

TEST_F(ServiceShop, TheCarriedNameGoesBesideItsPictureOrAtThePointerWithoutOne)
{
    CServiceShop shop;
    shop.m_pGame = game.get();
    shop.Load(nullptr);  // on the test's game
    const Sprite* icon = shop.m_list.FindImage("道01"_tag);
    ASSERT_NE(icon, nullptr);
    CItemRecord carried = Offer("疲勞"_tag, -10, 50);
    carried.m_name = "WWWW";
    plat::headless::SetCursor(400, 300);
    // White pixels of the name, counted in a box from (x, y) 40 wide and 16 high.
    std::vector<uint16_t> canvas(800 * 600, 0);
    const SurfaceInfo dst{800, 600, canvas.data()};
    auto whiteFrom = [&](int32_t x, int32_t y) {
        int32_t white = 0;
        for (int32_t row = y; row < y + 16; ++row)
            for (int32_t col = x; col < x + 40; ++col)
                white += canvas[size_t(row) * 800 + size_t(col)] == 0xFFFF;
        return white;
    };
    DrawCarriedItem(dst, carried, nullptr);
    EXPECT_GT(whiteFrom(400, 300), 0) << "at the pointer";
    std::fill(canvas.begin(), canvas.end(), 0);
    DrawCarriedItem(dst, carried, icon);
    const int32_t left = 400 - int32_t(icon->width) / 2 + 8, top = 300 - int32_t(icon->height) / 2 + 6;
    EXPECT_GT(whiteFrom(left, top), 0) << "beside the picture's corner";
    EXPECT_EQ(whiteFrom(left + 100, top + 100), 0);
    shop.m_scene.m_nFigureX = kShopDoorX;
    shop.Unload();
}
