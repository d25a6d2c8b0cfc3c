// The save-game file: a golden file written field by field from the layout,
// write-read-write stability, refusal of damaged files, the extension block,
// and a whole game saved and loaded through the title path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "base/bytes.h"
#include "game/game.h"
#include "game/save_load_screen.h"
#include "platform/platform.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

namespace {

// A two-player free game with a value in every kind of field.
SavedGame SmallSave()
{
    // GoldenFile spells out these same values by hand, so a change here needs the matching change
    // there. Fields not set here are still written, and the golden file then pins their defaults.
    SavedGame s;
    s.modeText = "自由"_b5.view();
    s.lordName = "AB";
    s.silver0 = 1234;
    s.freeGame = 1;
    s.freeStage = 2;
    s.victoryChoice = 1;
    s.playerCount = 2;
    s.lordsInPlay = 2;
    s.chapter = 0;
    s.stage = 0;
    s.currentPlayer = 1;
    // Places 2 and 3 keep their default, which the file shows as -1 for an empty place.
    s.turnOrder[0] = 0;
    s.turnOrder[1] = 1;
    s.victory[1] = {0, 5000};
    s.stageLength = 36;
    s.stratagemAllowed = 1;
    s.stageTexts[0] = "T";
    s.players.resize(2);
    // Each lord id is also an index into the warriors, so warriors 3 and 6 get matching ids below.
    s.lordIds = {3, 6};
    s.players[0].m_strName = "P";
    s.players[0].m_control = "自己"_tag;
    s.players[0].m_nSilver = 1234;
    s.players[0].m_stratagemCards[0].m_present = 1;
    s.players[0].m_stratagemCards[0].m_name = "C";
    s.players[0].m_goldCards[4].m_locked = 1;
    // The last bag slot. The file puts twelve other records before the bag, so this one comes out
    // as record 12 + 11 = 23 of 24.
    s.players[0].m_bag[11].m_present = 1;
    s.players[0].m_dice[1].m_flag = 7;
    s.players[0].m_dice[1].m_nValue = 9;
    s.players[0].m_stocks[0] = {55, 10};
    s.players[1].m_control = "電腦"_tag;
    s.warriors.resize(200);
    s.posts.resize(200);
    s.warriors[3].m_nId = 3;
    s.warriors[6].m_nId = 6;
    s.warriors[5].m_strName = "W";
    s.warriors[5].m_nOwner = 3;
    s.posts[5] = CellPos{3, 4};
    s.deposits[1] = 900;
    s.rate = 2;
    // Two tickets of four digits for player 1. The number of tickets varies, so the file stores a
    // count before each player's digits.
    s.tickets[1] = {{{1, 2, 3, 4}}, {{5, 6, 7, 8}}};
    s.favour[2] = 1;
    s.lotteryValues[3] = 5000;
    s.stocks[0].m_strName = "S";
    s.stocks[0].m_history[19] = 77;
    s.calendar[0] = 190;
    s.calendar[1] = 1;
    s.calendar[4] = 1;
    s.pieces = {{3, 4, 2}, {-1, -1, 0}};
    s.treasures = {{6, 7, "寶箱"_tag}};
    s.places.resize(1);
    std::memset(&s.places[0], 0, sizeof(Place));
    s.places[0].x = 3;
    s.places[0].y = 4;
    s.startTick = 0xABCDEF;
    s.freeStageNames[5] = "N";
    // The last cell of the six tables in the base file. A seventh table exists, but it travels
    // only in the extension block.
    s.stats[5][3] = 42;
    return s;
}

void Text(ByteWriter& out, std::string_view text)
{
    // A four-byte length, then the bytes without a terminator. An empty text is therefore just
    // four zero bytes, which is why GoldenFile can write f.U32(0) for one.
    out.U32(uint32_t(text.size()));
    out.Bytes(text);
}

// Eight slots, the flag bytes given, three texts.
void Record(ByteWriter& out, std::initializer_list<uint8_t> flags, std::string_view name = {})
{
    // The caller chooses how many flag bytes follow, because cards carry two and other items one.
    // With one flag and no name a record takes 32 + 1 + 12 = 45 bytes.
    out.Zeros(8 + 24);
    for (uint8_t flag : flags)
        out.U8(flag);
    Text(out, name);
    Text(out, "");
    Text(out, "");
}

// The file of SmallSave written from the layout, item by item.
std::vector<uint8_t> GoldenFile()
{
    // Written without EncodeSave, so that a mistake in the encoder cannot hide in the expected
    // bytes. The numbers on the right count the items of the layout.
    ByteWriter f;
    f.U32("V102"_tag);                                 // 1
    Text(f, "自由"_b5.view());                          // 2
    Text(f, "AB");                                     // 3
    f.I32(1234);                                       // 4
    f.U8(1);                                           // 5
    // In order: free stage 2, victory choice 1, two players, two lords in play, chapter 0, stage
    // 0, current player 1.
    for (int32_t v : {2, 1, 2, 2, 0, 0, 1})             // 6
        f.I32(v);
    for (int32_t v : {0, 1, -1, -1})                    // 7
        f.I32(v);
    // One pair for each of four seats, whether played or not. An unset pair is -1 and 0; only seat
    // 1 holds 0 and 5000.
    for (int32_t v : {-1, 0, 0, 5000, -1, 0, -1, 0})    // 8
        f.I32(v);
    f.I32(36);                                         // 9
    f.U8(1);                                           // 10
    f.Zeros(3);
    Text(f, "T");                                      // 11
    for (int k = 1; k < 30; ++k)
        f.U32(0);
    // Only the two seated players are written, with no count here, because the header already gave
    // it. Each block starts with the lord id, which SavedGame keeps apart from the player.
    for (int p = 0; p < 2; ++p) {                      // 12
        f.I32(p == 0 ? 3 : 6);
        Text(f, p == 0 ? "P" : "");
        f.U32(0);
        f.U32(0);
        f.U32(0);
        f.U32(p == 0 ? "自己"_tag : "電腦"_tag);
        f.I32(p == 0 ? 1234 : 0);
        f.Zeros(14 * 4);
        f.U8(1);
        // Twelve stratagem cards, then five gold cards. In both, the locked flag comes before the
        // present flag: the stratagem card marked present is {0, 1} and the locked gold card is
        // {1, 0}.
        for (int c = 0; c < 12; ++c)
            Record(f, {0, uint8_t(p == 0 && c == 0)}, p == 0 && c == 0 ? "C" : "");
        for (int c = 0; c < 5; ++c)
            Record(f, {uint8_t(p == 0 && c == 4), 0});
        for (int i = 0; i < 24; ++i)
            Record(f, {uint8_t(p == 0 && i == 23)});
        f.U8(0);
        // The first die was never set, so its value of 1 is the default, not 0.
        f.I32(1);
        f.U8(p == 0 ? 7 : 0);
        f.I32(p == 0 ? 9 : 1);
        // Only the holding in stock 0 belongs to the base layout; the other fourteen go to the
        // extension block.
        f.I32(p == 0 ? 55 : 0);
        f.I32(p == 0 ? 10 : 0);
    }
    for (int w = 0; w < 200; ++w) {                    // 13
        Text(f, w == 5 ? "W" : "");
        f.U32(0);
        f.I32(w == 3 || w == 6 ? w : 0);
        f.Zeros(48 * 4);
        f.I32(w == 5 ? 3 : 0);
        for (int e = 0; e < 3; ++e)
            Record(f, {0});
        f.Zeros(12);
        // A presence byte for the post, followed by its two coordinates only if it is set. Warrior
        // blocks therefore differ in length, and a reader has to walk them in order instead of
        // computing an offset.
        f.U8(w == 5);
        if (w == 5) {
            f.I32(3);
            f.I32(4);
        }
    }
    // Four deposits, with 900 for player 1, then a value left at zero, then the rate.
    for (int32_t v : {0, 900, 0, 0, 0, 2})              // 14
        f.I32(v);
    // For each of four players: ticket count, digits, then the favour byte. Player 1 has two
    // tickets and so eight numbers; player 2 has none but has favour 1. The four lottery values
    // follow.
    f.U32(0);                                          // 15
    f.U8(0);
    f.U32(2);
    for (int32_t v : {1, 2, 3, 4, 5, 6, 7, 8})
        f.I32(v);
    f.U8(0);
    f.U32(0);
    f.U8(1);
    f.U32(0);
    f.U8(0);
    for (int32_t v : {0, 0, 0, 5000})
        f.I32(v);
    for (int k = 0; k < 15; ++k) {                     // 16
        Text(f, k == 0 ? "S" : "");
        f.Zeros(12 + 25 * 4);
        // The last history entry closes the stock's record, so a history of the wrong length would
        // shift every stock after it.
        f.I32(k == 0 ? 77 : 0);
    }
    for (int32_t v : {190, 1, 0, 0, 1, 0})              // 17
        f.I32(v);
    // Two pieces of x, y and facing, again without a count, since there is one for each player.
    // Treasures and places below do carry counts.
    for (int32_t v : {3, 4, 2, -1, -1, 0})              // 18
        f.I32(v);
    f.U32(1);                                          // 19
    f.I32(6);
    f.I32(7);
    f.U32("寶箱"_tag);
    f.U32(1);                                          // 20
    Place place;
    std::memset(&place, 0, sizeof(place));
    place.x = 3;
    place.y = 4;
    // The one item written by the game's own function, so this comparison does not check the byte
    // layout inside a place independently.
    WritePlace(f, place);
    f.U32(0xABCDEF);                                   // 21
    for (int k = 0; k < 6; ++k)                        // 22
        Text(f, k == 5 ? "N" : "");
    for (int t = 0; t < 6; ++t)                        // 23
        for (int p = 0; p < 4; ++p)
            f.I32(t == 5 && p == 3 ? 42 : 0);
    return f.Take();
}

std::vector<uint8_t> Encode(const SavedGame& s) { return CSaveLoadScreen::EncodeSave(s); }

// Drops the decoded game, for tests that need only the verdict.
bool Parses(std::span<const uint8_t> bytes)
{
    SavedGame out;
    return CSaveLoadScreen::ParseSave(bytes, out);
}

}  // namespace

