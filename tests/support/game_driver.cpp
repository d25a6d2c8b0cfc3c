#include "tests/support/game_driver.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

#include "app/lord_screens.h"
#include "app/main_dlg.h"
#include "app/settings.h"
#include "base/bytes.h"
#include "base/random.h"
#include "content/sample_data_set.h"
#include "battle/fight_engine.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/save_load_screen.h"
#include "net/net_screens.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "screens/town/building_screens.h"
#include "tests/support/screen_driver.h"

namespace game_driver {

namespace {

// The cursor of the screens a person only watches until a key.
constexpr Tag kWatchOnly = "隱藏"_tag;

// A clock far above any seed, so the agreed seed is the seed itself.
constexpr uint32_t kStartClock = 0x40000000;

uint64_t Fnv1a(std::span<const uint8_t> bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

void WriteCard(ByteWriter& out, const CCardRecord& card)
{
    out.U32(card.m_id);
    out.I32(card.m_number);
    out.I32(card.m_steps);
    out.U8(card.m_present);
    out.U8(card.m_locked);
}

void WritePlayer(ByteWriter& out, const CPlayer& player, bool withControl)
{
    out.I32(player.m_pLord ? player.m_pLord->m_nId : -1);
    if (withControl)
        out.U32(player.m_control);
    for (int32_t v : {player.m_nSilver, player.m_nSoldiers, player.m_nFood, player.m_nFame, player.m_nRatingPoints})
        out.I32(v);
    out.U8(player.m_bInGame);
    for (const CDie& die : player.m_dice)
        out.I32(die.m_nValue);
    for (const CCardRecord& card : player.m_goldCards)
        WriteCard(out, card);
    for (const CCardRecord& card : player.m_stratagemCards)
        WriteCard(out, card);
    for (const CItemRecord& item : player.m_bag) {
        out.U32(item.m_id);
        out.U8(item.m_present);
    }
    for (const CItemRecord& licence : player.m_licences)
        out.U8(licence.m_present);
    for (const StockHolding& stock : player.m_stocks) {
        out.I32(stock.m_nShares);
        out.I32(stock.m_nAverageCost);
    }
}

void WriteWarrior(ByteWriter& out, const CWarrior& w)
{
    for (int32_t v : {w.m_nId, w.m_nOwner, w.m_nLevel, w.m_nTitle, w.m_nLife, w.m_nFatigue, w.m_nTotalExp,
                      w.m_bAvailable})
        out.I32(v);
    for (int32_t v : w.m_base)
        out.I32(v);
    for (int32_t v : w.m_exp)
        out.I32(v);
}

// Counts city battles and tolls into the figures.
class StatsWatch : public GameWatch {
public:
    explicit StatsWatch(Stats& stats) : m_stats(stats) {}
    void TollPaid(const CPlayer&, int32_t toll, int32_t purse) override
    {
        ++m_stats.tolls;
        m_stats.tollSum += toll;
        m_stats.purseSum += purse;
        m_stats.tollsOverPurse += toll > purse ? 1 : 0;
    }
    void CityBattle(Tag result) override
    {
        if (result == kFightRightWins)
            ++m_stats.attackerWins;
        else if (result == kFightLeftWins)
            ++m_stats.defenderWins;
        else if (result == kFightDraw)
            ++m_stats.draws;
        else
            ++m_stats.givenUp;
    }

private:
    Stats& m_stats;
};

void TakeFigures(const CGame& game, std::array<Stats::Lord, Stats::kLords>& lords)
{
    for (int32_t i = 0; i < Stats::kLords; ++i) {
        const CPlayer& player = game.m_players[i];
        Stats::Lord& lord = lords[size_t(i)];
        lord.inGame = player.m_bInGame && player.m_pLord;
        if (!lord.inGame)
            continue;
        lord.silver = player.m_nSilver;
        lord.soldiers = player.m_nSoldiers;
        lord.food = player.m_nFood;
        // His army and stores are his purse's and his cities' together.
        for (const Place& place : g_places) {
            if (place.kind == kPlaceCity && place.ownerCode == player.m_pLord->m_nId + 1) {
                lord.soldiers += place.soldiers;
                lord.food += place.food;
            }
        }
        lord.cities = CountCitiesOfLord(player.m_pLord->m_nId);
        lord.shops = CountShopsOfLord(player.m_pLord->m_nId);
    }
}

std::string Ending(CGame& game, bool ended)
{
    if (!ended)
        return "rounds";
    if (game.HasDeadline() && game.ThirdsRemaining() < 0)
        return "deadline";
    const CPlayer* local = game.GetPlayer(game.m_nLocalPlayer);
    if (local && !local->m_bInGame)
        return "fell";
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i) {
        const CPlayer& player = game.m_players[i];
        if (!player.m_bInGame)
            continue;
        for (const VictoryCondition& goal : game.m_victory)
            if (game.TestCondition(goal, player, i == game.m_nLocalPlayer).met)
                return "goal" + std::to_string(i);
    }
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i)
        if (i != game.m_nLocalPlayer && game.m_players[i].m_bInGame)
            return "other";
    return "alone";
}

// The lobby can start: `members` rows, each holding a lord of its own.
bool LobbyReady(int32_t members)
{
    const std::vector<CNetPlayerEntry>& rows = g_netSync.m_players;
    uint32_t held = 0;
    for (const CNetPlayerEntry& row : rows) {
        if (row.lord < 0 || row.lord > 7 || (held >> row.lord) & 1u)
            return false;
        held |= 1u << row.lord;
    }
    return int32_t(rows.size()) == members;
}

bool HasLocalRow()
{
    for (const CNetPlayerEntry& row : g_netSync.m_players)
        if (row.playerId == g_netSession.m_dpidLocal)
            return true;
    return false;
}

// Repeats `action` every `frames` frames until `done` says so.
void Repeat(std::function<bool()> done, std::function<void()> action, uint64_t frames)
{
    if (done())
        return;
    action();
    plat::headless::AtFrame(plat::headless::FrameCount() + frames,
                            [done, action, frames] { Repeat(done, action, frames); });
}

// The network set-up by clicks, as a person does it: TCP/IP; the host
// creates the session, a joiner searches (at the address, if any) until a
// session shows and joins its row; in the lobby each takes his lord and the
// host starts once every member holds one. True when the game is to start.
bool OpenNetGame(CMainDlg& dlg, const Options::Net& net)
{
    namespace hl = plat::headless;
    auto over = std::make_shared<bool>(false);  // silences the repeated clicks once a screen has ended
    g_netSession.Create();
    g_netSync.Reset(&dlg);
    dlg.m_bFreeGame = 0;
    hl::AtFrame(hl::FrameCount() + 2, [] { screen_driver::ClickWidget("tcp0"_tag); });
    CNetProtocolScreen protocol;
    protocol.Load(&dlg);
    const Tag protocolChoice = protocol.Run();
    protocol.Unload();
    if (protocolChoice != "tcp0"_tag)
        return false;
    g_netSession.m_nProtocol = 0;

    CNetConnectScreen connect;
    connect.Load(&dlg);
    if (net.host) {
        hl::AtFrame(hl::FrameCount() + 2, [] { screen_driver::ClickWidget("建立"_tag); });
    } else {
        Repeat([over] { return *over || !g_netSession.m_sessionNames.empty(); },
               [&connect, address = net.address] {
                   if (CMenuEditBox* box = connect.m_screen.FindEditBox("edit"_tag))
                       box->SetWindowText(address);
                   screen_driver::ClickWidget("tcp0"_tag);
               },
               20);
        hl::When([] { return !g_netSession.m_sessionNames.empty(); }, [&connect, over] {
            if (*over)
                return;
            if (MenuWidget* row = connect.m_screen.FindWidget("底00"_tag))
                row->value = 1;
            screen_driver::ClickWidget("加入"_tag);
        });
    }
    const Tag connectChoice = connect.Run();
    connect.Unload();
    *over = true;
    over = std::make_shared<bool>(false);
    dlg.m_bHost = net.host ? 1 : 0;
    if (net.host ? connectChoice != "建立"_tag
                 : connectChoice != "加入"_tag || connect.m_nSelected < 0 ||
                       !g_netSession.JoinFound(size_t(connect.m_nSelected)))
        return false;

    CNetLordScreen lobby;
    if (!lobby.Load(&dlg))
        return false;
    const Tag lordWidget = LordWidgetTag(std::clamp(net.lord, 0, 7));
    const int32_t members = net.members;
    const bool host = net.host;
    hl::When([] { return HasLocalRow() && CMenuScreen::FindScreenWithWidget("多人"_tag) != nullptr; },
             [lordWidget, members, host, over] {
                 screen_driver::ClickWidget(lordWidget);
                 if (host)
                     Repeat([over] { return *over; },
                            [members] {
                                if (LobbyReady(members))
                                    screen_driver::ClickWidget("確定"_tag);
                            },
                            20);
             });
    const Tag result = lobby.Run();
    *over = true;
    dlg.m_nStage = lobby.m_stagePanel.m_nStage;
    dlg.m_nMission = lobby.m_stagePanel.m_nMission;
    for (int i = 0; i < 30; ++i)
        dlg.m_stageTexts[i] = lobby.m_stagePanel.m_texts[i];
    lobby.Close();
    return result == "確定"_tag;
}

// A person at random: every few frames a click (one in four with the right
// button) on an enabled widget of a screen up (half the time of the last one
// loaded), never the system menu's "BT系".
// The click is pressed at the widget's point as it is now, one at a time: a
// screen may be gone or changed by the time a queued click would run.
class Autopilot {
public:
    explicit Autopilot(uint32_t seed) : m_random(seed) {}
    void Step()
    {
        if (++m_frame % kFramesPerClick != 0 || *m_busy)
            return;
        // Any enabled widget of any screen up: the screen a person acts on is
        // not always the last one loaded (the board's panels stay loaded).
        struct Choice {
            Tag name;
            int32_t x, y;
        };
        std::vector<Choice> choices;
        std::vector<CMenuScreen*> screens = CMenuScreen::ScreensWithEnabledWidgets();
        // Mostly the last screen loaded, where a choice is pending: a person
        // answers the screen in front of him more often than the board's.
        if (screens.size() > 1 && std::uniform_int_distribution<int>(0, 1)(m_random) == 0)
            screens.erase(screens.begin() + 1, screens.end());
        for (CMenuScreen* screen : screens)
            for (const MenuWidget& widget : screen->m_widgets) {
                int32_t x = 0, y = 0;
                if (widget.state < kWidgetDisabled && widget.name != "BT系"_tag &&
                    screen_driver::HitPoint(*screen, widget.name, x, y))
                    choices.push_back({widget.name, x, y});
            }
        if (choices.empty())
            return;
        const Choice chosen = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(m_random)];
        // Now and then the right button: some screens are left by it.
        const int button = std::uniform_int_distribution<int>(0, 3)(m_random) == 0 ? 2 : 1;
        Press(chosen.x, chosen.y, button);
    }

private:
    // Hovers the point, presses on the next frame, releases a little more
    // than a frame's time later, done a frame after.
    void Press(int32_t x, int32_t y, int button)
    {
        namespace hl = plat::headless;
        auto busy = m_busy;
        *busy = true;
        hl::MouseMove(x, y);
        const uint32_t hoverTime = hl::Clock();
        hl::AtFrame(hl::FrameCount() + 1, [=] {
            hl::MouseDown(x, y, button);
            hl::After(hl::Clock() - hoverTime + 20, [=] {
                hl::MouseUp(x, y, button);
                hl::AtFrame(hl::FrameCount() + 1, [busy] { *busy = false; });
            });
        });
    }

