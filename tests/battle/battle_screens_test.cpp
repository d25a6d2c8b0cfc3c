// The battle screens on a small written board: the launcher's kind and
// push-back, the pickers, the city-defence answer, the duel and army battle
// between computer sides, the troops' rules, and the toll visit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "base/random.h"
#include "battle/army_battle_screen.h"
#include "battle/battle_launcher.h"
#include "battle/battle_panels.h"
#include "battle/duel_screen.h"
#include "battle/fight_engine.h"
#include "content/sample_battle_screens.h"
#include "content/sample_fight.h"
#include "content/sample_game_screens.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/economy.h"
#include "game/game.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "screens/manage/toll_screen.h"
#include "screens/manage/warrior_info_screen.h"
#include "tests/game/board_fixture.h"
#include "tests/support/fake_transport.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int32_t kCityX = 2, kShopX = 5, kTitleTroops = 100;

// Road cells 0..7 of one row; the city at cell 2 is lord 1's (governor 11,
// officer 12), the shop at cell 5 lord 1's too (keeper 13). Players 0 and 1
// are computers with lords 0 and 1; player 0 moves. Warriors 10 and 20 serve
// lord 0 without a post.
class BattleScreens : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetFrameStep(51);
        g_quitFlag = 0;
        g_settings = SystemSettings{};
        g_settings.showComputerBattles = 0;
        g_settings.messageSpeed = 2;
        ASSERT_TRUE(content::WriteSampleFightTables(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleBattleScreens(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleGameScreens(m_dir.Path()));
        g_surface.Create(800, 600, true, false);
        g_sound.Create(nullptr);
        g_board.Init(&g_surface);
        g_board.SetGridSize(8, 1);
        for (int32_t x = 0; x < 8; ++x)
            g_board.GetCell(x, 0)->walkable = 1;
        Place city = board_test::MakePlace(kPlaceCity, kPlaceCity, kCityX, 0);
        city.footprintOnly = 1;
        city.ownerCode = 2;
        city.keeper = 11;
        city.officer1 = 12;
        city.officer2 = -1;
        city.soldiers = 300;
        city.treasury = 5000;
        city.food = 700;
        city.population = 20000;
        city.landPrice = 100;
        city.tourismLevel = 40;
        Place shop = board_test::MakePlace(kPlaceShop, "武器"_tag, kShopX, 0);
        shop.footprintOnly = 1;
        shop.ownerCode = 2;
        shop.keeper = 13;
        g_board.m_places = {city, shop};

        for (int32_t id = 0; id < kWarriorCount; ++id) {
            g_warriors[id] = CWarrior{};
            g_warriors[id].m_nId = id;
            g_warriors[id].m_nOwner = -1;
            g_warriors[id].m_strName = "W";
        }
        for (int32_t id : {0, 1, 10, 11, 12, 13, 20})
            SetWarrior(id, id == 0 || id == 10 || id == 20 ? 0 : 1, 60);
        g_warriors[11].m_pPost = &g_places[0];
        g_warriors[12].m_pPost = &g_places[0];
        g_warriors[13].m_pPost = &g_places[1];
        for (CTitleEntry& title : Game().m_titles)
            title.m_nTroops = kTitleTroops;

        CGame& game = Game();
        game.m_pMainDlg = m_dlg.get();
        game.m_nPlayerCount = game.m_nLordsInPlay = 2;
        for (int32_t i = 0; i < 2; ++i) {
            game.m_players[i].m_pLord = &g_warriors[i];
            game.m_players[i].m_control = kControlComputer;
            game.m_players[i].m_nSilver = 10000;
            game.m_players[i].m_nSoldiers = 400;
        }
        game.m_nLocalPlayer = 0;
        game.m_nCurrentPlayer = 0;
        PutPiece(0, kCityX);
        PutPiece(1, 7);
        GameSrand(77);
    }
    void TearDown() override
    {
        g_board.Clear();
        g_sound.Release();
        g_surface.Destroy();
    }

    CGame& Game() { return m_dlg->m_game; }
    static void SetWarrior(int32_t id, int32_t owner, int32_t value)
    {
        CWarrior& w = g_warriors[id];
        for (int32_t& base : w.m_base)
            base = value;
        w.m_nLife = 200;
        w.m_nOwner = owner;
    }
    void PutPiece(int32_t id, int32_t x)
    {
        g_board.RemovePiece(id);
        g_board.AddPiece(id, x, 0, &m_pieceAnim);
    }
    CellPos CellOf(int32_t id)
    {
        const BoardPiece* piece = g_board.FindPiece(id);
        return MapPointToCell(piece->mapX, piece->mapY);
    }
    Tag Kind()
    {
        CBattleLauncher launcher;
        launcher.Begin(m_dlg.get());
        launcher.End();
        return launcher.m_kind;
    }

    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
    Animation m_pieceAnim = board_test::LordAnimation();
};

