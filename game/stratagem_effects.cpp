// The effects of the thirty stratagem cards, the computer's choice of a
// victim, and the small services around cards and places: a city's level from
// its population, the camera on a player, a random place by owner.
#include <algorithm>

#include "base/random.h"
#include "engine/frame.h"
#include "game/economy.h"
#include "game/game.h"
#include "net/net_session.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/card_album.h"
#include "screens/town/use_card_screen.h"

namespace {

constexpr int32_t kStratagemFameRow = 9;
constexpr Tag kBlankKey = "    "_tag;
// Cards 22..27 teach formations 2..7, held at indices 1..6.
constexpr int32_t kFirstFormationCard = 22;
constexpr int32_t kLastFormationCard = 27;
constexpr int32_t kComputerFormationRanks = 6;

// The number counts only while m_present is set; a cleared slot may still hold an old number.
bool IsCounterCard(const CCardRecord& card)
{
    return card.m_present && (card.m_number == kCounterCancel || card.m_number == kCounterTurn);
}

const std::string& NameOf(int32_t warriorId)
{
    // Static, so the returned reference stays valid when the id is no warrior, such as the -1 of a
    // failed choice.
    static const std::string none;
    return warriorId >= 0 && warriorId < kWarriorCount ? g_warriors[warriorId].m_strName : none;
}

}  // namespace

// --- the victim of a computer's card -------------------------------------------------------

CPlayer* CGame::ChooseTarget(int32_t number)
{
    // The result falls back to the current player when no owner or lord is found and for cards not
    // listed here; it is null only without a current player.
    CPlayer* current = GetCurrentPlayer();
    CPlayer* target = nullptr;
    switch (number) {
    case 5:
    case 6:
    case 7:
    case 12: {
        const CellPos cell = GetCurrentPlayerPos();
        // An owner code is the lord's id plus 1, with 0 for no owner: code 3 leads to lord 2.
        // Unowned places therefore leave the target unset.
        if (const Place* place = g_board.FindPlace(cell.x, cell.y); place && place->ownerCode > 0)
            FindPlayerByLord(place->ownerCode - 1, &target);
        break;
    }
    case 13:
    case 14:
    case 15:
    case 16: {
        // Rank 0 is a random lord of the list (a second draw); rank k the k-th
        // by name, greatest first, none past the list.
        const int32_t lordId = current && current->m_pLord ? current->m_pLord->m_nId : -1;
        // Four players give ranks 0..3. Without players no number is drawn, which also avoids a
        // division by zero.
        const int32_t rank = m_nPlayerCount > 0 ? GameRand() % m_nPlayerCount : 0;
        const int32_t lord = BestWarriorOfLord(lordId, kListOtherLords, kBlankKey, rank);
        if (lord >= 0)
            FindPlayerByLord(lord, &target);
        break;
    }
    default: break;
    }
    return target ? target : current;
}

bool CGame::HasCounterCard(const CPlayer* player) const
{
    // The pointer is compared with the seats before it is used, so null or a record outside
    // m_players gives false.
    for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i)
        if (player == &m_players[i])
            return std::any_of(std::begin(player->m_stratagemCards), std::end(player->m_stratagemCards),
                               IsCounterCard);
    return false;
}

// --- the effects --------------------------------------------------------------------------------

