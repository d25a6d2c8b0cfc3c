// The dice house and the pig race: the bet panels, chips and tickets, the
// pay-outs, the computers' bets, the race's random walk, the betting period,
// and every player's input relayed under his own key.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "engine/frame.h"
#include "game/picture_sets.h"
#include "screens/town/dice_house.h"
#include "screens/town/pig_race.h"
#include "tests/support/net_hub.h"
#include "tests/support/screen_driver.h"
#include "tests/town/venue_fixture.h"

using namespace economy_test;
namespace hl = plat::headless;

namespace {

constexpr int32_t kDiceKey = int32_t("賭場"_tag);
constexpr int32_t kRaceKey = int32_t("賽豬"_tag);

class Gambling : public VenueScreens {
protected:
    void SetUp() override
    {
        VenueScreens::SetUp();
        MakeVenue("賭場"_tag);
        dice.m_pGame = game.get();
        race.m_pGame = game.get();
    }
    CDiceHouseScreen dice;
    CPigRaceScreen race;
};

}  // namespace

TEST_F(Gambling, PanelsSitOnTheAnchorsOfThePlayersAndShowTheVenuesTitle)
{
    // The lords' portraits: the sample set's picture of nobody.
    ASSERT_TRUE(CSurface::FindSprite(g_warriorPictures, "wad0"_tag));
    g_warriors[0].m_portrait = g_warriors[1].m_portrait = "wad0"_tag;
    dice.Load(&m_dlg);
    race.Load(&m_dlg);
    for (CBettingVenue* venue : {static_cast<CBettingVenue*>(&dice), static_cast<CBettingVenue*>(&race)}) {
        ASSERT_EQ(venue->m_panels.Count(), 2) << "two players, two panels";
        const bool isRace = venue == &race;
        for (int32_t i = 0; i < 2; ++i) {
            CMenuScreen& panel = venue->m_panels.GetPanel(i);
            const Rect anchor = venue->m_screen.GetWidgetRect("主00"_tag + (uint32_t(i) << 24));
            EXPECT_EQ(panel.m_originX, anchor.left);
            EXPECT_EQ(panel.m_originY, anchor.top);
            EXPECT_EQ(panel.FindWidget("賽豬"_tag)->state, isRace ? kWidgetNormal : kWidgetDisabled);
            EXPECT_EQ(panel.FindWidget("賭場"_tag)->state, isRace ? kWidgetDisabled : kWidgetNormal);
        }
    }
    // An eliminated player keeps his panel; his portrait turns grey.
    auto portraitPixels = [&] {
        const SurfaceInfo dst = g_surface.Info();
        for (uint32_t y = 0; y < dst.height; ++y)
            std::fill_n(dst.Row(y), dst.width, uint16_t(0));
        dice.m_panels.DrawPortraits(dst);
        return std::vector<uint16_t>(dst.pixels, dst.pixels + dst.width * dst.height);
    };
    const std::vector<uint16_t> inGame = portraitPixels();
    Player(1).m_bInGame = 0;
    const std::vector<uint16_t> out = portraitPixels();
    EXPECT_NE(inGame, out);
    const Rect second = dice.m_panels.GetPanel(1).GetWidgetRect("頭位"_tag);
    int32_t inside = 0, outside = 0, grey = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            const uint16_t p = out[size_t(y * 800 + x)];
            if (p == inGame[size_t(y * 800 + x)])
                continue;
            const bool in = x >= second.left - 8 && x < second.right + 8 && y >= second.top - 10 && y < second.bottom;
            (in ? inside : outside) += 1;
            const int32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
            grey += r == b && g == r + 17;  // the grey tone (edges blend it with the panel)
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0) << "only the second portrait changes";
    EXPECT_GT(grey, inside / 2);
    dice.Unload();
    race.Unload();
}

