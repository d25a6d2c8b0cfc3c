// The pig race ("賽豬"): every player buys up to ten tickets on four runners
// during a betting period of 15 seconds that the acting player may cut with
// "開始"; a ticket on the winner pays four times its price. The race is a
// random walk, one step every 50 ms at most one a frame, so every machine
// sees the same race at any frame rate. A visit lasts the races of the
// special-field table.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "screens/town/bet_panels.h"

class CGame;
class CMainDlg;

inline constexpr int32_t kRunners = 4;
inline constexpr int32_t kMaxTickets = 10;
inline constexpr int32_t kFinishDistance = 1020;
inline constexpr int32_t kCameraLimit = 650;

// The runners of a race: where they are and what they do.
struct RaceField {
    int32_t distance[kRunners] = {};
    Tag action[kRunners] = {};
    int32_t camera = 0;
    int32_t leader = -1;
    // One step of every runner from the game's generator: a running pig
    // ("FAWD") stops one time in 50 and moves 5..9 in any case; a stopped one
    // starts again one time in 20. The runner beyond the best distance of the
    // step leads (the lower index on a tie); the camera follows, up to 650.
    void Step();
    // Whether the leader of the last step is beyond the finish.
    bool Finished() const { return leader != -1 && distance[leader] > kFinishDistance; }
};

// The runner of a widget, -1 for none.
int32_t RunnerOf(Tag widget);

class CPigRaceScreen : public CBettingVenue {
public:
    void Load(CMainDlg* mainDlg) override;
    void Run() override;
    void Unload() override;

    // The table's race count and ticket price.
    void ReadStoreRecord() { CBettingVenue::ReadStoreRecord(m_nRacesLeft, m_nTicketPrice); }
    void ResetRunners();
    void ChangeTicket(int32_t player, int32_t runner, int32_t delta);
    void RecomputeStakes();
    // The computers' tickets: at most ten tries each, a price below 1 buys nothing.
    void ComputerBets();
    // The race, the result and the pay-out; the winner, -1 when the program
    // closed before the first step (nothing is paid then).
    int32_t RunRace();
    void ShowResult(int32_t winner);
    void PayOut(int32_t winner);
    // A crowd sound from the tick sum, never the game's generator.
    void PlayCheer(std::initializer_list<Tag> ids);
    // The race and what follows it: the one way a period ends in a race.
    void Race();
    // A ticket of player i on the widget's runner: the left button buys, the right returns.
    void ApplyBet(int32_t player, Tag widget) override;

    void DrawScene() override;
    void DrawTrack();
    void DrawTickets();

    int32_t m_nTicketPrice = 0;
    int32_t m_nRacesLeft = 0;
    int32_t m_nLocalPlayer = 0;
    int32_t m_tickets[kMaxBettors][kRunners] = {};
    RaceField m_field;
    int32_t m_laneY[kRunners] = {};
    CAnimPlayer m_runners[kRunners];
    Animation m_runnerAnimations[kRunners];

private:
    int32_t TicketTotal(int32_t player) const;
};