TEST_F(BattleScreens, KindFollowsTheCellThenThePlace)
{
    struct Case {
        int32_t mover, other;
        Tag kind;
    } const cases[] = {
        {kCityX, kCityX, kBattleLords},  // another lord in the city: a duel of lords
        {kCityX, 7, kBattleArmy},
        {kShopX, 7, kBattleDuel},
        {0, 7, kBattleDuel},  // a plain road
    };
    for (const Case& c : cases) {
        PutPiece(0, c.mover);
        PutPiece(1, c.other);
        EXPECT_EQ(Kind(), c.kind) << c.mover << " " << c.other;
    }
}

TEST_F(BattleScreens, PushBackMovesTheLoserToTheNearestFreeCell)
{
    // Lords 0 and 1 meet on cell 3; lord pieces of players 2 and 3 block
    // cells 2 and 4 only when present; a treasure never blocks.
    Game().m_nPlayerCount = 4;
    for (int32_t i = 2; i < 4; ++i)
        Game().m_players[i].m_pLord = &g_warriors[i];
    struct Case {
        Tag result;
        bool blockBoth, treasure;
        int32_t moved;  // the player who leaves cell 3, -1 none
    } const cases[] = {
        {kFightLeftWins, false, false, 0},
        {kFightRightWins, false, false, 1},
        {kFightDraw, false, false, 1},
        {kFightDraw, false, true, 1},
        {0, false, false, -1},  // the window closed: nobody moves
    };
    for (const Case& c : cases) {
        g_board.SetGridSize(c.blockBoth ? 5 : 8, 1);
        for (int32_t x = 0; x < 8; ++x)
            if (Cell* cell = g_board.GetCell(x, 0))
                cell->walkable = 1;
        PutPiece(0, 3);
        PutPiece(1, 3);
        g_board.RemovePiece(2);
        g_board.RemovePiece(kTreasurePieceBase);
        PutPiece(3, 2);  // one side is always taken by a lord
        if (c.treasure)
            g_board.AddPiece(kTreasurePieceBase, 4, 0, &m_pieceAnim);
        CBattleLauncher launcher;
        launcher.Begin(m_dlg.get());
        launcher.PushBackLoser(c.result);
        for (int32_t id : {0, 1}) {
            const CellPos at = CellOf(id);
            if (id == c.moved)
                EXPECT_EQ(at, (CellPos{4, 0})) << "loser " << id;
            else
                EXPECT_EQ(at, (CellPos{3, 0})) << "stays " << id;
        }
        g_board.RemovePiece(3);
    }
}