TEST_F(Gambling, ChipsAndTicketsAreCappedAtTenAndNeedTheSilver)
{
    dice.Load(&m_dlg);
    race.Load(&m_dlg);
    dice.m_nChipValue = race.m_nTicketPrice = 100;
    struct Venue {
        const char* what;
        std::function<void(int32_t, int32_t)> change;  // slot, delta
        std::function<int32_t(int32_t)> count;
        int32_t slots;
    } venues[] = {
        {"dice", [&](int32_t s, int32_t d) { dice.ChangeChip(0, s, d); }, [&](int32_t s) { return dice.m_bets[0][s]; },
         kDiceSlots},
        {"race", [&](int32_t s, int32_t d) { race.ChangeTicket(0, s, d); },
         [&](int32_t s) { return race.m_tickets[0][s]; }, kRunners},
    };
    for (Venue& v : venues) {
        SCOPED_TRACE(v.what);
        Player(0).m_nSilver = 5000;
        v.change(1, -1);  // nothing to take back
        EXPECT_EQ(v.count(1), 0);
        EXPECT_EQ(Player(0).m_nSilver, 5000);
        for (int32_t k = 0; k < 11; ++k)
            v.change(k % v.slots, 1);
        int32_t total = 0;
        for (int32_t s = 0; s < v.slots; ++s)
            total += v.count(s);
        EXPECT_EQ(total, 10) << "the eleventh is refused";
        EXPECT_EQ(Player(0).m_nSilver, 4000);
        v.change(0, -1);
        v.change(3, 1);
        EXPECT_EQ(Player(0).m_nSilver, 4000) << "one back, one more";
        for (int32_t s = 0; s < v.slots; ++s)
            while (v.count(s) > 0)
                v.change(s, -1);
        Player(0).m_nSilver = 99;
        v.change(0, 1);
        EXPECT_EQ(v.count(0), 0) << "a chip needs its value in silver";
        Player(0).m_bInGame = 0;
        Player(0).m_nSilver = 5000;
        v.change(0, 1);
        EXPECT_EQ(v.count(0), 0) << "an eliminated player bets nothing";
        Player(0).m_bInGame = 1;
    }
    dice.Unload();
    race.Unload();
}

TEST_F(Gambling, PayOutsOfTheDieAndTheRace)
{
    dice.Load(&m_dlg);
    race.Load(&m_dlg);
    dice.m_nChipValue = race.m_nTicketPrice = 100;
    {
        // Thrown 3: 2 chips on "三點", 1 on "單號", 1 on "雙號".
        Player(0).m_nSilver = 10000;
        dice.ChangeChip(0, 2, 1);
        dice.ChangeChip(0, 2, 1);
        dice.ChangeChip(0, 6, 1);
        dice.ChangeChip(0, 7, 1);
        EXPECT_EQ(dice.m_panels.m_stakes[0], 400);
        dice.PayOut(3);
        EXPECT_EQ(Player(0).m_nSilver, 10000 - 400 + 1400);
        EXPECT_EQ(dice.m_panels.m_winLoss[0], 1000);
        EXPECT_TRUE(dice.m_screen.IsEffectPlaying("中獎"_tag));
    }
    {
        hl::AdvanceClock(5000);  // the effect has ended
        ASSERT_FALSE(dice.m_screen.IsEffectPlaying("中獎"_tag));
        for (auto& row : dice.m_bets)
            for (int32_t& c : row)
                c = 0;
        dice.m_panels.m_winLoss[0] = 0;
        Player(0).m_nSilver = 10000;
        dice.ChangeChip(0, 6, 1);
        dice.ChangeChip(0, 6, 1);
        dice.PayOut(4);
        EXPECT_EQ(Player(0).m_nSilver, 9800) << "thrown 4 with chips only on odd: nothing paid";
        EXPECT_EQ(dice.m_panels.m_winLoss[0], -200);
        EXPECT_FALSE(dice.m_screen.IsEffectPlaying("中獎"_tag));
    }
    {
        // Three tickets on the winner 2, two on runner 0.
        Player(1).m_nSilver = 10000;
        for (int32_t k = 0; k < 3; ++k)
            race.ChangeTicket(1, 2, 1);
        race.ChangeTicket(1, 0, 1);
        race.ChangeTicket(1, 0, 1);
        EXPECT_EQ(race.m_panels.m_stakes[1], 500);
        race.PayOut(2);
        EXPECT_EQ(Player(1).m_nSilver, 10000 - 500 + 1200);
        EXPECT_EQ(race.m_panels.m_winLoss[1], 700);
        EXPECT_EQ(race.m_tickets[1][2], 0) << "the tickets are spent";
    }
    dice.Unload();
    race.Unload();
}

