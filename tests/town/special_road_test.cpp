// Special-road events on a small game: the event scripts' reader, the pass
// that takes an event, every effect kind's change and target, the rewards,
// the yes/no question (a person, the computer, a relayed answer) and the
// guards that end the searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5.h"
#include "base/random.h"
#include "content/sample_files.h"
#include "content/sample_special_roads.h"
#include "platform/platform.h"
#include "screens/town/special_road_screen.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/support/screen_driver.h"
#include "tests/town/shop_screen_fixture.h"

using namespace economy_test;
using warrior_screen_test::LabelText;

namespace {

constexpr CellPos kFateRoad{12, 12};
constexpr Tag kNone = kNoReward;
constexpr std::string_view kScript = "data\\spRoad\\s_fate.csc";

// A plain event: chance 99, the sample screen "ea00", no rewards.
SpRoadEvent Plain(int32_t kind, Tag key, int32_t amount)
{
    SpRoadEvent e;
    e.chance = 99;
    e.kind = kind;
    e.key = key;
    e.amount = amount;
    e.itemKind = kNone;
    e.menu = MakeTag('e', 'a', '0', '0');
    e.picture = MakeTag('p', 'a', 'b', 'l');
    e.rewardLabel = "獎勵"_tag;
    e.rewards[0] = e.rewards[1] = e.rewards[2] = kNone;
    e.followMenu = kNone;
    e.followRewards[0] = e.followRewards[1] = e.followRewards[2] = kNone;
    e.eventClass = "喜事"_tag;
    return e;
}

SpRoadEvent WithChance(SpRoadEvent e, int32_t chance)
{
    e.chance = chance;
    return e;
}

class SpecialRoad : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        ASSERT_TRUE(content::WriteSampleSpecialRoads(m_dir.Path()));
        AddPlace(kPlaceSpecialRoad, "命運"_tag, kFateRoad, kFateRoad, 0, 0);
        StandOn(0, kFateRoad);
        StandOn(1, kCityB);
        g_warriors[0].m_strName = "Lord0";
        g_warriors[1].m_strName = "Lord1";
        g_warriors[20].m_strName = "Keeper";
        g_warriors[21].m_nOwner = 1;
        g_warriors[21].m_strName = "Aide1";
        game->m_nLordsInPlay = 2;
        game->m_weapons[1].m_name = "Sword";
        game->m_weapons[1].m_present = 1;
        game->m_works[0].m_name = "Jade";
        game->m_cards[2].m_name = "Gold2";
        game->m_cards[2].m_kind = std::string(kCardGold.view());
        game->m_stratagemCards[3].m_name = "Plot3";
        // A screen left waiting is closed instead of hanging the test.
        plat::headless::EveryFrame([] {
            if (plat::headless::FrameCount() == 5000)
                plat::headless::Close();
        });
    }
    void WriteScript(std::vector<SpRoadEvent> events, std::string_view path = kScript)
    {
        ASSERT_TRUE(content::WriteSampleFile(m_dir.Path(), path, content::SpRoadEventBytes(events)));
    }
    // A screen on the small game with the event of a written script picked.
    std::unique_ptr<CSpecialRoadScreen> Picked(std::vector<SpRoadEvent> events)
    {
        WriteScript(std::move(events));
        auto road = std::make_unique<CSpecialRoadScreen>();
        road->m_pGame = game.get();
        road->Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        road->PickEvent(kScript);
        return road;
    }
    // The label "獎勵" of the picked event's screen formatted by ShowReward
    // from a known format.
    static std::string Formatted(CSpecialRoadScreen& road, std::vector<Tag> kinds)
    {
        road.AddLabel("測試"_tag);
        road.FindLabel("測試"_tag)->text = "<%s|%s|%s>";
        road.ShowReward("測試"_tag, kinds);
        return LabelText(road, "測試"_tag);
    }
    // One whole stop: the key handed back.
    Tag Stop()
    {
        CSpecialRoadScreen road;
        road.m_pGame = game.get();
        road.Load(&m_dlg);
        const Tag key = road.Run();
        road.Unload();
        return key;
    }
    // The seed the last stop agreed, from the seed log.
    static uint32_t LastSeed()
    {
        std::vector<uint8_t> log;
        EXPECT_TRUE(plat::ReadFile("DebugFile.txt", log));
        const std::string text(log.begin(), log.end());
        const size_t at = text.rfind("RAND_SEED(");
        return uint32_t(std::stol(text.substr(at + 10)));
    }
    CPlayer& P(int32_t i) { return game->m_players[i]; }
};

}  // namespace