TEST_F(BattleScreens, PushBackLeavesALoserWithNowhereToGo)
{
    g_board.SetGridSize(3, 1);
    for (int32_t x = 0; x < 3; ++x)
        g_board.GetCell(x, 0)->walkable = 1;
    Game().m_nPlayerCount = 4;
    for (int32_t i = 2; i < 4; ++i)
        Game().m_players[i].m_pLord = &g_warriors[i];
    PutPiece(0, 1);
    PutPiece(1, 1);
    PutPiece(2, 0);
    PutPiece(3, 2);
    CBattleLauncher launcher;
    launcher.Begin(m_dlg.get());
    launcher.PushBackLoser(kFightDraw);
    EXPECT_EQ(CellOf(1), (CellPos{1, 0}));
}

TEST_F(BattleScreens, PickerFliesInAndOutAroundOneStepOnAnEmptyList)
{
    const uint64_t before = plat::headless::FrameCount();
    EXPECT_EQ(Game().PickWarriorOfLord(5, kListIdle, -1), -1);  // lord 5 has nobody
    EXPECT_EQ(plat::headless::FrameCount() - before, 17u + 1u + 17u);
}

TEST_F(BattleScreens, ComputerDefenceNeedsADefenderAndHisGradesSoldiers)
{
    struct Case {
        bool staffed;
        int32_t soldiers;
        bool intercepts;
    } const cases[] = {
        {false, 1000, false},
        {true, kTitleTroops - 1, false},
        {true, kTitleTroops, true},
    };
    for (const Case& c : cases) {
        g_places[0].keeper = c.staffed ? 11 : -1;
        g_places[0].officer1 = c.staffed ? 12 : -1;
        g_places[0].soldiers = c.soldiers;
        g_inputController = "XXXX"_tag;
        const uint64_t draws = g_random.Draws();
        EXPECT_EQ(Game().AskCityDefence(), c.intercepts) << c.soldiers;
        EXPECT_EQ(g_inputController, "XXXX"_tag);
        EXPECT_EQ(g_random.Draws(), draws);
    }
}

// The defence question's box shares its file with the yes/no questions: the
// buttons of the other question stay disabled, neither drawn nor hit, however
// often the box is polled, and the defence's two answers alone show.
TEST_F(BattleScreens, TheDefenceBoxShowsOnlyItsTwoAnswers)
{
    CMenuScreen box;
    box.Init(m_dlg.get(), &g_surface, &g_sound, &g_effects, &g_fonts);
    ASSERT_TRUE(box.LoadMenuFile("menu\\m1ba.menu"));
    box.SetWidgetState("迎擊"_tag, 0);
    box.SetWidgetState("棄城"_tag, 0);
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{300, 328}, std::pair{480, 328}}) {
        plat::headless::SetCursor(x, y);
        box.Poll();
    }
    for (Tag other : {"是00"_tag, "否00"_tag}) {
        const MenuWidget* widget = box.FindWidget(other);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->state, kWidgetDisabled);
        EXPECT_EQ(widget->stateSprites[kWidgetDisabled], 0u);
    }
    EXPECT_LT(box.FindWidget("迎擊"_tag)->state, kWidgetDisabled);
    EXPECT_LT(box.FindWidget("棄城"_tag)->state, kWidgetDisabled);
    box.Unload();
}

TEST_F(BattleScreens, DuelAtAShopFightsItsKeeperAfterGrowth)
{
    PutPiece(0, kShopX);
    Game().m_expTired[2][1] = 10;  // experience exactly 10, fatigue exactly 4
    Game().m_expTired[2][3] = 4;
    g_warriors[0].m_base[0] = 10;  // warrior 10 is lord 0's best duellist
    CDuelScreen screen;
    screen.Init(m_dlg.get());
    const Tag result = screen.Run();
    EXPECT_EQ(screen.m_warriors[0], 13);
    EXPECT_EQ(screen.m_warriors[1], 10);
    screen.Free();
    EXPECT_TRUE(result == kFightLeftWins || result == kFightRightWins || result == kFightDraw);
    for (int32_t id : {10, 13}) {
        EXPECT_EQ(g_warriors[id].m_nTotalExp, 10) << id;
        EXPECT_GE(g_warriors[id].m_nFatigue, 4) << id;
    }
}

