// Playing a stratagem card on the sample screens: which cards can be played
// where, the pick and its relay, the victim's counter card by a computer, a
// person here and a person on another machine, and the effect's show.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/big5.h"
#include "game/game.h"
#include "screens/town/use_card_screen.h"
#include "tests/game/random_fixture.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/town/card_screen_fixture.h"

using namespace economy_test;

namespace {

class UseCard : public CardScreens {
protected:
    void SetUp() override
    {
        CardScreens::SetUp();
        game->LoadCardTable();
        player.m_control = kControlLocal;
        for (CPlayer& p : game->m_players)
            for (CCardRecord& card : p.m_stratagemCards)
                card.m_present = 0;
        cards.m_pGame = game.get();
    }
    void TearDown() override
    {
        cards.Unload();
        CardScreens::TearDown();
    }
    // The catalogue's card, present.
    CCardRecord Catalogue(int32_t number) const
    {
        CCardRecord card = game->m_stratagemCards[number];
        card.m_present = 1;
        return card;
    }

    CUseCardScreen cards;
};

}  // namespace

TEST_F(UseCard, WhichCardsArePlayableWhere)
{
    cards.LoadCardTable();
    Place& ownCity = At(kCityA);
    Place& othersCity = At(kCityB);
    Place& othersShop = At(kCardShopCell);
    enum Where { None, Road, OwnCity, OthersCity, OthersShop, OwnShop };
    const struct {
        const char* what;
        int32_t card;
        Where where;
        bool playable;
        void (*before)(Place*, CGame&);
    } cases[] = {
        {"anywhere, on no place", 0, None, true, nullptr},
        {"another's city card on a road", 5, Road, false, nullptr},
        {"another's city card there", 5, OthersCity, true, nullptr},
        {"another's shop card on his city", 14, OthersCity, false, nullptr},
        {"another's shop card there", 14, OthersShop, true, nullptr},
        {"own city card there", 9, OwnCity, true, nullptr},
        {"own city card on another's", 9, OthersCity, false, nullptr},
        {"own shop card there", 19, OwnShop, true, nullptr},
        {"own shop card on own city", 19, OwnCity, false, nullptr},
        {"lottery card", 4, Road, true, nullptr},
        {"lottery card with the favour", 4, Road, false, [](Place*, CGame& g) { g.m_lottery.m_bFavour[0] = 1; }},
        {"settlers at 199999", 8, OwnCity, true, [](Place* p, CGame&) { p->population = 199999; }},
        {"settlers at 200000", 8, OwnCity, false, [](Place* p, CGame&) { p->population = 200000; }},
        {"building at level 4", 11, OwnCity, true, [](Place* p, CGame&) { p->level = 4; }},
        {"building at level 5", 11, OwnCity, false, [](Place* p, CGame&) { p->level = 5; }},
        {"razing at level 1", 12, OthersCity, true, [](Place* p, CGame&) { p->level = 1; }},
        {"razing at level 0", 12, OthersCity, false, [](Place* p, CGame&) { p->level = 0; }},
        {"counter card 28", 28, Road, false, nullptr},
        {"counter card 29", 29, OthersCity, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->m_lottery.m_bFavour[0] = 0;
        Place* place = nullptr;
        int32_t kind = kTargetAnyPlace;
        switch (c.where) {
        case None: break;
        case Road: place = &At(kRoad); break;
        case OwnCity: place = &ownCity, kind = kTargetOwnCity; break;
        case OthersCity: place = &othersCity, kind = kTargetOthersCity; break;
        case OthersShop: place = &othersShop, kind = kTargetOthersShop; break;
        case OwnShop: place = &At(kS1), kind = kTargetOwnShop; break;
        }
        if (c.before)
            c.before(place, *game);
        EXPECT_EQ(cards.IsPlayable(Catalogue(c.card), 0, place, kind), c.playable);
    }

    // Without a place the place cards are not playable, whatever their rows say.
    ownCity.population = 1000;
    ownCity.level = 2;
    for (int32_t n : {8, 11, 12}) {
        cards.m_defs[n].targetKind = kTargetAnyPlace;
        EXPECT_FALSE(cards.IsPlayable(Catalogue(n), 0, nullptr, kTargetAnyPlace)) << n;
        EXPECT_TRUE(cards.IsPlayable(Catalogue(n), 0, &At(kCityA), kTargetAnyPlace)) << n;
    }
    // A card not present, or numbered outside 0..29, never is.
    CCardRecord card = Catalogue(0);
    card.m_present = 0;
    EXPECT_FALSE(cards.IsPlayable(card, 0, nullptr, kTargetAnyPlace));
    for (int32_t n : {-1, 30, 1000}) {
        card = Catalogue(0);
        card.m_number = n;
        EXPECT_FALSE(cards.IsPlayable(card, 0, nullptr, kTargetAnyPlace)) << n;
    }
}

TEST_F(UseCard, OnHisOwnCityHePicksAPlayableCardOrGivesUp)
{
    StandOn(0, kCityA);
    player.m_stratagemCards[0] = Catalogue(9);   // own city
    player.m_stratagemCards[1] = Catalogue(5);   // another's city
    player.m_stratagemCards[2] = Catalogue(28);  // counter
    player.m_stratagemCards[4] = Catalogue(17);  // anywhere
    cards.ChooseTarget(&m_dlg);
    const Tag states[] = {kWidgetNormal, kWidgetDisabled, kWidgetDisabled, kWidgetDisabled, kWidgetNormal};
    for (int32_t s = 0; s < 5; ++s)
        EXPECT_EQ(cards.m_screen.FindWidget(StratagemSlotWidget(s))->state, states[s]) << s;
    EXPECT_EQ(cards.m_screen.FindWidget(GoldSlotWidget(0))->state, kWidgetDisabled);
    EXPECT_EQ(cards.m_screen.FindWidget("大位"_tag)->state, kWidgetDisabled);

    // The description over a playable card reads its price; a click plays it.
    int32_t x = 0, y = 0;
    ASSERT_TRUE(screen_driver::HitPoint(cards.m_screen, StratagemSlotWidget(0), x, y));
    plat::headless::SetCursor(x, y);
    plat::headless::AtFrame(plat::headless::FrameCount() + 3, [] { screen_driver::ClickWidget(StratagemSlotWidget(0)); });
    plat::headless::AtFrame(plat::headless::FrameCount() + 2, [this] { CaptureFrame("use_card.png"); });
    EXPECT_EQ(cards.Run(), 9);
    EXPECT_FALSE(player.m_stratagemCards[0].m_present);
    EXPECT_EQ(warrior_screen_test::LabelText(cards.m_screen, "說明"_tag),
              big5::FromUtf8("計謀卡，在選擇階段使用。\r\n價值 950 兩"));

    // A right press gives up, also on a card: the card stays.
    screen_driver::ClickWidget(StratagemSlotWidget(4), 2);
    EXPECT_EQ(cards.Run(), -1);
    EXPECT_TRUE(player.m_stratagemCards[4].m_present);
}

TEST_F(UseCard, ARelayedPickIsTakenOnlyOnAPlayableCard)
{
    StandOn(0, kCityA);
    player.m_stratagemCards[1] = Catalogue(5);
    player.m_stratagemCards[3] = Catalogue(17);
    GoOnline();
    player.m_control = kControlRemote;
    cards.ChooseTarget(&m_dlg);
    // Another's city card, an empty slot and a gold slot change nothing.
    for (Tag widget : {StratagemSlotWidget(1), StratagemSlotWidget(2), GoldSlotWidget(0), StratagemSlotWidget(3)})
        g_netSync.m_queue.push_back(Relayed(widget, 1, int32_t(kUseCardKey)));
    EXPECT_EQ(cards.Run(), 17);
    EXPECT_TRUE(player.m_stratagemCards[1].m_present);
    EXPECT_FALSE(player.m_stratagemCards[3].m_present);
    // His right press comes relayed too.
    player.m_stratagemCards[3] = Catalogue(17);
    g_netSync.m_queue.push_back(Relayed(0, 2, int32_t(kUseCardKey)));
    EXPECT_EQ(cards.Run(), -1);
    EXPECT_TRUE(player.m_stratagemCards[3].m_present);
    EXPECT_TRUE(Sent().empty());

    // A local pick goes out under "用卡".
    player.m_control = kControlLocal;
    screen_driver::ClickWidget(StratagemSlotWidget(3));
    EXPECT_EQ(cards.Run(), 17);
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back(),
              (std::vector<int32_t>{int32_t(StratagemSlotWidget(3)), 1, 0, int32_t(kUseCardKey)}));
}