TEST_F(Gambling, TheComputersBetsFollowTheirSilver)
{
    dice.Load(&m_dlg);
    race.Load(&m_dlg);
    dice.m_nChipValue = race.m_nTicketPrice = 100;
    auto chips = [&](int32_t i) {
        int32_t n = 0;
        for (int32_t c : dice.m_bets[i])
            n += c;
        return n;
    };
    auto tickets = [&](int32_t i) {
        int32_t n = 0;
        for (int32_t c : race.m_tickets[i])
            n += c;
        return n;
    };
    // Player 1 alone bets (player 0 is made a person).
    Player(0).m_control = kControlLocal;
    for (int32_t seed = 1; seed <= 40; ++seed) {
        GameSrand(uint32_t(seed));
        Player(1).m_nSilver = 299;  // below three chips
        dice.ComputerBets();
        EXPECT_EQ(chips(1), 0);
        Player(1).m_nSilver = 99;  // below one ticket
        g_random.ResetDrawCount();
        race.ComputerBets();
        EXPECT_EQ(tickets(1), 0);
        EXPECT_EQ(g_random.Draws(), 0u) << "no try at all";
        Player(1).m_nSilver = 199;  // one ticket: three tries at most
        g_random.ResetDrawCount();
        race.ComputerBets();
        // A try draws one or two numbers; a bought ticket ends the tries.
        EXPECT_LE(tickets(1), 1);
        EXPECT_GE(g_random.Draws(), 1u);
        EXPECT_LE(g_random.Draws(), 6u);
        race.PayOut(0);
    }
    // A price below 1 from the data: no division, no ticket, no draw.
    race.m_nTicketPrice = 0;
    Player(1).m_nSilver = 1000;
    g_random.ResetDrawCount();
    race.ComputerBets();
    EXPECT_EQ(tickets(1), 0);
    EXPECT_EQ(g_random.Draws(), 0u);
    dice.Unload();
    race.Unload();
}

TEST_F(Gambling, TheRollsDrawsFromASeedAreFixed)
{
    dice.Load(&m_dlg);
    dice.m_nChipValue = 100;
    Player(0).m_control = kControlLocal;
    Player(1).m_nSilver = 10000;
    GameSrand(20261218);
    g_random.ResetDrawCount();
    g_settings.messageSpeed = 2;
    dice.RollDice();
    // Computer bets (parity, k, m, each s until its parity), the result, the
    // dice's place: parity x, amount x, parity y, amount y.
    std::vector<int32_t> seen = {dice.m_nResult, dice.m_nDiceX, dice.m_nDiceY, int32_t(g_random.Draws()),
                                 dice.m_panels.m_winLoss[1]};
    const std::vector<int32_t> golden = {3, 254, 103, 10, -400};
    EXPECT_EQ(seen, golden);
    dice.Unload();
}

TEST_F(Gambling, TheRaceIsARandomWalkOfStepsNotOfTime)
{
    // The camera never passes 650; the race ends only past 1020.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        GameSrand(seed);
        RaceField field;
        for (Tag& a : field.action)
            a = "FAWD"_tag;
        int32_t steps = 0;
        while (!field.Finished() && steps < 1000) {
            ASSERT_TRUE(field.leader == -1 || field.distance[field.leader] <= kFinishDistance);
            field.Step();
            ++steps;
            ASSERT_LE(field.camera, kCameraLimit);
        }
        EXPECT_GT(field.distance[field.leader], kFinishDistance);
        for (int32_t d : field.distance)
            EXPECT_LE(d, field.distance[field.leader]);
    }
    // One seed, one winner and one draw count at any frame pacing.
    race.Load(&m_dlg);
    race.m_nTicketPrice = 100;
    std::vector<std::pair<int32_t, uint64_t>> results;
    for (uint32_t frameMs : {5u, 16u, 40u, 120u}) {
        hl::SetFrameStep(frameMs);
        GameSrand(4242);
        g_random.ResetDrawCount();
        const int32_t winner = race.RunRace();
        results.push_back({winner, g_random.Draws()});
        EXPECT_GE(winner, 0);
    }
    for (const auto& r : results)
        EXPECT_EQ(r, results.front());
    // The cheers take the tick sum, never the game's generator.
    g_random.ResetDrawCount();
    for (int32_t k = 0; k < 20; ++k)
        race.PlayCheer({"豬r0"_tag, "豬r1"_tag, "豬r2"_tag});
    EXPECT_EQ(g_random.Draws(), 0u);
    race.Unload();
}

TEST_F(Gambling, ARaceClosedBeforeItsFirstStepPaysNothing)
{
    race.Load(&m_dlg);
    race.m_nTicketPrice = 100;
    Player(0).m_control = kControlLocal;
    Player(0).m_nSilver = 1000;
    race.ChangeTicket(0, 0, 1);
    g_quitFlag = 1;
    EXPECT_EQ(race.RunRace(), -1);
    EXPECT_EQ(Player(0).m_nSilver, 900);
    EXPECT_EQ(race.m_panels.m_winLoss[0], 0) << "no pay-out, not even of the stake";
    EXPECT_FALSE(race.m_screen.IsEffectPlaying("中獎"_tag));
    race.Unload();
}

