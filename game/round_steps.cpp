// The steps that run at the start of every round, in the order EndTurn calls
// them: warriors grow, cities yield and collect their districts' income, shop
// owners are paid, salaries are paid, soldiers eat and posted staff rest.
// Random numbers come from the game's generator in exactly this order, so
// every machine of a network game stays in step.
#include <algorithm>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"

namespace {

constexpr int32_t kCityGrowthRow = 4;   // warriors posted in a city
constexpr int32_t kPlaceGrowthRow = 6;  // warriors posted in any other place
constexpr int32_t kEveryoneRow = 7;     // every warrior
constexpr uint32_t kLeaveLabel = "離開"_tag;

CWarrior* WarriorById(int32_t id)
{
    return id >= 0 && id < kWarriorCount ? &g_warriors[id] : nullptr;
}

bool InDistrict(const Place& place, const Place& city)
{
    return place.homeX == city.x && place.homeY == city.y;
}

// A shop that is built, or a special field: the places that earn an income.
bool EarnsIncome(const Place& place)
{
    return place.kind == kPlaceSpecialField || (place.kind == kPlaceShop && place.subKind != kSubKindEmptyLot);
}

}  // namespace

void CGame::GrowWarriors()
{
    // base + rand() % range from a pair of columns of a row; a range of 0 draws nothing.
    const auto pair = [this](int32_t row, int32_t column) {
        const int32_t base = m_expTired[row][column];
        const int32_t range = m_expTired[row][column + 1];
        return range == 0 ? base : base + GameRand() % range;
    };
    for (CWarrior& warrior : g_warriors) {
        const int32_t post = warrior.GetPostKind();
        if (post == 2 || post == 1) {
            const int32_t row = post == 2 ? kCityGrowthRow : kPlaceGrowthRow;
            warrior.AddByKey(kKeyTotalExp, pair(row, 1));
            warrior.AddByKey(kKeyFatigue, pair(row, 3));
            warrior.AddByKey(kKeyLife, pair(row, 5));
        }
        warrior.AddByKey(kKeyFatigue, pair(kEveryoneRow, 3));
        warrior.AddByKey(kKeyLife, pair(kEveryoneRow, 5));
    }
    // Players out of the game keep nothing.
    for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i) {
        CPlayer& player = m_players[i];
        if (player.m_bInGame != 0)
            continue;
        if (player.m_pLord)
            player.m_pLord->m_nLife = 0;
        player.m_nSilver = player.m_nSoldiers = player.m_nFood = player.m_nFame = 0;
        player.m_nReserved2 = 0;
    }
}

void CGame::CollectCityIncome()
{
    for (Place& city : g_places) {
        if (city.kind != kPlaceCity)
            continue;
        if (const CWarrior* governor = WarriorById(city.keeper)) {
            const int32_t politics = governor->GetPolitics();
            const int32_t commerce = governor->GetCommerce();
            const int32_t charm = governor->GetCharm();
            city.treasury += GetCityTreasuryYield(city.x, city.y);
            city.food += GetCityFoodYield(city.x, city.y);
            city.soldiers += GetCitySoldierYield(city.x, city.y);
            city.population += GetCityPopulationGrowth(city.x, city.y, politics, commerce, charm);
        }
        UpdateCityLevel(&city);
        for (const Place& place : g_places)
            if (InDistrict(place, city) && EarnsIncome(place))
                city.treasury += GetShopIncome(place.x, place.y);
    }
    g_board.RefreshPlaceCells();
}

void CGame::PayShopIncome()
{
    for (const Place& place : g_places) {
        if (!EarnsIncome(place) || place.ownerCode == 0)
            continue;
        const int32_t income = GetShopIncome(place.x, place.y);
        for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i)
            if (LordCode(&m_players[i]) == place.ownerCode)
                m_players[i].m_nSilver += income;
    }
}

void CGame::PayRoundSalaries()
{
    for (CWarrior& warrior : g_warriors) {
        warrior.m_nLife = std::clamp(warrior.m_nLife, 0, 200);
        if (warrior.m_nOwner < 0)
            continue;
        switch (warrior.GetPostKind()) {
        case 0:
            // He travels with his lord: his lord's player pays.
            for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i)
                if (m_players[i].m_pLord && m_players[i].m_pLord->m_nId == warrior.m_nOwner)
                    m_players[i].m_nSilver -= warrior.GetSalary();
            break;
        case 2: {
            Place* city = warrior.m_pPost;
            const int32_t id = warrior.m_nId;
            if (city->keeper != id && city->officer1 != id && city->officer2 != id) {
                warrior.m_pPost = nullptr;
                break;
            }
            city->treasury -= warrior.GetSalary();
            if (city->treasury < 0) {
                city->treasury = 0;
                if (GameRand() % 100 < 33)
                    AnnounceLeavingWarrior(warrior);
            }
            break;
        }
        default:
            break;
        }
    }
}

void CGame::AnnounceLeavingWarrior(CWarrior& warrior)
{
    CMenuScreen notice;
    notice.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    notice.LoadMenuFile("menu\\m1b0.menu");
    notice.PlayEffect("m1b0"_tag);
    const CWarrior* lord = WarriorById(warrior.m_nOwner);
    notice.FormatLabel(kLeaveLabel, warrior.m_strName, lord ? lord->m_strName : std::string());
    notice.ShowLabel(kLeaveLabel, 1);
    DrawFrame(g_surface.Info());
    notice.Draw(g_surface.Info());
    EndFrame();
    WaitOrKey(2000);
    warrior.Release();
    notice.Unload();
}

void CGame::EatFood()
{
    // Nine tenths of the soldiers that cannot be fed desert.
    const auto eat = [](int32_t& food, int32_t& soldiers) {
        if (food >= soldiers) {
            food -= soldiers;
        } else {
            soldiers -= Mul32(soldiers - food, 90) / 100;
            food = 0;
        }
    };
    for (Place& place : g_places)
        eat(place.food, place.soldiers);
    for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i)
        eat(m_players[i].m_nFood, m_players[i].m_nSoldiers);
}

void CGame::RestPostedWarriors()
{
    for (const Place& city : g_places) {
        if (city.kind != kPlaceCity || city.ownerCode == 0)
            continue;
        const CWarrior* governor = WarriorById(city.keeper);
        const int32_t t = GetTourismValue(city.x, city.y, governor ? governor->GetCharm() : 0);
        for (int32_t id : {city.keeper, city.officer1, city.officer2}) {
            if (CWarrior* staff = WarriorById(id)) {
                staff->AddByKey(kKeyFatigue, -t);
                staff->AddByKey(kKeyLife, Mul32(2, t));
            }
        }
        // The keepers of the city's own district, the governor included.
        for (const Place& place : g_places) {
            if (!InDistrict(place, city) || place.ownerCode != city.ownerCode)
                continue;
            if (CWarrior* keeper = WarriorById(place.keeper)) {
                keeper->AddByKey(kKeyFatigue, -city.tourismLevel);
                keeper->AddByKey(kKeyLife, Mul32(2, city.tourismLevel));
            }
        }
    }
}