TEST(SaveFile, WritesTheGoldenFileAndReadsItBackToTheSameBytes)
{
    const std::vector<uint8_t> golden = GoldenFile();
    EXPECT_EQ(Encode(SmallSave()), golden);

    SavedGame read;
    ASSERT_TRUE(CSaveLoadScreen::ParseSave(golden, read));
    EXPECT_FALSE(read.hasExtension);
    // Encoding what was read covers the fields that are not checked one by one below: a value lost
    // in reading would change the bytes.
    EXPECT_EQ(Encode(read), golden);
    EXPECT_EQ(read.players.size(), 2u);
    EXPECT_EQ(read.players[0].m_stratagemCards[0].m_name, "C");
    EXPECT_EQ(read.players[0].m_goldCards[4].m_locked, 1);
    EXPECT_EQ(read.players[0].m_dice[1].m_flag, 7);
    ASSERT_TRUE(read.posts[5].has_value());
    EXPECT_EQ(*read.posts[5], (CellPos{3, 4}));
    EXPECT_FALSE(read.posts[6].has_value());
    EXPECT_EQ(read.tickets[1].size(), 2u);
    EXPECT_EQ(read.pieces[1].x, -1);
    EXPECT_TRUE(read.stageTexts[1].empty());
}

TEST(SaveFile, ExtensionBlockKeepsTheOtherHoldingsAndTheSeventhTable)
{
    SavedGame s = SmallSave();
    s.hasExtension = true;
    s.players[1].m_stocks[14] = {8, 300};
    s.stats[6][2] = 9;
    const std::vector<uint8_t> bytes = Encode(s);
    const std::vector<uint8_t> golden = GoldenFile();
    ASSERT_GT(bytes.size(), golden.size());
    EXPECT_TRUE(std::equal(golden.begin(), golden.end(), bytes.begin()));  // older readers still read it
    // Starts right after the base file, where the block has its mark and then its size.
    ByteReader tail(std::span<const uint8_t>(bytes).subspan(golden.size()));
    EXPECT_EQ(tail.U32(), "EXT1"_tag);
    // Two players with fourteen other holdings of 8 bytes give 224, and four numbers of the
    // seventh table add 16, so the size is 240.
    EXPECT_EQ(tail.U32(), uint32_t(2 * 14 * 8 + 16));

    SavedGame read;
    ASSERT_TRUE(CSaveLoadScreen::ParseSave(bytes, read));
    EXPECT_TRUE(read.hasExtension);
    EXPECT_EQ(read.players[1].m_stocks[14].m_nShares, 300);
    EXPECT_EQ(read.stats[6][2], 9);
    EXPECT_EQ(Encode(read), bytes);

    // A block whose count does not fit is not taken: the values are cleared.
    std::vector<uint8_t> wrong = bytes;
    // Flips the lowest bit of the size, turning 240 into 241. The base part is intact, so the file
    // as a whole still has to load.
    wrong[golden.size() + 4] ^= 1;
    ASSERT_TRUE(CSaveLoadScreen::ParseSave(wrong, read));
    EXPECT_FALSE(read.hasExtension);
    // The same object still held 300 and 9 from the good parse, so zeros here show that parsing
    // clears old values and does not merely skip the block.
    EXPECT_EQ(read.players[1].m_stocks[14].m_nShares, 0);
    EXPECT_EQ(read.stats[6][2], 0);
}