TEST_F(BattleScreens, DuelSideWithoutAWarriorLosesUnfought)
{
    g_places[1].keeper = -1;  // nobody serves at the shop
    PutPiece(0, kShopX);
    CDuelScreen screen;
    screen.Init(m_dlg.get());
    EXPECT_EQ(screen.Run(), kFightRightWins);
    screen.Free();
    EXPECT_EQ(g_warriors[10].m_nTotalExp, 0);
}

TEST_F(BattleScreens, SlotTroopsCutToGradeSourceAndPartner)
{
    CArmyBattleScreen screen;
    screen.m_pMainDlg = m_dlg.get();
    screen.m_warriors[0] = 11;
    g_places[0].soldiers = 150;
    struct Case {
        int32_t partner, partnerTroops, asked, expected;
    } const cases[] = {
        {-1, 0, 80, 80},
        {-1, 0, 500, kTitleTroops},  // the grade's soldiers
        {-1, 0, -5, 0},
        {12, 100, 100, 50},  // the partner holds 100 of 150
        {12, 20, 100, 100},
    };
    for (const Case& c : cases) {
        screen.m_warriors[1] = c.partner;
        screen.m_troops[1] = c.partnerTroops;
        screen.SetSlotTroops(0, c.asked);
        EXPECT_EQ(screen.m_troops[0], c.expected) << c.asked << " " << c.partnerTroops;
    }
    g_places[0].soldiers = 60;
    screen.m_warriors[1] = -1;
    screen.SetSlotTroops(0, 100);
    EXPECT_EQ(screen.m_troops[0], 60);  // the source's soldiers
}

TEST_F(BattleScreens, ArmyBattleTakesSoldiersOutAndGivesSurvivorsBack)
{
    CArmyBattleScreen screen;
    screen.Init(m_dlg.get());
    const Tag result = screen.Run();
    EXPECT_TRUE(result == kFightLeftWins || result == kFightRightWins || result == kFightDraw);
    // Governor and officer defend; the lord and his two idle warriors attack.
    EXPECT_EQ(std::vector<int32_t>({std::min(screen.m_warriors[0], screen.m_warriors[1]),
                                    std::max(screen.m_warriors[0], screen.m_warriors[1])}),
              std::vector<int32_t>({11, 12}));
    const int32_t cityOut = g_places[0].soldiers, moverOut = Game().m_players[0].m_nSoldiers;
    EXPECT_LE(cityOut, 300 - 0);
    const int32_t survivors[2] = {screen.m_troops[0] + screen.m_troops[1], screen.m_troops[2] + screen.m_troops[3]};
    screen.Free();
    EXPECT_EQ(g_places[0].soldiers, cityOut + survivors[0]);
    EXPECT_EQ(Game().m_players[0].m_nSoldiers, moverOut + survivors[1]);
    EXPECT_LE(g_places[0].soldiers, 300);
    EXPECT_LE(Game().m_players[0].m_nSoldiers, 400);
    EXPECT_LT(cityOut, 300);  // the slots' soldiers were out during the fight
}

TEST_F(BattleScreens, OneServingWarriorFallingEndsTheBattle)
{
    // The governor serves alone, weak and with few soldiers; the attacker is strong.
    g_places[0].officer1 = -1;
    g_warriors[12].m_pPost = nullptr;
    g_warriors[12].m_nOwner = -1;
    for (int32_t& base : g_warriors[11].m_base)
        base = 5;
    g_places[0].soldiers = 10;
    Game().m_expTired[2][1] = 10;
    CArmyBattleScreen screen;
    screen.Init(m_dlg.get());
    const Tag result = screen.Run();
    screen.Free();
    ASSERT_EQ(screen.m_warriors[0], 11);
    ASSERT_EQ(screen.m_warriors[1], 11);
    if (g_warriors[11].m_nTotalExp == 10) {  // one round fought: he fell in it
        EXPECT_EQ(result, kFightRightWins);
    } else {
        EXPECT_EQ(g_warriors[11].m_nTotalExp, 20);
    }
}

