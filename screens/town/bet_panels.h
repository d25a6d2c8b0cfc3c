// What the venue screens share: the row of bet panels of the two gambling
// venues (one per player: lord's name and portrait, silver and stake, win or
// loss of the visit), the bettor's input step every machine runs for every
// player, the base of the two gambling venues, the lord's figure that walks
// into the ranch, the camp and the talent house, their confirm panel's step,
// and picture helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "game/spstore.h"
#include "screens/town/building_screens.h"
#include "screens/town/shop_panels.h"

class CGame;
class CMainDlg;
struct Place;

inline constexpr int32_t kMaxBettors = 4;

class CPlayerBetPanels {
public:
    virtual ~CPlayerBetPanels() = default;

    // One panel per player of the game, each on the parent's anchor "主0" + i;
    // the title "賽豬" when the parent has a widget "冠00", else "賭場".
    // Stakes and all four win/loss entries are zeroed.
    void Load(CMainDlg* dialog, CMenuScreen& parent);
    void UnloadAll();
    // Every panel, then its player's portrait (grey when he is out of the game).
    void DrawPortraits(const SurfaceInfo& dst);
    // "銀下" (silver, stake) and "輸贏" (win/loss) of every panel.
    void RefreshStakes();
    // Hover effects and tips of the panels; results ignored.
    void PollAll();
    CMenuScreen& GetPanel(int32_t index) { return *m_panels[size_t(index)]; }
    int32_t Count() const { return int32_t(m_panels.size()); }

    int32_t m_winLoss[kMaxBettors] = {};
    int32_t m_stakes[kMaxBettors] = {};
    CMainDlg* m_pDialog = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the dialog's game unless set before
    std::vector<std::unique_ptr<CMenuScreen>> m_panels;
};

// The input of player i at a gambling venue, run on every machine for every
// player: this machine's person polls the screen (a non-acting player's
// "開始" and "離開" dropped before the send in a network game), a remote
// player's widget is replayed, a computer gives nothing. The screen key is the
// venue's Tag plus i; the mouse button crosses with the widget.
Tag TakeBettorInput(CGame& game, CMenuScreen& screen, int32_t playerIndex, Tag venueKey);

// The index of a widget in a list of widgets (a bet slot, a runner); -1 for none.
int32_t WidgetIndex(std::span<const Tag> widgets, Tag widget);

// The confirm panel ("menu\m132.menu") of the ranch, the camp and the talent
// house: one frame's input of the acting player, relayed under key 2;
// whether it ends the visit ("確定" and "離開" alike).
inline constexpr int32_t kVenueConfirmKey = 2;
bool ConfirmEndsVisit(CMenuScreen& confirm, Tag control);

// A player's chip: the picture "錢0" + his lord's id digit, the digit of the
// index itself without a player or lord.
Sprite* FindChipSprite(CGame& game, CMenuScreen& screen, int32_t playerIndex);

// A playback cursor's current sprite at (x, y) plus its draw offset.
void DrawCursorAt(const SurfaceInfo& dst, CAnimPlayer& cursor, int32_t x, int32_t y);
// The picture of that name drawn at its own position; nothing without it.
void DrawOwnPicture(const SurfaceInfo& dst, CMenuScreen& screen, Tag id);
// The 15-second bar "ti01", filled from the left as the period runs.
void DrawPeriodBar(const SurfaceInfo& dst, CMenuScreen& screen, uint32_t startTick);
// The periods of betting before the venue rolls or races by itself.
inline constexpr uint32_t kBettingPeriodMs = 15000;

// The lord's figure of the ranch, the camp and the talent house: it looks
// like his piece on the board, walks in ten steps, stands, walks out.
class CVenueFigure {
public:
    // Takes over the acting lord's board piece and stands at (x, y).
    void TakeOver(CGame* game, int32_t x, int32_t y);
    // The venue's opening: the transition, the walk in (ten steps of (9, -6),
    // each a frame drawn by `draw` and a wait of base 50 ms), "STOP", then a
    // computer owner's keeper posting.
    void Enter(CGame& game, const std::function<void()>& draw);
    // The walk out, ten steps back.
    void Leave(const std::function<void()>& draw);
    void Draw(const SurfaceInfo& dst);

    static constexpr int32_t kSteps = 10, kStepX = 9, kStepY = -6;
    static constexpr uint16_t kDirectionIn = 3, kDirectionOut = 1;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    CAnimPlayer m_cursor;

private:
    void Walk(uint16_t direction, int32_t stepX, int32_t stepY, const std::function<void()>& draw);
};

// What the dice house and the pig race share: the venue screen with its
// information panel and bet panels, the table's figures, the opening, the
// end of a period, and the drawing of panels and stacked chips.
class CBettingVenue : public CBuildingScreen {
public:
    // The venue screen with "開始" and "離開" shown, the information panel on
    // "店位" and the bet panels.
    void OpenVenue(CMainDlg* mainDlg, const char* menuFile);
    // The table's record of the place under the piece into count and value;
    // a missing file keeps them.
    void ReadStoreRecord(int32_t& count, int32_t& value);
    // Music, transition, the keeper posting, the first period (and seed).
    void BeginVisit(const char* music);
    // After a roll or race: a new period (a network game agrees its seed
    // before the roll, TakeBetsInStep).
    void NextPeriod();
    // How a betting period of a network game ends.
    enum class PeriodEnd { Open, Roll, Leave };
    // One frame's input of every player in a network game (`perPlayer` runs
    // after each), and the end of the period in step with the other machines:
    // on its 15 s, the acting player's "開始" or "離開", or a peer's seed at
    // the head of the queue, this machine stops taking bets and closes it.
    PeriodEnd TakeBetsInStep(Tag venueKey, const std::function<void()>& perPlayer);
    // Another machine has closed its period: its seed stands at the queue's head.
    bool PeerClosedPeriod();
    // Agrees the seed and replays, through the input step of live bets, each
    // bet a member sent before his seed, in member order (the bet already
    // taken off the queue first). Whether the visit is left: `leaving`, or a
    // replayed "離開".
    bool ClosePeriodInStep(Tag venueKey, bool leaving);
    // A bet of player i from the input step, live or replayed.
    virtual void ApplyBet(int32_t player, Tag widget) = 0;
    // Screen, information panel, bet panels with their chips.
    void DrawPanels();
    // count(player, slot) chips of each player on each slot, stacked 3 pixels
    // apart on the anchor pictures "mo" + slot digit + player digit.
    void DrawStacks(int32_t slots, const std::function<int32_t(int32_t, int32_t)>& count);
    virtual void DrawScene() = 0;

    uint32_t m_dwStartTick = 0;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before
    CMenuScreen m_screen;
    CShopInfoScreen m_info;
    CPlayerBetPanels m_panels;
    SpecialFieldRecord m_record;  // what the table gave so far
};