TEST(SaveFile, OlderMarksLoadAndOtherFilesAreRefused)
{
    std::vector<uint8_t> bytes = GoldenFile();
    // Only the four mark bytes change. The body stays the same, so all three marks are read with
    // one layout.
    for (Tag mark : {"V100"_tag, "V101"_tag, "V102"_tag}) {
        std::memcpy(bytes.data(), &mark, 4);
        EXPECT_TRUE(Parses(bytes));
    }
    const Tag foreign = "V103"_tag;
    std::memcpy(bytes.data(), &foreign, 4);
    EXPECT_FALSE(Parses(bytes));
}

TEST(SaveFile, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> golden = GoldenFile();
    // Cut anywhere: every prefix is refused.
    for (size_t cut = 0; cut < golden.size(); cut += cut < 600 ? 1 : 97)
        EXPECT_FALSE(Parses(std::span<const uint8_t>(golden).first(cut))) << "cut at " << cut;
    // Beyond 600 bytes the cuts go in steps of 97 and can step over the longest prefix, so the
    // file short of one byte gets its own check.
    EXPECT_FALSE(Parses(std::span<const uint8_t>(golden).first(golden.size() - 1)));

    // Values out of range, each at its place in the header or blocks.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*damage)(SavedGame&);
    };
    // The values lie just outside their range: with two players the current one may be 0 or 1, so
    // 2 is refused. This relies on EncodeSave writing bad values as they are.
    const Case cases[] = {
        {"no player", [](SavedGame& s) { s.playerCount = 0; }},
        {"five lords", [](SavedGame& s) { s.lordsInPlay = 5; }},
        {"lord 8", [](SavedGame& s) { s.lordIds[1] = 8; }},
        {"current player past the count", [](SavedGame& s) { s.currentPlayer = 2; }},
        {"chapter 8", [](SavedGame& s) { s.chapter = 8; }},
        {"stage 4", [](SavedGame& s) { s.stage = 4; }},
        {"mission 4", [](SavedGame& s) { s.victoryChoice = 4; }},
        {"free stage 6", [](SavedGame& s) { s.freeStage = 6; }},
        {"turn order 4", [](SavedGame& s) { s.turnOrder[2] = 4; }},
        {"facing 4", [](SavedGame& s) { s.pieces[0].facing = 4; }},
    };
    for (const Case& c : cases) {
        SavedGame s = SmallSave();
        c.damage(s);
        EXPECT_FALSE(Parses(Encode(s))) << c.what;
    }

    // Counts larger than the bytes left: the treasures', the mode text's.
    const size_t treasureCount = golden.size() - 96 - (6 * 4 + 1) - 4 - (4 + 168) - (4 + 12);
    // The first offset is counted back from the end: 96 bytes of tables, 25 of stage names, 4 of
    // start tick, 172 for the places and 16 for the treasures, 313 in all. Any change to the tail
    // of the layout or to SmallSave's tail must be carried into that sum. Offset 4 is the mode
    // text's length, straight after the mark.
    for (size_t at : {treasureCount, size_t(4)}) {
        std::vector<uint8_t> bytes = golden;
        // This is the top byte of a little-endian count, so one treasure becomes 1,073,741,825.
        // The reader has to compare the count with the bytes left before relying on it.
        bytes[at + 3] = 0x40;
        EXPECT_FALSE(Parses(bytes)) << "count at " << at;
    }

    // Random garbage never parses and never reads out of bounds.
    std::vector<uint8_t> garbage(4096);
    // A fixed seed gives the same garbage on every run, so a failure can be repeated. The state
    // carries over between rounds, which makes each buffer different. The top byte is taken
    // because the low bits of such a generator repeat quickly.
    uint32_t state = 1;
    for (int round = 0; round < 50; ++round) {
        for (uint8_t& b : garbage)
            b = uint8_t((state = state * 1103515245u + 12345u) >> 24);
        // With a valid mark the garbage gets past the first check and reaches the parsing of the
        // fields.
        std::memcpy(garbage.data(), "V102", 4);
        EXPECT_FALSE(Parses(garbage));
    }
}

