/*
 * Runs the parts that betting venues share: the bettors' panels, the figure that walks in and out,
 * the timed betting period and the drawing of chips. OpenVenue loads the screens, BeginVisit shows
 * the scene and starts the clock, and TakeBetsInStep is then called frame by frame until it
 * reports a roll or a departure. Bets cross between machines under the venue's key plus the
 * player's index. When a period closes, ClosePeriodInStep agrees a random seed and applies the
 * relayed bets that came before it.
 */
#include "screens/town/bet_panels.h"

#include <string>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "net/net_session.h"
#include "screens/town/shop_scene.h"

namespace {

// One panel file serves both kinds of venue; Load switches on the widget that fits.
constexpr const char* kPanelFile = "menu\\m40\\m40i.menu";
constexpr Tag kWalk = "WALK"_tag, kStop = "STOP"_tag;
constexpr uint32_t kStepWaitMs = 50;

}  // namespace

void CPlayerBetPanels::Load(CMainDlg* dialog, CMenuScreen& parent)
{
    m_pDialog = dialog;
    if (dialog && !m_pGame)
        m_pGame = &dialog->m_game;
    // Without a game the count is 0, so the loop below may use m_pGame unchecked.
    const int32_t n = m_pGame ? std::clamp(m_pGame->m_nPlayerCount, 0, kMaxBettors) : 0;
    m_panels.resize(size_t(n));
    // The venue is told by its widgets: a parent screen that has "冠00" is taken for the race.
    const bool race = parent.FindWidget("冠00"_tag) != nullptr;
    for (int32_t i = 0; i < n; ++i) {
        if (!m_panels[size_t(i)])
            m_panels[size_t(i)] = std::make_unique<CMenuScreen>();
        CMenuScreen& panel = *m_panels[size_t(i)];
        // "主0" is two Big5 bytes and the ASCII digit zero.
        const Tag anchor = "主00"_tag + (uint32_t(i) << 24);
        // The index is added to the tag's last byte, so player 2 is placed at the parent's widget
        // "主02". The parent must therefore be loaded already.
        const Rect r = parent.GetWidgetRect(anchor);
        OpenProgramScreen(panel, dialog, kPanelFile);
        panel.SetOrigin(r.left, r.top);
        panel.SetWidgetState(race ? "賽豬"_tag : "賭場"_tag, kWidgetNormal);
        m_stakes[i] = 0;
        const CPlayer* player = m_pGame->GetPlayer(i);
        const std::string name = player && player->m_pLord ? player->m_pLord->m_strName : std::string();
        panel.FormatLabel("主00"_tag, name);
    }
    for (int32_t& w : m_winLoss)
        w = 0;
    // Runs after stakes and winnings have been zeroed, so the labels don't show the last visit's
    // figures.
    RefreshStakes();
}

void CPlayerBetPanels::UnloadAll()
{
    for (auto& panel : m_panels)
        panel->Unload();
    m_panels.clear();
    m_panels.shrink_to_fit();
}

void CPlayerBetPanels::DrawPortraits(const SurfaceInfo& dst)
{
    for (int32_t i = 0; i < Count(); ++i) {
        CMenuScreen& panel = GetPanel(i);
        panel.Draw(dst);
        const CPlayer* player = m_pGame ? m_pGame->GetPlayer(i) : nullptr;
        // A panel without a player or lord is still drawn, only without a portrait.
        if (!player || !player->m_pLord)
            continue;
        const Sprite* s = CSurface::FindSprite(g_warriorPictures, player->m_pLord->m_portrait);
        if (!s)
            continue;
        const Rect r = panel.GetWidgetRect("頭位"_tag);
        // Centred on the widget's width, while the y below is measured from its bottom edge; the
        // sprite's own offsets are added to both.
        const int32_t x = r.left + (r.right - r.left) / 2 + s->offsetX - 400;
        const int32_t y = r.bottom + s->offsetY - 300;
        // A player who is out of the game keeps his portrait, drawn in grey.
        if (player->m_bInGame)
            CSurface::DrawSprite(dst, x, y, s);
        else
            CSurface::DrawSpriteGrey(dst, x, y, s);
    }
}