TEST_F(SpecialRoad, TheReaderTakesWholeRecordsAndEachSubKindItsScript)
{
    std::vector<SpRoadEvent> events = {Plain(0, "主銀"_tag, -5), Plain(21, "城兵"_tag, 7)};
    events[1].followMenu = MakeTag('e', 'f', '0', '0');
    std::vector<uint8_t> bytes = content::SpRoadEventBytes(events);
    std::vector<SpRoadEvent> read = ReadSpRoadEvents(bytes);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].amount, -5);
    EXPECT_EQ(read[1].kind, 21);
    EXPECT_EQ(read[1].followMenu, events[1].followMenu);
    EXPECT_EQ(read[1].eventClass, "喜事"_tag);
    // A record cut short is dropped.
    bytes.resize(bytes.size() - 2);
    EXPECT_EQ(ReadSpRoadEvents(bytes).size(), 1u);

    EXPECT_EQ(NameField(MakeTag('e', 'a', '0', '0')), "ea00");
    EXPECT_EQ(NameField(MakeTag('a', 'b', 0, 'c')), "ab");
    const std::pair<Tag, std::string_view> scripts[] = {
        {"能力"_tag, "data\\spRoad\\s_abil.csc"}, {"名望"_tag, "data\\spRoad\\s_fame.csc"},
        {"命運"_tag, "data\\spRoad\\s_fate.csc"}, {"金卡"_tag, "data\\spRoad\\s_gold.csc"},
        {"生命"_tag, "data\\spRoad\\s_life.csc"}, {"疲勞"_tag, "data\\spRoad\\s_tired.csc"},
        {0, "data\\spRoad\\s_tired.csc"},
    };
    for (auto [kind, script] : scripts)
        EXPECT_EQ(SpecialRoadScript(kind), script);
}

TEST_F(SpecialRoad, APassTakesTheFirstEventItsDrawAllowsAndCityEventsLookForAPlace)
{
    // No other lord's place: a kind-21 event stands when no later one is
    // taken, and gives way to one that is.
    At(kVenue).ownerCode = 0;
    At(kCityB).ownerCode = 0;
    const struct {
        const char* what;
        std::vector<SpRoadEvent> events;
        int32_t taken;  // index, -1 none
        uint64_t draws;
    } cases[] = {
        {"chance 99", {Plain(0, "主銀"_tag, 1)}, 0, 1},
        {"chance -1 never", {WithChance(Plain(0, "主銀"_tag, 1), -1), Plain(0, "主兵"_tag, 1)}, 1, 2},
        {"no event can be taken", {WithChance(Plain(0, "主銀"_tag, 1), -1)}, -1, 0},
        {"an empty script", {}, -1, 0},
        {"a city event without a place", {Plain(21, "城兵"_tag, 1), WithChance(Plain(0, "主兵"_tag, 1), -1)}, 0, 2},
        {"a later event taken", {Plain(21, "城兵"_tag, 1), Plain(0, "主兵"_tag, 1)}, 1, 2},
        {"own city event", {Plain(3, "城兵"_tag, 1), Plain(0, "主兵"_tag, 1)}, 0, 2},
    };
    for (const auto& c : cases) {
        const uint64_t draws = g_random.Draws();
        auto road = Picked(c.events);
        const SpRoadEvent* expected = c.taken < 0 ? nullptr : &road->m_events[size_t(c.taken)];
        EXPECT_EQ(road->m_pEvent, expected) << c.what;
        EXPECT_EQ(g_random.Draws() - draws, c.draws) << c.what;
        // The event's screen is loaded with it.
        EXPECT_EQ(road->FindWidget("位00"_tag) != nullptr, expected != nullptr) << c.what;
        road->Unload();
    }
}

