/*
 * Runs the lord screens of the story, the free game and the network lobby, which share the figure
 * helpers for choosing and drawing lords. The first two use the loop RunLordScreen, while the
 * lobby has its own loop, whose Step handles both clicks and received messages. In the lobby the
 * rows of g_netSync.m_players say who holds which lord: the host decides and sends the list, and
 * the others send their wishes and adopt what comes back. CStagePanel holds the stage and mission
 * for the free game and the lobby. Each screen is used in the order Load, Run, Close.
 */
#include "app/lord_screens.h"

#include <vector>

#include "app/lord_figures.h"
#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "net/net_session.h"
#include "platform/platform.h"

namespace {

constexpr Tag kConfirm = "確定"_tag;
constexpr Tag kBack = "返回"_tag;

void InitScreen(CMenuScreen& screen, CMainDlg* parent, const char* path)
{
    screen.Init(parent, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile(path);
}

// The lord d of a widget Tag ending in a digit 0..7; -1 for any other Tag.
int32_t LordOfWidget(Tag widget)
{
    // Only the last character counts, so "wa05" and "ip05" both give 5.
    const uint8_t last = TagByte(widget, 3);
    return widget != 0 && last >= '0' && last <= '7' ? last - '0' : -1;
}

// "||" in a description becomes a line break.
std::string WithLineBreaks(std::string text)
{
    for (size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 2))
        text.replace(at, 2, "\r\n");
    return text;
}

}  // namespace

// The loop of a lord screen: poll, pump, draw, end the frame; "確定" and
// "返回" end it, a lord widget chooses its lord. Returns the last Tag polled.
template <class LordScreen>
static Tag RunLordScreen(LordScreen& s, CMenuScreen& screen, CStagePanel* panel)
{
    const SurfaceInfo dst = g_surface.Info();
    // The old screen is captured before the first Draw replaces it, so that the transition can
    // lead from one to the other.
    g_transition.Capture();
    s.Draw(dst);
    g_transition.PlayRandom({0, 4, 3});
    Tag polled = 0;
    while (!g_quitFlag) {
        polled = screen.Poll();
        // The panel keeps its own stage and mission, so the tag it returns is not needed here.
        if (panel)
            panel->HandleInput();
        PumpFrameMessage(s.m_pParent);
        s.Draw(dst);
        EndFrame();
        if (polled == kConfirm || polled == kBack)
            return polled;
        const int32_t lord = LordOfWidget(polled);
        // A click on the lord already chosen is ignored, as choosing him again would restart his
        // animation.
        if (lord >= 0 && lord != s.m_nLord)
            s.SelectLord(lord);
    }
    return polled;
}

// --- story ------------------------------------------------------------------------------

