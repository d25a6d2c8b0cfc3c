// The save-game file: the running game to bytes and back, field by field.
#include <algorithm>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "base/format.h"
#include "engine/surface.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "game/save_load_screen.h"
#include "platform/platform.h"

namespace {

constexpr Tag kTreasureKindTags[5] = {"銀兩"_tag, "糧草"_tag, "名望"_tag, "卡片"_tag, "寶箱"_tag};
constexpr int32_t kExtraHoldings = kStockCount - 1;
constexpr size_t kTicketBytes = 16;
constexpr size_t kTreasureBytes = 12;

int32_t TreasureAnimation(Tag kind)
{
    for (int32_t k = 0; k < 5; ++k)
        if (kTreasureKindTags[k] == kind)
            return k;
    return 0;
}

uint32_t ExtensionSize(size_t players)
{
    return uint32_t(players * kExtraHoldings * 8 + kMaxPlayers * 4);
}

// The eight slots of a record as the file keeps them: dwords 0..1, then 2..7.
template <class Record>
void WriteSlots(ByteWriter& out, const Record& r, const int32_t (&values)[6])
{
    out.U32(r.m_id);
    out.U32(r.m_attribute);
    for (int32_t v : values)
        out.I32(v);
}

template <class Record>
void ReadSlots(ByteReader& in, Record& r, int32_t* (&values)[6])
{
    r.m_id = in.U32();
    r.m_attribute = in.U32();
    for (int32_t* v : values)
        *v = in.I32();
}

void WriteTexts(ByteWriter& out, const std::string& a, const std::string& b, const std::string& c)
{
    for (const std::string* text : {&a, &b, &c})
        CSaveLoadScreen::WriteString(out, *text);
}

void ReadTexts(ByteReader& in, std::string& a, std::string& b, std::string& c)
{
    for (std::string* text : {&a, &b, &c})
        CSaveLoadScreen::ReadString(in, *text);
}

void WriteCard(ByteWriter& out, const CCardRecord& c)
{
    WriteSlots(out, c, {c.m_number, c.m_column4, c.m_price, c.m_column7, c.m_steps, c.m_chance});
    out.U8(c.m_locked);
    out.U8(c.m_present);
    WriteTexts(out, c.m_name, c.m_kind, c.m_text);
}

void ReadCard(ByteReader& in, CCardRecord& c)
{
    int32_t* values[6] = {&c.m_number, &c.m_column4, &c.m_price, &c.m_column7, &c.m_steps, &c.m_chance};
    ReadSlots(in, c, values);
    c.m_locked = in.U8();
    c.m_present = in.U8();
    ReadTexts(in, c.m_name, c.m_kind, c.m_text);
}

void WriteItem(ByteWriter& out, const CItemRecord& i)
{
    WriteSlots(out, i, {i.m_maxWear, i.m_wear, i.m_price, i.m_number, i.m_value, i.m_chance});
    out.U8(i.m_present);
    WriteTexts(out, i.m_name, i.m_kind, i.m_text);
}

void ReadItem(ByteReader& in, CItemRecord& i)
{
    int32_t* values[6] = {&i.m_maxWear, &i.m_wear, &i.m_price, &i.m_number, &i.m_value, &i.m_chance};
    ReadSlots(in, i, values);
    i.m_present = in.U8();
    ReadTexts(in, i.m_name, i.m_kind, i.m_text);
}

// The 50 numbers of a warrior record, in record order.
template <class Warrior, class Visit>
void ForEachWarriorNumber(Warrior& w, Visit visit)
{
    visit(w.m_nId);
    visit(w.m_nColumn3);
    for (auto& v : w.m_base) visit(v);
    for (auto& v : w.m_exp) visit(v);
    visit(w.m_nTotalExp);
    for (auto& v : w.m_inc) visit(v);
    for (auto& v : w.m_formations) visit(v);
    visit(w.m_originLord);
    visit(w.m_nTitle);
    visit(w.m_nLevel);
    visit(w.m_nLife);
    visit(w.m_nFatigue);
    for (auto& v : w.m_record) visit(v);
    visit(w.m_bAvailable);
    visit(w.m_nOwner);
}

// The player's numbers of the 60-byte run, in file order.
template <class Player, class Visit>
void ForEachPlayerNumber(Player& p, Visit visit)
{
    visit(p.m_nSilver);
    visit(p.m_nSoldiers);
    visit(p.m_nFood);
    visit(p.m_nFame);
    visit(p.m_nRatingPoints);
    visit(p.m_nStageValue);
    visit(p.m_nReleaseFlag);
    visit(p.m_nReserved2);
    for (auto& v : p.m_stageCounters) visit(v);
    visit(p.m_nNewGameMark);
}

template <class Stock, class Visit>
void ForEachStockTail(Stock& s, Visit visit)
{
    visit(s.m_nRowValue0);
    visit(s.m_nBasePrice);
    visit(s.m_nSpread);
    visit(s.m_nPrice);
    visit(s.m_nPrevPrice);
    visit(s.m_nPending);
    for (auto& v : s.m_history) visit(v);
}

bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The map file a saved game plays on.
std::string SavedMapPath(CGame& game, const SavedGame& save)
{
    if (save.freeGame)
        return "data\\map\\A00" + std::to_string(save.freeStage + 1) + ".map";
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
    return in.Ok();
}

void CSaveLoadScreen::WritePlayerCards(ByteWriter& out, const CPlayer& player)
{
    for (const CCardRecord& card : player.m_stratagemCards)
        WriteCard(out, card);
    for (const CCardRecord& card : player.m_goldCards)
        WriteCard(out, card);
}

void CSaveLoadScreen::ReadPlayerCards(ByteReader& in, CPlayer& player)
{
    for (CCardRecord& card : player.m_stratagemCards)
        ReadCard(in, card);
    for (CCardRecord& card : player.m_goldCards)
        ReadCard(in, card);
}

void CSaveLoadScreen::WritePlayerItems(ByteWriter& out, const CPlayer& player)
{
    for (const CItemRecord& item : player.m_licences)
        WriteItem(out, item);
    for (const CItemRecord& item : player.m_bag)
        WriteItem(out, item);
}

void CSaveLoadScreen::ReadPlayerItems(ByteReader& in, CPlayer& player)
{
    for (CItemRecord& item : player.m_licences)
        ReadItem(in, item);
    for (CItemRecord& item : player.m_bag)
        ReadItem(in, item);
}

void CSaveLoadScreen::WritePlayer(ByteWriter& out, const CPlayer& p, int32_t lordId)
{
    out.I32(lordId);
    WriteString(out, p.m_strName);
    out.U32(p.m_lordCode);
    out.U32(p.m_secondCode);
    out.I32(p.m_nReserved1);
    out.U32(p.m_control);
    ForEachPlayerNumber(p, [&](int32_t v) { out.I32(v); });
    out.U8(p.m_bInGame);
    WritePlayerCards(out, p);
    WritePlayerItems(out, p);
    for (const CDie& die : p.m_dice) {
        out.U8(die.m_flag);
        out.I32(die.m_nValue);
    }
    out.I32(p.m_stocks[0].m_nAverageCost);
    out.I32(p.m_stocks[0].m_nShares);
}

void CSaveLoadScreen::ReadPlayer(ByteReader& in, CPlayer& p, int32_t& lordId)
{
    lordId = in.I32();
    ReadString(in, p.m_strName);
    p.m_lordCode = in.U32();
    p.m_secondCode = in.U32();
    p.m_nReserved1 = in.I32();
    p.m_control = in.U32();
    ForEachPlayerNumber(p, [&](int32_t& v) { v = in.I32(); });
    p.m_bInGame = in.U8();
    ReadPlayerCards(in, p);
    ReadPlayerItems(in, p);
    for (CDie& die : p.m_dice) {
        die.m_flag = in.U8();
        die.m_nValue = in.I32();
    }
    p.m_stocks[0].m_nAverageCost = in.I32();
    p.m_stocks[0].m_nShares = in.I32();
}

void CSaveLoadScreen::WriteWarriorEquipment(ByteWriter& out, const CWarrior& warrior)
{
    for (const CItemRecord& item : warrior.m_equip)
        WriteItem(out, item);
}

void CSaveLoadScreen::ReadWarriorEquipment(ByteReader& in, CWarrior& warrior)
{
    for (CItemRecord& item : warrior.m_equip)
        ReadItem(in, item);
}

void CSaveLoadScreen::WriteWarrior(ByteWriter& out, const CWarrior& w, std::optional<CellPos> post)
{
    WriteString(out, w.m_strName);
    out.U32(w.m_portrait);
    ForEachWarriorNumber(w, [&](auto v) { out.U32(uint32_t(v)); });
    WriteWarriorEquipment(out, w);
    for (Tag kind : w.m_volunteerKinds)
        out.U32(kind);
    out.U8(post ? 1 : 0);
    if (post) {
        out.I32(post->x);
        out.I32(post->y);
    }
}

void CSaveLoadScreen::ReadWarrior(ByteReader& in, CWarrior& w, std::optional<CellPos>& post)
{
    ReadString(in, w.m_strName);
    w.m_portrait = in.U32();
    ForEachWarriorNumber(w, [&](auto& v) { v = static_cast<std::remove_reference_t<decltype(v)>>(in.U32()); });
    ReadWarriorEquipment(in, w);
    for (Tag& kind : w.m_volunteerKinds)
        kind = in.U32();
    post.reset();
    if (in.U8() != 0) {
        const int32_t x = in.I32();
        const int32_t y = in.I32();
        post = CellPos{x, y};
    }
}

void CSaveLoadScreen::WriteLottery(ByteWriter& out, const SavedGame& save)
{
    for (int32_t i = 0; i < 4; ++i) {
        out.U32(uint32_t(save.tickets[i].size()));
        for (const LotteryTicket& ticket : save.tickets[i])
            for (int32_t digit : ticket.digits)
                out.I32(digit);
        out.U8(save.favour[i]);
    }
    for (int32_t v : save.lotteryValues)
        out.I32(v);
}

void CSaveLoadScreen::ReadLottery(ByteReader& in, SavedGame& save)
{
    for (int32_t i = 0; i < 4; ++i) {
        const uint32_t count = in.U32();
        if (in.Failed() || count > in.Remaining() / kTicketBytes) {
            in.Fail();
            return;
        }
        save.tickets[i].resize(count);
        for (LotteryTicket& ticket : save.tickets[i])
            for (int32_t& digit : ticket.digits)
                digit = in.I32();
        save.favour[i] = in.U8();
    }
    for (int32_t& v : save.lotteryValues)
        v = in.I32();
}

void CSaveLoadScreen::WriteStock(ByteWriter& out, const CStock& stock)
{
    WriteString(out, stock.m_strName);
    out.I32(stock.m_nRowValue1);
    out.I32(stock.m_nTrend);
    out.I32(stock.m_nPrevTrend);
    ForEachStockTail(stock, [&](int32_t v) { out.I32(v); });
}

void CSaveLoadScreen::ReadStock(ByteReader& in, CStock& stock)
{
    ReadString(in, stock.m_strName);
    stock.m_nRowValue1 = in.I32();
    stock.m_nTrend = in.I32();
    stock.m_nPrevTrend = in.I32();
    ForEachStockTail(stock, [&](int32_t& v) { v = in.I32(); });
}

void CSaveLoadScreen::WriteTreasures(ByteWriter& out, const std::vector<TreasureSpot>& treasures)
{
    out.U32(uint32_t(treasures.size()));
    for (const TreasureSpot& spot : treasures) {
        out.I32(spot.m_nX);
        out.I32(spot.m_nY);
        out.U32(spot.m_kind);
    }
}

void CSaveLoadScreen::ReadTreasures(ByteReader& in, std::vector<TreasureSpot>& treasures)
{
    const uint32_t count = in.U32();
    if (in.Failed() || count > in.Remaining() / kTreasureBytes) {
        in.Fail();
        return;
    }
    treasures.resize(count);
    for (TreasureSpot& spot : treasures) {
        spot.m_nX = in.I32();
        spot.m_nY = in.I32();
        spot.m_kind = in.U32();
    }
}

void CSaveLoadScreen::WritePlaces(ByteWriter& out, const std::vector<Place>& places)
{
    out.U32(uint32_t(places.size()));
    for (const Place& place : places)
        WritePlace(out, place);
}

void CSaveLoadScreen::ReadPlaces(ByteReader& in, std::vector<Place>& places)
{
    const uint32_t count = in.U32();
    if (in.Failed() || count > in.Remaining() / kPlaceFileSize) {
        in.Fail();
        return;
    }
    places.resize(count);
    for (Place& place : places)
        ReadPlace(in, place);
}

// --- the whole file -----------------------------------------------------------------------

std::vector<uint8_t> CSaveLoadScreen::EncodeSave(const SavedGame& s)
{
    ByteWriter out;
    out.U32(s.mark);
    WriteString(out, s.modeText);
    WriteString(out, s.lordName);
    out.I32(s.silver0);
    out.U8(s.freeGame);
    for (int32_t v : {s.freeStage, s.victoryChoice, s.playerCount, s.lordsInPlay, s.chapter, s.stage,
                      s.currentPlayer})
        out.I32(v);
    for (int32_t v : s.turnOrder)
        out.I32(v);
    for (const VictoryCondition& c : s.victory) {
        out.I32(c.m_nKind);
        out.I32(c.m_nValue);
    }
    out.I32(s.stageLength);
    out.U8(s.stratagemAllowed);
    out.Zeros(3);
    for (const std::string& text : s.stageTexts)
        WriteString(out, text);
    for (size_t i = 0; i < s.players.size(); ++i)
        WritePlayer(out, s.players[i], s.lordIds[i]);
    for (size_t i = 0; i < s.warriors.size(); ++i)
        WriteWarrior(out, s.warriors[i], s.posts[i]);
    for (int32_t v : s.deposits)
        out.I32(v);
    out.I32(s.depositTotal);
    out.I32(s.rate);
    WriteLottery(out, s);
    for (const CStock& stock : s.stocks)
        WriteStock(out, stock);
    for (int32_t v : s.calendar)
        out.I32(v);
    for (const SavedGame::Piece& piece : s.pieces) {
        out.I32(piece.x);
        out.I32(piece.y);
        out.I32(piece.facing);
    }
    WriteTreasures(out, s.treasures);
    WritePlaces(out, s.places);
    out.U32(s.startTick);
    for (const std::string& name : s.freeStageNames)
        WriteString(out, name);
    for (int32_t t = 0; t < kStoredStatTables; ++t)
        for (int32_t v : s.stats[t])
            out.I32(v);

    if (s.hasExtension) {
        out.U32(kExtensionMark);
        out.U32(ExtensionSize(s.players.size()));
        for (const CPlayer& player : s.players)
            for (int32_t k = 1; k < kStockCount; ++k) {
                out.I32(player.m_stocks[k].m_nAverageCost);
                out.I32(player.m_stocks[k].m_nShares);
            }
        for (int32_t v : s.stats[kStoredStatTables])
            out.I32(v);
    }
    return out.Take();
}

bool CSaveLoadScreen::ParseSave(std::span<const uint8_t> bytes, SavedGame& s)
{
    ByteReader in(bytes);
    s.mark = in.U32();
    if (in.Failed() || !IsSaveMark(s.mark))
        return false;
    ReadString(in, s.modeText);
    ReadString(in, s.lordName);
    s.silver0 = in.I32();
    s.freeGame = in.U8();
    for (int32_t* v : {&s.freeStage, &s.victoryChoice, &s.playerCount, &s.lordsInPlay, &s.chapter, &s.stage,
                       &s.currentPlayer})
        *v = in.I32();
    for (int32_t& v : s.turnOrder)
        v = in.I32();
    for (VictoryCondition& c : s.victory) {
        c.m_nKind = in.I32();
        c.m_nValue = in.I32();
    }
    s.stageLength = in.I32();
    s.stratagemAllowed = in.U8();
    in.Skip(3);
    if (in.Failed() || !InRange(s.playerCount, 1, kMaxPlayers) || !InRange(s.lordsInPlay, 1, kMaxPlayers) ||
        !InRange(s.currentPlayer, 0, s.playerCount - 1) || !InRange(s.freeStage, 0, 5) ||
        !InRange(s.victoryChoice, 0, 3) || !InRange(s.chapter, 0, kLordCount - 1) || !InRange(s.stage, 0, 3))
        return false;
    for (int32_t v : s.turnOrder)
        if (!InRange(v, -1, kMaxPlayers - 1))
            return false;
    for (std::string& text : s.stageTexts)
        ReadString(in, text);

    s.players.assign(size_t(s.playerCount), CPlayer{});
    s.lordIds.assign(size_t(s.playerCount), -1);
    for (int32_t i = 0; i < s.playerCount && in.Ok(); ++i) {
        ReadPlayer(in, s.players[size_t(i)], s.lordIds[size_t(i)]);
        if (!InRange(s.lordIds[size_t(i)], 0, kLordCount - 1))
            return false;
    }
    s.warriors.assign(std::size(g_warriors), CWarrior{});
    s.posts.assign(std::size(g_warriors), std::nullopt);
    for (size_t i = 0; i < s.warriors.size() && in.Ok(); ++i)
        ReadWarrior(in, s.warriors[i], s.posts[i]);
    for (int32_t& v : s.deposits)
        v = in.I32();
    s.depositTotal = in.I32();
    s.rate = in.I32();
    ReadLottery(in, s);
    for (CStock& stock : s.stocks)
        ReadStock(in, stock);
    for (int32_t& v : s.calendar)
        v = in.I32();
    s.pieces.assign(size_t(s.playerCount), {});
    for (SavedGame::Piece& piece : s.pieces) {
        piece.x = in.I32();
        piece.y = in.I32();
        piece.facing = in.I32();
        const bool none = piece.x == -1 && piece.y == -1;
        if (!none && !InRange(piece.facing, 0, 3))
            return false;
    }
    ReadTreasures(in, s.treasures);
    ReadPlaces(in, s.places);
    s.startTick = in.U32();
    for (std::string& name : s.freeStageNames)
        ReadString(in, name);
    for (int32_t t = 0; t < kStoredStatTables; ++t)
        for (int32_t& v : s.stats[t])
            v = in.I32();
    if (in.Failed())
        return false;

    // The extension block is taken only when its mark and count fit;
    // otherwise the values it would hold are cleared.
    const uint32_t size = ExtensionSize(s.players.size());
    s.hasExtension = false;
    std::fill(std::begin(s.stats[kStoredStatTables]), std::end(s.stats[kStoredStatTables]), 0);
    if (in.Remaining() >= 8 + size_t(size)) {
        ByteReader ext(bytes.subspan(in.Pos()));
        if (ext.U32() == kExtensionMark && ext.U32() == size) {
            s.hasExtension = true;
            for (CPlayer& player : s.players)
                for (int32_t k = 1; k < kStockCount; ++k) {
                    player.m_stocks[k].m_nAverageCost = ext.I32();
                    player.m_stocks[k].m_nShares = ext.I32();
                }
            for (int32_t& v : s.stats[kStoredStatTables])
                v = ext.I32();
        }
    }
    if (!s.hasExtension)
        for (CPlayer& player : s.players)
            std::fill(std::begin(player.m_stocks) + 1, std::end(player.m_stocks), StockHolding{});
    return true;
}

void CSaveLoadScreen::CaptureGame(CMainDlg& dlg, SavedGame& s)
{
    CGame& game = dlg.m_game;
    s = SavedGame{};
    s.modeText = std::string(dlg.m_bFreeGame ? "自由"_b5.view() : "劇情"_b5.view());
    const CPlayer& first = game.m_players[0];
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
    const int32_t players = std::clamp(game.m_nPlayerCount, 0, kMaxPlayers);
    for (int32_t i = 0; i < players; ++i) {
        s.players.push_back(game.m_players[i]);
        s.lordIds.push_back(game.m_players[i].m_pLord ? game.m_players[i].m_pLord->m_nId : -1);
    }
    for (const CWarrior& warrior : g_warriors) {
        s.warriors.push_back(warrior);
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
    std::copy(&game.m_stageStats[0][0], &game.m_stageStats[0][0] + 7 * kMaxPlayers, &s.stats[0][0]);
    s.hasExtension = true;
}

void CSaveLoadScreen::ApplySave(CMainDlg& dlg, const SavedGame& s, bool prepare)
{
    CGame& game = dlg.m_game;
    g_board.Clear();
    g_board.Init(&g_surface);
    if (prepare)
        game.PrepareLoadedGame(&g_surface, &dlg, 0);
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
        player.m_pLord = &g_warriors[s.lordIds[size_t(i)]];
        // A person on another machine would be waited for forever outside
        // the network game he played in.
        if (!game.m_bNetGame && player.m_control == kControlRemote)
            player.m_control = kControlComputer;
        CMenuScreen& panel = game.m_playerPanels[i];
        panel.Init(&dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        panel.LoadMenuFile("menu\\m110-0" + std::to_string(s.lordIds[size_t(i)]) + ".menu");
        panel.SetOrigin(200 * i, 0);
    }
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

    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        game.m_pPieces[i] = nullptr;
        if (i >= s.playerCount)
            continue;
        const SavedGame::Piece& saved = s.pieces[size_t(i)];
        if (saved.x == -1 && saved.y == -1)
            continue;
        BoardPiece* piece = g_board.AddPiece(i, saved.x, saved.y, &game.m_pieceAnims[s.lordIds[size_t(i)]]);
        if (piece) {
            g_board.SetPieceFrameSet(*piece, saved.facing);
            piece->anim.SetAction("STOP"_tag);
        }
        game.m_pPieces[i] = piece;
    }
    game.m_treasures = s.treasures;
    for (size_t k = 0; k < s.treasures.size(); ++k) {
        const TreasureSpot& spot = s.treasures[k];
        g_board.AddPiece(kTreasurePieceBase + int32_t(k), spot.m_nX, spot.m_nY,
                         &game.m_treasureAnims[TreasureAnimation(spot.m_kind)]);
    }
    g_board.m_places = s.places;
    // Posts are found again among the saved places, which replace the map's.
    for (size_t i = 0; i < s.warriors.size(); ++i)
        g_warriors[i].m_pPost = s.posts[i] ? g_board.FindPlace(s.posts[i]->x, s.posts[i]->y) : nullptr;

    dlg.m_dwStartTick = s.startTick;
    std::copy(std::begin(s.freeStageNames), std::end(s.freeStageNames), game.m_freeStageNames);
    std::copy(&s.stats[0][0], &s.stats[0][0] + 7 * kMaxPlayers, &game.m_stageStats[0][0]);
    g_board.RefreshPlaceCells();
    game.m_phase = kPhaseChoose;
}

int32_t CSaveLoadScreen::WriteSaveFile(std::string_view path)
{
    if (!m_pMainDlg)
        return 0;
    SavedGame save;
    CaptureGame(*m_pMainDlg, save);
    const std::vector<uint8_t> bytes = EncodeSave(save);
    return plat::WriteFileReplace(path, bytes) ? 1 : 0;
}

int32_t CSaveLoadScreen::ReadSaveFile(std::string_view path)
{
    std::vector<uint8_t> bytes;
    return plat::ReadFile(path, bytes) ? LoadSaveData(bytes) : 0;
}

int32_t CSaveLoadScreen::LoadSaveData(std::span<const uint8_t> bytes)
{
    if (!m_pMainDlg)
        return 0;
    CGame& game = m_pMainDlg->m_game;
    const bool prepare = game.m_phase == kPhaseNone;
    SavedGame save;
    if (!ParseSave(bytes, save))
        return 0;
    const std::string map = SavedMapPath(game, save);
    if (map.empty() || !CMapBoard::CanLoadMap(map))
        return 0;
    ApplySave(*m_pMainDlg, save, prepare);
    return 1;
}