TEST_F(BattleScreens, APersonArrangesHisSideAndConfirms)
{
    Game().m_players[0].m_control = kControlLocal;
    const char* set = std::getenv("ZOV_TEST_OUTPUT");
    const std::filesystem::path output =
        set && *set ? std::filesystem::path(set) : std::filesystem::path(m_dir.Path()) / "out";
    std::error_code error;
    std::filesystem::create_directories(output, error);
    bool shown = false;
    CArmyBattleScreen screen;
    // Once the opening transition is over, the arrangement waits for the person.
    plat::headless::AtFrame(plat::headless::FrameCount() + 100, [&] {
        shown = plat::headless::WriteLastFramePng((output / "army_arrangement.png").string());
        screen_driver::ClickWidget(kConfirm);
    });
    screen.Init(m_dlg.get());
    EXPECT_EQ(screen.m_nHumanSide, 1);
    EXPECT_EQ(g_inputController, kControlLocal);
    const Tag result = screen.Run();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(result == kFightLeftWins || result == kFightRightWins || result == kFightDraw);
    EXPECT_TRUE(plat::headless::WriteLastFramePng((output / "army_battle_end.png").string()));
    screen.Free();
}

TEST_F(BattleScreens, AWarriorWhoKnowsNoFormationOpensNoFormationMenu)
{
    Game().m_players[0].m_control = kControlLocal;
    CArmyBattleScreen screen;
    screen.Init(m_dlg.get());
    const int32_t slot = 2 * screen.m_nHumanSide;
    screen.m_warriors[slot] = 50;
    CWarrior& warrior = g_warriors[50];
    std::fill(std::begin(warrior.m_formations), std::end(warrior.m_formations), 0);
    // The menu would wait for a click on an entry it has disabled, for ever.
    plat::headless::AtFrame(plat::headless::FrameCount() + 200, [] { plat::headless::Close(); });
    EXPECT_EQ(screen.ChooseFormation(slot), -1);
    EXPECT_EQ(g_quitFlag, 0u);
    screen.Free();
}

// The toll visit: player 0 stands in lord 1's city.
class TollVisit : public BattleScreens {
protected:
    void Visit()
    {
        CTollScreen toll;
        toll.ShowCityInfoBox(m_dlg.get());
        m_toll = toll.m_nToll;
        toll.Run();
        toll.m_screen.Unload();
    }
    Tag Choice()
    {
        CTollScreen toll;
        toll.ShowCityInfoBox(m_dlg.get());
        m_toll = toll.m_nToll;
        const Tag choice = toll.ChooseForComputer();
        toll.m_screen.Unload();
        return choice;
    }
    int32_t m_toll = 0;
};

TEST_F(TollVisit, ComputerChoosesByPurseWarriorsAndSoldiers)
{
    CPlayer& me = Game().m_players[0];
    struct Case {
        int32_t silver, soldiers, fatigue, life;
        bool secondWarrior;
        Tag expected;
    } const cases[] = {
        {0, 1000, 0, 200, true, kTollAttack},           // silver below the toll
        {10000, 1000, 0, 200, true, kTollAttack},
        {10000, 1000, 0, 150, true, kTollPay},           // life exactly 150
        {10000, 1000, 60, 200, true, kTollPay},          // condition factor 80 or less
        {10000, 2 * kTitleTroops, 0, 200, true, kTollPay},  // exactly twice the grade's soldiers
        {10000, 1000, 0, 200, false, kTollPay},          // fewer than two idle warriors
    };
    for (const Case& c : cases) {
        me.m_nSilver = c.silver;
        me.m_nSoldiers = c.soldiers;
        for (int32_t id : {10, 20}) {
            g_warriors[id].m_nFatigue = c.fatigue;
            g_warriors[id].m_nLife = c.life;
        }
        g_warriors[20].m_nOwner = c.secondWarrior ? 0 : -1;
        EXPECT_EQ(Choice(), c.expected) << c.silver << " " << c.soldiers << " " << c.fatigue << " " << c.life;
        ASSERT_GT(m_toll, 0);
    }
}