void CStoryLordScreen::Load(CMainDlg* parent)
{
    m_pParent = parent;
    // Must come before SelectLord, which attaches the animation loaded here.
    LoadLordFigures(*this);
    Init(parent, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile("menu\\m010.menu");
    CSurface::LoadImageSet(m_portraits, "rlc\\warrior\\mwarrpic.RLC");
    // Opens with a random lord from 0 to 7, chosen through SelectLord so that his label is shown
    // as well.
    SelectLord(GameRand() % kLordFigures);
}

void CStoryLordScreen::SelectLord(int32_t lord)
{
    ChooseLordFigure(*this, lord);
    // Shows the chosen lord's label and hides the other seven.
    for (int32_t d = 0; d < kLordFigures; ++d)
        ShowLabel(LordWidgetTag(d), d == lord);
}

Tag CStoryLordScreen::Run()
{
    // This screen is itself the menu, so it is passed in both roles; the other lord screens own a
    // separate m_screen.
    return RunLordScreen(*this, *this, nullptr);
}

void CStoryLordScreen::Draw(const SurfaceInfo& dst)
{
    CMenuScreen::Draw(dst);
    DrawLordFigures(*this, *this, dst);
    if (const Sprite* portrait = CSurface::FindSprite(m_portraits, LordWidgetTag(m_nLord))) {
        const Rect place = GetWidgetRect("頭位"_tag);
        // The portrait is centred in the rectangle and stands on its lower edge: between 100 and
        // 300, one 120 wide starts at 200 - 60 = 140.
        CSurface::DrawSprite(dst, (place.left + place.right) / 2 - int32_t(portrait->width) / 2,
                             place.bottom - int32_t(portrait->height), portrait);
    }
}

void CStoryLordScreen::Close()
{
    CSurface::FreeImageSet(m_portraits);
    CSurface::FreeAnimation(m_anim);
    Unload();
}

// --- free game ----------------------------------------------------------------------------

void CSelectLordScreen::Load(CMainDlg* parent)
{
    m_pParent = parent;
    LoadLordFigures(*this);
    InitScreen(m_screen, parent, "menu\\m032.menu");
    SelectLord(GameRand() % kLordFigures);
    // The network lobby loads the same menu file, so each of the two screens sets the states of
    // the widgets that belong to it.
    m_screen.SetWidgetState("自由"_tag, 0);
    m_screen.ShowLabel("名00"_tag, 1);
    for (int32_t d = 0; d < kLordFigures; ++d)
        m_screen.SetWidgetState(NumberedTag("名00"_tag, d), 0);
    m_stagePanel.Load(parent);
}

void CSelectLordScreen::SelectLord(int32_t lord)
{
    ChooseLordFigure(*this, lord);
}

Tag CSelectLordScreen::Run()
{
    const Tag result = RunLordScreen(*this, m_screen, &m_stagePanel);
    // On a quit the last tag polled is dropped, so the caller cannot take it for a choice.
    return g_quitFlag ? 0 : result;
}

void CSelectLordScreen::Draw(const SurfaceInfo& dst)
{
    m_screen.Draw(dst);
    m_stagePanel.Draw(dst);
    DrawLordFigures(*this, m_screen, dst);
}

void CSelectLordScreen::Close()
{
    CSurface::FreeAnimation(m_anim);
    m_screen.Unload();
    m_stagePanel.m_screen.Unload();
}

// --- the stage panel --------------------------------------------------------------------------

void CStagePanel::Load(CMainDlg* parent)
{
    m_pParent = parent;
    InitScreen(m_screen, parent, "menu\\m034.menu");
    // The panel is a menu of its own placed on the lord screen, and Draw must add this origin to
    // the stage picture too.
    m_screen.SetOrigin(500, 50);
    m_nStage = 0;
    m_nMission = 0;
    LoadStageDescriptions(m_texts);
}

Tag CStagePanel::HandleInput()
{
    const Tag polled = m_screen.Poll();
    if (polled == "右鈕"_tag)
        m_nStage = (m_nStage + 1) % kStageCount;
    else if (polled == "左鈕"_tag)
        m_nStage = (m_nStage + kStageCount - 1) % kStageCount;
    // The mission is read from the state of the toggles, not from the tag polled. The first one
    // set wins, and when none is set the mission stays as it was.
    for (int32_t m = 0; m < 4; ++m) {
        const Tag toggle = NumberedTag("任00"_tag, m);
        if (m_screen.FindWidget(toggle) && m_screen.GetWidgetValue(toggle) != 0) {
            m_nMission = m;
            break;
        }
    }
    return polled;
}

// The label and picture of stage s: "a001".."a006".
static Tag StageTag(int32_t stage)
{
    return NumberedTag("a001"_tag, stage + 1);
}

void CStagePanel::Draw(const SurfaceInfo& dst)
{
    // All stage labels are hidden first, so the label of the stage shown before does not stay on.
    for (int32_t s = 0; s < kStageCount; ++s)
        m_screen.ShowLabel(StageTag(s), 0);
    m_screen.ShowLabel(StageTag(m_nStage), 1);
    m_screen.ShowLabel("tes1"_tag, 1);
    // Each stage has five texts in a row and the first is shown here, so stage 2 uses text 10.
    m_screen.SetLabelText("tes1"_tag, m_texts[5 * m_nStage]);
    m_screen.Draw(dst);
    // A stage without a picture shows only its texts.
    if (const Sprite* picture = m_screen.FindImage(StageTag(m_nStage)))
        CSurface::DrawSprite(dst, m_screen.m_originX + picture->offsetX, m_screen.m_originY + picture->offsetY,
                             picture);
}

void LoadStageDescriptions(std::string (&texts)[kStageTextCount])
{
    std::string last;  // the text last read, of this file or an earlier one
    for (int32_t k = 1; k <= kStageCount; ++k) {
        std::vector<uint8_t> data;
        // A missing file leaves its stage's texts untouched, and the next stage is still read.
        if (!plat::ReadFile("data\\stage\\m00" + std::to_string(k) + ".csc", data))
            continue;
        // Files count from 1 and texts from 0, so file 3 fills the texts 10 to 14.
        const int32_t base = 5 * (k - 1);
        CScriptCellWalker cells(data);
        // The index wraps after five, so extra cells overwrite this stage's own texts and never
        // run into those of the next.
        for (int32_t i = 0; cells.InCells(); i = (i + 1) % 5) {
            std::optional<ScriptCell> cell = cells.Next();
            if (!cell)
                break;
            // A cell that is not text repeats the text last read and ends the file. The cells A, B
            // and a number give A, B, B and leave the other two texts alone.
            if (cell->type != kCellText) {
                texts[base + i] = last;
                break;
            }
            last = WithLineBreaks(cells.Text(cell->value));
            texts[base + i] = last;
        }
    }
}

// --- the network lobby ------------------------------------------------------------------------

namespace {

constexpr Tag kLobbyPhase = "選主"_tag;

// The seat widget and label of lord d: "ip00".."ip07".
Tag SeatTag(int32_t lord) { return NumberedTag("ip00"_tag, lord); }

// The row of the player with that id; -1 when none.
int32_t RowOfPlayer(uint32_t playerId)
{
    const std::vector<CNetPlayerEntry>& rows = g_netSync.m_players;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].playerId == playerId)
            return int32_t(r);
    return -1;
}