TEST_F(Gambling, AVisitRollsAfterFifteenSecondsAndEndsWithItsRolls)
{
    // Player 0, a person, presses nothing; the table gives one roll.
    Player(0).m_control = kControlLocal;
    dice.Load(&m_dlg);
    ASSERT_EQ(dice.m_nRollsLeft, 1);
    const uint32_t start = hl::Clock();
    dice.Run();
    EXPECT_EQ(dice.m_nRollsLeft, 0);
    EXPECT_GE(hl::Clock() - start, kBettingPeriodMs);
    // The opening transition (of a kind drawn from the tick sum) and the roll's
    // show take some seconds; a second period would take 15 more.
    EXPECT_LT(hl::Clock() - start, 2 * kBettingPeriodMs);
    dice.Unload();

    // Counts below 1 from the data (a missing table keeps 0): no loop at all.
    for (int32_t rolls : {0, -3}) {
        dice.m_nRollsLeft = rolls;
        const uint64_t frames = hl::FrameCount();
        dice.Run();
        EXPECT_LT(hl::FrameCount() - frames, 200u) << rolls << " rolls: the visit ends after its opening";
    }
}

TEST_F(Gambling, EveryMachineTakesEveryPlayersBetsUnderHisOwnKey)
{
    // Player 1 is this machine's person, player 0 (acting) a person elsewhere.
    GoOnline();
    Player(0).m_control = kControlRemote;
    Player(1).m_control = kControlLocal;
    game->m_nLocalPlayer = 1;
    dice.Load(&m_dlg);
    dice.m_nRollsLeft = 5;
    // Player 0's chip on "一點" arrives; ours go on "三點"; our "開始" and
    // "離開" are dropped, not sent; the program closes.
    // (After the opening transition, which takes no input.)
    g_netSync.m_queue.push_back(Relayed("一點"_tag, 1, kDiceKey + 0));
    hl::AtFrame(hl::FrameCount() + 60, [] {
        screen_driver::ClickWidget("三點"_tag);
        screen_driver::ClickWidget("開始"_tag);
        screen_driver::ClickWidget("離開"_tag);
        screen_driver::ClickWidget("三點"_tag, 2);
    });
    hl::AtFrame(hl::FrameCount() + 190, [this] { CaptureFrame("venue_dice_bets.png"); });
    hl::AtFrame(hl::FrameCount() + 200, [] { hl::Close(); });
    dice.Run();
    EXPECT_EQ(dice.m_bets[0][0], 1) << "the remote player's chip";
    EXPECT_EQ(dice.m_bets[1][2], 0) << "placed, then taken back by the right button";
    EXPECT_EQ(dice.m_nRollsLeft, 5) << "no roll";
    const std::vector<std::vector<int32_t>> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<int32_t>{int32_t("三點"_tag), 1, 0, kDiceKey + 1}));
    EXPECT_EQ(sent[1][0], int32_t("三點"_tag));
    EXPECT_EQ(sent[1][1], 2);
    dice.Unload();
}

TEST_F(Gambling, TheRacesTicketsCrossUnderTheRacesKeyPlusTheIndex)
{
    GoOnline();
    Player(0).m_control = kControlRemote;
    Player(1).m_control = kControlLocal;
    game->m_nLocalPlayer = 1;
    race.Load(&m_dlg);
    race.m_nRacesLeft = 3;
    g_netSync.m_queue.push_back(Relayed("四號"_tag, 1, kRaceKey + 0));
    hl::AtFrame(hl::FrameCount() + 60, [] { screen_driver::ClickWidget("二號"_tag); });
    hl::AtFrame(hl::FrameCount() + 140, [this] { CaptureFrame("venue_race_tickets.png"); });
    hl::AtFrame(hl::FrameCount() + 150, [] { hl::Close(); });
    race.Run();
    EXPECT_EQ(race.m_tickets[0][3], 1);
    EXPECT_EQ(race.m_tickets[1][1], 1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0][3], kRaceKey + 1);
    race.Unload();
}