TEST(SaveFile, SlotNamesHaveTwoDigitsAndOneFileWhateverTheCase)
{
    EXPECT_EQ(SaveSlotPath(0), "save\\save00.dat");
    EXPECT_EQ(SaveSlotPath(98), "save\\save98.dat");
    TempDataDir dir;
    std::filesystem::create_directory(dir.Path() / "save");
    const std::vector<uint8_t> one = {1};
    const std::vector<uint8_t> two = {2, 2};
    // The first write uses a different case from SaveSlotPath. The second must replace that file,
    // even where the file system tells the two names apart; otherwise the old name would still
    // read as one byte and the directory would hold two files.
    ASSERT_TRUE(plat::WriteFileReplace("save\\save98.Dat", one));
    ASSERT_TRUE(plat::WriteFileReplace(SaveSlotPath(98), two));
    std::vector<uint8_t> read;
    ASSERT_TRUE(plat::ReadFile("save\\save98.Dat", read));
    EXPECT_EQ(read, two);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "save"), {}), 1);
}

// A four-computer free game saved mid-play, then loaded from the title path,
// gives the state it was saved in (the generator is not in the file); the
// loaded game saved again gives the same bytes.
TEST(SaveFile, WholeGameRoundTripThroughTheTitlePath)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    const std::filesystem::path first = dir.Path() / "first.dat";
    const std::filesystem::path second = dir.Path() / "second.dat";
    // This run has no file to load and saves to first.dat. The next one loads first.dat and saves
    // to second.dat, so the digests compare the same moment before and after the file.
    const game_driver::Result played = game_driver::PlayFreeGame({77, 4, 5, dir.Path(), {}, -1, first, true});
    ASSERT_FALSE(played.saveFailed);
    const game_driver::Result loaded = game_driver::PlayFreeGame({77, 4, 0, dir.Path(), first, -1, second});
    ASSERT_FALSE(loaded.loadFailed);
    EXPECT_EQ(loaded.stateDigest, played.stateDigest);

    auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<uint8_t> saved = bytes(first);
    // A file that cannot be opened reads as an empty vector, and two of those would compare equal,
    // so the size is checked first.
    EXPECT_GT(saved.size(), 1000u);
    EXPECT_EQ(bytes(second), saved);

    // A damaged copy is refused.
    std::ofstream(dir.Path() / "cut.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size() / 2));
    // The temporary stream above is destroyed at the end of its statement, so cut.dat is complete
    // and closed before the game opens it.
    EXPECT_TRUE(game_driver::PlayFreeGame({77, 4, 0, dir.Path(), dir.Path() / "cut.dat", -1, {}}).loadFailed);
}