void CGame::ApplyStratagem(int32_t number, CPlayer* target, int32_t randomCity)
{
    // Without a player or a target the call ends before fame is counted and before the board is
    // refreshed. After this point the card counts as used, even if the switch finds nothing to
    // change.
    CPlayer* current = GetCurrentPlayer();
    if (!current || !target)
        return;
    // Every use of a card counts for the one who plays it.
    current->m_nFame += m_famous[kStratagemFameRow][1];
    current->m_nRatingPoints += m_famous[kStratagemFameRow][2];

    const int32_t lordId = current->m_pLord ? current->m_pLord->m_nId : -1;
    const CellPos cell = GetCurrentPlayerPos();
    Place* here = g_board.FindPlace(cell.x, cell.y);
    // The city cards strike the place under the lord, or a random city of the target's lord.
    auto targetCity = [&]() -> Place* {
        if (!randomCity)
            return here;
        // The target's cities are gathered at the time of the draw; if there are none the result
        // is null, no number is drawn and the city cards do nothing.
        const int32_t code = LordCode(target);
        std::vector<Place*> cities;
        for (Place& place : g_places)
            if (place.kind == kPlaceCity && place.ownerCode == code)
                cities.push_back(&place);
        return cities.empty() ? nullptr : cities[size_t(GameRand()) % cities.size()];
    };
    auto setText = [&](const std::string& text) { m_stageTexts[0] = text; };

    switch (number) {
    case 0: m_stockMarket.BoostRandomStocks(); break;
    case 1: m_stockMarket.DropRandomStocks(); break;
    case 2: m_bank.m_nRate = 3; break;
    case 3: m_bank.m_nRate = 1; break;
    case 4: m_lottery.m_bFavour[GetPlayerIndex(current)] = 1; break;
    case 5:
        if (Place* city = targetCity()) {
            // The loss is noted before the population changes, since it is a share of the old
            // value. Both parts are truncated separately: 101 people give a noted loss of 20 and a
            // remainder of 80.
            m_nCardEffectValue = Mul32(city->population, 20) / 100;
            city->population = Mul32(city->population, 80) / 100;
        }
        break;
    case 6:
        if (Place* city = targetCity()) {
            m_nCardEffectValue = Mul32(city->treasury, 30) / 100;
            city->treasury = Mul32(city->treasury, 70) / 100;
        }
        break;
    case 7:
        if (Place* city = targetCity()) {
            m_nCardEffectValue = Mul32(city->food, 40) / 100;
            city->food = Mul32(city->food, 60) / 100;
        }
        break;
    case 8:
        if (here) {
            const int32_t before = here->population;
            // Nine times the city's growth at once. The noted value is the difference after the
            // cap, so it shows what was really gained.
            const int32_t grown = before + Mul32(9, GetCityPopulationGrowth(here->x, here->y, 0, 0, 0));
            here->population = std::min(grown, kPopulationCap);
            m_nCardEffectValue = here->population - before;
        }
        break;
    case 9:
        if (here) {
            m_nCardEffectValue = Mul32(9, GetCityTreasuryYield(here->x, here->y));
            here->treasury += m_nCardEffectValue;
        }
        break;
    case 10:
        if (here) {
            m_nCardEffectValue = Mul32(9, GetCityFoodYield(here->x, here->y));
            here->food += m_nCardEffectValue;
        }
        break;
    // The level changes without the population, so the next UpdateCityLevel replaces it with the
    // level that the population gives.
    case 11:
        if (here)
            here->level = std::min(here->level + 1, kMaxPlaceLevel);
        break;
    case 12:
        if (Place* city = targetCity())
            city->level = std::max(city->level - 1, 0);
        break;
    case 13: {
        // Takes the first filled slot of the bag, not a random one. An empty bag clears the text,
        // so no earlier name is shown.
        auto item = std::find_if(std::begin(target->m_bag), std::end(target->m_bag),
                                 [](const CItemRecord& i) { return i.m_present != 0; });
        if (item == std::end(target->m_bag)) {
            setText({});
            break;
        }
        // Clearing the flag leaves the rest of the record in place, so the item can still be
        // passed on and its name read below.
        item->m_present = 0;
        current->AddItem(*item);  // lost when the bag is full
        setText(item->m_name);
        break;
    }
    case 14:
        // One amount is used on both sides, so no silver is lost to rounding: of 1003 silver, 200
        // change hands and 803 stay.
        m_nCardEffectValue = target->m_nSilver / 5;
        target->m_nSilver -= m_nCardEffectValue;
        current->m_nSilver += m_nCardEffectValue;
        break;
    case 15:
        m_nCardEffectValue = Mul32(target->m_nSoldiers, 10) / 100;
        target->m_nSoldiers = Mul32(target->m_nSoldiers, 90) / 100;
        break;
    case 16: {
        const int32_t victimLord = target->m_pLord ? target->m_pLord->m_nId : -1;
        // The warrior is sought among those of the target's lord, but LeavePost is given the lord
        // of the card's player. Without a match id is negative and NameOf makes the text empty.
        const int32_t id = BestWarriorOfLord(victimLord, kListAllAgain, 0, 0);
        if (id >= 0)
            g_warriors[id].LeavePost(lordId);
        setText(NameOf(id));
        break;
    }
    case 17: m_bCardEffects[0] = 1; break;
    case 18:
        // Phase and skip flag are written after OnArrive, so these values stand whatever the
        // arrival sets.
        OnArrive();
        m_phase = kPhaseChange;
        m_bSkipMove = 1;
        break;
    case 19: m_bCardEffects[1] = 1; break;
    case 20: m_bCardEffects[2] = 1; break;
    case 21: {
        // The computer's pick needs no input, while another player chooses from the list; both
        // paths give a negative id when nobody is taken.
        const int32_t id = current->m_control == kControlComputer
                               ? BestWarriorOfLord(lordId, kListPosted, 0, 0)
                               : ChooseWarriorOfLord(lordId, kListPosted, -1);
        if (id >= 0)
            g_warriors[id].LeavePost(lordId);
        setText(NameOf(id));
        break;
    }
    case 28: break;
    case 29: setText(current->m_pLord ? current->m_pLord->m_strName : std::string()); break;
    default:
        if (number >= kFirstFormationCard && number <= kLastFormationCard) {
            // Card 22 gives index 22 - 21 = 1 and card 27 gives 6.
            const int32_t formation = number - (kFirstFormationCard - 1);
            int32_t id = -1;
            if (current->m_control != kControlComputer) {
                id = ChooseWarriorOfLordOrCancel(lordId, kListLordAndAll, -1);
            } else {
                // The best martial warrior who does not know it yet; after
                // rank 6 the warrior at rank 6.
                for (int32_t rank = 1; rank <= kComputerFormationRanks && !g_quitFlag; ++rank) {
                    // A negative id ends the search as well, because the list has no warrior at
                    // that rank; nobody is then taught.
                    id = BestWarriorOfLord(lordId, kListLordAndAll, kBaseKeys[kMartial], rank);
                    if (id < 0 || !g_warriors[id].m_formations[formation])
                        break;
                }
                // A quit during the search discards the warrior found so far, so no formation is
                // given on the way out.
                if (g_quitFlag)
                    id = -1;
            }
            // After a cancelled choice the stage text keeps its earlier value, unlike the cards
            // above that set an empty name.
            if (id >= 0) {
                g_warriors[id].m_formations[formation] = 1;
                setText(NameOf(id));
            }
        }
        break;
    }
    // Runs after the switch for each card, so changes to a place's level reach the board cells
    // without a call in each case.
    g_board.RefreshPlaceCells();
}

