// Road services: a field road offers the lottery, the stock notes, the bank,
// shop licences, recruiting or appointments. A person gets the service's
// screen; a computer player uses it by fixed rules.
#include <algorithm>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "game/game.h"
#include "game/promotion.h"
#include "screens/manage/appoint_screen.h"
#include "screens/manage/licence_screen.h"
#include "screens/manage/recruit_screen.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kRoadLottery = "樂透"_tag;
constexpr Tag kRoadStocks = "行票"_tag;
constexpr Tag kRoadBank = "錢莊"_tag;
constexpr Tag kRoadLicences = "商許"_tag;
constexpr Tag kRoadRecruit = "募兵"_tag;
constexpr Tag kRoadAppoint = "封官"_tag;
constexpr Tag kLeave = "離開"_tag;

}  // namespace

void CGame::OnFieldRoadPlace()
{
    CPlayer* player = GetCurrentPlayer();
    const Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    if (!player || !place)
        return;
    const bool computer = player->m_control == kControlComputer;
    // The road's subKind names the service; a value that matches no branch ends the visit without
    // effect.
    const Tag service = place->subKind;
    if (service == kRoadLottery) {
        if (computer) {
            m_lottery.ComputerBuyTicket(m_nCurrentPlayer);
            return;
        }
        Tag widget = 0;
        // Each pass takes the input first and then draws, so the frame shows the result of the
        // choice, and the leaving pass is drawn as well.
        while (!g_quitFlag && !m_bGameOver && widget != kLeave) {
            PumpFrameMessage(m_pMainDlg);
            widget = m_lottery.RunTicketScreen();
            const SurfaceInfo dst = g_surface.Info();
            DrawFrame(dst);
            m_lottery.DrawBalls(dst);
            EndFrame();
        }
    } else if (service == kRoadStocks) {
        // A computer player passes a stock or bank road without doing anything.
        if (!computer)
            m_stockMarket.Run(0);
    } else if (service == kRoadBank) {
        if (!computer)
            m_bank.Run();
    } else if (service == kRoadLicences) {
        // Created for both kinds of player, because the computer reads the licence prices from the
        // same screen object a person would use.
        CLicenceScreen screen;
        screen.Init(m_pMainDlg);
        if (computer)
            ComputerBuyLicences(screen);
        else
            screen.Run();
        screen.FreeScreenMenu();
    } else if (service == kRoadRecruit) {
        if (computer) {
            ComputerRecruit();
        } else {
            CRecruitScreen screen;
            screen.Init(m_pMainDlg);
            screen.Run();
        }
    } else if (service == kRoadAppoint) {
        if (computer) {
            ComputerPromote();
        } else {
            CAppointScreen screen;
            screen.Init(m_pMainDlg);
            screen.Run();
            screen.Free();
        }
    }
}

void CGame::ComputerBuyLicences(const CLicenceScreen& prices)
{
    CPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    // Only a tenth of the silver is at stake, and it is taken out first. From 5000 silver the
    // budget is 500; two licences at 300 bring it to 200 and then -100, the second is returned,
    // and the remaining 200 makes the final silver 4700.
    int32_t budget = player->m_nSilver / 10;
    player->m_nSilver -= budget;
    bool owned[kLicenceSlots] = {};
    int32_t count = 0;
    for (int32_t k = 0; k < kLicenceSlots; ++k)
        if (player->m_licences[k].m_present) {
            owned[k] = true;
            ++count;
        }
    int32_t last = -1;
    // The count limit is needed for the loop to end: with all twelve licences owned, every draw
    // would be a repeat. A budget of exactly 0 also stops the buying, and the last licence is then
    // kept.
    while (!g_quitFlag && !m_bGameOver && budget > 0 && count < kLicenceSlots) {
        const int32_t k = GameRand() % kLicenceSlots;
        // A draw of an owned licence costs no silver but does use up a random number.
        if (owned[k])
            continue;
        owned[k] = true;
        ++count;
        budget -= prices.Price(k);
        player->m_licences[k].m_present = 1;
        last = k;
    }
    // The purchase that overshot is given back (only one that was made).
    if (budget < 0 && last >= 0) {
        // One refund is enough, since the loop stops as soon as the budget is no longer positive
        // and every earlier purchase was covered.
        budget += prices.Price(last);
        player->m_licences[last].m_present = 0;
    }
    player->m_nSilver += budget;
}

void CGame::ComputerRecruit()
{
    CPlayer* player = GetCurrentPlayer();
    if (!player || !player->m_pLord)
        return;
    const int32_t lordId = player->m_pLord->m_nId;
    const int32_t code = lordId + 1;
    // The member lists serve as working space here and are emptied before and after use, so no
    // pointers from this count stay in them.
    m_cityList.clear();
    for (Place& place : g_places)
        if (place.kind == kPlaceCity && place.ownerCode == code)
            m_cityList.push_back(&place);
    // Soldiers in the lord's cities count along with those the player leads, so full garrisons
    // reduce recruiting.
    int64_t held = player->m_nSoldiers;
    for (const Place* city : m_cityList)
        held += city->soldiers;
    m_cityList.clear();
    m_warriorList.clear();
    for (CWarrior& warrior : g_warriors)
        if (warrior.m_nOwner == lordId)
            m_warriorList.push_back(&warrior);
    // Sums the troops of the titles held by all the lord's warriors; a title off the table adds 0.
    int64_t capacity = 0;
    for (const CWarrior* warrior : m_warriorList)
        capacity += TitleTroops(warrior->m_nTitle, m_titles);
    m_warriorList.clear();
    // Recruiting fills up to 80 percent of the capacity. With capacity 1000 and 600 held, the room
    // is 200; a fame of 1500 allows 150, so 150 soldiers join and the fame falls to 1350.
    const int64_t room = capacity * 8 / 10 - held;
    if (room <= 0)
        return;
    // One soldier for one point of fame; no fame, no soldiers.
    const int32_t amount = int32_t(std::min<int64_t>(room, player->m_nFame / 10));
    // Also catches a fame below 10 or below zero, which would otherwise add nothing or take
    // soldiers away.
    if (amount < 1)
        return;
    player->m_nFame -= amount;
    player->m_nSoldiers += amount;
}

void CGame::ComputerPromote()
{
    CPlayer* player = GetCurrentPlayer();
    if (!player || !player->m_pLord)
        return;
    const int32_t lordId = player->m_pLord->m_nId;
    int32_t promotions = 0;
    // The rank advances on every pass but promotions only on a success, so a warrior who cannot
    // rise does not use up one of the visit's appointments.
    for (int32_t rank = 1; promotions < kAppointmentsPerVisit && !g_quitFlag; ++rank) {
        const int32_t id = BestWarriorOfLord(lordId, kListLordAndAll, "武藝"_tag, rank);
        // An id outside the warrior table ends the search and protects the index below.
        if (id < 0 || id >= kWarriorCount)
            break;
        CWarrior& warrior = g_warriors[id];
        int32_t cost = 0;
        // A refusal moves on to the next rank, as a later warrior may be cheaper. With fame 100
        // and costs of 80, 30 and 20, the first and third rise and the second is passed over.
        if (CheckPromotion(warrior, player->m_nFame, m_titles, &cost) != PromotionCheck::kPromote)
            continue;
        ++warrior.m_nTitle;
        // CheckPromotion only reports the cost, so it is paid here, and the next check sees the
        // reduced fame.
        player->m_nFame -= cost;
        ++promotions;
    }
}
