// Plays a free game among computer players on the sample data set and prints
// the digest of where it stopped:
//   zov_sim --seed N --players K --rounds R [--data DIR] [--story CHAPTER] [--load FILE] [--save FILE] [--endless]
//                [--hide-battles] [--stats]
// --load starts from a saved game (its players on computer control); --save
// writes the game where it stopped through the save writer; --story plays a
// story chapter (0..7) in place of a free game. A game that ends before the
// last round stops there, and the line says so (ended=over); --endless takes
// the stage's goals away and seats no person, so the game plays every round;
// --hide-battles fights the computers' battles unseen (the system menu's "電腦").
// --seed and --players may be left out with --load (the saved game sets them).
// --stats adds a line of the game's figures for balancing the sample set:
//   stats rounds=R end=E r0=L,L,.. r10=.. r30=.. r60=.. city_battles=A/D/W/G tolls=N/PAID/PURSES/OVER
// E is how it stopped (rounds: all played; deadline; fell: player 0 out;
// alone: player 0 beat all others; goalN: player N met a goal); each L is a
// lord seated at the start, silver/soldiers/food/cities/shops as that round
// begins (r0: the start; soldiers and food count his cities' with his purse's),
// or x once out ("-" for a round not reached); city
// battles: attacker wins, defender wins, draws, cities given up unfought;
// tolls: how many were paid, their sum, the payers' purses before paying, how
// many exceeded the purse.
// Without --data the sample data set is written to a temporary folder.
//
// A network game among processes on this machine or others:
//   zov_sim --net host|join --port P [--address A] --lord L --rounds R --computers|--autopilot SEED [--players K] [--fall S] [--data DIR]
// sets up the session and the lobby by clicks on the connection screens (the
// host waits for K members, 2 by default, each holding his lord L), then plays
// with every seat on the computer's rules on every machine (--computers), or
// this machine's seat played by random clicks on the enabled widgets of the
// screens up, never "BT系" (--autopilot SEED; the other seats are their own
// machines' to play), a line "round=N digest=D" as each round begins; the
// last line ends with " ended=departed" when another machine left first, or
// " ended=over" when this machine's game ended. --fall S (given alike to every
// machine) starts seat S (0..K-1, in lobby order) a silver in debt, so the
// first arrival's check puts its lord out: with --autopilot his machine loses
// at the next turn's end and leaves, and the others play on. Status 1 when no
// session was joined or the lobby did not start.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/game_driver.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: zov_sim --seed N --players K --rounds R [--data DIR] [--story CHAPTER] [--load FILE] [--save FILE] [--endless] [--hide-battles] [--stats]\n"
                         "       zov_sim --net host|join --port P [--address A] --lord L --rounds R --computers|--autopilot SEED [--players K] [--fall S] [--data DIR]\n"
                         "  N 0..1073741823, K 1..4, R 0..100000, P 1..65532, L 0..7, S 0..3; --seed and --players may be left out with --load\n");
    return 2;
}

std::optional<long long> Number(const char* text, long long low, long long high)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return std::nullopt;
    return value;
}

