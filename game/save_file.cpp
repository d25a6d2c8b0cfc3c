// The save-game file: the running game to bytes and back, field by field.
#include <algorithm>
#include <string>
#include <type_traits>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "base/format.h"
#include "engine/surface.h"
#include "game/data_tables.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "game/save_load_screen.h"
#include "platform/platform.h"

namespace {

// The position of a kind is also its index in the game's treasure animations, through
// TreasureAnimation, and CheckValues accepts no kind outside this table. Reordering the entries
// would therefore change which picture a treasure gets.
constexpr Tag kTreasureKindTags[5] = {"銀兩"_tag, "糧草"_tag, "名望"_tag, "卡片"_tag, "寶箱"_tag};
// The first holding is stored inside the player's own record. The remaining ones go to the
// extension block at the end of the file, and this counts them.
constexpr int32_t kExtraHoldings = kStockCount - 1;
// File sizes of one list entry, used to judge a list's length before room is made for it. A ticket
// is four 32-bit digits, 4 * 4 = 16 bytes; a treasure below is x, y and kind, 3 * 4 = 12.
constexpr size_t kTicketBytes = 16;
constexpr size_t kTreasureBytes = 12;

int32_t TreasureAnimation(Tag kind)
{
    for (int32_t k = 0; k < 5; ++k)
        if (kTreasureKindTags[k] == kind)
            return k;
    // An unknown kind falls back to the first animation. Treasures from a save that passed
    // CheckValues find their kind in the loop and do not get here.
    return 0;
}

// Bytes of the extension block after its mark and size words: two 32-bit values for each extra
// holding of each player, plus one statistics table of kMaxPlayers words. It must match what
// ExtensionFields passes over, because ParseSave takes the block only when the stored size equals
// this one.
uint32_t ExtensionSize(size_t players)
{
    return uint32_t(players * kExtraHoldings * 8 + kMaxPlayers * 4);
}

// Each block of the file is described once, as a pass over its fields in
// file order (the ...Fields templates below, over const values when writing).
// A SaveOut pass writes the values; a SaveIn pass reads them into their places.
// U8, I32 and U32 take any number of values, each a byte or a 32-bit word in
// turn (an array stands for its values); Text any number of texts.
class SaveOut {
public:
    // Only a reference to the writer is held, so the field templates can take the pass by value
    // and the copies still append to the same bytes.
    explicit SaveOut(ByteWriter& out) : m_out(out) {}

    template <class... T>
    void U8(const T&... values) { (Put<uint8_t>(values), ...); }
    template <class... T>
    void I32(const T&... values) { (Put<int32_t>(values), ...); }
    template <class... T>
    void U32(const T&... values) { (Put<uint32_t>(values), ...); }
    template <class... T>
    void Text(const T&... texts) { (CSaveLoadScreen::WriteString(m_out, texts), ...); }
    void PlaceRecord(const Place& place) { WritePlace(m_out, place); }
    void Padding(size_t count) { m_out.Zeros(count); }
    // A list's length; its entries follow.
    template <class T>
    bool Count(const std::vector<T>& list, size_t /*entryBytes*/)
    {
        // Writing cannot run short of input, so the entry size is ignored and the answer is true,
        // which lets the shared template go on to the entries.
        m_out.U32(uint32_t(list.size()));
        return true;
    }
    // A byte 1 when the value is there (its fields follow), else 0.
    template <class T>
    bool Presence(const std::optional<T>& value)
    {
        m_out.U8(value ? 1 : 0);
        return value.has_value();
    }

private:
    // Arrays are taken apart recursively, so a two-dimensional array goes out row by row. The word
    // type is named by the caller and not derived from the field, so changing a field's type in
    // memory leaves its width in the file alone.
    template <class Word, class T>
    void Put(const T& value)
    {
        if constexpr (std::is_array_v<T>) {
            for (const auto& v : value)
                Put<Word>(v);
        } else if constexpr (sizeof(Word) == 1) {
            m_out.U8(uint8_t(value));
        } else {
            // The value passes through Word first, so a signed -1 becomes 0xFFFFFFFF in the file,
            // and SaveIn turns it back to -1 through the same Word.
            m_out.U32(uint32_t(Word(value)));
        }
    }

    ByteWriter& m_out;
};

// Has the same method names as SaveOut, so one template serves both directions and the two cannot
// drift apart in field order. Single reads report nothing; callers ask the reader for failure
// after a run of fields, or before using a value that decides something.
class SaveIn {
public:
    explicit SaveIn(ByteReader& in) : m_in(in) {}

    template <class... T>
    void U8(T&... values) { (Take<uint8_t>(values), ...); }
    template <class... T>
    void I32(T&... values) { (Take<int32_t>(values), ...); }
    template <class... T>
    void U32(T&... values) { (Take<uint32_t>(values), ...); }
    template <class... T>
    void Text(T&... texts) { (CSaveLoadScreen::ReadString(m_in, texts), ...); }
    void PlaceRecord(Place& place) { ReadPlace(m_in, place); }
    void Padding(size_t count) { m_in.Skip(count); }
    // A list's length: false, and the reader failed, when fewer bytes remain
    // than that many entries take; else the list takes that length.
    template <class T>
    bool Count(std::vector<T>& list, size_t entryBytes)
    {
        const uint32_t count = m_in.U32();
        // Dividing the remaining bytes avoids the overflow that count * entryBytes could have.
        // With 40 bytes left and 16-byte tickets, 40 / 16 = 2, so a count of 3 is refused before
        // the list is resized; a damaged length cannot ask for a huge allocation. entryBytes must
        // not be zero.
        if (m_in.Failed() || count > m_in.Remaining() / entryBytes) {
            m_in.Fail();
            return false;
        }
        list.resize(count);
        return true;
    }
    template <class T>
    bool Presence(std::optional<T>& value)
    {
        // Cleared first, so a value left from earlier use does not survive a 0 byte. Any nonzero
        // byte counts as present and creates an empty value, whose fields the caller then reads.
        value.reset();
        if (m_in.U8() != 0)
            value.emplace();
        return value.has_value();
    }

private:
    // The mirror of Put: arrays are filled element by element in the same order, and each word is
    // converted to the type of its destination. A bool destination becomes true for any nonzero
    // byte.
    template <class Word, class T>
    void Take(T& value)
    {
        if constexpr (std::is_array_v<T>) {
            for (auto& v : value)
                Take<Word>(v);
        } else if constexpr (sizeof(Word) == 1) {
            value = T(m_in.U8());
        } else {
            value = T(Word(m_in.U32()));
        }
    }