TEST_F(SpecialRoad, EachEffectKindChangesItsTarget)
{
    P(0).m_control = kControlComputer;
    g_warriors[20].m_exp[kMartial] = 0;
    const int32_t silver = P(0).m_nSilver, fame = P(0).m_nFame, treasuryA = At(kCityA).treasury;
    // Kind 0 on the lord's stores.
    auto road = Picked({Plain(0, "主銀"_tag, 70)});
    road->ApplyEvent();
    EXPECT_EQ(P(0).m_nSilver, silver + 70);
    EXPECT_EQ(road->m_pPlayer, &P(0));
    road = Picked({Plain(0, "主名"_tag, -30)});
    road->ApplyEvent();
    EXPECT_EQ(P(0).m_nFame, fame - 30);
    EXPECT_EQ(Formatted(*road, {"點數"_tag, kNone}), "<30|%s|%s>");

    // Kind 0 items and cards: "貴裝" and an index past the catalogue give nothing.
    const struct {
        Tag itemKind;
        int32_t index;
        bool bag, card;
    } items[] = {{"武器"_tag, 1, true, false},   {"貴裝"_tag, 0, false, false}, {"金卡"_tag, 2, false, true},
                 {"武器"_tag, 999, false, false}, {"藥丸"_tag, -1, false, false}};
    for (const auto& item : items) {
        P(0) = CPlayer{};
        P(0).m_pLord = &g_warriors[0];
        P(0).m_control = kControlComputer;
        SpRoadEvent e = Plain(0, kNone, 0);
        e.itemKind = item.itemKind;
        e.itemIndex = item.index;
        road = Picked({e});
        road->ApplyEvent();
        EXPECT_EQ(P(0).m_bag[0].m_present != 0, item.bag) << item.index;
        EXPECT_EQ(P(0).m_goldCards[0].m_present != 0, item.card) << item.index;
    }

    // Kind 1: the lord and every warrior of his.
    road = Picked({Plain(1, "武經"_tag, 40)});
    road->ApplyEvent();
    EXPECT_EQ(g_warriors[0].m_exp[kMartial], 40);
    EXPECT_EQ(g_warriors[20].m_exp[kMartial], 40);
    EXPECT_EQ(g_warriors[21].m_exp[kMartial], 0);

    // Kinds 2 and 20: one warrior of the own or of another lord.
    road = Picked({Plain(2, "生命"_tag, -5)});
    road->ApplyEvent();
    ASSERT_NE(road->m_pWarrior, nullptr);
    EXPECT_TRUE(road->m_pWarrior->m_nId == 0 || road->m_pWarrior->m_nId == 20);
    road = Picked({Plain(20, "生命"_tag, -5)});
    road->ApplyEvent();
    ASSERT_NE(road->m_pWarrior, nullptr);
    EXPECT_EQ(road->m_pPlayer, &P(1));
    EXPECT_TRUE(road->m_pWarrior->m_nId == 1 || road->m_pWarrior->m_nId == 21);
    EXPECT_EQ(road->m_pWarrior->m_nLife, -5);

    // Kinds 3 and 21: a place of the own or of another lord.
    road = Picked({Plain(3, "城銀"_tag, 500)});
    road->ApplyEvent();
    ASSERT_NE(road->m_pPlace, nullptr);
    EXPECT_EQ(road->m_pPlace->ownerCode, 1);
    if (road->m_pPlace == &At(kCityA))
        EXPECT_EQ(At(kCityA).treasury, treasuryA + 500);
    road = Picked({Plain(21, "城兵"_tag, -9)});
    road->ApplyEvent();
    ASSERT_NE(road->m_pPlace, nullptr);
    EXPECT_EQ(road->m_pPlace->ownerCode, 2);
    EXPECT_EQ(road->m_pPlace->soldiers, -9);

    // Kinds 10 and 11: the computer's best warrior of the own or another
    // lord; the reward shown before the choice names that lord.
    for (int32_t kind : {10, 11}) {
        SpRoadEvent e = Plain(kind, "才經"_tag, 25);
        e.rewards[0] = "主公"_tag;
        road = Picked({e});
        road->AddLabel("獎勵"_tag);
        road->FindLabel("獎勵"_tag)->text = "<%s>";
        road->ApplyEvent();
        ASSERT_NE(road->m_pWarrior, nullptr) << kind;
        EXPECT_EQ(road->m_pPlayer, &P(kind == 10 ? 0 : 1));
        EXPECT_EQ(road->m_pWarrior->m_exp[kIntellect], 25) << kind;
        EXPECT_EQ(LabelText(*road, "獎勵"_tag), kind == 10 ? "<Lord0>" : "<Lord1>") << kind;
    }
    // Any other kind changes nothing.
    road = Picked({Plain(7, "主銀"_tag, 70)});
    const int32_t before = P(0).m_nSilver;
    road->ApplyEvent();
    EXPECT_EQ(P(0).m_nSilver, before);
}