// --- services around cards and places -----------------------------------------------------

void CGame::UpdateCityLevel(Place* city)
{
    if (!city)
        return;
    // Kept because the album is touched only when the level rises; a fall still changes the city
    // but records nothing.
    const int32_t before = city->level;
    city->level = GetCityLevel(city->population);
    if (city->level <= before || g_netSession.m_pPlay3A || m_nPlayerCount < 1)
        return;
    // Only cities of the first seat's lord are recorded. The test for 0 keeps an unowned city from
    // matching a lord code of 0.
    if (city->ownerCode == 0 || city->ownerCode != LordCode(&m_players[0]))
        return;
    // The album keeps the picture of the city at its new level; a level with
    // no map definition (above 5) has no picture to record.
    const MapDef* def = g_board.FindLevelMapDef(city->kind, city->subKind, city->level);
    if (!def)
        return;
    CCardAlbum album;
    album.RecordSeenCard(kAlbumCities, TagFromBytes(def->name));
}

void CGame::CenterViewOnPlayer(const CPlayer* player)
{
    // A null player or one outside the seats leaves the view alone, as does a seat without a piece
    // on the board. The seat index is needed because pieces are found by it.
    for (int32_t i = 0; player && i < m_nPlayerCount && i < kMaxPlayers; ++i) {
        if (player != &m_players[i])
            continue;
        if (const BoardPiece* piece = g_board.FindPiece(i))
            g_board.CenterOn(piece->mapX, piece->mapY);
        return;
    }
}

// With flag 1 the candidates are the current player's places, otherwise those of other owners;
// unowned places are skipped in the second case. Places of any kind qualify, not just cities.
Place* CGame::PickPlaceByOwner(int32_t flag)
{
    const int32_t own = LordCode(GetCurrentPlayer());
    // m_cityList serves as working space: it must be empty on entry, or older entries would join
    // the draw, and it is cleared again before returning.
    for (Place& place : g_places)
        if (flag == 1 ? place.ownerCode == own : place.ownerCode != 0 && place.ownerCode != own)
            m_cityList.push_back(&place);
    Place* chosen = nullptr;
    // Without candidates no number is drawn and the result is null, which callers must expect.
    if (!m_cityList.empty())
        chosen = m_cityList[size_t(GameRand()) % m_cityList.size()];
    m_cityList.clear();
    return chosen;
}