    ByteReader& m_in;
};

// The eight slots of a card or an item as the file keeps them: dwords 0..1,
// then the six values 2..7 of its kind.
template <class Io, class Record, class... Values>
void SlotFields(Io io, Record& r, Values&... values)
{
    // The six values arrive in file order from the caller, so the argument order in CardFields and
    // ItemFields is itself the file layout.
    io.U32(r.m_id, r.m_attribute);
    io.I32(values...);
}

template <class Io, class Card>
void CardFields(Io io, Card& c)
{
    // Cards and items use the same eight slots for different things. The price is slot 4 and the
    // chance slot 7 in both, but the number is slot 2 here and slot 5 for an item.
    SlotFields(io, c, c.m_number, c.m_column4, c.m_price, c.m_column7, c.m_steps, c.m_chance);
    io.U8(c.m_locked, c.m_present);
    io.Text(c.m_name, c.m_kind, c.m_text);
}

template <class Io, class Item>
void ItemFields(Io io, Item& i)
{
    SlotFields(io, i, i.m_maxWear, i.m_wear, i.m_price, i.m_number, i.m_value, i.m_chance);
    io.U8(i.m_present);
    io.Text(i.m_name, i.m_kind, i.m_text);
}

// Used both by the whole player record and by WritePlayerCards and ReadPlayerCards, so a change
// here changes the layout for all of them.
template <class Io, class Player>
void PlayerCardFields(Io io, Player& player)
{
    for (auto& card : player.m_stratagemCards)
        CardFields(io, card);
    for (auto& card : player.m_goldCards)
        CardFields(io, card);
}

template <class Io, class Player>
void PlayerItemFields(Io io, Player& player)
{
    for (auto& item : player.m_licences)
        ItemFields(io, item);
    for (auto& item : player.m_bag)
        ItemFields(io, item);
}

// The lord travels as an id beside the player, because the player holds a pointer to him, which
// means nothing in a file. CaptureGame turns the pointer into the id, with -1 for no lord, and
// ApplySave turns it back.
template <class Io, class Player, class LordId>
void PlayerFields(Io io, Player& p, LordId& lordId)
{
    io.I32(lordId);
    io.Text(p.m_strName);
    io.U32(p.m_lordCode, p.m_secondCode);
    io.I32(p.m_nReserved1);
    io.U32(p.m_control);
    // The run of 60 bytes.
    io.I32(p.m_nSilver, p.m_nSoldiers, p.m_nFood, p.m_nFame, p.m_nRatingPoints, p.m_nStageValue, p.m_nReleaseFlag,
           p.m_nReserved2, p.m_stageCounters, p.m_nNewGameMark);
    io.U8(p.m_bInGame);
    PlayerCardFields(io, p);
    PlayerItemFields(io, p);
    // Each die takes five bytes, a flag byte and then a 32-bit value, with no padding between
    // dice.
    for (auto& die : p.m_dice) {
        io.U8(die.m_flag);
        io.I32(die.m_nValue);
    }
    // Only holding 0 has a place in this record. ExtensionFields continues from holding 1, so the
    // two together cover all of a player's stocks.
    io.I32(p.m_stocks[0].m_nAverageCost, p.m_stocks[0].m_nShares);
}

template <class Io, class Warrior>
void WarriorEquipmentFields(Io io, Warrior& warrior)
{
    for (auto& item : warrior.m_equip)
        ItemFields(io, item);
}

// The post is passed apart from the warrior for the same reason as a player's lord: in memory it
// is a pointer to a place, in the file a cell.
template <class Io, class Warrior, class Post>
void WarriorFields(Io io, Warrior& w, Post& post)
{
    io.Text(w.m_strName);
    io.U32(w.m_portrait);
    // The 50 numbers of the record, in record order.
    io.I32(w.m_nId, w.m_nColumn3, w.m_base, w.m_exp, w.m_nTotalExp, w.m_inc, w.m_formations);
    io.U32(w.m_originLord);
    io.I32(w.m_nTitle, w.m_nLevel, w.m_nLife, w.m_nFatigue, w.m_record, w.m_bAvailable, w.m_nOwner);
    WarriorEquipmentFields(io, w);
    io.U32(w.m_volunteerKinds);
    // A warrior without a post costs one byte, 0; one with a post costs nine, the byte 1 and two
    // 32-bit coordinates.
    if (io.Presence(post))
        io.I32(post->x, post->y);
}

// Each of the four ticket lists with its favour byte, then the four values.
template <class Io, class Save>
void LotteryFields(Io io, Save& save)
{
    for (int32_t i = 0; i < 4; ++i) {
        // When a length does not fit, the pass stops at once, since the position of all later
        // fields is unknown. The reader is already marked failed, and ParseSave reports that after
        // its last block.
        if (!io.Count(save.tickets[i], kTicketBytes))
            return;
        for (auto& ticket : save.tickets[i])
            io.I32(ticket.digits);
        io.U8(save.favour[i]);
    }
    io.I32(save.lotteryValues);
}

template <class Io, class Stock>
void StockFields(Io io, Stock& stock)
{
    io.Text(stock.m_strName);
    io.I32(stock.m_nRowValue1, stock.m_nTrend, stock.m_nPrevTrend, stock.m_nRowValue0, stock.m_nBasePrice,
           stock.m_nSpread, stock.m_nPrice, stock.m_nPrevPrice, stock.m_nPending, stock.m_history);
}

template <class Io, class Treasures>
void TreasureFields(Io io, Treasures& treasures)
{
    if (!io.Count(treasures, kTreasureBytes))
        return;
    for (auto& spot : treasures) {
        io.I32(spot.m_nX, spot.m_nY);
        io.U32(spot.m_kind);
    }
}

template <class Io, class Places>
void PlaceFields(Io io, Places& places)
{
    // The bytes of a place are handled by WritePlace and ReadPlace, so kPlaceFileSize must agree
    // with what those two move, or the length test in Count would be wrong.
    if (!io.Count(places, kPlaceFileSize))
        return;
    for (auto& place : places)
        io.PlaceRecord(place);
}

// --- the whole file: the blocks that need no checks between their fields ----------------

// After the mark, up to the stage texts.
template <class Io, class Save>
void HeaderFields(Io io, Save& s)
{
    io.Text(s.modeText, s.lordName);
    io.I32(s.silver0);
    io.U8(s.freeGame);
    // playerCount decides how many player records and pieces are read later on, which is why
    // ParseSave checks the header before it goes further.
    io.I32(s.freeStage, s.victoryChoice, s.playerCount, s.lordsInPlay, s.chapter, s.stage, s.currentPlayer,
           s.turnOrder);
    for (auto& c : s.victory)
        io.I32(c.m_nKind, c.m_nValue);
    io.I32(s.stageLength);
    io.U8(s.stratagemAllowed);
    // Together with the flag byte above, these make up four bytes. They are written as zeros and
    // skipped on reading, so they carry no information.
    io.Padding(3);
}

// After the warriors: the bank, the lottery, the stocks and the calendar.
template <class Io, class Save>
void EconomyFields(Io io, Save& s)
{
    io.I32(s.deposits, s.depositTotal, s.rate);
    LotteryFields(io, s);
    for (auto& stock : s.stocks)
        StockFields(io, stock);
    // Six values: year, month, third, then the deadline's year, month and third. CaptureGame,
    // CheckValues and ApplySave all rely on this order.
    io.I32(s.calendar);
}

// After the lord pieces, up to the extension block.
template <class Io, class Save>
void TailFields(Io io, Save& s)
{
    TreasureFields(io, s.treasures);
    PlaceFields(io, s.places);
    io.U32(s.startTick);
    for (auto& name : s.freeStageNames)
        io.Text(name);
    // Stops one table short: the table at index kStoredStatTables is stored in the extension
    // block, and is cleared by ParseSave when that block is absent.
    for (int32_t t = 0; t < kStoredStatTables; ++t)
        io.I32(s.stats[t]);
}

// The extension block after its mark and size: each player's other holdings
// and the seventh statistics table.
template <class Io, class Save>
void ExtensionFields(Io io, Save& s)
{
    // The block's length depends on the number of players, so s.players must have its final size
    // before this runs in either direction.
    for (auto& player : s.players)
        for (int32_t k = 1; k < kStockCount; ++k)
            io.I32(player.m_stocks[k].m_nAverageCost, player.m_stocks[k].m_nShares);
    io.I32(s.stats[kStoredStatTables]);
}

// Both limits are inclusive.
bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

std::string Num(int32_t v) { return std::to_string(v); }

// False, with the reason when one is asked for.
bool Refuse(std::string* why, std::string reason)
{
    // A caller that wants no reason passes null. The false returned also serves LoadSaveData,
    // where it converts to the failure result 0.
    if (why)
        *why = std::move(reason);
    return false;
}

// The header values the rest of the file is read by; empty when they fit.
std::string CheckHeader(const SavedGame& s)
{
    // Comes first because the next two tests use the player count as their upper limit. With three
    // players, lordsInPlay may be 1..3 and currentPlayer 0..2.
    if (!InRange(s.playerCount, 1, kMaxPlayers))
        return "player count " + Num(s.playerCount) + " is not 1..4";
    if (!InRange(s.lordsInPlay, 1, s.playerCount))
        return "lords in play " + Num(s.lordsInPlay) + " is not 1.." + Num(s.playerCount);
    if (!InRange(s.currentPlayer, 0, s.playerCount - 1))
        return "current player " + Num(s.currentPlayer) + " is not seated";
    // SavedMapPath adds one to this to name the map, so 0..5 selects A001 to A006.
    if (!InRange(s.freeStage, 0, 5))
        return "free stage " + Num(s.freeStage) + " is not 0..5";
    if (!InRange(s.victoryChoice, 0, 3))
        return "mission " + Num(s.victoryChoice) + " is not 0..3";
    if (!InRange(s.chapter, 0, kLordCount - 1) || !InRange(s.stage, 0, 3))
        return "story stage " + Num(s.chapter) + "-" + Num(s.stage) + " does not exist";
    // Each player keeps his own place in the turn order, -1 once he is out;
    // the one whose turn it is is in it.
    for (int32_t i = 0; i < kMaxPlayers; ++i)
        if (s.turnOrder[i] != -1 && s.turnOrder[i] != i)
            return "turn order place " + Num(i) + " names player " + Num(s.turnOrder[i]);
    // Safe to index only after currentPlayer has been checked above. A current player who is out
    // would hold a turn that is not in the order.
    if (s.turnOrder[s.currentPlayer] == -1)
        return "current player " + Num(s.currentPlayer) + " is out of the turn order";
    return {};
}

// Every value of a read save that the game indexes or counts by, against
// what a game holds; empty when all fit.
std::string CheckValues(const SavedGame& s)
{
    // Counts the players still in the turn order, to be compared with lordsInPlay after the loop.
    // With three players and the order 0, -1, 2, players 0 and 2 must have their in-game flag at
    // 1, player 1 at 0, and lordsInPlay must be 2.
    int32_t seated = 0;
    for (int32_t i = 0; i < s.playerCount; ++i) {
        const bool inTurn = s.turnOrder[i] != -1;
        if (s.players[size_t(i)].m_bInGame != (inTurn ? 1 : 0))
            return "player " + Num(i) + "'s in-game flag " + Num(s.players[size_t(i)].m_bInGame) +
                   (inTurn ? " but he is in the turn order" : " but he is out of the turn order");
        seated += inTurn ? 1 : 0;
        const int32_t lord = s.lordIds[size_t(i)];
        // Must precede the use of the id as an index into the warriors below. ApplySave uses it
        // the same way to find the lord's record, his piece animation and his panel.
        if (!InRange(lord, 0, kLordCount - 1))
            return "player " + Num(i) + "'s lord " + Num(lord) + " is not 0..7";
        // Compares with earlier players only, which still meets each pair once. Two players with
        // one lord would share a single warrior record.
        for (int32_t j = 0; j < i; ++j)
            if (s.lordIds[size_t(j)] == lord)
                return "lord " + Num(lord) + " is played by players " + Num(j) + " and " + Num(i);
        // The id is written from the lord's m_nId but read back as a position in the warrior
        // table. Both agree only while a lord's record sits at the position of its own id.
        if (s.warriors[size_t(lord)].m_nId != lord)
            return "lord " + Num(lord) + "'s record has id " + Num(s.warriors[size_t(lord)].m_nId);
    }
    if (seated != s.lordsInPlay)
        return "lords in play " + Num(s.lordsInPlay) + " but " + Num(seated) + " in the turn order";

    for (size_t i = 0; i < s.warriors.size(); ++i) {
        const CWarrior& w = s.warriors[i];
        // A function, so that the text is built only when a warrior is refused.
        const auto who = [i] { return "warrior " + std::to_string(i); };
        if (!InRange(w.m_nOwner, -1, kLordCount - 1))
            return who() + "'s lord " + Num(w.m_nOwner) + " is not -1..7";
        if (!InRange(w.m_nTitle, 0, kTitleRows - 1))
            return who() + "'s title " + Num(w.m_nTitle) + " is not 0.." + Num(kTitleRows - 1);
        if (!InRange(w.m_nLevel, 0, kMaxLevel))
            return who() + "'s level " + Num(w.m_nLevel) + " is not 0.." + Num(kMaxLevel);
    }

    // A ticket's four digits differ: the drawing looks for one not drawn yet.
    for (const std::vector<LotteryTicket>& tickets : s.tickets)
        for (const LotteryTicket& ticket : tickets)
            for (int32_t k = 0; k < 4; ++k)
                if (!InRange(ticket.digits[k], 0, 9) ||
                    std::find(ticket.digits, ticket.digits + k, ticket.digits[k]) != ticket.digits + k)
                    return "a lottery ticket's digits are not four different digits";

    const int32_t year = s.calendar[0], month = s.calendar[1], third = s.calendar[2];
    if (!InRange(month, 1, 12) || !InRange(third, 0, 2))
        return "date " + Num(year) + "/" + Num(month) + "/" + Num(third) + " is not a date";
    // A deadline's parts may be -1: no deadline.
    const int32_t deadlineMonth = s.calendar[4], deadlineThird = s.calendar[5];
    if ((deadlineMonth != -1 && !InRange(deadlineMonth, 1, 12)) ||
        (deadlineThird != -1 && !InRange(deadlineThird, 0, 2)))
        return "deadline month " + Num(deadlineMonth) + " third " + Num(deadlineThird) + " is not a date";

    // Looks in the same table as TreasureAnimation, so an accepted treasure has an animation of
    // its own and does not depend on the fallback there.
    for (size_t k = 0; k < s.treasures.size(); ++k)
        if (std::find(std::begin(kTreasureKindTags), std::end(kTreasureKindTags), s.treasures[k].m_kind) ==
            std::end(kTreasureKindTags))
            return "treasure " + std::to_string(k) + " is of no known kind";

    for (const Place& place : s.places) {
        const auto where = [&place] { return "place at " + Num(place.x) + "," + Num(place.y); };
        if (!InRange(place.level, 0, 5))
            return where() + " has level " + Num(place.level);
        // The upper limit is kLordCount itself, one more than for a lord id: with eight lords, ids
        // run 0..7 and owner codes 0..8.
        if (!InRange(place.ownerCode, 0, kLordCount))
            return where() + " has owner code " + Num(place.ownerCode);
        // The three officer fields hold warrior numbers, and -1 is accepted as well.
        for (int32_t officer : {place.keeper, place.officer1, place.officer2})
            if (!InRange(officer, -1, kWarriorCount - 1))
                return where() + " has officer " + Num(officer);
    }
    return {};
}

// The cells of a read save against the map it plays on: pieces, treasures
// and posts on the board, and the saved places those of the map; empty when
// all fit.
std::string CheckCells(const SavedGame& s, const CMapBoard::MapLayout& map)
{
    const auto onBoard = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < map.width && y < map.height; };
    const auto cell = [](int32_t x, int32_t y) { return "(" + Num(x) + ", " + Num(y) + ")"; };
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        const SavedGame::Piece& piece = s.pieces[i];
        // Only the pair (-1, -1) means that the player has no piece. A cell such as (-1, 5) is not
        // that pair and is refused as off the map.
        if (!(piece.x == -1 && piece.y == -1) && !onBoard(piece.x, piece.y))
            return "player " + std::to_string(i) + "'s piece at " + cell(piece.x, piece.y) + " is off the map";
    }
    // Treasures lie on cells of the board, one a cell.
    std::vector<uint8_t> taken(size_t(map.width) * size_t(map.height), 0);
    for (const TreasureSpot& spot : s.treasures) {
        if (!onBoard(spot.m_nX, spot.m_nY))
            return "a treasure at " + cell(spot.m_nX, spot.m_nY) + " is off the map";
        // One byte per cell, row after row: on a map 10 wide, cell (3, 2) is entry 2 * 10 + 3 =
        // 23. The test above must come first, or the index could leave the vector.
        uint8_t& mark = taken[size_t(spot.m_nY) * size_t(map.width) + size_t(spot.m_nX)];
        // The old value is tested and then raised, so the first treasure on a cell sees 0 and a
        // second one sees 1.
        if (mark++)
            return "two treasures lie at " + cell(spot.m_nX, spot.m_nY);
    }
    for (size_t i = 0; i < s.posts.size(); ++i)
        if (s.posts[i] && !onBoard(s.posts[i]->x, s.posts[i]->y))
            return "warrior " + std::to_string(i) + "'s post " + cell(s.posts[i]->x, s.posts[i]->y) + " is off the map";
    // Each saved place is one of the map's, where the map has it.
    std::vector<bool> matched(map.places.size(), false);
    for (const Place& place : s.places) {
        // Searches for a map place that is not used yet and has the same cell, size, shape and
        // kind. Level, owner and officers are not compared, since those are taken from the save.
        // Ending the loop without a break leaves k at the list's size, which means no match.
        size_t k = 0;
        for (; k < map.places.size(); ++k) {
            const Place& m = map.places[k];
            if (!matched[k] && m.x == place.x && m.y == place.y && m.size == place.size &&
                m.footprintOnly == place.footprintOnly && m.orientation == place.orientation && m.kind == place.kind)
                break;
        }
        if (k == map.places.size())
            return "the place at " + cell(place.x, place.y) + " is not one of the map's";
        // A map place can answer for one saved place only, so a place listed twice in the file
        // fails on its second entry unless the map has two alike.
        matched[k] = true;
    }
    return {};
}