void PrintStats(const game_driver::Result& result, const game_driver::Stats& stats)
{
    std::printf("stats rounds=%d end=%s", result.rounds, stats.ending.c_str());
    for (size_t k = 0; k < stats.kRounds.size(); ++k) {
        std::printf(" r%d=", stats.kRounds[k]);
        if (!stats.taken[k]) {
            std::printf("-");
            continue;
        }
        const char* separator = "";
        for (size_t i = 0; i < stats.at[k].size(); ++i) {
            if (!stats.seated[i])
                continue;
            const game_driver::Stats::Lord& lord = stats.at[k][i];
            if (lord.inGame)
                std::printf("%s%d/%d/%d/%d/%d", separator, lord.silver, lord.soldiers, lord.food, lord.cities,
                            lord.shops);
            else
                std::printf("%sx", separator);
            separator = ",";
        }
    }
    std::printf(" city_battles=%d/%d/%d/%d tolls=%d/%lld/%lld/%d\n", stats.attackerWins, stats.defenderWins,
                stats.draws, stats.givenUp, stats.tolls, static_cast<long long>(stats.tollSum),
                static_cast<long long>(stats.purseSum), stats.tollsOverPurse);
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<long long> seed, players, rounds, story, port, lord, fall;
    std::filesystem::path data, load, save;
    std::optional<std::string> netRole;
    std::string address;
    bool endless = false, hideBattles = false, stats = false, computers = false;
    std::optional<long long> autopilot;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--computers") {
            computers = true;
            continue;
        }
        if (option == "--autopilot" && i + 1 < argc) {
            autopilot = Number(argv[++i], 0, 0xFFFFFFFF);
            if (!autopilot)
                return Usage();
            continue;
        }
        if (option == "--endless") {
            endless = true;
            continue;
        }
        if (option == "--hide-battles") {
            hideBattles = true;
            continue;
        }
        if (option == "--stats") {
            stats = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        if (option == "--seed")
            seed = Number(value, 0, 0x3FFFFFFF);
        else if (option == "--players")
            players = Number(value, 1, 4);
        else if (option == "--rounds")
            rounds = Number(value, 0, 100000);
        else if (option == "--data")
            data = value;
        else if (option == "--story")
            story = Number(value, 0, 7);
        else if (option == "--load")
            load = std::filesystem::absolute(value);
        else if (option == "--save")
            save = std::filesystem::absolute(value);
        else if (option == "--net" && (std::string(value) == "host" || std::string(value) == "join"))
            netRole = value;
        else if (option == "--port")
            port = Number(value, 1, 65532);
        else if (option == "--address")
            address = value;
        else if (option == "--lord")
            lord = Number(value, 0, 7);
        else if (option == "--fall")
            fall = Number(value, 0, 3);
        else
            return Usage();
        if ((option == "--port" && !port) || (option == "--lord" && !lord) || (option == "--fall" && !fall))
            return Usage();
        if ((option == "--seed" && !seed) || (option == "--players" && !players) || (option == "--rounds" && !rounds) ||
            (option == "--story" && !story))
            return Usage();
    }
    if (netRole) {
        // Only the computers' seats are built; a person's seat needs a driver of its own.
        if (!rounds || !port || !lord || computers == autopilot.has_value() || !load.empty() || story)
            return Usage();
        setenv("ZOV_NET_PORT", std::to_string(*port).c_str(), 1);
    } else if (!rounds || (load.empty() && (!seed || !players)) || computers || autopilot || port || lord || fall) {
        return Usage();
    }

    std::filesystem::path temporary;
    if (data.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zov-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "zov_sim: cannot make a temporary folder\n");
            return 1;
        }
        temporary = data = pattern;
        std::string failed;
        if (!game_driver::WriteSampleData(data, &failed)) {
            std::fprintf(stderr, "zov_sim: cannot write %s\n", failed.c_str());
            std::filesystem::remove_all(temporary);
            return 1;
        }
    } else if (!std::filesystem::is_directory(data)) {
        std::fprintf(stderr, "zov_sim: %s is not a folder\n", data.c_str());
        return 2;
    }
    data = std::filesystem::absolute(data);

    game_driver::Stats figures;
    game_driver::Options options{uint32_t(seed.value_or(1)), int32_t(players.value_or(4)), int32_t(*rounds), data, load,
                                 story ? int32_t(*story) : -1, save, endless, hideBattles};
    if (stats)
        options.stats = &figures;
    if (netRole) {
        options.net = game_driver::Options::Net{*netRole == "host", address, int32_t(*lord),
                                                int32_t(players.value_or(2))};
        if (autopilot)
            options.net->autopilot = uint32_t(*autopilot);
        options.net->fallingSeat = fall ? int32_t(*fall) : -1;
        options.newRound = [](CGame& game, int32_t round) {
            std::printf("round=%d digest=%016" PRIx64 "\n", round, game_driver::DigestGame(game, true, false));
            std::fflush(stdout);
        };
    }
    const game_driver::Result result = game_driver::PlayFreeGame(options);
    if (result.loadFailed)
        std::fprintf(stderr, "zov_sim: cannot load %s: %s\n", load.c_str(), result.loadRefusal.c_str());
    else if (result.saveFailed)
        std::fprintf(stderr, "zov_sim: cannot save %s\n", save.c_str());
    else if (result.notJoined)
        std::fprintf(stderr, "zov_sim: no network game was set up\n");
    else
        std::printf("rounds=%d digest=%016" PRIx64 " draws=%" PRIu64 "%s\n", result.rounds, result.digest,
                    result.draws, result.departed ? " ended=departed" : result.ended ? " ended=over" : "");
    if (stats && !result.loadFailed && !result.saveFailed)
        PrintStats(result, figures);
    if (!temporary.empty()) {
        std::error_code error;
        std::filesystem::remove_all(temporary, error);
    }
    return result.loadFailed || result.saveFailed || result.notJoined ? 1 : 0;
}