TEST_F(UseCard, TheVictimsCounterCard)
{
    CPlayer& victim = game->m_players[1];
    StandOn(1, kCityB);
    cards.ChooseTarget(&m_dlg);
    auto hand = [&] {
        victim.m_stratagemCards[0] = Catalogue(22);
        victim.m_stratagemCards[3] = Catalogue(29);
        victim.m_stratagemCards[6] = Catalogue(28);
    };

    // A computer draws rand() % 10 a frame and plays his first counter card
    // on a draw above 0.
    hand();
    victim.m_control = kControlComputer;
    random_test::SeedForDraws({{0, 10}, {0, 10}, {4, 10}});
    EXPECT_EQ(cards.AskCounter(&victim), 29);
    EXPECT_EQ(g_random.Draws(), 3u);
    EXPECT_FALSE(victim.m_stratagemCards[3].m_present);
    EXPECT_TRUE(victim.m_stratagemCards[6].m_present);

    // A person here picks; only the counter cards are enabled.
    hand();
    victim.m_control = kControlLocal;
    EXPECT_EQ(cards.m_screen.FindWidget(StratagemSlotWidget(0))->state, kWidgetDisabled);
    screen_driver::ClickWidget(StratagemSlotWidget(6));
    g_random.ResetDrawCount();
    EXPECT_EQ(cards.AskCounter(&victim), 28);
    EXPECT_FALSE(victim.m_stratagemCards[6].m_present);
    EXPECT_TRUE(victim.m_stratagemCards[3].m_present);
    EXPECT_EQ(g_random.Draws(), 0u);

    // A person on another machine: his pick, or his right press, comes relayed.
    hand();
    GoOnline();
    victim.m_control = kControlRemote;
    g_netSync.m_queue.push_back(Relayed(StratagemSlotWidget(0), 1, int32_t(kUseCardKey)));
    g_netSync.m_queue.push_back(Relayed(StratagemSlotWidget(3), 1, int32_t(kUseCardKey)));
    EXPECT_EQ(cards.AskCounter(&victim), 29);
    EXPECT_TRUE(victim.m_stratagemCards[0].m_present);
    g_netSync.m_queue.push_back(Relayed(0, 2, int32_t(kUseCardKey)));
    EXPECT_EQ(cards.AskCounter(&victim), -1);
    EXPECT_TRUE(victim.m_stratagemCards[6].m_present);
}