TEST_F(TollVisit, PayingRestsIdleWarriorsAndCreditsTheOwner)
{
    g_warriors[20].m_nOwner = -1;  // one idle warrior: the computer pays
    g_warriors[10].m_nFatigue = 100;
    g_warriors[10].m_nLife = 100;
    Game().m_famous[8][1] = 3;
    Game().m_famous[8][2] = 7;
    const int32_t k = GetTourismValue(kCityX, 0, g_warriors[11].GetCharm());
    Visit();
    ASSERT_GT(m_toll, 0);
    const CPlayer& me = Game().m_players[0];
    EXPECT_EQ(me.m_nSilver, 10000 - m_toll);
    EXPECT_EQ(Game().m_players[1].m_nSilver, 10000 + m_toll);
    EXPECT_EQ(me.m_nFame, 3);
    EXPECT_EQ(me.m_nRatingPoints, 7);
    EXPECT_EQ(g_warriors[10].m_nFatigue, 100 - 5 * k);
    EXPECT_EQ(g_warriors[10].m_nLife, 100 + 2 * k);
    EXPECT_EQ(g_places[0].ownerCode, 2);
}

TEST_F(TollVisit, APersonPaysWithAClick)
{
    Game().m_players[0].m_control = kControlLocal;
    screen_driver::ClickWidget(kTollPay);
    Visit();
    ASSERT_GT(m_toll, 0);
    EXPECT_EQ(Game().m_players[0].m_nSilver, 10000 - m_toll);
    EXPECT_EQ(Game().m_players[1].m_nSilver, 10000 + m_toll);
}

TEST_F(TollVisit, AnOwnerOfNoSeatedPlayerIsNotCredited)
{
    g_warriors[20].m_nOwner = -1;
    g_places[0].ownerCode = 6;  // lord 5 plays in no seat
    g_warriors[11].m_nOwner = 5;
    Visit();
    EXPECT_EQ(Game().m_players[0].m_nSilver, 10000 - m_toll);
    EXPECT_EQ(Game().m_players[1].m_nSilver, 10000);
}

TEST_F(TollVisit, ReverseTollMakesTheOwnerPay)
{
    Game().m_bCardEffects[2] = 1;
    Visit();
    EXPECT_EQ(Game().m_players[0].m_nSilver, 10000 + m_toll);
    EXPECT_EQ(Game().m_players[1].m_nSilver, 10000 - m_toll);
}

TEST_F(TollVisit, ALordlessGovernorFreesTheCity)
{
    g_warriors[11].m_nOwner = -1;
    Visit();
    EXPECT_EQ(g_places[0].ownerCode, 0);
    EXPECT_EQ(g_places[0].keeper, -1);
    EXPECT_EQ(g_warriors[11].m_pPost, nullptr);
    EXPECT_EQ(Game().m_players[0].m_nSilver, 10000);
}

TEST_F(TollVisit, AnAbandonedCityIsEmptiedAndTheAttackerTakesItsStores)
{
    CPlayer& me = Game().m_players[0];
    me.m_nSilver = 0;                         // the computer attacks
    g_places[0].soldiers = kTitleTroops - 1;  // and the owner abandons
    const int32_t soldiers = me.m_nSoldiers, food = me.m_nFood;
    Visit();
    const Place& city = g_places[0];
    EXPECT_EQ(city.ownerCode, 0);
    EXPECT_EQ(city.keeper, -1);
    EXPECT_EQ(city.officer1, -1);
    EXPECT_EQ(g_warriors[11].m_pPost, nullptr);
    EXPECT_EQ(g_warriors[12].m_pPost, nullptr);
    // The defenders are gone; the stores were kept for the attacker's visit
    // of the city's affairs, where a computer with no warrior to post takes
    // its silver and food and leaves it unowned.
    EXPECT_EQ(city.soldiers + me.m_nSoldiers, soldiers);
    EXPECT_EQ(city.treasury, 0);
    EXPECT_EQ(me.m_nSilver, 5000);
    EXPECT_EQ(city.food, 0);
    EXPECT_EQ(me.m_nFood, food + 700);
}

