// A free game on the sample data whose first player, a person here, ends a
// walk on an empty lot nobody owns and then on a city of his own, for the
// Xvfb test of buying, building and the city's affairs. He holds the licence
// of the first shop kind ("武器") and silver enough for all. The file
// "probe.txt" says where it stands: "lot" while the lot's visit is open,
// "city" while the city's, then "done bought=B built=K governor=G": B "yes"
// when the lot became his and its price was paid; K "yes" when a "武器" shop
// stands on it; G "yes" when the city has a new governor of his. Closing the
// window ends it. Run in a sample data folder.
#include <algorithm>
#include <string>

#include "tests/e2e/probe_game.h"

using e2e_probe::FindPlaceCell;
using e2e_probe::Say;
using e2e_probe::YesNo;
using e2e_probe::StandOn;

namespace {

bool IsWarrior(int32_t id) { return id >= 0 && id < kWarriorCount; }

}  // namespace

int main()
{
    const auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
    CPlayer& person = e2e_probe::PersonFirst(game);
    const int32_t myCode = LordCode(&person);

    CellPos lotCell{}, cityCell{};
    Place* lot = FindPlaceCell(
        game, [](const Place& p) { return p.kind == kPlaceShop && p.subKind == kSubKindEmptyLot && p.ownerCode == 0; },
        lotCell);
    // His own city, else one nobody holds.
    Place* city = FindPlaceCell(
        game, [&](const Place& p) { return p.kind == kPlaceCity && p.ownerCode == myCode; }, cityCell);
    if (!city)
        city = FindPlaceCell(
            game, [](const Place& p) { return p.kind == kPlaceCity && p.ownerCode == 0; }, cityCell);
    const int32_t idle = int32_t(std::count_if(std::begin(g_warriors), std::end(g_warriors), [&](const CWarrior& w) {
        return person.m_pLord && w.m_nOwner == person.m_pLord->m_nId && &w != person.m_pLord && w.GetPostKind() == 0;
    }));
    if (!lot || !city || idle == 0) {
        Say(std::string("missing lot=") + YesNo(lot) + " city=" + YesNo(city) + " idle=" + std::to_string(idle));
    } else {
        person.m_nSilver = 500000;
        person.m_licences[0].m_present = 1;

        StandOn(0, lotCell);
        Say("lot");
        const int32_t before = person.m_nSilver;
        game.OnArrive();
        const bool bought = !g_quitFlag && lot->ownerCode == myCode && person.m_nSilver < before;
        const bool built = !g_quitFlag && lot->subKind == "武器"_tag;

        const int32_t keeperBefore = city->keeper;
        bool governor = false;
        if (!g_quitFlag) {
            StandOn(0, cityCell);
            Say("city");
            game.OnArrive();
            governor = !g_quitFlag && city->ownerCode == myCode && IsWarrior(city->keeper) &&
                       city->keeper != keeperBefore && g_warriors[city->keeper].m_nOwner == person.m_pLord->m_nId;
        }
        Say(std::string("done bought=") + YesNo(bought) + " built=" + YesNo(built) + " governor=" + YesNo(governor));
    }
    e2e_probe::ShowBoardUntilClosed(*dlg);
    return 0;
}
