// A free game on the sample data whose first player, a person here, visits
// the venues in turn, for the Xvfb test of the venues: a dice house, a pig
// race, a ranch and a talent house, each standing on its road cell. The file
// "probe.txt" says where he stands: "dice", "race", "ranch", "talent" while
// that venue is open, then "done dice=D race=R ranch=F talent=T": D "yes"
// when his win or loss at the dice house is that of one chip on "三點" (two
// placed with the left button, one taken back with the right); R "yes" when
// his win or loss at the race is that of one ticket on "二號"; F "yes" when
// he bought food at the ranch; T "yes" when the warrior of the first slot
// joined him. Closing the window ends it. Run in a sample data folder.
#include <string>

#include "app/settings.h"
#include "base/call_log.h"
#include "screens/town/dice_house.h"
#include "screens/town/pig_race.h"
#include "screens/town/ranch_camp.h"
#include "screens/town/talent_house.h"
#include "tests/e2e/probe_game.h"

using e2e_probe::Say;
using e2e_probe::StandOn;

namespace {

const char* YesNo(bool yes) { return yes ? "yes" : "no"; }

// Stands the person on the venue of a sub-kind and runs a visit of `Screen`;
// false without such a venue or after the window closed.
template <class Screen>
bool Visit(CMainDlg& dlg, Tag subKind, const std::string& status, Screen& screen)
{
    CellPos cell{};
    for (const Place& place : g_places)
        if (place.kind == kPlaceSpecialField && place.subKind == subKind &&
            e2e_probe::FindRoadCell(dlg.m_game, &place, cell)) {
            StandOn(0, cell);
            Say(status);
            screen.Load(&dlg);
            screen.Run();
            screen.Unload();
            return !g_quitFlag;
        }
    return false;
}

}  // namespace

int main()
{
    const auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
    // Walks and the race's after-wait at a quick message speed.
    g_settings.messageSpeed = 2;
    game.m_nCurrentPlayer = 0;
    CPlayer& person = game.m_players[0];
    person.m_control = kControlLocal;
    person.m_nSilver = 50000;
    g_inputController = kControlLocal;

    CDiceHouseScreen dice;
    const bool diced = Visit(*dlg, "賭場"_tag, "dice", dice);
    const int32_t diceWin = dice.m_panels.m_winLoss[0];
    CPigRaceScreen race;
    const bool raced = diced && Visit(*dlg, "賽豬"_tag, "race", race);
    const int32_t raceWin = race.m_panels.m_winLoss[0];
    // Little food: the slider's owned amount stands near its left end.
    person.m_nFood = 100;
    const int32_t food = person.m_nFood, silver = person.m_nSilver;
    CRanchCampScreen ranch;
    const bool ranched = raced && Visit(*dlg, "農牧"_tag, "ranch", ranch);
    const bool bought = ranched && person.m_nFood > food && person.m_nSilver < silver;
    CTalentHouseScreen talent;
    CWarrior* offered = nullptr;
    bool hired = false;
    if (ranched) {
        // The first slot's warrior, known once the house is loaded.
        g_callHook = [&](const char* name) {
            if (std::string(name) == "CTalentHouseScreen::Run")
                offered = talent.m_slots[0].m_pWarrior;
        };
        hired = Visit(*dlg, "才人"_tag, "talent", talent) && offered && person.m_pLord &&
                offered->m_nOwner == person.m_pLord->m_nId;
        g_callHook = nullptr;
    }
    Say(std::string("done dice=") + YesNo(diced && (diceWin == -100 || diceWin == 500)) +
        " race=" + YesNo(raced && (raceWin == -100 || raceWin == 300)) + " ranch=" + YesNo(bought) +
        " talent=" + YesNo(hired));
    e2e_probe::ShowBoardUntilClosed(*dlg);
    return 0;
}