TEST_F(TollVisit, AnInterceptedAttackIsSettledByTheBattle)
{
    Game().m_players[0].m_nSilver = 0;
    Visit();
    const CPlayer& me = Game().m_players[0];
    const CPlayer& owner = Game().m_players[1];
    if (g_places[0].ownerCode == 0) {  // the attacker won
        EXPECT_EQ(me.m_nSilver, 0);
        EXPECT_EQ(g_places[0].keeper, -1);
    } else if (me.m_stageCounters[2] == 1) {  // a draw
        EXPECT_EQ(me.m_nSilver, -m_toll);
        EXPECT_EQ(owner.m_nSilver, 10000 + m_toll);
    } else {  // the defender won
        EXPECT_EQ(me.m_nSilver, -2 * m_toll);
        EXPECT_EQ(owner.m_nSilver, 10000 + 2 * m_toll);
    }
}

// Battle orders across machines, this machine the host (id 1); player 0's
// person plays on machine 2.
using net_test::FakeTransport;
using net_test::Message;
using net_test::Values;

class BattleOrders : public BattleScreens {
protected:
    void SetUp() override
    {
        BattleScreens::SetUp();
        g_chat.Open(m_dlg.get());
        g_netSession.m_pPlay3A = &m_transport;
        g_netSession.m_dpidLocal = 1;
        g_netSession.m_bHost = 1;
        Game().m_bNetGame = 1;
        Game().m_players[0].m_control = kControlRemote;
        Game().m_nLocalPlayer = 1;
        // A wait that never ends closes the window instead of hanging.
        plat::headless::AtFrame(plat::headless::FrameCount() + 300, [] { plat::headless::Close(); });
    }
    void TearDown() override
    {
        g_netSession.m_pPlay3A = nullptr;
        g_netSession.m_bHost = 0;
        g_netSync.m_queue.clear();
        g_chat.Close();
        BattleScreens::TearDown();
    }
    FakeTransport m_transport;
};

TEST_F(BattleOrders, HostGathersARemoteDuelChoiceAndDropsABadOne)
{
    PutPiece(0, kShopX);
    m_transport.incoming.push_back(Message(2, "單挑"_tag, {1, 9, 10}));   // order 9: dropped
    m_transport.incoming.push_back(Message(2, "單挑"_tag, {1, 3, 13}));   // the keeper is not his
    CDuelScreen screen;
    screen.Init(m_dlg.get());
    screen.PrepareSides();
    screen.AgreeOverNetwork(false);
    screen.CheckSides();
    EXPECT_EQ(g_quitFlag, 0u);
    ASSERT_EQ(m_transport.sent.size(), 1u);
    EXPECT_EQ(Values(m_transport.sent[0].second, "單OK"_tag), (std::vector<int32_t>{screen.m_orders[0], 3, 13, 13}));
    EXPECT_EQ(screen.m_warriors[0], 13);
    EXPECT_EQ(screen.m_warriors[1], -1);  // not among the mover's warriors: he fights with none
    screen.Free();
}

TEST_F(BattleOrders, HostsOwnPersonAgainstTheComputerDoesNotWait)
{
    // The host's person moves; the city's side is the computer's.
    Game().m_players[0].m_control = kControlLocal;
    Game().m_nLocalPlayer = 0;
    CArmyBattleScreen screen;
    screen.Init(m_dlg.get());
    ASSERT_EQ(screen.m_nHumanSide, 1);
    screen.PrepareSides();
    screen.AgreeOverNetwork(true);
    EXPECT_EQ(g_quitFlag, 0u);
    ASSERT_EQ(m_transport.sent.size(), 1u);
    EXPECT_EQ(Values(m_transport.sent[0].second, "戰OK"_tag).size(), 12u);
    screen.Free();
}