namespace {

// Three machines: this one (member 1, player 1, a person who bets nothing),
// member 2 (player 0, acting) and member 3 (player 2), each sending its
// stream of the visit through a hub that interleaves the senders by its seed:
// a bet may come before or after another member's seed, read live or only
// once the period closes. Every machine applies, at each roll, exactly the
// bets each member sent before his seed there; so this machine's table and
// silver, checked against that, are every machine's.
class GamblingInStep : public Gambling {
protected:
    static constexpr uint32_t kSelf = 1, kActing = 2, kThird = 3;
    static constexpr int32_t kOtherStepKey = 12345;
    void SetUp() override
    {
        Gambling::SetUp();
        game->m_nPlayerCount = 3;
        g_warriors[2].m_nOwner = 2;
        Player(2).m_pLord = &g_warriors[2];
        Player(2).m_nSilver = 10000;
        game->m_turnOrder[2] = 2;
        StandOn(2, kLot);
        Player(0).m_control = kControlRemote;
        Player(1).m_control = kControlLocal;
        Player(2).m_control = kControlRemote;
        game->m_nLocalPlayer = 1;
        game->m_nCurrentPlayer = 0;
        game->m_bNetGame = 1;
        hl::SetReadStep(0);
    }
    void TearDown() override
    {
        g_netSync.m_players.clear();
        Gambling::TearDown();
    }
    // The hub of this case; its members' rows in member order; the silver anew.
    void Online(uint32_t order)
    {
        for (int32_t i = 0; i < 3; ++i)
            Player(i).m_nSilver = 10000;
        m_hub = std::make_unique<net_test::NetHub>(order);
        g_netSync.Clear();
        g_netSync.m_lastTag = 0;
        for (uint32_t id : {kSelf, kActing, kThird})
            g_netSync.m_players.push_back({"p" + std::to_string(id), -1, id, int32_t(g_netSync.m_players.size()), ""});
        m_hub->Become(kSelf);
    }
    // A widget of player `player` from his member, under the venue's key.
    void Bet(uint32_t member, int32_t key, int32_t player, Tag widget, int32_t button = 1)
    {
        m_hub->Send(member, net_test::Message(member, kWidgetEventTag, {int32_t(widget), button, 0, key + player}));
    }
    void Seed(uint32_t member, int32_t seed) { m_hub->Send(member, net_test::Message(member, "種子"_tag, {seed})); }
    // The last `n` seeds of the seed log.
    static std::vector<int32_t> LastSeeds(size_t n)
    {
        std::vector<uint8_t> log;
        plat::ReadFile("DebugFile.txt", log);  // none before the first seed
        std::istringstream lines(std::string(log.begin(), log.end()));
        std::vector<int32_t> seeds;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("RAND_SEED(", 0) == 0)
                seeds.push_back(std::stoi(line.substr(10)));
        return n <= seeds.size() ? std::vector<int32_t>(seeds.end() - ptrdiff_t(n), seeds.end()) : seeds;
    }
    // The die an agreed seed throws when no computer bets.
    static int32_t DieOf(int32_t seed)
    {
        CGameRandom r;
        r.Seed(uint32_t(seed));
        return int32_t(r.Next()) % 6 + 1;
    }
    // What a table of chips (one slot each) gives back on a throw, chip value 100.
    static int32_t PaidOn(std::initializer_list<int32_t> slots, int32_t die)
    {
        int32_t paid = 0;
        for (int32_t slot : slots)
            paid += slot == die - 1 ? 600 : slot == 6 + (die % 2 ? 0 : 1) ? 200 : 0;
        return paid;
    }
    std::unique_ptr<net_test::NetHub> m_hub;
};

}  // namespace

