#include <gtest/gtest.h>

#include "content/sample_cards.h"
#include "content/sample_warrior_screens.h"
#include "net/net_session.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/use_card_screen.h"

#include "tests/game/game_screen_fixture.h"
#include "tests/game/random_fixture.h"
#include "tests/support/screen_driver.h"

using namespace economy_test;

namespace {

CItemRecord Item(std::string_view kind, Tag attribute = 0)
{
    CItemRecord item;
    item.m_kind = std::string(kind);
    item.m_attribute = attribute;
    item.m_present = 1;
    return item;
}

CCardRecord Card(int32_t number)
{
    CCardRecord card;
    card.m_number = number;
    card.m_present = 1;
    return card;
}

// Player 0, a computer with lord 0 and warriors 30 and 31, stands on city B
// of player 1 (lord 1); card 5 there is worth 200.
class ComputerCards : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        g_warriors[20].m_nOwner = -1;
        for (int32_t id : {30, 31})
            g_warriors[id].m_nOwner = 0;
        for (int32_t id : {0, 30, 31})
            g_warriors[id].m_nLife = 200;
        StandOn(0, kCityB);
        StandOn(1, kCityA);
        for (int32_t n = 0; n < kStratagemCardCount; ++n)
            game->m_stratagemCards[n].m_name = std::string("card") + std::to_string(n);
    }

    CPlayer& computer() { return game->m_players[0]; }
    CPlayer& victim() { return game->m_players[1]; }

    // Plays the computer's turn start with the first draw (after the card
    // values, none here) above 30, so that a card worth more than 100 is played.
    void PlayCard5()
    {
        computer().m_stratagemCards[2] = Card(5);
        random_test::SeedForDraws({{31, 100}});
        game->ComputerUseItems();
    }
};

}  // namespace

TEST_F(ComputerCards, EquipmentGoesToTheFirstUnarmedWarriorTheLordFirst)
{
    computer().m_bag[0] = Item("武器"_b5.view());
    computer().m_bag[1] = Item("武器"_b5.view());
    computer().m_bag[2] = Item("弓箭"_b5.view());
    g_warriors[30].m_equip[kEquipWeapon].m_present = 1;
    game->ComputerUseItems();
    EXPECT_TRUE(g_warriors[0].m_equip[kEquipWeapon].m_present);   // the lord first
    EXPECT_TRUE(g_warriors[31].m_equip[kEquipWeapon].m_present);  // then the next unarmed
    EXPECT_TRUE(g_warriors[0].m_equip[kEquipBow].m_present);
    EXPECT_FALSE(g_warriors[30].m_equip[kEquipBow].m_present);
    for (int32_t s : {0, 1, 2})
        EXPECT_FALSE(computer().m_bag[s].m_present) << s;

    // Everyone armed: the weapon stays in the bag.
    computer().m_bag[0] = Item("武器"_b5.view());
    game->ComputerUseItems();
    EXPECT_TRUE(computer().m_bag[0].m_present);
}

TEST_F(ComputerCards, PillsHealEveryoneInNeedOrStay)
{
    computer().m_bag[0] = Item("藥丸"_b5.view(), kKeyLife);
    g_warriors[0].m_nLife = 150;  // not below 150
    game->ComputerUseItems();
    EXPECT_TRUE(computer().m_bag[0].m_present);

    g_warriors[30].m_nLife = 100;
    g_warriors[31].m_nLife = 149;
    game->ComputerUseItems();
    EXPECT_FALSE(computer().m_bag[0].m_present);
    EXPECT_EQ(g_warriors[0].m_nLife, 150);
    EXPECT_EQ(g_warriors[30].m_nLife, 200);
    EXPECT_EQ(g_warriors[31].m_nLife, 200);

    computer().m_bag[5] = Item("藥丸"_b5.view(), kKeyFatigue);
    game->ComputerUseItems();
    EXPECT_TRUE(computer().m_bag[5].m_present);  // nobody tired
    g_warriors[31].m_nFatigue = 40;
    game->ComputerUseItems();
    EXPECT_FALSE(computer().m_bag[5].m_present);
    EXPECT_EQ(g_warriors[31].m_nFatigue, 0);
}