void CPlayerBetPanels::RefreshStakes()
{
    for (int32_t i = 0; i < Count(); ++i) {
        const CPlayer* player = m_pGame ? m_pGame->GetPlayer(i) : nullptr;
        GetPanel(i).FormatLabel("銀下"_tag, player ? player->m_nSilver : 0, m_stakes[i]);
        GetPanel(i).FormatLabel("輸贏"_tag, m_winLoss[i]);
    }
}

void CPlayerBetPanels::PollAll()
{
    for (auto& panel : m_panels)
        (void)panel->Poll();
}

// Reads one bettor's input from the shared venue screen. Each player has a key of his own, so a
// relayed event shows whose bet it is; ClosePeriodInStep subtracts the venue key again to find the
// player.
Tag TakeBettorInput(CGame& game, CMenuScreen& screen, int32_t playerIndex, Tag venueKey)
{
    const CPlayer* player = game.GetPlayer(playerIndex);
    if (!player)
        return 0;
    const int32_t key = int32_t(uint32_t(venueKey) + uint32_t(playerIndex));
    // Only the acting player may roll or leave.
    if (game.m_bNetGame && playerIndex != game.m_nCurrentPlayer)
        return TakeScreenInput(screen, player->m_control, key, ScreenRelay::WidgetsAndPressButton,
                               {"開始"_tag, "離開"_tag});
    return TakeScreenInput(screen, player->m_control, key, ScreenRelay::WidgetsAndPressButton);
}

int32_t WidgetIndex(std::span<const Tag> widgets, Tag widget)
{
    for (size_t i = 0; i < widgets.size(); ++i)
        if (widgets[i] == widget)
            return int32_t(i);
    return -1;
}

bool ConfirmEndsVisit(CMenuScreen& confirm, Tag control)
{
    const Tag t = TakeScreenInput(confirm, control, kVenueConfirmKey, ScreenRelay::WidgetsAndPressButton);
    return t == "確定"_tag || t == "離開"_tag;
}

Sprite* FindChipSprite(CGame& game, CMenuScreen& screen, int32_t playerIndex)
{
    const CPlayer* player = game.GetPlayer(playerIndex);
    // Chips go by the lord's id and fall back to the player's index. The clamp keeps it to one
    // digit, since only the tag's last character varies: id 3 gives "錢03", id 12 gives "錢09".
    const int32_t digit = player && player->m_pLord ? player->m_pLord->m_nId : playerIndex;
    return screen.FindImage("錢00"_tag + (uint32_t(std::clamp(digit, 0, 9)) << 24));
}

void DrawOwnPicture(const SurfaceInfo& dst, CMenuScreen& screen, Tag id)
{
    if (const Sprite* s = screen.FindImage(id))
        CSurface::DrawSprite(dst, s->offsetX + screen.m_originX, s->offsetY + screen.m_originY, s);
}

void DrawPeriodBar(const SurfaceInfo& dst, CMenuScreen& screen, uint32_t startTick)
{
    const Sprite* bar = screen.FindImage("ti01"_tag);
    if (!bar)
        return;
    // The unsigned difference stays right when the tick counter wraps, and the cap stops the bar
    // at full width once the period is over.
    const uint32_t elapsed = std::min(plat::GetTickCount() - startTick, kBettingPeriodMs);
    // Multiplied before dividing, since the quotient alone would be 0 until the period ends.
    // Halfway through, half the bar's width is drawn.
    const int32_t width = int32_t(elapsed * bar->width / kBettingPeriodMs);
    CSurface::DrawSpritePart(dst, bar->offsetX, bar->offsetY, bar, Rect{0, 0, width, int32_t(bar->height)});
}