TEST_F(UseCard, TheEffectsMessageAndWait)
{
    cards.LoadCardTable();
    auto row = [&](int32_t n) { return *cards.FindCard(game->StratagemKey(n)); };
    EXPECT_EQ(StratagemMessage(row(5), 1999, ""), big5::FromUtf8("~font c002~~frgb 255,240,160~~srgb 1,1,1~~spos 1,1~城中瘟疫蔓延，\r\n人口減少 1999 人。"));
    EXPECT_EQ(StratagemMessage(row(16), 7, big5::FromUtf8("王文")),
              big5::FromUtf8("~font c002~~frgb 255,240,160~~srgb 1,1,1~~spos 1,1~王文 投奔而來。"));
    EXPECT_EQ(StratagemMessage(row(16), 7, ""), "");   // a name kind without a name
    EXPECT_EQ(StratagemMessage(row(4), 7, "x"), "");   // no message kind
    // Only the rows read have keys: the rest answer with the victim's line.
    EXPECT_EQ(cards.TalkKeyOf(game->StratagemKey(5)), "喜事"_tag);
    EXPECT_EQ(cards.TalkKeyOf(0), "被謀"_tag);

    // The show waits (3 - message speed) x 3000 ms after the animation, with
    // a name kind's empty name and without an animation file (card 9) alike.
    g_settings.messageSpeed = 2;
    for (int32_t n : {16, 9, 5}) {
        const uint32_t start = plat::GetTickCount();
        cards.PlayEffect(game->StratagemKey(n), &player, 1999, "");
        EXPECT_GE(plat::GetTickCount() - start, 3000u) << n;
    }
    CaptureFrame("use_card_effect.png");
    // No row, or no target: nothing at all.
    const uint32_t start = plat::GetTickCount();
    cards.PlayEffect(0, &player, 1, "");
    cards.PlayEffect(game->StratagemKey(5), nullptr, 1, "");
    EXPECT_LT(plat::GetTickCount() - start, 100u);

    // A table of three rows: the others are unread and have no key.
    std::vector<uint8_t> data;
    ASSERT_TRUE(plat::ReadFile("data\\item\\I_CARDS.CSC", data));
    StratagemCardDef rows[kStratagemDefCount];
    EXPECT_EQ(ReadStratagemCardDefs(data, rows), 30);
    const size_t threeRows = 255 + (data.size() - 255) / 10;  // about three rows' cells
    data.resize(threeRows);
    data[0] = uint8_t(threeRows), data[1] = uint8_t(threeRows >> 8), data[2] = data[3] = 0;
    StratagemCardDef cut[kStratagemDefCount];
    EXPECT_LE(ReadStratagemCardDefs(data, cut), 4);
    EXPECT_EQ(cut[5].key, 0u);
}