TEST_F(ComputerCards, ACardIsPlayedOnlyWhenWorthItAndTheDrawAllows)
{
    // Scores of 100 or less: no card, but the one draw is made.
    computer().m_stratagemCards[0] = Card(21);
    computer().m_stratagemCards[1] = Card(28);
    g_random.ResetDrawCount();
    game->ComputerUseItems();
    EXPECT_EQ(g_random.Draws(), 1u);
    EXPECT_TRUE(computer().m_stratagemCards[0].m_present);

    // Worth 200, but a draw of 30 plays nothing.
    computer().m_stratagemCards[2] = Card(5);
    random_test::SeedForDraws({{30, 100}});
    game->ComputerUseItems();
    EXPECT_TRUE(computer().m_stratagemCards[2].m_present);
    EXPECT_EQ(At(kCityB).population, 9999);

    // A draw of 31 plays it on the owner of city B, who holds no counter card.
    PlayCard5();
    EXPECT_FALSE(computer().m_stratagemCards[2].m_present);
    EXPECT_EQ(At(kCityB).population, 7999);
    EXPECT_EQ(game->m_nCardEffectValue, 1999);
    EXPECT_EQ(g_random.Draws(), 1u);
}

TEST_F(ComputerCards, AComputerVictimCountersWithHisFirstCounterCard)
{
    // 反轉 cancels the card; his draw rand() % 10 is not 0 at once here.
    victim().m_stratagemCards[7] = Card(28);
    victim().m_stratagemCards[9] = Card(29);
    random_test::SeedForDraws({{31, 100}, {3, 10}});
    computer().m_stratagemCards[2] = Card(5);
    game->ComputerUseItems();
    EXPECT_EQ(g_random.Draws(), 2u);
    EXPECT_FALSE(victim().m_stratagemCards[7].m_present);
    EXPECT_TRUE(victim().m_stratagemCards[9].m_present);
    EXPECT_EQ(At(kCityB).population, 9999);

    // 反制 turns it onto the only other lord, the player himself, on a random
    // city of his (city A), whatever stands under him.
    At(kCityA).population = 50000;
    random_test::SeedForDraws({{31, 100}, {0, 10}, {2, 10}});
    computer().m_stratagemCards[2] = Card(5);
    game->ComputerUseItems();
    EXPECT_FALSE(victim().m_stratagemCards[9].m_present);
    EXPECT_EQ(At(kCityB).population, 9999);
    EXPECT_EQ(At(kCityA).population, 40000);
    // r, two counter draws, the lord's pick, the city's pick.
    EXPECT_EQ(g_random.Draws(), 5u);
}

TEST_F(ComputerCards, APersonHereAnswersTheCounterQuestion)
{
    WriteSampleScreens();
    ASSERT_TRUE(content::WriteSampleCardScreens(m_dir.Path()));
    victim().m_control = kControlLocal;
    victim().m_stratagemCards[0] = Card(28);
    victim().m_stratagemCards[4] = Card(22);
    computer().m_pLord->m_strName = std::string("甲"_b5.view());

    // "否00": the card strikes him as played.
    screen_driver::ClickWidget("否00"_tag);
    PlayCard5();
    EXPECT_EQ(At(kCityB).population, 7999);
    EXPECT_TRUE(victim().m_stratagemCards[0].m_present);
    CaptureFrame("counter_question.png");

    // "是00", then a right press: no counter card after all, as for "否00".
    screen_driver::ClickWidget("是00"_tag);
    screen_driver::ClickWidget(StratagemSlotWidget(0), 2);
    PlayCard5();
    EXPECT_EQ(At(kCityB).population, 7999 * 80 / 100);
    EXPECT_TRUE(victim().m_stratagemCards[0].m_present);

    // "是00", then his 28, which cancels the card and is spent; his 22 is
    // no counter card and stays.
    screen_driver::ClickWidget("是00"_tag);
    screen_driver::ClickWidget(StratagemSlotWidget(0));
    g_random.ResetDrawCount();
    PlayCard5();
    EXPECT_EQ(At(kCityB).population, 7999 * 80 / 100);
    EXPECT_FALSE(victim().m_stratagemCards[0].m_present);
    EXPECT_TRUE(victim().m_stratagemCards[4].m_present);
    EXPECT_EQ(g_random.Draws(), 1u);  // the computer's play; a person draws nothing

    // The window closed during the question: as for "否00".
    victim().m_stratagemCards[0] = Card(28);
    plat::headless::AtFrame(plat::headless::FrameCount() + 3, [] { plat::headless::Close(); });
    PlayCard5();
    EXPECT_EQ(At(kCityB).population, 7999 * 80 / 100 * 80 / 100);
}