// Gives the figure the animation state of the current player's board piece. Without a game or a
// piece only the position is set.
void CVenueFigure::TakeOver(CGame* game, int32_t x, int32_t y)
{
    m_cursor.Attach(nullptr);
    if (const BoardPiece* piece = game ? g_board.FindPiece(game->m_nCurrentPlayer) : nullptr)
        m_cursor.CopyStateFrom(piece->anim);
    m_nX = x;
    m_nY = y;
}

// Draws first and moves afterwards, so the first frame shows the starting position and the last
// move isn't drawn here. The callback only has to draw the scene with the figure; ending the frame
// is done here.
void CVenueFigure::Walk(uint16_t direction, int32_t stepX, int32_t stepY, const std::function<void()>& draw)
{
    m_cursor.SetDirection(direction);
    m_cursor.SetAction(kWalk);
    for (int32_t step = 0; step < kSteps; ++step) {
        draw();
        EndFrame();
        m_nX += stepX;
        m_nY += stepY;
        WaitOrKey(kStepWaitMs);
    }
}

void CVenueFigure::Enter(CGame& game, const std::function<void()>& draw)
{
    // The old picture has to be captured before draw paints the venue over it, or the transition
    // would have nothing to change from.
    g_transition.Capture();
    draw();
    g_transition.Play(1);
    Walk(kDirectionIn, kStepX, kStepY, draw);
    m_cursor.SetAction(kStop);
    PostComputerKeeper(game, PlaceUnderActor(game));
}

// Takes the same number of steps as Enter with the signs reversed, so the figure ends where Enter
// started it.
void CVenueFigure::Leave(const std::function<void()>& draw)
{
    Walk(kDirectionOut, -kStepX, -kStepY, draw);
}

void CVenueFigure::Draw(const SurfaceInfo& dst)
{
    DrawCursorAt(dst, m_cursor, m_nX, m_nY);
}

void DrawCursorAt(const SurfaceInfo& dst, CAnimPlayer& cursor, int32_t x, int32_t y)
{
    if (const Sprite* s = cursor.GetSprite()) {
        int32_t ox = 0, oy = 0;
        cursor.GetOffset(ox, oy);
        CSurface::DrawSprite(dst, x + ox, y + oy, s);
    }
}

void CBettingVenue::OpenVenue(CMainDlg* mainDlg, const char* menuFile)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    // Loaded first, because the information panel and the bettors' panels take their positions
    // from this screen's widgets.
    OpenProgramScreen(m_screen, mainDlg, menuFile);
    m_screen.SetWidgetState("開始"_tag, kWidgetNormal);
    m_screen.SetWidgetState("離開"_tag, kWidgetNormal);
    // Handed over before loading, as the bettors' panels fall back on the dialog's game only when
    // they have none.
    m_info.m_pGame = m_pGame;
    m_info.Load(mainDlg);
    const Rect at = m_screen.GetWidgetRect("店位"_tag);
    m_info.SetOrigin(at.left, at.top);
    m_panels.m_pGame = m_pGame;
    m_panels.Load(mainDlg, m_screen);
}

// Both arguments go in and out: they are placed in the record before the table is read and taken
// back from it afterwards. With no place under the actor the read gets a null key.
void CBettingVenue::ReadStoreRecord(int32_t& count, int32_t& value)
{
    const Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr;
    SpecialFieldKey key;
    if (place)
        key = {place->kind, place->subKind};
    m_record.count = count;
    m_record.value = value;
    ReadSpecialFieldTable(place ? &key : nullptr, m_record);
    count = m_record.count;
    value = m_record.value;
}

// Needs m_pGame to be set, since it is dereferenced here unchecked.
void CBettingVenue::BeginVisit(const char* music)
{
    PlayBackgroundMusic(music, true);
    g_transition.Capture();
    DrawScene();
    g_transition.Play(-1);
    PostComputerKeeper(*m_pGame, PlaceUnderActor(*m_pGame));
    // Taken after the transition, so the time spent on it doesn't shorten the first betting
    // period.
    m_dwStartTick = plat::GetTickCount();
    if (m_pGame->m_bNetGame)
        g_netSync.AgreeRandomSeed();
}

