// A free game on the sample data whose first player, a person here, stands
// on a card shop and enters it, for the Xvfb test of buying and selling
// cards. He holds silver enough and one stratagem card of his own in his
// first slot; the shelf's first card is a stratagem card. The file
// "probe.txt" says "shop" while the visit is open, then "done bought=B
// sold=S": B "yes" when the shelf's first card is in his hand and was paid,
// S "yes" when his own card is gone and two thirds of its price came in.
// Closing the window ends it. Run in a sample data folder.
#include <algorithm>
#include <string>

#include "screens/town/building_screens.h"
#include "screens/town/card_hand_screen.h"
#include "screens/town/card_shop.h"
#include "tests/e2e/probe_game.h"

using e2e_probe::Say;
using e2e_probe::YesNo;

int main()
{
    const auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
    game.m_nCurrentPlayer = 0;
    CPlayer& person = game.m_players[0];
    person.m_control = kControlLocal;
    const auto shopPlace = std::find_if(g_places.begin(), g_places.end(),
                                        [](const Place& place) { return place.subKind == "卡片"_tag; });
    CellPos cell{};
    if (shopPlace == g_places.end() || !e2e_probe::FindRoadCell(game, &*shopPlace, cell)) {
        Say("missing card shop");
    } else {
        e2e_probe::StandOn(0, cell);
        person.m_nSilver = 500000;
        for (CCardRecord& card : person.m_stratagemCards)
            card.m_present = 0;
        person.m_stratagemCards[0] = game.m_stratagemCards[3];
        person.m_stratagemCards[0].m_present = 1;
        const CCardRecord own = person.m_stratagemCards[0];

        auto* shop = static_cast<CCardShop*>(GetBuildingScreen("卡片"_tag, false));
        shop->Load(dlg.get());
        // The first shelf card a stratagem card, so it goes into a stratagem slot.
        const auto row = std::find_if(shop->m_catalogue.begin(), shop->m_catalogue.end(), [](const CCardRecord& r) {
            return r.m_kind == kCardStratagem.view() && r.m_number == 7;
        });
        if (row != shop->m_catalogue.end()) {
            shop->m_shelf[0] = *row;
            shop->m_shelf[0].m_present = 1;
        }
        const CCardRecord offered = shop->m_shelf[0];
        const int32_t before = person.m_nSilver;
        Say("shop");
        shop->Run();
        shop->Unload();

        const CCardRecord& second = person.m_stratagemCards[1];
        const bool bought = second.m_present && second.m_number == offered.m_number;
        const bool sold = !person.m_stratagemCards[0].m_present;
        const bool paid = person.m_nSilver == before - offered.m_price + CardBuyBack(own);
        Say(std::string("done bought=") + YesNo(bought && paid) + " sold=" + YesNo(sold && paid));
    }
    e2e_probe::ShowBoardUntilClosed(*dlg);
    return 0;
}
