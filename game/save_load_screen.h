// The save and load screen and the save-game file.
//
// A save file (little-endian, texts as a 32-bit length and Big5 bytes) holds
// the whole running game: header values, the players, the 200 warriors, the
// bank, the lottery, the stock market, the calendar, the lord pieces, the
// treasures, the board's places and the per-stage statistics. After those
// comes an optional block, mark "EXT1" and a 32-bit byte count, with what the
// older layout leaves out (the other fourteen stock holdings of each player
// and the seventh statistics table); readers of the older layout stop before
// it. A file is read and checked whole before the game changes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "game/board.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/stock_market.h"
#include "game/warrior.h"
#include "screens/town/lottery.h"

class ByteReader;
class ByteWriter;
class CMainDlg;

inline constexpr Tag kSaveMark = "V102"_tag;
inline constexpr Tag kExtensionMark = "EXT1"_tag;
inline constexpr int32_t kSaveSlots = 99;
inline constexpr int32_t kSaveRows = 7;
inline constexpr int32_t kStoredStatTables = 6;

// The file of a slot 0..98: "save\save00.dat" .. "save\save98.dat".
std::string SaveSlotPath(int32_t slot);
// V100, V101 and V102 files share one layout.
bool IsSaveMark(Tag mark);

// Everything a save file holds, read whole and checked before the game changes.
struct SavedGame {
    Tag mark = kSaveMark;
    std::string modeText;  // 自由 or 劇情, for the slot list
    std::string lordName;  // player 0's lord, for the slot list
    int32_t silver0 = 0;
    uint8_t freeGame = 0;
    int32_t freeStage = 0;
    int32_t victoryChoice = 0;
    int32_t playerCount = 0;
    int32_t lordsInPlay = 0;
    int32_t chapter = 0;
    int32_t stage = 0;
    int32_t currentPlayer = 0;
    int32_t turnOrder[4] = {-1, -1, -1, -1};
    VictoryCondition victory[4];
    int32_t stageLength = 0;
    uint8_t stratagemAllowed = 0;
    std::string stageTexts[30];  // the main dialog's stage texts
    std::vector<CPlayer> players;   // the first player-count players
    std::vector<int32_t> lordIds;   // their lords
    std::vector<CWarrior> warriors; // all of g_warriors
    std::vector<std::optional<CellPos>> posts;  // each warrior's post cell
    int32_t deposits[4] = {};
    int32_t depositTotal = 0;
    int32_t rate = 0;
    std::vector<LotteryTicket> tickets[4];
    uint8_t favour[4] = {};
    int32_t lotteryValues[4] = {};  // visit tickets, visit cost, issue, jackpot
    CStock stocks[kMarketStocks];
    int32_t calendar[6] = {};       // year, month, third, deadline year, month, third
    struct Piece {
        int32_t x = -1;
        int32_t y = -1;
        int32_t facing = 0;
    };
    std::vector<Piece> pieces;      // one per saved player
    std::vector<TreasureSpot> treasures;
    std::vector<Place> places;
    uint32_t startTick = 0;
    std::string freeStageNames[6];
    int32_t stats[7][4] = {};       // the seventh table only from the extension block
    bool hasExtension = false;      // the other holdings and table 6 were in the file
};

struct CSaveSlotInfo {
    std::string m_strMode;  // empty: the slot is empty
    std::string m_strLord;
    int32_t m_nYear = 0;
    int32_t m_nMonth = 0;
    int32_t m_nDay = 0;
    int32_t m_nHour = 0;
    int32_t m_nMinute = 0;
};

class CSaveLoadScreen {
public:
    CSaveLoadScreen() = default;
    virtual ~CSaveLoadScreen() = default;
    CSaveLoadScreen(const CSaveLoadScreen&) = delete;
    CSaveLoadScreen& operator=(const CSaveLoadScreen&) = delete;

    // Loads "menu\m04a.menu" and reads the slots.
    void Open(CMainDlg* dlg);
    // mode 1 save, 0 load: "儲存" after a slot was written, "載入" after a
    // load, "確定" when 確定 ended it otherwise, 0 when the program closes.
    Tag Run(int32_t mode);
    void Close();
    void Draw(const SurfaceInfo& info);
    void ScanSlots();
    void FillSlotList();

    // Writes the running game through a temporary file and a rename: 1 when
    // written, 0 when it could not be (an old file stays as it was).
    int32_t WriteSaveFile(std::string_view path);
    // 1 when the game was loaded; 0 for a file that does not open, is not a
    // save file, or is damaged anywhere: the running game is then untouched.
    int32_t ReadSaveFile(std::string_view path);
    // The same over a file's bytes already read; a refused file's reason in
    // `why` when given (the values checked against the map it plays on too).
    int32_t LoadSaveData(std::span<const uint8_t> bytes, std::string* why = nullptr);

    // --- the file itself, without a running game -----------------------------------
    // The running game's values.
    static void CaptureGame(CMainDlg& dlg, SavedGame& out);
    static std::vector<uint8_t> EncodeSave(const SavedGame& save);
    // Checks the whole file, and every value the game indexes or counts by
    // against what a game holds; false leaves `out` unspecified, with the
    // reason in `why` when given.
    static bool ParseSave(std::span<const uint8_t> bytes, SavedGame& out, std::string* why = nullptr);
    // Puts a checked save into the game; `prepare` readies the game object
    // first, as for a game loaded from the title.
    static void ApplySave(CMainDlg& dlg, const SavedGame& save, bool prepare);

    // --- the blocks of the file, each a twin pair over one layout -----------------------
    static void WriteString(ByteWriter& out, std::string_view text);
    static bool ReadString(ByteReader& in, std::string& text);
    static void WritePlayer(ByteWriter& out, const CPlayer& player, int32_t lordId);
    static void ReadPlayer(ByteReader& in, CPlayer& player, int32_t& lordId);
    static void WritePlayerCards(ByteWriter& out, const CPlayer& player);
    static void ReadPlayerCards(ByteReader& in, CPlayer& player);
    static void WritePlayerItems(ByteWriter& out, const CPlayer& player);
    static void ReadPlayerItems(ByteReader& in, CPlayer& player);
    static void WriteWarrior(ByteWriter& out, const CWarrior& warrior, std::optional<CellPos> post);
    static void ReadWarrior(ByteReader& in, CWarrior& warrior, std::optional<CellPos>& post);
    static void WriteWarriorEquipment(ByteWriter& out, const CWarrior& warrior);
    static void ReadWarriorEquipment(ByteReader& in, CWarrior& warrior);
    static void WriteLottery(ByteWriter& out, const SavedGame& save);
    static void ReadLottery(ByteReader& in, SavedGame& save);
    static void WriteStock(ByteWriter& out, const CStock& stock);
    static void ReadStock(ByteReader& in, CStock& stock);
    static void WriteTreasures(ByteWriter& out, const std::vector<TreasureSpot>& treasures);
    static void ReadTreasures(ByteReader& in, std::vector<TreasureSpot>& treasures);
    static void WritePlaces(ByteWriter& out, const std::vector<Place>& places);
    static void ReadPlaces(ByteReader& in, std::vector<Place>& places);

    CSaveSlotInfo m_slots[kSaveSlots];
    CMainDlg* m_pMainDlg = nullptr;
    CMenuScreen m_screen;
};