void CBettingVenue::NextPeriod()
{
    m_dwStartTick = plat::GetTickCount();
}

CBettingVenue::PeriodEnd CBettingVenue::TakeBetsInStep(Tag venueKey, const std::function<void()>& perPlayer)
{
    const int32_t players = std::min(m_pGame->m_nPlayerCount, kMaxBettors);
    bool closing = false, leaving = false;
    // Stops at the first player who rolls or leaves; those after him aren't read in this frame,
    // and his own input isn't passed on as a bet.
    for (int32_t i = 0; i < players && !closing; ++i) {
        const Tag t = TakeBettorInput(*m_pGame, m_screen, i, venueKey);
        leaving = t == "離開"_tag;
        closing = leaving || t == "開始"_tag;
        if (!closing)
            ApplyBet(i, t);
        perPlayer();
    }
    // The period stays open only while nobody has closed it, time is left and no other machine has
    // closed it. The queue is looked at last, so a period that is already closing skips that
    // check.
    if (!closing && plat::GetTickCount() - m_dwStartTick <= kBettingPeriodMs && !PeerClosedPeriod())
        return PeriodEnd::Open;
    return ClosePeriodInStep(venueKey, leaving) ? PeriodEnd::Leave : PeriodEnd::Roll;
}

// Only peeks at the first waiting message: a seed there means another machine has closed its
// period. The message stays queued for the seed agreement that follows.
bool CBettingVenue::PeerClosedPeriod()
{
    g_netSync.ReceiveOne();
    if (g_netSync.m_queue.empty())
        return false;
    const NetQueueEntry& head = g_netSync.m_queue.front();
    // The stated size is capped at the buffer's, so an oversized value can't make the reader run
    // past the entry.
    ByteReader in(std::span(head.data, std::min<size_t>(head.size, sizeof head.data)));
    return in.U32() == "種子"_tag && in.Ok();
}

