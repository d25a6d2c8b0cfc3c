// A free game on the sample data whose first player, a person here, enters
// his own weapon shop ("武器") where a free warrior who names that kind comes
// forward, and then his own drill ground ("校場"), for the Xvfb test of the
// shops. The file "probe.txt" says where it stands: "meeting" while the
// meeting is open, "goods" while the weapon shop is, "service" while the
// drill ground is, then "done hired=H bought=B sold=S keeper=K served=V": H
// "yes" when the volunteer became his; B "yes" when his lord's weapon is
// another; S "yes" when an item left his bag and the silver after the weapon
// shop is what it held less the new weapon and plus two thirds of the price of
// what left the bag; K "yes" when the shop
// has a new keeper of his; V "yes" when the drill ground took silver and a
// warrior's martial arts rose. Closing the window ends it. Run in a sample
// data folder.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/call_log.h"
#include "tests/e2e/probe_game.h"

using e2e_probe::Say;
using e2e_probe::YesNo;
using e2e_probe::StandOn;

namespace {

// The first shop of a sub-kind with a free road cell before it.
Place* ShopOfKind(const CGame& game, Tag subKind, CellPos& cell)
{
    return e2e_probe::FindPlaceCell(
        game, [subKind](const Place& p) { return p.kind == kPlaceShop && Tag(p.subKind) == subKind; }, cell);
}

// Every free warrior who names `kind` names only it, and the first three free
// ones do: enough of them that one always comes forward, and whoever is
// drawn names the kind. Returns their ids.
std::vector<int32_t> MakeVolunteers(Tag kind)
{
    std::vector<int32_t> made;
    for (CWarrior& w : g_warriors) {
        if (w.m_nOwner != -1 || w.m_bAvailable != 1)
            continue;
        bool names = false;
        for (Tag k : w.m_volunteerKinds)
            names = names || k == kind;
        if (names || made.size() < 3) {
            for (Tag& k : w.m_volunteerKinds)
                k = kind;
            made.push_back(w.m_nId);
        }
    }
    return made;
}

int32_t MartialSum(int32_t lordId)
{
    int32_t sum = 0;
    for (const CWarrior& w : g_warriors)
        if (w.m_nOwner == lordId)
            sum += w.GetMartial();
    return sum;
}

}  // namespace

int main()
{
    const auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
    CPlayer& person = e2e_probe::PersonFirst(game);
    const int32_t myCode = LordCode(&person);

    CellPos goodsCell{}, serviceCell{};
    Place* goods = ShopOfKind(game, "武器"_tag, goodsCell);
    Place* service = ShopOfKind(game, "校場"_tag, serviceCell);
    CWarrior* lord = person.m_pLord;
    const std::vector<int32_t> volunteers = MakeVolunteers("武器"_tag);
    if (!goods || !service || !lord || volunteers.empty()) {
        Say(std::string("missing goods=") + YesNo(goods) + " service=" + YesNo(service) + " lord=" + YesNo(lord));
        e2e_probe::ShowBoardUntilClosed(*dlg);
        return 0;
    }
    goods->ownerCode = service->ownerCode = myCode;
    person.m_nSilver = 50000;
    const int32_t lordId = lord->m_nId;
    const int32_t keeperBefore = goods->keeper;
    const std::string weaponBefore = lord->m_equip[kEquipWeapon].m_name;
    const int32_t before = person.m_nSilver;
    CItemRecord bagAtGoods[kBagSlots];

    // The shops say where the visit stands; the silver is taken as each opens.
    int32_t silverAtGoods = 0, silverAtService = 0, martialAtService = 0;
    g_callHook = [&](const char* name) {
        const std::string_view call(name);
        if (call == "CWarriorMeetScreen::Load") {
            Say("meeting");
        } else if (call == "CGoodsShop::Run") {
            silverAtGoods = person.m_nSilver;
            std::copy(std::begin(person.m_bag), std::end(person.m_bag), std::begin(bagAtGoods));
            Say("goods");
        } else if (call == "CServiceShop::Run") {
            silverAtService = person.m_nSilver;
            martialAtService = MartialSum(lordId);
            Say("service");
        }
    };

    StandOn(0, goodsCell);
    game.EnterPlace("進入"_tag, goods, 0);
    const int32_t silverAfterGoods = person.m_nSilver;
    // Hired: a volunteer is his, paid before the shop opened.
    bool hired = false;
    for (int32_t id : volunteers)
        hired = hired || g_warriors[id].m_nOwner == lordId;
    hired = hired && silverAtGoods < before;
    const CItemRecord& weapon = lord->m_equip[kEquipWeapon];
    const bool bought = weapon.m_present && weapon.m_name != weaponBefore;
    int32_t gain = 0, left = 0;
    for (int32_t k = 0; k < kBagSlots; ++k)
        if (bagAtGoods[k].m_present && !person.m_bag[k].m_present) {
            gain += bagAtGoods[k].m_price * 2 / 3;
            ++left;
        }
    const bool sold = bought && left == 1 && silverAfterGoods == silverAtGoods - weapon.m_price + gain;
    const bool keeper = goods->keeper >= 0 && goods->keeper != keeperBefore &&
                        g_warriors[goods->keeper].m_nOwner == lordId;

    bool served = false;
    if (!g_quitFlag) {
        StandOn(0, serviceCell);
        game.EnterPlace("進入"_tag, service, 0);
        served = !g_quitFlag && person.m_nSilver < silverAtService && MartialSum(lordId) > martialAtService;
    }
    g_callHook = nullptr;
    Say(std::string("done hired=") + YesNo(hired) + " bought=" + YesNo(bought) + " sold=" + YesNo(sold) +
        " keeper=" + YesNo(keeper) + " served=" + YesNo(served));
    e2e_probe::ShowBoardUntilClosed(*dlg);
    return 0;
}