// The map file a saved game plays on.
std::string SavedMapPath(CGame& game, const SavedGame& save)
{
    if (save.freeGame)
        return "data\\map\\A00" + std::to_string(save.freeStage + 1) + ".map";
    // Called before the entry is looked up. A story stage without an entry gives an empty path,
    // which LoadSaveData treats as a refusal.
    game.LoadStageList();
    const CStageEntry* entry = game.StageEntry(save.chapter, save.stage);
    return entry ? "data\\map\\" + entry->m_strMapFile : std::string();
}

}  // namespace

std::string SaveSlotPath(int32_t slot)
{
    return SafeFormat("save\\save%0#2i.dat", {FormatArg(slot)});
}

bool IsSaveMark(Tag mark)
{
    // The three marks are treated alike: ParseSave does not vary the layout by them, and
    // recognises the extension block by that block's own mark and size.
    return mark == "V100"_tag || mark == "V101"_tag || mark == "V102"_tag;
}

// --- blocks -------------------------------------------------------------------------------

void CSaveLoadScreen::WriteString(ByteWriter& out, std::string_view text)
{
    out.LenString(text);
}

bool CSaveLoadScreen::ReadString(ByteReader& in, std::string& text)
{
    text = in.LenString();
    // Reports the state of the reader, not of the text. SaveIn ignores this result, because the
    // failure can still be asked of the reader later.
    return in.Ok();
}