// Whether a row other than `except` holds the lord.
bool LordHeldByOther(int32_t lord, int32_t except)
{
    // Row indexes start at 0, so passing -1 as the exception checks all rows.
    const std::vector<CNetPlayerEntry>& rows = g_netSync.m_players;
    for (size_t r = 0; r < rows.size(); ++r)
        if (int32_t(r) != except && rows[r].lord == lord)
            return true;
    return false;
}

// The game can start: two rows or more, each holding a lord of its own.
bool ReadyToStart()
{
    const std::vector<CNetPlayerEntry>& rows = g_netSync.m_players;
    if (rows.size() < 2)
        return false;
    uint32_t held = 0;
    for (const CNetPlayerEntry& row : rows) {
        // Each lord held sets one bit, so a second holder is noticed: with lords 2, 5, 2 the mask
        // grows to 0x24 and the third row finds bit 2 set. The range is tested first, which also
        // keeps the shift valid for a row still at -1.
        if (row.lord < 0 || row.lord >= kLordFigures || (held >> row.lord) & 1u)
            return false;
        held |= 1u << row.lord;
    }
    return true;
}

// Without a parent the screen acts as a guest.
bool IsHost(const CMainDlg* parent) { return parent && parent->m_bHost; }

}  // namespace

bool CNetLordScreen::Load(CMainDlg* parent)
{
    m_pParent = parent;
    LoadLordFigures(*this);
    InitScreen(m_screen, parent, "menu\\m032.menu");
    m_screen.SetWidgetState("多人"_tag, 0);
    m_screen.ShowLabel("ip名"_tag, 1);
    for (int32_t d = 0; d < kLordFigures; ++d)
        m_screen.SetWidgetState(SeatTag(d), 0);
    m_stagePanel.Load(parent);
    if (IsHost(parent)) {
        // If no session can be opened, the screen has already been closed when false is returned,
        // so the caller must not go on to Run.
        if (!g_netSession.HostSession()) {
            g_netSync.m_players.clear();
            Close();
            return false;
        }
    } else {
        // A guest adds no row for itself; it asks to join and learns the rows from the host's
        // list.
        g_netSync.SendJoin(g_netSession.m_strName, g_netSession.GetLocalAddress());
        m_screen.SetWidgetState(kConfirm, kWidgetDisabled);  // only the host starts the game
    }
    if (parent)
        parent->m_game.m_phase = kLobbyPhase;
    return true;
}