TEST_F(GamblingInStep, BetsSentBeforeASeedAreReplayedAndTheRollsAgree)
{
    for (uint32_t order = 1; order <= 6; ++order) {
        SCOPED_TRACE(order);
        Online(order);
        dice.Load(&m_dlg);
        ASSERT_EQ(dice.m_nChipValue, 100);
        dice.m_nRollsLeft = 2;
        // The visit's opening seed, the first period's bets and seed, the
        // second's. Player 0 cuts the second period with "開始"; player 2
        // places two chips and takes one back.
        Seed(kActing, 1);
        Bet(kActing, kDiceKey, 0, "一點"_tag);
        Bet(kActing, kDiceKey, 0, "單號"_tag);
        Seed(kActing, 5);
        Bet(kActing, kDiceKey, 0, "二點"_tag);
        Bet(kActing, kDiceKey, 0, "開始"_tag);
        Seed(kActing, 6);
        Seed(kThird, 2);
        Bet(kThird, kDiceKey, 2, "三點"_tag);
        Bet(kThird, kDiceKey, 2, "三點"_tag);
        Bet(kThird, kDiceKey, 2, "三點"_tag, 2);
        Seed(kThird, 7);
        Bet(kThird, kDiceKey, 2, "雙號"_tag);
        Seed(kThird, 8);
        dice.Run();
        EXPECT_EQ(dice.m_nRollsLeft, 0);
        const std::vector<int32_t> seeds = LastSeeds(3);
        ASSERT_EQ(seeds.size(), 3u);
        const int32_t first = DieOf(seeds[1]), second = DieOf(seeds[2]);
        EXPECT_EQ(dice.m_nResult, second);
        EXPECT_EQ(Player(0).m_nSilver, 10000 - 200 + PaidOn({0, 6}, first) - 100 + PaidOn({1}, second));
        EXPECT_EQ(Player(1).m_nSilver, 10000);
        EXPECT_EQ(Player(2).m_nSilver, 10000 - 100 + PaidOn({2}, first) - 100 + PaidOn({7}, second));
        EXPECT_EQ(dice.m_panels.m_winLoss[2], Player(2).m_nSilver - 10000);
        EXPECT_TRUE(g_netSync.m_queue.empty() && g_netSync.m_lastTag == 0) << "nothing left over";
        dice.Unload();
    }
}

TEST_F(GamblingInStep, AfterTheActingPlayersLeaveTheBetsSentBeforeTheSeedsStand)
{
    for (uint32_t order = 1; order <= 6; ++order) {
        SCOPED_TRACE(order);
        Online(order);
        race.Load(&m_dlg);
        race.m_nRacesLeft = 2;
        // Player 0 buys a ticket and leaves; player 2's ticket, sent before
        // his seed, may come after the "離開": it still stands.
        Seed(kActing, 1);
        Bet(kActing, kRaceKey, 0, "一號"_tag);
        Bet(kActing, kRaceKey, 0, "離開"_tag);
        Seed(kActing, 5);
        Seed(kThird, 2);
        // An event of another step of the visit (as the information panel's)
        // holds his bets back; it is not lost with the period.
        Bet(kThird, kOtherStepKey, 0, "委任"_tag);
        Bet(kThird, kRaceKey, 2, "四號"_tag);
        Bet(kThird, kRaceKey, 2, "四號"_tag);
        Seed(kThird, 7);
        const size_t seedsBefore = LastSeeds(1000).size();
        race.Run();
        EXPECT_EQ(race.m_nRacesLeft, 2) << "no race";
        EXPECT_EQ(LastSeeds(1000).size(), seedsBefore + 2) << "the opening seed and the closing one";
        EXPECT_EQ(race.m_tickets[0][0], 1);
        EXPECT_EQ(race.m_tickets[2][3], 2);
        EXPECT_EQ(Player(0).m_nSilver, 9900);
        EXPECT_EQ(Player(2).m_nSilver, 9800);
        const bool kept = (g_netSync.m_lastTag == kWidgetEventTag && g_netSync.m_nScreenKey == kOtherStepKey) ||
                          (g_netSync.m_queue.size() == 1 && g_netSync.m_queue[0].sender == kThird);
        EXPECT_TRUE(kept);
        race.Unload();
    }
}

// This machine's 15 s run out just as the others' bets arrive: the bets come
// in with their seeds, behind the close, and still count for the roll.
TEST_F(GamblingInStep, BetsArrivingAfterThisMachinesFifteenSecondsCount)
{
    for (uint32_t order = 1; order <= 4; ++order) {
        SCOPED_TRACE(order);
        Online(order);
        dice.Load(&m_dlg);
        dice.m_nRollsLeft = 1;
        Seed(kActing, 1);
        Seed(kThird, 2);
        hl::AtFrame(hl::FrameCount() + 60, [this] {
            Bet(kActing, kDiceKey, 0, "六點"_tag);
            Bet(kActing, kDiceKey, 0, "雙號"_tag);
            Seed(kActing, 5);
            Bet(kThird, kDiceKey, 2, "一點"_tag);
            Seed(kThird, 7);
            hl::AdvanceClock(kBettingPeriodMs + 1);
        });
        dice.Run();
        EXPECT_EQ(dice.m_nRollsLeft, 0);
        const int32_t die = DieOf(LastSeeds(1).at(0));
        EXPECT_EQ(Player(0).m_nSilver, 10000 - 200 + PaidOn({5, 7}, die));
        EXPECT_EQ(Player(2).m_nSilver, 10000 - 100 + PaidOn({0}, die));
        dice.Unload();
    }
}