void CSaveLoadScreen::WritePlayerCards(ByteWriter& out, const CPlayer& player)
{
    // This and the block functions after it pair one field template with a writer or a reader, so
    // a layout is changed in the template and not here.
    PlayerCardFields(SaveOut(out), player);
}

void CSaveLoadScreen::ReadPlayerCards(ByteReader& in, CPlayer& player)
{
    PlayerCardFields(SaveIn(in), player);
}

void CSaveLoadScreen::WritePlayerItems(ByteWriter& out, const CPlayer& player)
{
    PlayerItemFields(SaveOut(out), player);
}

void CSaveLoadScreen::ReadPlayerItems(ByteReader& in, CPlayer& player)
{
    PlayerItemFields(SaveIn(in), player);
}

void CSaveLoadScreen::WritePlayer(ByteWriter& out, const CPlayer& player, int32_t lordId)
{
    PlayerFields(SaveOut(out), player, lordId);
}

void CSaveLoadScreen::ReadPlayer(ByteReader& in, CPlayer& player, int32_t& lordId)
{
    PlayerFields(SaveIn(in), player, lordId);
}

void CSaveLoadScreen::WriteWarriorEquipment(ByteWriter& out, const CWarrior& warrior)
{
    WarriorEquipmentFields(SaveOut(out), warrior);
}