void CNetLordScreen::SetSeatLord(int32_t row, int32_t lord, int32_t send)
{
    // A row without a lord carries -1 and ends here, so this method can set a lord but not take
    // one away.
    if (lord < 0 || lord >= kLordFigures)
        return;
    // The animation starts again even when the row is out of range.
    m_players[lord].Attach(&m_anim);
    m_players[lord].SetDirection(uint16_t(lord));
    std::vector<CNetPlayerEntry>& rows = g_netSync.m_players;
    if (row >= 0 && size_t(row) < rows.size())
        rows[size_t(row)].lord = lord;
    // send is 0 when a received list is being applied; sending then would answer the host with its
    // own news.
    if (!send)
        return;
    // The host publishes the whole list, while a guest only states its wish. The guest's row has
    // already changed locally, and the host's next list corrects it if the wish is refused.
    if (IsHost(m_pParent))
        g_netSync.SendPlayerList();
    else
        g_netSync.SendLordChoice(g_netSession.m_strName, lord);
}

Tag CNetLordScreen::Run()
{
    const SurfaceInfo dst = g_surface.Info();
    g_transition.Capture();
    Draw(dst);
    g_transition.PlayRandom({0, 4, 3});
    m_strLocalAddress = g_netSession.GetLocalAddress();
    // Clears any choice left from before, since -1 means that none is waiting.
    g_netSync.m_nChosenLord = -1;
    // The host enters itself without a lord.
    if (IsHost(m_pParent))
        g_netSync.m_players.push_back({g_netSession.m_strName, -1, g_netSession.m_dpidLocal, 0, m_strLocalAddress});
    Tag polled = 0;
    while (!g_quitFlag) {
        // Messages are taken in before Step looks at the flags they set, so they are handled
        // within the same frame.
        g_netSync.PumpReceive();
        // The host test comes first, so a guest's panel never handles input and changes only
        // through received messages.
        if (IsHost(m_pParent) && m_stagePanel.HandleInput() != 0) {
            g_netSync.SendStage(m_stagePanel.m_nStage);
            g_netSync.SendVictoryCondition(m_stagePanel.m_nMission);
        }
        polled = m_screen.Poll();
        PumpFrameMessage(m_pParent);
        Draw(dst);
        EndFrame();
        Tag result = 0;
        // The result is kept apart from the tag polled, because a guest leaves with "確定" when the
        // start message arrives, without a click of its own.
        if (Step(polled, result))
            return result;
    }
    return polled;
}