TEST_F(SpecialRoad, RewardsNameTheirTargetsAndAnUnknownKindLeavesTheLabelAsWritten)
{
    SpRoadEvent e = Plain(0, kNone, -12);
    e.itemKind = "武器"_tag;
    e.itemIndex = 1;
    auto road = Picked({e});
    EXPECT_EQ(Formatted(*road, {"點數"_tag, "道具"_tag, "主公"_tag}), "<12|Sword|>");
    road->m_pPlayer = &P(0);
    road->m_pWarrior = &g_warriors[20];
    EXPECT_EQ(Formatted(*road, {"道具"_tag, "主公"_tag, "武將"_tag}), "<Sword|Lord0|Keeper>");
    // No place: an empty name; a card of each kind by field 6.
    road->m_events[0].itemIndex = 2;
    EXPECT_EQ(Formatted(*road, {"城名"_tag, "金卡"_tag, kNone}), "<|Gold2|%s>");
    road->m_events[0].itemIndex = 3;
    EXPECT_EQ(Formatted(*road, {"計卡"_tag, kNone, "主公"_tag}), "<Plot3|%s|%s>");
    // An index out of its catalogue: an empty name.
    road->m_events[0].itemIndex = 52;
    EXPECT_EQ(Formatted(*road, {"道具"_tag, kNone}), "<|%s|%s>");
    // An unknown kind: nothing is formatted.
    road->AddLabel("其它"_tag);
    road->FindLabel("其它"_tag)->text = "<%d>";
    road->ShowReward("其它"_tag, std::vector<Tag>{"點數"_tag, "什麼"_tag});
    EXPECT_EQ(LabelText(*road, "其它"_tag), "");
}