void CSaveLoadScreen::ReadWarriorEquipment(ByteReader& in, CWarrior& warrior)
{
    WarriorEquipmentFields(SaveIn(in), warrior);
}

void CSaveLoadScreen::WriteWarrior(ByteWriter& out, const CWarrior& warrior, std::optional<CellPos> post)
{
    WarriorFields(SaveOut(out), warrior, post);
}

void CSaveLoadScreen::ReadWarrior(ByteReader& in, CWarrior& warrior, std::optional<CellPos>& post)
{
    WarriorFields(SaveIn(in), warrior, post);
}

void CSaveLoadScreen::WriteLottery(ByteWriter& out, const SavedGame& save)
{
    LotteryFields(SaveOut(out), save);
}

void CSaveLoadScreen::ReadLottery(ByteReader& in, SavedGame& save)
{
    LotteryFields(SaveIn(in), save);
}

void CSaveLoadScreen::WriteStock(ByteWriter& out, const CStock& stock)
{
    StockFields(SaveOut(out), stock);
}

void CSaveLoadScreen::ReadStock(ByteReader& in, CStock& stock)
{
    StockFields(SaveIn(in), stock);
}

void CSaveLoadScreen::WriteTreasures(ByteWriter& out, const std::vector<TreasureSpot>& treasures)
{
    TreasureFields(SaveOut(out), treasures);
}

void CSaveLoadScreen::ReadTreasures(ByteReader& in, std::vector<TreasureSpot>& treasures)
{
    TreasureFields(SaveIn(in), treasures);
}

void CSaveLoadScreen::WritePlaces(ByteWriter& out, const std::vector<Place>& places)
{
    PlaceFields(SaveOut(out), places);
}