bool CNetLordScreen::Step(Tag polled, Tag& result)
{
    const bool host = IsHost(m_pParent);
    if (polled == kBack) {
        result = kBack;
        return true;
    }
    if (polled != 0) {
        const int32_t myRow = RowOfPlayer(g_netSession.m_dpidLocal);
        const int32_t lord = LordOfWidget(polled);
        // Passing -1 counts the player's own row too, so a click on the lord already held does
        // nothing, and neither does one made before this player has a row.
        if (lord >= 0 && !LordHeldByOther(lord, -1) && myRow >= 0)
            SetSeatLord(myRow, lord, 1);
        // Any click by the host sends out the full state again, so the guests are up to date
        // before a possible start.
        if (host) {
            g_netSync.SendStage(m_stagePanel.m_nStage);
            g_netSync.SendVictoryCondition(m_stagePanel.m_nMission);
            g_netSync.SendPlayerList();
            if (polled == kConfirm && ReadyToStart()) {
                // The session is limited to the players present before the start is announced.
                g_netSession.SetMaxPlayers(int32_t(g_netSync.m_players.size()));
                g_netSync.SendStart();
                result = kConfirm;
                return true;
            }
        }
    }
    if (!host) {
        if (g_netSync.m_bListReceived) {
            // The list has already replaced the rows; this pass starts the animations of the lords
            // held.
            for (size_t r = 0; r < g_netSync.m_players.size(); ++r)
                SetSeatLord(int32_t(r), g_netSync.m_players[r].lord, 0);
            g_netSync.m_bListReceived = 0;
        }
        if (g_netSync.m_bVictoryReceived) {
            const int32_t mission = g_netSync.m_nValue;
            // The number came from another machine and becomes part of a widget name, so only 0 to
            // 3 is accepted. The panel's toggles and its mission are set together.
            if (mission >= 0 && mission < 4) {
                m_stagePanel.m_screen.ApplyRules(NumberedTag("任00"_tag, mission));
                m_stagePanel.m_nMission = mission;
            }
            g_netSync.m_bVictoryReceived = 0;
        }
        if (g_netSync.m_bStageReceived) {
            const int32_t stage = g_netSync.m_nValue;
            if (stage >= 0 && stage < kStageCount)
                m_stagePanel.m_nStage = stage;
            g_netSync.m_bStageReceived = 0;
        }
        if (g_netSync.m_bStartReceived) {
            // Cleared before leaving, so the same message cannot start the game again on a later
            // visit.
            g_netSync.m_bStartReceived = 0;
            result = kConfirm;
            return true;
        }
        // Guests always return by here; everything below is for the host.
        return false;
    }
    // A newcomer knows nothing yet, so the list, mission and stage are all sent; clearing the tag
    // makes the answer go out once.
    if (g_netSync.m_lastTag == "加入"_tag) {
        g_netSync.SendPlayerList();
        g_netSync.SendVictoryCondition(m_stagePanel.m_nMission);
        g_netSync.SendStage(m_stagePanel.m_nStage);
        g_netSync.m_lastTag = 0;
    }
    if (g_netSync.m_nChosenLord != -1) {
        // A lord another row holds is refused: the list sent puts the
        // chooser's screen right again.
        const int32_t row = RowOfPlayer(g_netSync.m_dpidSender);
        if (row >= 0) {
            // The chooser's own row is left out of the test, so asking again for the lord already
            // held is not refused.
            if (!LordHeldByOther(g_netSync.m_nChosenLord, row))
                SetSeatLord(row, g_netSync.m_nChosenLord, 1);
            g_netSync.SendPlayerList();
        }
        // Marks the choice as handled, even when its sender has no row.
        g_netSync.m_nChosenLord = -1;
    }
    if (g_netSync.m_lastTag == "離開"_tag)
        g_netSync.m_lastTag = 0;
    return false;
}

void CNetLordScreen::Draw(const SurfaceInfo& dst)
{
    // A lord held shows his holder's name and address on his seat.
    uint32_t held = 0;
    // All seats are cleared each frame, so one given up since the last frame does not keep its
    // label.
    for (int32_t d = 0; d < kLordFigures; ++d)
        m_screen.ShowLabel(SeatTag(d), 0);
    for (const CNetPlayerEntry& row : g_netSync.m_players) {
        if (row.lord < 0 || row.lord >= kLordFigures)
            continue;
        // The mask lets several lords appear as chosen at once; lords 1 and 4 give 0x12.
        held |= 1u << row.lord;
        m_screen.ShowLabel(SeatTag(row.lord), 1);
        m_screen.FormatLabel(SeatTag(row.lord), row.name, row.address);
    }
    m_screen.Draw(dst);
    m_stagePanel.Draw(dst);
    DrawLordFigures(*this, m_screen, dst, held);
}

void CNetLordScreen::Close()
{
    // The resting pictures were taken from this animation, so the screen must not be drawn after
    // this.
    CSurface::FreeAnimation(m_anim);
    m_screen.Unload();
    m_stagePanel.m_screen.Unload();
}