TEST_F(BattleOrders, RemoteArmyTroopsAreClampedAsSetSlotTroopsAllows)
{
    m_transport.incoming.push_back(Message(2, "作戰"_tag, {1, 0, 0, 10, 20, 100000, -5}));  // negative: dropped
    m_transport.incoming.push_back(Message(2, "作戰"_tag, {1, 0, 0, 10, 20, 100000, 100000}));
    CArmyBattleScreen screen;
    screen.Init(m_dlg.get());
    screen.PrepareSides();
    screen.AgreeOverNetwork(false);
    screen.CheckSlots();
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(screen.m_warriors[2], 10);
    EXPECT_EQ(screen.m_warriors[3], 20);
    EXPECT_EQ(screen.m_troops[2], kTitleTroops);
    EXPECT_EQ(screen.m_troops[3], kTitleTroops);
    EXPECT_LE(screen.m_troops[2] + screen.m_troops[3], Game().m_players[0].m_nSoldiers);
    screen.Free();
}

TEST_F(BattleOrders, WithoutASessionTheOrdersAreTakenAtOnce)
{
    g_netSession.m_pPlay3A = nullptr;
    int32_t orders[2] = {4, 5}, warriors[2] = {1, 2}, slots[4] = {};
    EXPECT_EQ(g_netSync.TakeDuelOrders(orders, warriors), 1);
    EXPECT_EQ(g_netSync.TakeBattleOrders(slots, slots, slots), 1);
    EXPECT_EQ(orders[0], 4);
}

}  // namespace

// A close of the window while a screen of a computer's turn waits for the
// person (player 0, at this machine) ends that screen and the turn's step
// cleanly, whatever the screen.
TEST_F(BattleScreens, ACloseOnAScreenAComputersTurnOpensForThePersonEndsIt)
{
    constexpr int32_t kRoad = 7;
    const struct {
        const char* what;
        std::function<void(CGame&)> open;
    } cases[] = {
        // The computer's walk ends on the person's square: the lords duel.
        {"duel", [](CGame& game) { game.OnArrive(); }},
        // The computer attacks the person's city: intercept or abandon.
        {"city defence",
         [](CGame& game) {
             g_places[0].ownerCode = LordCode(&game.m_players[0]);
             game.AskCityDefence();
         }},
        // The computer on the person's city, too poor for its toll: he
        // attacks it, and the person answers the attack.
        {"toll",
         [](CGame& game) {
             g_places[0].ownerCode = LordCode(&game.m_players[0]);
             game.m_players[1].m_nSilver = 0;
             game.OnArrive();
         }},
        // A stratagem played on the person: counter it or not.
        {"counter question",
         [](CGame& game) { game.AskForCounter(0, &game.m_players[0]); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CGame& game = Game();
        game.m_players[0].m_control = kControlLocal;
        game.m_nCurrentPlayer = 1;
        game.m_turnOrder[0] = 0;
        game.m_turnOrder[1] = 1;
        PutPiece(0, kRoad);
        PutPiece(1, std::string(c.what) == "toll" || std::string(c.what) == "city defence" ? kCityX : kRoad);
        game.m_pPieces[0] = g_board.FindPiece(0);
        game.m_pPieces[1] = g_board.FindPiece(1);
        bool waited = false;
        plat::headless::AtFrame(plat::headless::FrameCount() + 200, [&] {
            waited = true;
            plat::headless::Close();
        });
        c.open(game);
        EXPECT_EQ(g_quitFlag, 1u);
        EXPECT_TRUE(waited) << "the screen did not wait for the person";
        game.ResetGame();
        TearDown();
    }
}