void CSaveLoadScreen::ReadPlaces(ByteReader& in, std::vector<Place>& places)
{
    PlaceFields(SaveIn(in), places);
}

// --- the whole file -----------------------------------------------------------------------

std::vector<uint8_t> CSaveLoadScreen::EncodeSave(const SavedGame& s)
{
    ByteWriter out;
    SaveOut io(out);
    io.U32(s.mark);
    HeaderFields(io, s);
    for (const std::string& text : s.stageTexts)
        io.Text(text);
    // Players and lord ids are walked in step, as are warriors and posts below, so the lists of a
    // pair must have equal length. None of these lengths is written here: the reader takes the
    // player count from the header and the warrior count from g_warriors.
    for (size_t i = 0; i < s.players.size(); ++i)
        WritePlayer(out, s.players[i], s.lordIds[i]);
    for (size_t i = 0; i < s.warriors.size(); ++i)
        WriteWarrior(out, s.warriors[i], s.posts[i]);
    EconomyFields(io, s);
    for (const SavedGame::Piece& piece : s.pieces)
        io.I32(piece.x, piece.y, piece.facing);
    TailFields(io, s);

    // Placed last, because ParseSave looks for the block in whatever bytes remain after the
    // ordinary fields.
    if (s.hasExtension) {
        out.U32(kExtensionMark);
        out.U32(ExtensionSize(s.players.size()));
        ExtensionFields(io, s);
    }
    return out.Take();
}

// Fills s as it goes, so after a false result s may be partly filled and must not be applied. The
// order of the calls has to stay that of EncodeSave.
bool CSaveLoadScreen::ParseSave(std::span<const uint8_t> bytes, SavedGame& s, std::string* why)
{
    constexpr const char* kCut = "the file ends early or a length in it does not fit";
    ByteReader in(bytes);
    SaveIn io(in);
    io.U32(s.mark);
    if (in.Failed() || !IsSaveMark(s.mark))
        return Refuse(why, "not a save file");
    HeaderFields(io, s);
    if (in.Failed())
        return Refuse(why, kCut);
    // Checked before the player lists are sized, so an absurd player count never becomes an
    // allocation or a loop limit.
    if (std::string reason = CheckHeader(s); !reason.empty())
        return Refuse(why, std::move(reason));
    for (std::string& text : s.stageTexts)
        io.Text(text);

    s.players.assign(size_t(s.playerCount), CPlayer{});
    s.lordIds.assign(size_t(s.playerCount), -1);
    // Stops at the first failed read, leaving the remaining players at their defaults. The failure
    // itself is reported once, after the last block.
    for (int32_t i = 0; i < s.playerCount && in.Ok(); ++i)
        ReadPlayer(in, s.players[size_t(i)], s.lordIds[size_t(i)]);
    // The number of warriors is that of the running game's table, not a value from the file.
    s.warriors.assign(std::size(g_warriors), CWarrior{});
    s.posts.assign(std::size(g_warriors), std::nullopt);
    for (size_t i = 0; i < s.warriors.size() && in.Ok(); ++i)
        ReadWarrior(in, s.warriors[i], s.posts[i]);
    EconomyFields(io, s);
    s.pieces.assign(size_t(s.playerCount), {});
    for (SavedGame::Piece& piece : s.pieces) {
        io.I32(piece.x, piece.y, piece.facing);
        const bool none = piece.x == -1 && piece.y == -1;
        // Tested only for a piece on the board and while the reader is sound. After a failed read
        // the facing is not a real value, and the file should be reported as cut short instead.
        if (in.Ok() && !none && !InRange(piece.facing, 0, 3))
            return Refuse(why, "a piece faces " + Num(piece.facing));
    }
    TailFields(io, s);
    // Comes before CheckValues, so that values from a truncated file are not blamed for being out
    // of range.
    if (in.Failed())
        return Refuse(why, kCut);
    if (std::string reason = CheckValues(s); !reason.empty())
        return Refuse(why, std::move(reason));

    // The extension block is taken only when its mark and count fit;
    // otherwise the values it would hold are cleared.
    const uint32_t size = ExtensionSize(s.players.size());
    s.hasExtension = false;
    std::fill(std::begin(s.stats[kStoredStatTables]), std::end(s.stats[kStoredStatTables]), 0);
    // The 8 bytes are the block's mark and size words. More bytes than needed are accepted, and a
    // file with too few simply counts as having no extension.
    if (in.Remaining() >= 8 + size_t(size)) {
        // A second reader starts where the first stopped, so trying for the block cannot fail or
        // move the main one.
        ByteReader ext(bytes.subspan(in.Pos()));
        // The two reads depend on their order: && evaluates the mark first, and the size is read
        // only when the mark matches.
        if (ext.U32() == kExtensionMark && ext.U32() == size) {
            s.hasExtension = true;
            ExtensionFields(SaveIn(ext), s);
        }
    }
    // Starts at holding 1, because holding 0 came with the player's record and stays.
    if (!s.hasExtension)
        for (CPlayer& player : s.players)
            std::fill(std::begin(player.m_stocks) + 1, std::end(player.m_stocks), StockHolding{});
    return true;
}

