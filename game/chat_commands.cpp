// Hidden commands typed into the chat line in a game without a network
// session: the data view, cards, attributes, silver, dice and steps, moving a
// lord, eliminating a player, the ending. The line is typed by the player, so
// every number and index in it is bounded before use.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "app/ending_screen.h"
#include "base/random.h"
#include "game/board.h"
#include "game/game.h"
#include "net/net_session.h"

namespace {

// Exclusive: an amount equal to this is refused.
constexpr int32_t kMaxCheatSilver = 157431;

// Compares plain chars directly, so the bytes of Chinese text need no cast to unsigned as they do
// for std::isxdigit.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One integer as "%i" reads it: blanks, a sign, then hexadecimal after "0x",
// octal after a leading 0, else decimal. A number beyond 32 bits counts as
// not read. `pos` moves past what was read.
std::optional<int32_t> ReadInteger(std::string_view text, size_t& pos)
{
    // Works on a copy of `pos`, so a failed read leaves the caller's position where it was.
    size_t i = pos;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    // "0x" counts as a prefix only when a hexadecimal digit follows: "0x1F" gives 31, while "0xg"
    // reads as the octal 0 and stops at the x.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
        std::isxdigit(uint8_t(text[i + 2]))) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == '0') {
        // The leading 0 is not skipped but read as a digit, so a lone "0" still yields a number.
        // "010" gives 8, and "08" gives 0 and stops at the 8.
        base = 8;
    }
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0' < base ? c - '0' : -1;
        if (base == 16 && std::isxdigit(uint8_t(c)))
            return std::tolower(uint8_t(c)) - 'a' + 10;
        return -1;
    };
    int64_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && digit(text[i]) >= 0; ++i, ++digits) {
        value = value * base + digit(text[i]);
        // Stopping here keeps a long run of digits from overflowing the 64-bit value. The one
        // extra lets 2147483648 through, which is valid after a minus sign.
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    if (negative)
        value = -value;
    // Without a minus sign 2147483648 is refused here.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    pos = i;
    return int32_t(value);
}

bool StartsWith(std::string_view line, std::string_view prefix)
{
    // substr shortens itself to the line's length, so a line shorter than the prefix simply
    // compares unequal.
    return line.substr(0, prefix.size()) == prefix;
}

// The digit of a command ending in one, as a number, when the line is the
// command text followed by a digit first..last; else -1.
int32_t TrailingDigit(std::string_view line, std::string_view command, char first, char last)
{
    // The length must match exactly, so "lomlom 12" is no command. The command text includes its
    // trailing space.
    if (line.size() != command.size() + 1 || !StartsWith(line, command))
        return -1;
    const char c = line.back();
    return c >= first && c <= last ? c - '0' : -1;
}

}  // namespace