    static constexpr uint64_t kFramesPerClick = 8;
    std::mt19937 m_random;
    uint64_t m_frame = 0;
    std::shared_ptr<bool> m_busy = std::make_shared<bool>(false);
};

// After the game: the host's relay runs until the others have gone (at most
// 30 s); a joiner stays linked a moment, so that a machine a little behind
// finishes its round before this one leaves.
void CloseNetGame(bool host)
{
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [start] { return std::chrono::steady_clock::now() - start; };
    if (host) {
        while (g_netSession.LinkedMembers() > 0 && elapsed() < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else {
        while (g_netSession.LinkedMembers() > 0 && elapsed() < std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    g_netSession.Close();
    g_netSync.Clear();
}

}  // namespace

bool WriteSampleData(const std::filesystem::path& root, std::string* failed)
{
    return content::WriteSampleDataSet(root, failed);
}

uint64_t DigestGame(const CGame& game, bool withGenerator, bool withControls)
{
    ByteWriter out;
    out.I32(game.m_nPlayerCount);
    out.I32(game.m_nLordsInPlay);
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        out.I32(game.m_turnOrder[i]);
        WritePlayer(out, game.m_players[i], withControls);
    }
    for (const Place& place : g_places)
        WritePlace(out, place);
    for (const CWarrior& warrior : g_warriors)
        WriteWarrior(out, warrior);
    for (const auto& piece : g_board.m_pieces) {
        out.I32(piece->id);
        out.I32(piece->mapX);
        out.I32(piece->mapY);
        out.I32(piece->anim.GetDirection());
    }
    for (const TreasureSpot& spot : game.m_treasures) {
        out.I32(spot.m_nX);
        out.I32(spot.m_nY);
        out.U32(spot.m_kind);
    }
    for (int32_t v : {game.m_nYear, game.m_nMonth, game.m_nThird, game.m_nCurrentPlayer, game.m_nChosenSlot})
        out.I32(v);
    // The last walk's length is a value of the turn, not of the game a save
    // holds; nor is it one value across a network game: the walker keeps his
    // steps, the other machines the cells they received.
    if (withGenerator && withControls)
        out.I32(game.m_nSteps);
    out.U32(game.m_phase);
    out.U8(game.m_bGameOver);
    // Everything a save holds besides: the bank, the lottery, the market, the
    // stage, its goals and statistics.
    if (game.m_pMainDlg) {
        SavedGame save;
        CSaveLoadScreen::CaptureGame(*game.m_pMainDlg, save);
        if (!withControls)
            for (CPlayer& player : save.players)
                player.m_control = 0;
        out.U32(uint32_t(Fnv1a(CSaveLoadScreen::EncodeSave(save))));
    }
    if (!withGenerator)
        return Fnv1a(out.Data());
    out.U32(g_random.State());
    out.U32(uint32_t(g_random.Draws()));
    out.U32(uint32_t(g_random.Draws() >> 32));
    return Fnv1a(out.Data());
}

Result PlayFreeGame(const Options& options)
{
    std::error_code error;
    const std::filesystem::path previous = std::filesystem::current_path(error);
    std::filesystem::current_path(options.data, error);

    plat::headless::Reset();
    plat::headless::SetFrameCapture(false);  // nothing reads the frames of a whole game
    plat::headless::SetFrameStep(51);  // one step of a walking piece a frame
    plat::headless::SetClock(kStartClock);
    g_tickRandom.SetSum(int32_t(options.seed & 0x3FFFFFFF));
    g_random.ResetDrawCount();
    g_quitFlag = 0;
    g_settings = SystemSettings{};
    g_settings.gameSpeed = 2;
    g_settings.showComputerBattles = options.hideComputerBattles ? 0 : 1;
    g_surface.Create(800, 600, true, false);
    g_sound.Create(nullptr);
    // The movement marks' blink clock starts afresh, as in a new program.
    g_board.m_blinkTick.reset();

    Result result;
    {
        auto dlg = std::make_unique<CMainDlg>();
        dlg->LoadSoundEffects();
        dlg->LoadFontTable();
        dlg->LoadPlaceAiTable();
        dlg->m_bFreeGame = 1;
        dlg->m_nLord = 0;
        dlg->m_nStage = std::clamp(options.stage, 0, 5);
        dlg->m_nMission = 0;
        CGame& game = dlg->m_game;
        if (!options.load.empty()) {
            // As from the title: no game running, the reader prepares one.
            game.m_phase = kPhaseNone;
            CSaveLoadScreen reader;
            reader.Open(dlg.get());
            const std::vector<uint8_t> bytes = ReadWholeFile(options.load);
            if (bytes.empty())
                result.loadRefusal = "the file does not open or is empty";
            result.loadFailed = bytes.empty() || !reader.LoadSaveData(bytes, &result.loadRefusal);
            reader.Close();
            for (int32_t i = 0; i < kMaxPlayers; ++i)
                game.m_players[i].m_control = kControlComputer;
        } else if (options.net) {
            // The chat overlay is where a screen's frames receive, as in the program.
            g_chat.Open(dlg.get());
            result.notJoined = !OpenNetGame(*dlg, *options.net);
            // The lobby's clicks end with it; the game runs on the clock as it stands.
            const uint32_t clock = plat::headless::Clock();
            plat::headless::Reset();
            screen_driver::Forget();
            plat::headless::SetFrameCapture(false);
            plat::headless::SetFrameStep(51);
            plat::headless::SetClock(clock);
            if (!result.notJoined) {
                g_board.Init(&g_surface);
                game.StartGame(&g_surface, dlg.get(), 0, 0, 1);
                // Every seat the computer's on every machine; with the
                // autopilot each machine's person plays his own seat.
                if (!options.net->autopilot)
                    for (CPlayer& player : game.m_players)
                        player.m_control = kControlComputer;
                if (game.IsPlayerIndex(options.net->fallingSeat))
                    game.m_players[options.net->fallingSeat].m_nSilver = -1;
            }
        } else {
            const bool story = options.story >= 0;
            dlg->m_bFreeGame = story ? 0 : 1;
            g_board.Init(&g_surface);
            game.StartGame(&g_surface, dlg.get(), story ? std::clamp(options.story, 0, 7) : 0, 0, 0);

            // Every player on computer control; players past the count leave the game.
            const int32_t players = std::clamp(options.players, 1, kMaxPlayers);
            for (int32_t i = 0; i < kMaxPlayers; ++i) {
                game.m_players[i].m_control = kControlComputer;
                if (i >= players && i < game.m_nPlayerCount) {
                    game.m_turnOrder[i] = -1;
                    game.m_players[i].m_bInGame = 0;
                    --game.m_nLordsInPlay;
                    g_board.RemovePiece(i);
                }
            }
        }
        if (options.endless) {
            // No goals and no person at this machine: no stage check ends the game.
            for (VictoryCondition& goal : game.m_victory)
                goal.m_nKind = -1;
            game.m_nDeadlineYear = game.m_nDeadlineMonth = game.m_nDeadlineThird = -1;
            game.m_nLocalPlayer = -1;
        }
        const auto roundsPlayed = [&game, start = game.m_nYear * 36 + game.m_nMonth * 3 + game.m_nThird] {
            return game.m_nYear * 36 + game.m_nMonth * 3 + game.m_nThird - start;
        };
        const int32_t rounds = std::max(options.rounds, 0);
        std::unique_ptr<StatsWatch> watch;
        if (options.stats) {
            *options.stats = Stats{};
            for (int32_t i = 0; i < kMaxPlayers; ++i)
                options.stats->seated[size_t(i)] = game.m_players[i].m_bInGame && game.m_players[i].m_pLord;
            watch = std::make_unique<StatsWatch>(*options.stats);
            game.m_pWatch = watch.get();
        }
        int32_t turn = 0;
        Tag lastPhase = 0;
        int32_t roundSeen = -1;
        std::unique_ptr<Autopilot> autopilot;
        if (options.net && options.net->autopilot)
            autopilot = std::make_unique<Autopilot>(*options.net->autopilot);
        plat::headless::EveryFrame([&game, roundsPlayed, rounds, &options, &turn, &lastPhase, &roundSeen,
                                    &autopilot] {
            if (options.newRound && game.m_phase == kPhaseChoose && roundsPlayed() > roundSeen) {
                roundSeen = roundsPlayed();
                options.newRound(game, roundSeen);
            }
            if (options.stats && game.m_phase == kPhaseChoose)
                for (size_t k = 0; k < Stats::kRounds.size(); ++k)
                    if (!options.stats->taken[k] && roundsPlayed() >= Stats::kRounds[k]) {
                        options.stats->taken[k] = true;
                        TakeFigures(game, options.stats->at[k]);
                    }
            // A next stage makes player 0 the person at this machine again.
            if (!options.net || !options.net->autopilot)
                for (CPlayer& player : game.m_players)
                    if (player.m_control == kControlLocal)
                        player.m_control = kControlComputer;
            if (autopilot)
                autopilot->Step();
            // The defeat scene and the ending hide the cursor and wait for a
            // key no computer presses: the person at this machine holds one.
            plat::headless::SetKeyDown(plat::VK_SPACE, g_inputController == kWatchOnly);
            const bool turnBegins = game.m_phase == kPhaseChoose && lastPhase != kPhaseChoose;
            lastPhase = game.m_phase;
            if (game.m_phase == kPhaseChoose && roundsPlayed() >= rounds)
                g_quitFlag = 1;
            else if (turnBegins && options.betweenTurns)
                options.betweenTurns(game, turn++);
        });
        if (!result.loadFailed && !result.notJoined && (options.load.empty() || rounds > 0))
            game.RunGameLoop(dlg.get());
        if (options.net) {
            result.departed = g_quitFlag == kQuitSessionLost || !g_netSync.m_strDeparted.empty();
            CloseNetGame(options.net->host);
            g_chat.Close();
        }

        plat::headless::SetKeyDown(plat::VK_SPACE, false);

        result.rounds = roundsPlayed();
        result.ended = game.m_bGameOver != 0;
        result.digest = DigestGame(game, true, !options.net);
        result.stateDigest = DigestGame(game, false);
        result.draws = g_random.Draws();
        if (options.stats)
            options.stats->ending = Ending(game, result.ended);
        game.m_pWatch = nullptr;
        if (options.atEnd)
            options.atEnd(game);
        if (!options.save.empty() && !result.loadFailed) {
            SavedGame save;
            CSaveLoadScreen::CaptureGame(*dlg, save);
            result.saveFailed = !WriteWholeFile(options.save, CSaveLoadScreen::EncodeSave(save));
        }
        game.ResetGame();
        g_board.Clear();
        // The shops and venues are kept for the program's life and bound to
        // this game: the next game starts with new ones, as a new program.
        FreeBuildingScreens();
        dlg->FreeSoundEffects();
        dlg->FreeFontTable();
    }
    plat::headless::Reset();
    g_quitFlag = 0;
    // The music stops with the game, so the next run starts its tracks afresh.
    PlayBackgroundMusic("", false);
    g_sound.Release();
    g_surface.Destroy();
    std::filesystem::current_path(previous, error);
    return result;
}

}  // namespace game_driver