TEST_F(SpecialRoad, AYesOpensASecondEventThatMayAskAgain)
{
    SpRoadEvent ask = Plain(0, "主銀"_tag, -10);
    ask.asks = 1;
    ask.menu = MakeTag('e', 'c', '0', '0');
    ask.eventClass = "抉擇"_tag;
    SpRoadEvent again = ask;
    again.amount = -1;
    again.menu = MakeTag('e', 'h', '0', '0');
    again.eventClass = "奇遇"_tag;
    WriteScript({ask});
    WriteScript({again}, kSecondFateScript);
    const int32_t silver = P(0).m_nSilver;

    // A person: yes, yes, no.
    P(0).m_control = kControlLocal;
    screen_driver::ClickWidget("是00"_tag);
    screen_driver::ClickWidget("是00"_tag);
    screen_driver::ClickWidget("否00"_tag);
    plat::headless::SetFrameCapture(true);
    plat::headless::When([] { return CMenuScreen::FindScreenWithWidget("是00"_tag) != nullptr; },
                         [this] { plat::headless::After(300, [this] { CaptureFrame("special_road_event.png"); }); });
    EXPECT_EQ(Stop(), "奇遇"_tag);
    EXPECT_EQ(P(0).m_nSilver, silver - 12);

    // A person in a network game: his answer goes to the other machines.
    GoOnline();
    screen_driver::Forget();
    screen_driver::ClickWidget("否00"_tag);
    EXPECT_EQ(Stop(), "抉擇"_tag);
    EXPECT_EQ(P(0).m_nSilver, silver - 12 - 10);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0][0], int32_t("否00"_tag));
    EXPECT_EQ(Sent()[0][3], kSpecialRoadKey);
    m_transport.sent.clear();

    // Relayed from the other machine: yes, then no; nothing is sent back.
    P(0).m_control = kControlRemote;
    g_netSync.m_queue.push_back(Relayed("是00"_tag, 1, kSpecialRoadKey));
    g_netSync.m_queue.push_back(Relayed("否00"_tag, 1, kSpecialRoadKey));
    EXPECT_EQ(Stop(), "奇遇"_tag);
    EXPECT_EQ(P(0).m_nSilver, silver - 12 - 10 - 11);
    EXPECT_TRUE(Sent().empty());
    g_netSession.m_pPlay3A = nullptr;
    game->m_bNetGame = 0;

    // The computer answers rand() % 2 (0: no); every yes draws the next event.
    P(0).m_control = kControlComputer;
    for (int32_t round = 0; round < 4; ++round) {
        const int32_t before = P(0).m_nSilver;
        const uint64_t draws = g_random.Draws();
        const Tag key = Stop();
        CGameRandom replay;
        replay.Seed(LastSeed());
        int32_t yes = 0;
        uint64_t expected = 0;
        for (;;) {
            ++expected;
            if (replay.Next() % 2 == 0)
                break;
            replay.Next();  // the next event's pass
            ++expected;
            ++yes;
        }
        EXPECT_EQ(P(0).m_nSilver, before - 10 - yes) << round;
        EXPECT_EQ(key, yes ? "奇遇"_tag : "抉擇"_tag) << round;
        EXPECT_EQ(g_random.Draws() - draws, expected + 1) << round;  // and the first pass
    }
}

TEST_F(SpecialRoad, WithoutAnyoneToActOnTheSearchesEndWithoutADraw)
{
    // No other player in the game: kinds 11 and 20 change nothing.
    P(1).m_bInGame = 0;
    for (int32_t kind : {11, 20}) {
        auto road = Picked({Plain(kind, "生命"_tag, -5)});
        const uint64_t draws = g_random.Draws();
        road->ApplyEvent();
        EXPECT_EQ(g_random.Draws(), draws) << kind;
        EXPECT_EQ(road->m_pWarrior, nullptr) << kind;
    }
    EXPECT_EQ(g_warriors[1].m_nLife, 0);
    // A player without a lord: nothing.
    P(0).m_pLord = nullptr;
    for (int32_t kind : {1, 2, 10}) {
        auto road = Picked({Plain(kind, "生命"_tag, -5)});
        const uint64_t draws = g_random.Draws();
        road->ApplyEvent();
        EXPECT_EQ(g_random.Draws(), draws) << kind;
        EXPECT_EQ(road->m_pWarrior, nullptr) << kind;
    }
    EXPECT_EQ(g_warriors[0].m_nLife, 0);
    EXPECT_EQ(g_warriors[20].m_nLife, 0);

    // No event: the stop still agrees the seed, shows nothing and hands back 0.
    WriteScript({});
    const uint64_t frames = plat::headless::FrameCount();
    EXPECT_EQ(Stop(), 0u);
    EXPECT_EQ(plat::headless::FrameCount(), frames);
}

TEST_F(SpecialRoad, APersonsChooserEndsWhenTheWindowCloses)
{
    P(0).m_control = kControlLocal;
    WriteScript({Plain(10, "才經"_tag, 25)});
    plat::headless::After(5000, [] { plat::headless::Close(); });
    Stop();
    EXPECT_EQ(g_quitFlag, 1u);
    EXPECT_EQ(g_warriors[0].m_exp[kIntellect], 0);
    g_quitFlag = 0;
}