void CSaveLoadScreen::CaptureGame(CMainDlg& dlg, SavedGame& s)
{
    CGame& game = dlg.m_game;
    // Empties the record, because the lists below are filled by appending.
    s = SavedGame{};
    s.modeText = std::string(dlg.m_bFreeGame ? "自由"_b5.view() : "劇情"_b5.view());
    const CPlayer& first = game.m_players[0];
    // These opening values repeat what the first player's record holds. ApplySave takes neither
    // the lord's name nor this silver from here.
    s.lordName = first.m_pLord ? first.m_pLord->m_strName : std::string();
    s.silver0 = first.m_nSilver;
    s.freeGame = dlg.m_bFreeGame;
    s.freeStage = game.m_nFreeStage;
    s.victoryChoice = game.m_nVictoryChoice;
    s.playerCount = game.m_nPlayerCount;
    s.lordsInPlay = game.m_nLordsInPlay;
    s.chapter = game.m_nChapter;
    s.stage = game.m_nStage;
    s.currentPlayer = game.m_nCurrentPlayer;
    std::copy(std::begin(game.m_turnOrder), std::end(game.m_turnOrder), s.turnOrder);
    std::copy(std::begin(game.m_victory), std::end(game.m_victory), s.victory);
    s.stageLength = game.m_nStageLength;
    s.stratagemAllowed = game.m_bStratagemAllowed;
    std::copy(std::begin(dlg.m_stageTexts), std::end(dlg.m_stageTexts), s.stageTexts);
    // Keeps the loops inside the player array whatever the count holds.
    const int32_t players = std::clamp(game.m_nPlayerCount, 0, kMaxPlayers);
    for (int32_t i = 0; i < players; ++i) {
        s.players.push_back(game.m_players[i]);
        s.lordIds.push_back(game.m_players[i].m_pLord ? game.m_players[i].m_pLord->m_nId : -1);
    }
    for (const CWarrior& warrior : g_warriors) {
        s.warriors.push_back(warrior);
        // Stored as a cell because a pointer into the board's place list would not outlive a load,
        // which replaces that list.
        const Place* post = warrior.m_pPost;
        s.posts.push_back(post ? std::optional<CellPos>(CellPos{post->x, post->y}) : std::nullopt);
    }
    std::copy(std::begin(game.m_bank.m_deposits), std::end(game.m_bank.m_deposits), s.deposits);
    s.depositTotal = game.m_bank.m_nVisitTotal;
    s.rate = game.m_bank.m_nRate;
    for (int32_t i = 0; i < 4; ++i) {
        s.tickets[i].assign(game.m_lottery.m_tickets[i].begin(), game.m_lottery.m_tickets[i].end());
        s.favour[i] = game.m_lottery.m_bFavour[i];
    }
    const CLottery& lottery = game.m_lottery;
    s.lotteryValues[0] = lottery.m_nVisitTickets;
    s.lotteryValues[1] = lottery.m_nVisitCost;
    s.lotteryValues[2] = lottery.m_nIssue;
    s.lotteryValues[3] = lottery.m_nJackpot;
    std::copy(std::begin(game.m_stockMarket.m_stocks), std::end(game.m_stockMarket.m_stocks), s.stocks);
    int32_t* calendar = s.calendar;
    for (int32_t v : {game.m_nYear, game.m_nMonth, game.m_nThird, game.m_nDeadlineYear, game.m_nDeadlineMonth,
                      game.m_nDeadlineThird})
        *calendar++ = v;
    for (int32_t i = 0; i < players; ++i) {
        SavedGame::Piece piece;
        // A player without a piece on the board leaves the entry at its default. For the others
        // the board's map point is converted to a cell, the form that AddPiece is given on
        // loading.
        if (const BoardPiece* board = g_board.FindPiece(i)) {
            const CellPos cell = MapPointToCell(board->mapX, board->mapY);
            piece = {cell.x, cell.y, board->anim.GetDirection()};
        }
        s.pieces.push_back(piece);
    }
    s.treasures = game.m_treasures;
    s.places = g_board.m_places;
    s.startTick = dlg.m_dwStartTick;
    std::copy(std::begin(game.m_freeStageNames), std::end(game.m_freeStageNames), s.freeStageNames);
    // The tables are copied as one run of 7 * kMaxPlayers values, including the one that goes to
    // the extension block.
    std::copy(&game.m_stageStats[0][0], &game.m_stageStats[0][0] + 7 * kMaxPlayers, &s.stats[0][0]);
    s.hasExtension = true;
}