// Settles the bets of players on other machines before the period ends. A bet already in the
// mailbox is applied first, then the seed is agreed, then the messages handed back in before are
// replayed in order. The result can turn from roll to leave if one of them was a departure.
bool CBettingVenue::ClosePeriodInStep(Tag venueKey, bool leaving)
{
    const int32_t players = std::min(m_pGame->m_nPlayerCount, kMaxBettors);
    // The player whose bets cross under a key, when he plays on another machine.
    const auto bettorOf = [&](int32_t key) {
        // Key venueKey + 2 gives player 2. A key outside the venue's range gives a negative or too
        // large index and is turned away by the check below.
        const int32_t i = int32_t(uint32_t(key) - uint32_t(venueKey));
        const CPlayer* p = i >= 0 && i < players ? m_pGame->GetPlayer(i) : nullptr;
        return p && p->m_control == kControlRemote ? i : -1;
    };
    // A relayed bet waiting in the mailbox, taken by the live input step.
    const auto replayPending = [&] {
        if (g_netSync.m_lastTag != kWidgetEventTag)
            return;
        if (const int32_t i = bettorOf(g_netSync.m_nScreenKey); i >= 0) {
            // Goes through the same input step as a live bet. A relayed roll is ignored, because
            // the period is closing anyway.
            const Tag t = TakeBettorInput(*m_pGame, m_screen, i, venueKey);
            if (t == "離開"_tag)
                leaving = true;
            else if (t != "開始"_tag)
                ApplyBet(i, t);
        }
    };
    replayPending();
    std::vector<NetQueueEntry> before;
    g_netSync.AgreeRandomSeed(&before);

    // What waits in the mailbox (another screen's event) stays there.
    const Tag lastTag = g_netSync.m_lastTag;
    // The replay loop overwrites these mailbox fields with each message, so they are kept here and
    // put back after it.
    const int32_t value = g_netSync.m_nValue, value2 = g_netSync.m_nValue2, value3 = g_netSync.m_nValue3;
    const int32_t screenKey = g_netSync.m_nScreenKey;
    const uint32_t sender = g_netSync.m_dpidSender;
    std::vector<NetQueueEntry> others;
    for (const NetQueueEntry& entry : before) {
        const std::span<const uint8_t> bytes(entry.data, std::min<size_t>(entry.size, sizeof entry.data));
        ByteReader in(bytes);
        if (in.U32() != kWidgetEventTag)
            continue;  // anything else before a seed is stale
        // Three values are skipped to reach the screen key, which decides who the event belongs
        // to.
        in.U32();
        in.U32();
        in.U32();
        const int32_t key = in.I32();
        // Unsigned, so a key below venueKey wraps to a huge number and one comparison rejects both
        // sides of the range.
        if (uint32_t(key) - uint32_t(venueKey) >= uint32_t(kMaxBettors)) {
            others.push_back(entry);  // the information panel's: its own reader takes it
            continue;
        }
        if (bettorOf(key) < 0)
            continue;  // no player of another machine bets under it
        // Cleared first, so that replayPending acts only on an event this message has put there,
        // not on the one before it.
        g_netSync.m_lastTag = 0;
        g_netSync.OnGameMessage(entry.sender, bytes);
        replayPending();
    }
    g_netSync.m_lastTag = lastTag;
    g_netSync.m_nValue = value;
    g_netSync.m_nValue2 = value2;
    g_netSync.m_nValue3 = value3;
    g_netSync.m_nScreenKey = screenKey;
    g_netSync.m_dpidSender = sender;
    // Put back at the front in their old order, ahead of whatever is still queued.
    g_netSync.m_queue.insert(g_netSync.m_queue.begin(), others.begin(), others.end());
    return leaving;
}

void CBettingVenue::DrawPanels()
{
    const SurfaceInfo dst = g_surface.Info();
    m_screen.Draw(dst);
    m_info.Draw(dst);
    m_panels.DrawPortraits(dst);
    for (int32_t i = 0; i < m_panels.Count(); ++i) {
        const Rect at = m_panels.GetPanel(i).GetWidgetRect("錢位"_tag);
        if (const Sprite* chip = m_pGame ? FindChipSprite(*m_pGame, m_screen, i) : nullptr)
            CSurface::DrawSprite(dst, at.left, at.top, chip);
    }
}

// Asks the callback for the chips of player i on a slot, in that argument order, and draws them as
// a pile. Slot and player each become a single digit of the anchor's tag, so slot 2 of player 1 is
// "mo21" and slots should not exceed 10.
void CBettingVenue::DrawStacks(int32_t slots, const std::function<int32_t(int32_t, int32_t)>& count)
{
    if (!m_pGame)
        return;
    const SurfaceInfo dst = g_surface.Info();
    for (int32_t slot = 0; slot < slots; ++slot)
        for (int32_t i = 0; i < kMaxBettors; ++i) {
            const CPlayer* p = m_pGame->GetPlayer(i);
            const int32_t chips = count(i, slot);
            if (!p || !p->m_pLord || chips <= 0)
                continue;
            const Sprite* anchor = m_screen.FindImage(MakeTag('m', 'o', uint8_t('0' + slot), uint8_t('0' + i)));
            const Sprite* chip = FindChipSprite(*m_pGame, m_screen, i);
            // The anchor image only lends its position and isn't drawn here; without it the pile
            // is skipped.
            if (!anchor || !chip)
                continue;
            // Each chip sits 3 pixels above the one before, so the top one of four is 9 pixels up.
            for (int32_t k = 0; k < chips; ++k)
                CSurface::DrawSprite(dst, anchor->offsetX, anchor->offsetY - 3 * k, chip);
        }
}
