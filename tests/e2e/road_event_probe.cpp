// A free game on the sample data whose first player, a person here, stops on
// a fate road ("命運") and then in the theatre, for the Xvfb test of the
// special road's event, its question, the lord's line and a show. The fate
// road's script is replaced by one asking event and the second fortune's by
// one that does not ask; the lord's voices last six seconds, so his balloon
// stays for the screenshot. The file "probe.txt" says where it stands:
// "event" while the event runs, "talk" while the lord speaks, "theatre"
// during the visit, then "done yes=Y second=S shows=K": Y "yes" when the
// first event's silver was paid, S "yes" when the second fortune's pill is
// in the bag, K the shows used. Closing the window ends it. Run in a sample
// data folder.
#include <string>
#include <vector>

#include "content/sample_files.h"
#include "content/sample_sound.h"
#include "content/sample_special_roads.h"
#include "content/wave_writer.h"
#include "screens/town/building_screens.h"
#include "screens/town/special_road_screen.h"
#include "screens/town/talk_screen.h"
#include "screens/town/theatre_screen.h"
#include "tests/e2e/probe_game.h"

using e2e_probe::Say;
using e2e_probe::StandOn;

namespace {

const char* YesNo(bool yes) { return yes ? "yes" : "no"; }

SpRoadEvent Event(int32_t asks, Tag key, int32_t amount, Tag itemKind, Tag menu, Tag picture, Tag reward, Tag eventClass)
{
    SpRoadEvent e;
    e.chance = 99;
    e.asks = asks;
    e.key = key;
    e.amount = amount;
    e.itemKind = itemKind;
    e.menu = menu;
    e.picture = picture;
    e.rewardLabel = "獎勵"_tag;
    e.rewards[0] = reward;
    e.rewards[1] = e.rewards[2] = kNoReward;
    e.followMenu = kNoReward;
    e.followRewards[0] = e.followRewards[1] = e.followRewards[2] = kNoReward;
    e.eventClass = eventClass;
    return e;
}

Place* FindPlace(Tag kind, Tag subKind, const CGame& game, CellPos& cell)
{
    for (Place& place : g_places)
        if (place.kind == kind && place.subKind == subKind && e2e_probe::FindRoadCell(game, &place, cell))
            return &place;
    return nullptr;
}

}  // namespace

int main()
{
    const std::vector<SpRoadEvent> ask = {Event(1, "主銀"_tag, -100, kNoReward, MakeTag('e', 'c', '0', '0'),
                                                MakeTag('p', 'f', 'a', 't'), "點數"_tag, "抉擇"_tag)};
    const std::vector<SpRoadEvent> second = {Event(0, kNoReward, 0, "藥丸"_tag, MakeTag('e', 'h', '0', '1'),
                                                   MakeTag('p', 'f', 'a', '2'), "道具"_tag, "奇遇"_tag)};
    content::WriteSampleFile(".", "data\\spRoad\\s_fate.csc", content::SpRoadEventBytes(ask));
    content::WriteSampleFile(".", kSecondFateScript, content::SpRoadEventBytes(second));

    const auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
    game.m_nCurrentPlayer = 0;
    CPlayer& person = game.m_players[0];
    person.m_control = kControlLocal;
    game.m_nLocalPlayer = 0;
    g_inputController = kControlLocal;

    CellPos roadCell{}, theatreCell{};
    Place* road = FindPlace(kPlaceSpecialRoad, "命運"_tag, game, roadCell);
    Place* theatre = FindPlace(kPlaceSpecialField, "戲臺"_tag, game, theatreCell);
    if (!road || !theatre || !person.m_pLord) {
        Say(std::string("missing road=") + YesNo(road) + " theatre=" + YesNo(theatre));
    } else {
        // Long voices for every line of the lord's.
        const std::string folder = "sound\\wa0" + std::to_string(person.m_pLord->m_nId) + "\\v";
        for (int32_t line = 0; line < 8; ++line)
            content::WriteSampleWave(".", folder + std::to_string(line) + ".wav",
                                     content::SynthTone(330, 6000, content::kSampleRate, 0.2f));
        for (CItemRecord& slot : person.m_bag)
            slot.m_present = 0;

        StandOn(0, roadCell);
        const int32_t silver = person.m_nSilver;
        Say("event");
        CSpecialRoadScreen event;
        event.m_pGame = &game;
        event.Load(dlg.get());
        const Tag key = event.Run();
        event.Unload();
        const bool paid = person.m_nSilver == silver - 100;
        const bool pill = person.m_bag[0].m_present != 0;
        game.DrawBoardFrame();
        Say("talk");
        CTalkScreen talk;
        talk.m_pGame = &game;
        talk.Show(dlg.get(), 0, key);

        int32_t shows = 0;
        if (!g_quitFlag) {
            StandOn(0, theatreCell);
            Say("theatre");
            CBuildingScreen* screen = GetBuildingScreen("戲臺"_tag, true);
            screen->Load(dlg.get());
            const int32_t before = g_theatreScreen->m_nShowsLeft;
            screen->Run();
            shows = before - g_theatreScreen->m_nShowsLeft;
            screen->Unload();
        }
        Say(std::string("done yes=") + YesNo(paid) + " second=" + YesNo(pill) + " shows=" + std::to_string(shows));
    }
    e2e_probe::ShowBoardUntilClosed(*dlg);
    FreeBuildingScreens();
    return 0;
}
