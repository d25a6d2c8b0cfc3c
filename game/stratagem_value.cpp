// The computer's value of playing a stratagem card in the present position.
#include <algorithm>

#include "base/random.h"
#include "game/economy.h"
#include "game/game.h"

namespace {

// What a player's stocks cost him: shares x average cost over the fifteen.
int32_t StockWorth(const CPlayer& player)
{
    int32_t worth = 0;
    for (const StockHolding& holding : player.m_stocks)
        worth += Mul32(holding.m_nShares, holding.m_nAverageCost);
    return worth;
}

bool HasFreeBagSlot(const CPlayer& player)
{
    return std::any_of(std::begin(player.m_bag), std::end(player.m_bag),
                       [](const CItemRecord& item) { return !item.m_present; });
}

}  // namespace

// The totals over the rivals and the facts about the square are gathered once, then the switch
// turns one effect code into a score. A score can be negative where the current player is compared
// with the rest. Several codes draw from GameRand, so a call can also advance the random sequence.
int32_t CGame::RateStratagemEffect(int32_t effectCode)
{
    CPlayer* current = GetCurrentPlayer();
    if (!current)
        return 0;
    const int32_t c = m_nCurrentPlayer;
    const int32_t n = m_nPlayerCount;
    const int32_t ownCode = LordCode(current);

    // The others: every player but the current one still in the turn order.
    int32_t othersStocks = 0, othersDeposits = 0, othersSilver = 0;
    // Skipped and unused entries stay 0, so the owner test below must rule out code 0 first, or an
    // unowned square would match them.
    int32_t opponentCodes[kMaxPlayers] = {};
    for (int32_t k = 0; k < n && k < kMaxPlayers; ++k) {
        if (k == c || m_turnOrder[k] == -1)
            continue;
        othersStocks += StockWorth(m_players[k]);
        othersDeposits += m_bank.m_deposits[k];
        othersSilver += m_players[k].m_nSilver;
        opponentCodes[k] = LordCode(&m_players[k]);
    }

    // The square under the current lord.
    const CellPos cell = GetCurrentPlayerPos();
    const Place* square = g_board.FindPlace(cell.x, cell.y);
    const Tag kind = square ? square->kind : 0;
    // The test against 0 keeps an unowned square from counting as his when his own lord code is 0.
    const bool own = square && square->ownerCode == ownCode && ownCode != 0;
    const bool opponent = square && square->ownerCode != 0 &&
                          std::find(std::begin(opponentCodes), std::end(opponentCodes), square->ownerCode) !=
                              std::end(opponentCodes);
    const auto valueIf = [](bool condition, int32_t value) { return condition ? value : 0; };

    switch (effectCode) {
    // Compares his stocks, taken once per other player, with the others' sum. With three players,
    // 1500 of his own and 600 among the two others give (2 x 1500 - 600) / 15 = 160. Code 1 turns
    // the sign round and divides by 20.
    case 0: return (Mul32(n - 1, StockWorth(*current)) - othersStocks) / 15;
    case 1: return (othersStocks - Mul32(n - 1, StockWorth(*current))) / 20;
    case 2:
    case 3:
        // Code 2 is worth nothing when the rate is already 3, and code 3 when it is already 1.
        if (m_bank.m_nRate == (effectCode == 2 ? 3 : 1))
            return 0;
        return (Mul32(n - 1, m_bank.m_deposits[c]) - othersDeposits) / 20;
    case 4: return Mul32(int32_t(m_lottery.m_tickets[c].size()), 100);
    case 5: return valueIf(opponent && kind == kPlaceCity, 200);
    case 6: return valueIf(opponent && kind == kPlaceCity, 300);
    case 7: return valueIf(opponent && kind == kPlaceCity, 400);
    case 8: return valueIf(own && kind == kPlaceCity, 200);
    case 9: return valueIf(own && kind == kPlaceCity, 300);
    case 10: return valueIf(own && kind == kPlaceCity, 400);
    case 11: return valueIf(own && kind == kPlaceShop, 350);
    case 12: return valueIf(opponent && kind == kPlaceShop, 300);
    // With a free slot the score is a multiple of 15 from 0 to 210; with a full bag no number is
    // drawn.
    case 13:
        // The stolen item would be lost with a full bag: not worth a card.
        return HasFreeBagSlot(*current) ? 15 * (GameRand() % 15) : 0;
    case 14: return othersSilver / 600;
    case 15:
    case 17: return 60 + GameRand() % 60;
    case 16: return 80 + GameRand() % 60;
    case 18:
        // Roads have no owner: any special or field road counts.
        return valueIf((own && kind == kPlaceShop) || kind == kPlaceSpecialRoad || kind == kPlaceFieldRoad, 350);
    case 19:
    case 20: {
        const int32_t m = int32_t(std::count_if(g_places.begin(), g_places.end(), [&](const Place& p) {
            return p.ownerCode != 0 && p.ownerCode != ownCode;
        }));
        // Leaving here avoids a remainder by zero below. It also covers an empty place list, which
        // would otherwise be a divisor of zero.
        if (m == 0)
            return 0;
        // The score grows with the share of places held by others: 10 such places out of 40 draw
        // 0..1999, which gives 0..49.
        return (GameRand() % Mul32(200, m)) / int32_t(g_places.size());
    }
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27: return 70 + GameRand() % 44;
    // Code 21 has no case of its own and scores 0 here, as does a code outside the list.
    default: return 0;
    }
}