// Returns 1 when the line was taken as a command, even if its numbers were refused and nothing
// changed, and 0 when it was not. The tests run in order and some lines fit more than one, so
// moving a test can change what a line does.
int32_t CGame::HandleChatLine(const std::string& text)
{
    if (g_netSession.m_pPlay3A)
        return 0;
    const std::string_view line = text;
    const int32_t seats = std::min(m_nPlayerCount, kMaxPlayers);
    const bool localTurn = m_nCurrentPlayer == m_nLocalPlayer;
    auto giveOthersStratagem = [&](int32_t entry) {
        // Starts at 1, so seat 0 is left out whoever is local or current. Every slot is
        // overwritten, whether it held a card or not.
        for (int32_t p = 1; p < seats; ++p)
            for (CCardRecord& slot : m_players[p].m_stratagemCards) {
                slot = m_stratagemCards[entry];
                slot.m_present = 1;
            }
    };
    auto closePopup = [&] {
        if (m_bPopupOpen) {
            m_popupScreen.Unload();
            m_bPopupOpen = 0;
        }
    };

    // Does not return: the line is nine characters long, so it ends in the length test below,
    // which closes an open popup and returns 1.
    if (line == "plok vane")
        m_bDataView = !m_bDataView;
    if (line == "晚霞"_b5.view()) {
        giveOthersStratagem(18);
        return 1;
    }
    if (line == "熱氣球"_b5.view())
        m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, kWidgetNormal);
    if (line == "海邊老人的綠色木杖"_b5.view()) {
        CEndingScreen ending;
        ending.Load(m_pMainDlg);
        ending.PlayScenes();
        ending.Unload();
        return 1;
    }
    if (line == "春風細雨落滿山谷間"_b5.view()) {
        for (CWarrior& warrior : g_warriors)
            std::fill(std::begin(warrior.m_formations), std::end(warrior.m_formations), 1);
        return 1;
    }
    if (constexpr auto command = "叮噹叮咚叭啦"_b5; StartsWith(line, command.view())) {
        size_t pos = command.view().size();
        const std::optional<int32_t> n = ReadInteger(line, pos);
        const CPlayer* local = GetLocalPlayer();
        // Both bounds are exclusive: 51 to 129 are taken. The number may follow the command
        // directly, since ReadInteger skips blanks but needs none.
        if (n && *n > 50 && *n < 130 && local && local->m_pLord) {
            for (CWarrior& warrior : g_warriors)
                if (warrior.m_nOwner == local->m_pLord->m_nId)
                    std::fill(std::begin(warrior.m_base), std::end(warrior.m_base), *n);
        }
        return 1;
    }
    if (line == "銅羊"_b5.view()) {
        // One draw per warrior from the game's own generator: a remainder of 0 gives 50, one of 99
        // gives 149.
        for (CWarrior& warrior : g_warriors)
            warrior.m_nLife = 50 + GameRand() % 100;
        return 1;
    }
    if (line == "木驢"_b5.view()) {
        for (CWarrior& warrior : g_warriors)
            warrior.m_nFatigue = 50 + GameRand() % 100;
        return 1;
    }
    if (line == "石馬"_b5.view()) {
        for (CWarrior& warrior : g_warriors)
            if (warrior.m_equip[kEquipWeapon].m_present)
                warrior.m_equip[kEquipWeapon].m_wear -= 50;
        return 1;
    }
    if (StartsWith(line, "pural")) {
        // Five letters and one separator. For "pural 2 5000" the first read gives player 2 and
        // leaves `pos` at the blank, from where the second reads 5000.
        size_t pos = 6;
        const std::optional<int32_t> player = line.size() > pos ? ReadInteger(line, pos) : std::nullopt;
        const std::optional<int32_t> amount = player ? ReadInteger(line, pos) : std::nullopt;
        if (player && amount && IsPlayerIndex(*player) && *amount < kMaxCheatSilver)
            m_players[*player].m_nSilver = *amount;
        return 1;
    }
    // This test takes every line of these lengths, so "pural" has to be tried before it: "pural 1
    // 5" is nine characters long.
    if (line.size() == 7 || line.size() == 9) {
        if (line[2] == ',' && localTurn) {
            // "12,34,1" puts the current player's piece on cell (12, 34) with facing 1;
            // "12,34,1,2" does so for player 2. The characters are not tested for being digits, so
            // the checks on cell, mover and facing decide whether the result is used.
            const int32_t x = 10 * (line[0] - '0') + (line[1] - '0');
            const int32_t y = 10 * (line[3] - '0') + (line[4] - '0');
            const int32_t facing = line[6] - '0';
            const int32_t mover = line.size() == 9 ? line[8] - '0' : m_nCurrentPlayer;
            const Cell* cell = g_board.GetCell(x, y);
            BoardPiece* piece = IsPlayerIndex(mover) ? g_board.FindPiece(mover) : nullptr;
            // A facing other than 0..3 moves nothing: the piece's frames know four.
            if (cell && cell->walkable && piece && facing >= 0 && facing <= 3) {
                // Also frees the piece's waypoints, so it does not walk on toward a target set
                // before the move.
                g_board.PlacePieceAt(*piece, x, y);
                g_board.SetPieceFrameSet(*piece, facing);
                OnArrive();
            }
        }
        closePopup();
        return 1;
    }
    if (line == "藍扇飛去"_b5.view()) {
        for (int32_t p = 0; p < seats; ++p)
            for (CCardRecord& slot : m_players[p].m_goldCards) {
                // The copy replaces the whole record, so the steps and the present flag must be
                // set after it. Slots are drawn independently, so a card can turn up twice.
                slot = m_cards[GameRand() % kGoldCardCount];
                slot.m_steps = 1 + GameRand() % 6;
                slot.m_present = 1;
            }
        closePopup();
        return 1;
    }
    if (line == "黃燈亮起"_b5.view()) {
        for (int32_t p = 0; p < seats; ++p)
            for (CCardRecord& slot : m_players[p].m_stratagemCards) {
                slot = m_stratagemCards[GameRand() % kStratagemCardCount];
                slot.m_present = 1;
            }
        return 1;
    }
    if (line == "反制"_b5.view()) {
        giveOthersStratagem(28);
        return 1;
    }
    if (line == "拾穗"_b5.view()) {
        giveOthersStratagem(29);
        return 1;
    }
    // "lomlom N": both dice and the five move cards' step values of every
    // seated player but the current one become N.
    if (const int32_t n = TrailingDigit(line, "lomlom ", '1', '9'); n > 0) {
        for (int32_t p = 0; p < seats; ++p) {
            if (p == m_nCurrentPlayer)
                continue;
            for (CDie& die : m_players[p].m_dice)
                die.m_nValue = n;
            for (CCardRecord& card : m_players[p].m_goldCards)
                card.m_steps = n;
        }
        return 1;
    }
    // 0 is a valid step count here, hence the test for n >= 0 where "lomlom" asks for n > 0. Out
    // of the local player's turn the line is still taken but changes nothing.
    if (const int32_t n = TrailingDigit(line, "/ruda kelmo ", '0', '8'); n >= 0) {
        if (localTurn) {
            closePopup();
            m_nSteps = n;
            m_phase = kPhaseMove;
        }
        return 1;
    }
    if (const int32_t n = TrailingDigit(line, "ma fex ", '0', '3'); n >= 0) {
        // The digit range alone does not prove that the seat exists, so IsPlayerIndex has the last
        // word.
        if (IsPlayerIndex(n))
            EliminatePlayer(n);
        return 1;
    }
    return 0;
}