TEST_F(ComputerCards, APersonHereTurnsTheCardOntoTheLordHePicks)
{
    // A third player, a computer with lord 2 and a city; the person's
    // chooser lists the other lords 0 and 2, and he picks the second row.
    WriteSampleScreens();
    ASSERT_TRUE(content::WriteSampleCardScreens(m_dir.Path()));
    ASSERT_TRUE(content::WriteSampleWarriorScreens(m_dir.Path()));
    game->m_nPlayerCount = 3;
    g_warriors[2].m_nOwner = 2;
    game->m_players[2].m_pLord = &g_warriors[2];
    game->m_players[2].m_control = kControlComputer;
    game->m_players[2].m_bInGame = 1;
    game->m_turnOrder[2] = 2;
    constexpr CellPos kCityC{14, 14};
    AddPlace(kPlaceCity, kPlaceCity, kCityC, kCityC, 3, 1).population = 50000;
    At(kCityA).population = 50000;
    victim().m_control = kControlLocal;
    game->m_nLocalPlayer = 1;
    victim().m_stratagemCards[5] = Card(29);

    screen_driver::ClickWidget("是00"_tag);
    screen_driver::ClickWidget(StratagemSlotWidget(5));
    // The second row, once the chooser has flown in.
    plat::headless::When([] { return CMenuScreen::FindScreenWithWidget("框01"_tag) != nullptr; },
                         [] {
                             plat::headless::AtFrame(plat::headless::FrameCount() + 25,
                                                     [] { screen_driver::ClickWidget("框01"_tag); });
                         });
    PlayCard5();
    EXPECT_FALSE(victim().m_stratagemCards[5].m_present);
    EXPECT_EQ(At(kCityB).population, 9999);
    EXPECT_EQ(At(kCityA).population, 50000);  // the computer's own first row
    EXPECT_EQ(At(kCityC).population, 40000);
}

TEST_F(ComputerCards, APersonChoosesTheWarriorOfHisCard)
{
    // The chooser's list of mode 2 starts with the lord; of mode 6 with the
    // posted warrior. He plays on another machine: his click on the first
    // row comes relayed.
    computer().m_control = kControlRemote;
    game->m_nLocalPlayer = 1;
    auto relayFirstRow = [] {
        g_netSync.m_lastTag = kWidgetEventTag;
        g_netSync.m_nValue = int32_t("框00"_tag);
        g_netSync.m_nValue2 = 1;
        g_netSync.m_nScreenKey = kInfoPageKeys[0];
    };
    g_warriors[30].m_pPost = &At(kCityA);
    At(kCityA).keeper = 30;
    g_random.ResetDrawCount();
    relayFirstRow();
    game->ApplyStratagem(23, &computer(), 0);
    EXPECT_EQ(g_warriors[0].m_formations[2], 1);
    relayFirstRow();
    game->ApplyStratagem(21, &computer(), 0);
    EXPECT_EQ(g_warriors[30].GetPostKind(), 0);
    EXPECT_EQ(g_warriors[30].m_nOwner, 0);
    EXPECT_EQ(At(kCityA).keeper, -1);
    EXPECT_EQ(g_random.Draws(), 0u);
}