// Expects a save that has passed ParseSave and CheckCells: it uses lord ids and facings as they
// come and has no way to report a failure.
void CSaveLoadScreen::ApplySave(CMainDlg& dlg, const SavedGame& s, bool prepare)
{
    CGame& game = dlg.m_game;
    g_board.Clear();
    g_board.Init(&g_surface);
    if (prepare)
        game.PrepareLoadedGame(&g_surface, &dlg, 0);
    // Still uses the old player count, so it has to run before that count is replaced below;
    // otherwise panels of the previous game could stay loaded.
    for (int32_t i = 0; i < std::clamp(game.m_nPlayerCount, 0, kMaxPlayers); ++i)
        game.m_playerPanels[i].Unload();

    dlg.m_bFreeGame = s.freeGame;
    game.m_nFreeStage = s.freeStage;
    game.m_nVictoryChoice = s.victoryChoice;
    game.m_nPlayerCount = s.playerCount;
    game.m_nLordsInPlay = s.lordsInPlay;
    game.m_nChapter = s.chapter;
    game.m_nStage = s.stage;
    game.m_nCurrentPlayer = s.currentPlayer;
    std::copy(std::begin(s.turnOrder), std::end(s.turnOrder), game.m_turnOrder);
    std::copy(std::begin(s.victory), std::end(s.victory), game.m_victory);
    game.m_nStageLength = s.stageLength;
    game.m_bStratagemAllowed = s.stratagemAllowed;

    g_board.LoadMap(SavedMapPath(game, s));
    game.m_smallMap.Unload();
    game.m_smallMap.Load(&dlg);

    std::copy(std::begin(s.stageTexts), std::end(s.stageTexts), dlg.m_stageTexts);
    for (int32_t i = 0; i < s.playerCount; ++i) {
        CPlayer& player = game.m_players[i];
        player = s.players[size_t(i)];
        // Set after the player was copied, because the copy overwrites the pointer. The warrior
        // records are filled later, but in place, so the address stays right.
        player.m_pLord = &g_warriors[s.lordIds[size_t(i)]];
        // A person on another machine would be waited for forever outside
        // the network game he played in.
        if (!game.m_bNetGame && player.m_control == kControlRemote)
            player.m_control = kControlComputer;
        CMenuScreen& panel = game.m_playerPanels[i];
        panel.Init(&dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        panel.LoadMenuFile("menu\\m110-0" + std::to_string(s.lordIds[size_t(i)]) + ".menu");
        // The panels stand side by side, 200 apart: player 2's begins at 400.
        panel.SetOrigin(200 * i, 0);
    }
    // The copy also overwrites each warrior's post pointer, which is set again once the saved
    // places are on the board.
    for (size_t i = 0; i < s.warriors.size(); ++i)
        g_warriors[i] = s.warriors[i];

    std::copy(std::begin(s.deposits), std::end(s.deposits), game.m_bank.m_deposits);
    game.m_bank.m_nVisitTotal = s.depositTotal;
    game.m_bank.m_nRate = s.rate;
    for (int32_t i = 0; i < 4; ++i) {
        game.m_lottery.m_tickets[i].clear();
        for (const LotteryTicket& ticket : s.tickets[i])
            game.m_lottery.m_tickets[i].push_back(ticket);
        game.m_lottery.m_bFavour[i] = s.favour[i];
    }
    game.m_lottery.m_nVisitTickets = s.lotteryValues[0];
    game.m_lottery.m_nVisitCost = s.lotteryValues[1];
    game.m_lottery.m_nIssue = s.lotteryValues[2];
    game.m_lottery.m_nJackpot = s.lotteryValues[3];
    std::copy(std::begin(s.stocks), std::end(s.stocks), game.m_stockMarket.m_stocks);
    int32_t* calendar[6] = {&game.m_nYear, &game.m_nMonth, &game.m_nThird, &game.m_nDeadlineYear,
                            &game.m_nDeadlineMonth, &game.m_nDeadlineThird};
    for (int32_t k = 0; k < 6; ++k)
        *calendar[k] = s.calendar[k];

    // Runs over all kMaxPlayers slots, so those beyond the loaded player count lose their old
    // pointers too.
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        game.m_pPieces[i] = nullptr;
        if (i >= s.playerCount)
            continue;
        const SavedGame::Piece& saved = s.pieces[size_t(i)];
        if (saved.x == -1 && saved.y == -1)
            continue;
        BoardPiece* piece = g_board.AddPiece(i, saved.x, saved.y, &game.m_pieceAnims[s.lordIds[size_t(i)]]);
        // AddPiece may give no piece; the null is then kept in m_pPieces.
        if (piece) {
            g_board.SetPieceFrameSet(*piece, saved.facing);
            piece->anim.SetAction("STOP"_tag);
        }
        game.m_pPieces[i] = piece;
    }
    game.m_treasures = s.treasures;
    for (size_t k = 0; k < s.treasures.size(); ++k) {
        const TreasureSpot& spot = s.treasures[k];
        // The piece number is the treasure's position in the list added to kTreasurePieceBase,
        // while the lords' pieces use their player numbers. The list order therefore ties each
        // treasure to its piece.
        g_board.AddPiece(kTreasurePieceBase + int32_t(k), spot.m_nX, spot.m_nY,
                         &game.m_treasureAnims[TreasureAnimation(spot.m_kind)]);
    }
    // Replacing the list ends the life of the map's own places, so pointers to them must not be
    // used after this; the posts are looked up only afterwards.
    g_board.m_places = s.places;
    // Posts are found again among the saved places, which replace the map's.
    for (size_t i = 0; i < s.warriors.size(); ++i)
        g_warriors[i].m_pPost = s.posts[i] ? g_board.FindPlace(s.posts[i]->x, s.posts[i]->y) : nullptr;

    dlg.m_dwStartTick = s.startTick;
    std::copy(std::begin(s.freeStageNames), std::end(s.freeStageNames), game.m_freeStageNames);
    std::copy(&s.stats[0][0], &s.stats[0][0] + 7 * kMaxPlayers, &game.m_stageStats[0][0]);
    // Has to follow the replacement of the places, so that the cells are refreshed from the saved
    // ones.
    g_board.RefreshPlaceCells();
    game.m_phase = kPhaseChoose;
}

int32_t CSaveLoadScreen::WriteSaveFile(std::string_view path)
{
    if (!m_pMainDlg)
        return 0;
    SavedGame save;
    CaptureGame(*m_pMainDlg, save);
    // The whole file is built in memory before the disk is touched.
    const std::vector<uint8_t> bytes = EncodeSave(save);
    return plat::WriteFileReplace(path, bytes) ? 1 : 0;
}

int32_t CSaveLoadScreen::ReadSaveFile(std::string_view path)
{
    std::vector<uint8_t> bytes;
    // A file that cannot be read gives 0, the same result as one that is refused.
    return plat::ReadFile(path, bytes) ? LoadSaveData(bytes) : 0;
}

int32_t CSaveLoadScreen::LoadSaveData(std::span<const uint8_t> bytes, std::string* why)
{
    if (!m_pMainDlg)
        return Refuse(why, "no game to load into");
    CGame& game = m_pMainDlg->m_game;
    // Taken from the phase before anything is loaded, since ApplySave sets a new one. Preparation
    // is asked for only when no game phase is running yet.
    const bool prepare = game.m_phase == kPhaseNone;
    // The file is decoded into a local record, and ApplySave is reached only after every check has
    // passed, so a refused file is not applied in part.
    SavedGame save;
    if (!ParseSave(bytes, save, why))
        return 0;
    const std::string map = SavedMapPath(game, save);
    // The map is read into a separate layout because CheckCells needs its size and places while
    // the board still holds the current game.
    CMapBoard::MapLayout layout;
    if (map.empty() || !CMapBoard::ReadMapLayout(map, layout))
        return Refuse(why, "the stage's map " + (map.empty() ? std::string("(none)") : map) + " does not load");
    if (std::string reason = CheckCells(save, layout); !reason.empty())
        return Refuse(why, std::move(reason));
    ApplySave(*m_pMainDlg, save, prepare);
    return 1;
}
