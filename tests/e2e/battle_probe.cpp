// A free game on the sample data whose first player, a person here, ends two
// walks on a computer lord's city and then meets a computer lord on the road,
// for the Xvfb test of the battle screens. The file "probe.txt" says where it
// stands: "toll 1" while the first visit's box is up (the person pays),
// "toll 2" for the second (he attacks: the owner's answer, the army battle
// screen, the battle, the result box), "duel" for the meeting, then
// "done paid=P attack=A duel=D": P "yes" when the toll went from the person
// to the owner; A "won", "lost" or "draw" as the attack's settlement shows;
// D the duel's result, "left", "right" or "draw". A visit left without a
// choice (the window closed) says "none". Closing the window ends it. Run in
// a sample data folder.
#include <algorithm>
#include <string>

#include "app/settings.h"
#include "battle/battle_launcher.h"
#include "battle/fight_engine.h"
#include "tests/e2e/probe_game.h"

using e2e_probe::FindRoadCell;
using e2e_probe::Say;
using e2e_probe::StandOn;

namespace {

bool IsWarrior(int32_t id) { return id >= 0 && id < kWarriorCount; }

// A governed city of a computer lord and a road cell of it.
Place* FindComputerCity(CGame& game, CellPos& cell)
{
    for (Place& place : g_places) {
        if (place.kind != kPlaceCity || !IsWarrior(place.keeper))
            continue;
        CPlayer* owner = nullptr;
        game.FindPlayerByLord(place.ownerCode - 1, &owner);
        if (owner && owner->m_control == kControlComputer && FindRoadCell(game, &place, cell))
            return &place;
    }
    return nullptr;
}

const char* ResultWord(Tag result)
{
    if (result == kFightLeftWins)
        return "left";
    if (result == kFightRightWins)
        return "right";
    return result == kFightDraw ? "draw" : "none";
}

}  // namespace

int main()
{
    const auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
    // The person's options: the fastest fights; messages at the usual speed
    // (the result box waits four seconds for the test's shot, a fleeing army
    // walks off in five).
    g_settings.gameSpeed = 2;
    g_settings.messageSpeed = 1;
    game.m_nCurrentPlayer = 0;
    CPlayer& person = game.m_players[0];
    person.m_control = kControlLocal;

    CellPos cell{};
    Place* city = FindComputerCity(game, cell);
    if (!city) {
        Say("no computer city");
    } else {
        CPlayer* owner = nullptr;
        game.FindPlayerByLord(city->ownerCode - 1, &owner);
        // The person's warriors know the formation "長蛇"; the city holds
        // soldiers enough for its governor to intercept.
        for (CWarrior& w : g_warriors)
            if (person.m_pLord && w.m_nOwner == person.m_pLord->m_nId)
                w.m_formations[2] = 1;
        city->soldiers = std::max(city->soldiers, 2000);
        person.m_nSilver = 500000;  // a lost attack costs twice the toll
        StandOn(0, cell);

        Say("toll 1");
        const int32_t personBefore = person.m_nSilver, ownerBefore = owner->m_nSilver;
        game.OnArrive();
        const int32_t paid = personBefore - person.m_nSilver;
        const bool paidOwner = paid > 0 && owner->m_nSilver - ownerBefore == paid;

        Say("toll 2");
        const int32_t attackerBefore = person.m_nSilver, drawsBefore = person.m_stageCounters[2];
        game.OnArrive();
        // The settlement tells the result: the city emptied, twice the toll
        // paid, or the toll and a draw counted.
        std::string attack = "none";  // the window closed during the visit
        if (!g_quitFlag && city->ownerCode == 0)
            attack = "won";
        else if (!g_quitFlag && person.m_nSilver == attackerBefore - 2 * paid)
            attack = "lost";
        else if (!g_quitFlag && person.m_stageCounters[2] == drawsBefore + 1)
            attack = "draw";

        // The meeting: a computer lord stands where the person's walk ends.
        std::string duel = "none";
        CellPos road{};
        if (!g_quitFlag && FindRoadCell(game, nullptr, road)) {
            StandOn(1, road);
            StandOn(0, road);
            Say("duel");
            CBattleLauncher launcher;
            launcher.Begin(dlg.get());
            duel = ResultWord(launcher.Run());
            launcher.End();
        }
        Say(std::string("done paid=") + (paidOwner ? "yes" : "no") + " attack=" + attack + " duel=" + duel);
    }
    e2e_probe::ShowBoardUntilClosed(*dlg);
    return 0;
}