// A three-player story game the game saved, damaged one value at a time: each
// copy is refused with its reason while a game loaded from the good save runs,
// and that game stays as it was.
TEST(SaveFile, DamagedValuesAreRefusedWithTheirReasonAndTheGameUntouched)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    const std::filesystem::path good = dir.Path() / "story.dat";
    ASSERT_FALSE(game_driver::PlayFreeGame({7, 4, 1, dir.Path(), {}, 0, good}).saveFailed);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile("story.dat", bytes));
    SavedGame saved;
    ASSERT_TRUE(CSaveLoadScreen::ParseSave(bytes, saved));
    // The cases below depend on these facts: seat 3 is unseated, player 0 is the current one,
    // there are two treasures to put on one cell, and there is a place to damage. If the sample
    // game changes, the test stops here and not in a misleading case.
    ASSERT_EQ(saved.playerCount, 3);
    // The game's own order: each player's place names him, the unseated fourth too.
    EXPECT_EQ(std::vector<int32_t>(saved.turnOrder, saved.turnOrder + 4), (std::vector<int32_t>{0, 1, 2, 3}));
    ASSERT_EQ(saved.currentPlayer, 0);
    ASSERT_GE(saved.treasures.size(), 2u);
    ASSERT_FALSE(saved.places.empty());

    struct Case {
        const char* what;
        void (*damage)(SavedGame&);
        // A part of the expected message, not the whole, so that coordinates and names which
        // depend on the sample game can be left out.
        const char* reason;
    };
    // The reasons show which check must catch the damage. A place may name its own player or be
    // -1, so [0, 1, 3, 3] fails at place 2, while [0, 0, 0, 0] passes place 0 and fails at place
    // 1. Four times -1 passes that check and is refused because the current player is missing.
    const Case cases[] = {
        {"turn order [0, 1, 3, 3]", [](SavedGame& s) { s.turnOrder[2] = 3; }, "turn order place 2 names player 3"},
        {"turn order [0, 0, 0, 0]", [](SavedGame& s) { std::fill_n(s.turnOrder, 4, 0); },
         "turn order place 1 names player 0"},
        {"nobody in the turn order", [](SavedGame& s) { std::fill_n(s.turnOrder, 4, -1); },
         "current player 0 is out of the turn order"},
        {"a fallen player still in the turn order", [](SavedGame& s) { s.players[1].m_bInGame = 0; },
         "player 1's in-game flag 0 but he is in the turn order"},
        {"one lord fewer in play", [](SavedGame& s) { s.lordsInPlay = 2; }, "lords in play 2 but 3"},
        {"one lord played by two players", [](SavedGame& s) { s.lordIds[2] = s.lordIds[0]; },
         "is played by players 0 and 2"},
        {"a lord's record of another id", [](SavedGame& s) { s.warriors[size_t(s.lordIds[1])].m_nId = 100; },
         "record has id 100"},
        {"month 0", [](SavedGame& s) { s.calendar[1] = 0; }, "is not a date"},
        {"month -1", [](SavedGame& s) { s.calendar[1] = -1; }, "is not a date"},
        {"month 1000", [](SavedGame& s) { s.calendar[1] = 1000; }, "is not a date"},
        {"a fourth third", [](SavedGame& s) { s.calendar[2] = 3; }, "is not a date"},
        {"deadline month 13", [](SavedGame& s) { s.calendar[4] = 13; }, "deadline month 13"},
        {"free stage 6", [](SavedGame& s) { s.freeStage = 6; }, "free stage 6"},
        {"chapter 8", [](SavedGame& s) { s.chapter = 8; }, "story stage 8-"},
        {"warrior title 10", [](SavedGame& s) { s.warriors[20].m_nTitle = 10; }, "warrior 20's title 10"},
        {"warrior level 9", [](SavedGame& s) { s.warriors[20].m_nLevel = 9; }, "warrior 20's level 9"},
        {"warrior of lord 8", [](SavedGame& s) { s.warriors[20].m_nOwner = 8; }, "warrior 20's lord 8"},
        {"a ticket of one digit twice", [](SavedGame& s) { s.tickets[1] = {{{4, 5, 4, 6}}}; }, "lottery ticket"},
        {"a treasure of no kind", [](SavedGame& s) { s.treasures[0].m_kind = "XXXX"_tag; }, "of no known kind"},
        {"a place of level 6", [](SavedGame& s) { s.places[0].level = 6; }, "has level 6"},
        {"a place of owner code 9", [](SavedGame& s) { s.places[0].ownerCode = 9; }, "has owner code 9"},
        {"a keeper past the warriors", [](SavedGame& s) { s.places[0].keeper = 200; }, "has officer 200"},
        {"a piece at cell (1000, y)", [](SavedGame& s) { s.pieces[0].x = 1000; }, "player 0's piece at (1000,"},
        {"a treasure off the map", [](SavedGame& s) { s.treasures[0].m_nY = -3; }, "is off the map"},
        {"two treasures on one cell",
         [](SavedGame& s) {
             // Taking over the other treasure's cell keeps both positions valid on their own, so
             // only the check for duplicates can object.
             s.treasures[1].m_nX = s.treasures[0].m_nX;
             s.treasures[1].m_nY = s.treasures[0].m_nY;
         },
         "two treasures lie at"},
        {"a post off the map", [](SavedGame& s) { s.posts[20] = CellPos{5000, 1}; }, "warrior 20's post"},
        {"a place the map does not have", [](SavedGame& s) { s.places[0].x += 1; }, "is not one of the map's"},
        {"a free stage whose map is gone",
         [](SavedGame& s) {
             // The save is a story game, so it must become a free one before the free stage
             // counts. Stages count from 0 and map files from 1, so stage 5 asks for A006.map,
             // which is removed below before the cases run.
             s.freeGame = 1;
             s.freeStage = 5;
         },
         "A006.map does not load"},
    };

    game_driver::Options options{7, 4, 0, dir.Path(), good};
    // Runs inside PlayFreeGame while the loaded game is alive. It captures by reference, which
    // holds because the locals outlive that call. An ASSERT in it leaves only the lambda, not the
    // test.
    options.atEnd = [&](CGame& game) {
        ASSERT_TRUE(game.m_pMainDlg);
        ASSERT_TRUE(plat::RemoveFile("data\\map\\A006.map"));
        // Turns the live game into save bytes, so that one comparison covers everything a save
        // holds.
        const auto state = [&] {
            SavedGame now;
            CSaveLoadScreen::CaptureGame(*game.m_pMainDlg, now);
            return CSaveLoadScreen::EncodeSave(now);
        };
        const std::vector<uint8_t> before = state();
        CSaveLoadScreen reader;
        reader.Open(game.m_pMainDlg);
        for (const Case& c : cases) {
            // A fresh copy for each case, so damage does not add up and the reason belongs to this
            // case alone.
            SavedGame damaged = saved;
            c.damage(damaged);
            std::string why;
            EXPECT_EQ(reader.LoadSaveData(Encode(damaged), &why), 0) << c.what;
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
            // Checked after each refusal, because a loader that applied some values before finding
            // the bad one would leave the running game changed.
            EXPECT_EQ(state(), before) << c.what;
        }
        // The good save must still load through the same reader after all the refusals, which
        // shows that they came from the damage and left the reader usable.
        EXPECT_EQ(reader.LoadSaveData(bytes), 1);
        reader.Close();
    };
    EXPECT_FALSE(game_driver::PlayFreeGame(options).loadFailed);
}
