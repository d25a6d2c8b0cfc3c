// The headless whole-game driver: a free game among computer players on the
// sample data set, from a fixed seed, for a number of rounds; its result is a
// digest of the game state. Determinism checks, soak runs and the whole-game
// benchmark run games through it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class CGame;

namespace game_driver {

// Figures of a game for balancing the sample set (zov_sim --stats).
struct Stats {
    static constexpr int32_t kLords = 4;
    // Rounds the lords' figures are taken at (0: the start, to compare with).
    static constexpr std::array<int32_t, 4> kRounds = {0, 10, 30, 60};
    struct Lord {
        bool inGame = false;
        // Silver is the purse's; soldiers and food the purse's and his cities' together.
        int32_t silver = 0, soldiers = 0, food = 0, cities = 0, shops = 0;
    };
    std::array<bool, kLords> seated = {};  // the players in the game at the start
    std::array<bool, kRounds.size()> taken = {};
    std::array<std::array<Lord, kLords>, kRounds.size()> at = {};
    // How the game stopped: "rounds" (all played), "deadline", "fell" (player 0
    // out), "alone" (player 0 beat every other lord), "goalN" (player N met a goal).
    std::string ending;
    // City battles by outcome; given up: the defender answered without a fight.
    int32_t attackerWins = 0, defenderWins = 0, draws = 0, givenUp = 0;
    // Tolls paid, their sum, the payers' purses before paying, and how many
    // were more than the purse.
    int32_t tolls = 0, tollsOverPurse = 0;
    int64_t tollSum = 0, purseSum = 0;
};

struct Options {
    uint32_t seed = 1;
    int32_t players = 4;  // 1..4: the free game's lords in play
    int32_t rounds = 1;
    std::filesystem::path data;  // a folder holding the sample data set
    std::filesystem::path load;  // a save file to start from in place of a new game
    int32_t story = -1;          // 0..7: a story game of that chapter in place of a free game
    std::filesystem::path save;  // where to write the game where it stopped
    // The stage's goals and deadline taken away and no seat this machine's
    // person's: no stage check ends the game, which plays all its rounds.
    bool endless = false;
    // The system menu's "電腦" setting: battles among computers are fought unseen.
    bool hideComputerBattles = false;
    // Called between two turns, as each turn's choice phase begins (turns
    // counted from 0), so a test can change the state the turn starts from.
    std::function<void(CGame&, int32_t turn)> betweenTurns;
    // Called with the game where it stopped, before it is reset.
    std::function<void(CGame&)> atEnd;
    int32_t stage = 0;  // 0..5: the free game's stage
    // Filled with the game's figures when given.
    Stats* stats = nullptr;
    // A network game in place of a free game: this machine hosts or joins
    // through the connection screens and the lobby, by clicks, and every seat
    // is played by the computer's rules on every machine.
    struct Net {
        bool host = false;
        std::string address;  // typed on the connection screen; empty: the local network
        int32_t lord = 0;     // the lord clicked in the lobby
        int32_t members = 2;  // the host starts once this many rows hold lords
        // This machine's seat as a person: every few frames a click on an
        // enabled widget of the top screen ("BT系" never), drawn by a
        // generator of this seed; none: the computer's rules.
        std::optional<uint32_t> autopilot;
        // The seat (in lobby order) that starts in debt, so the game's own
        // check at the first arrival puts it out; -1: none.
        int32_t fallingSeat = -1;
    };
    std::optional<Net> net;
    // Called as each round begins, with the rounds played so far.
    std::function<void(CGame&, int32_t round)> newRound;
};

struct Result {
    int32_t rounds = 0;   // rounds played (fewer when the game ended first)
    uint64_t digest = 0;  // of the state where the game stopped
    uint64_t draws = 0;   // values drawn from the game's generator
    uint64_t stateDigest = 0;  // less the generator and the last walk's length (a save holds neither)
    bool loadFailed = false;   // --load: the file was refused
    std::string loadRefusal;   // why it was
    bool saveFailed = false;   // --save: the file could not be written
    bool ended = false;        // the game ended before the last round
    bool notJoined = false;    // --net: no session was hosted or joined, or the lobby was left
    bool departed = false;     // --net: another machine left and the game ended here
};

// Writes the sample data set into a folder; false with the part that failed.
bool WriteSampleData(const std::filesystem::path& root, std::string* failed = nullptr);

// Plays a free game (or a story chapter, or a saved game) in the data folder (it becomes the working directory for
// the run) until `rounds` rounds have begun, stopping at the choice phase of
// the round's first player before anything of it is drawn or changed.
Result PlayFreeGame(const Options& options);

// A digest of the state of a game: players (with their licences and stocks),
// places, warriors, pieces, treasures, calendar, current player, phase,
// whether it ended, all a save holds (bank, lottery, market, stage, goals,
// statistics), and the generator's state and draw count.
// Without controls, machines of one network game (each sees his own seat as
// the person's, and counts a person's last walk his own way) give one digest.
uint64_t DigestGame(const CGame& game, bool withGenerator = true, bool withControls = true);

}  // namespace game_driver
