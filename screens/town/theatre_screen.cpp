/*
 * Runs a visit in which the acting lord's warriors gain an attribute, either at the theatre or at
 * the hunting ground. Load fixes the mode through the stage's background id, which IsTheatre reads
 * everywhere else, and takes the number of shows and the gain figures from the special-field
 * table. In Run a press of the stage button raises the question panel, a warrior is chosen,
 * Perform applies the gain and uses up a show, and the result stays up for a moment. m_nPanelState
 * carries this sequence from 0 through 1 and 2 back to 0. A computer lord skips the panels and
 * takes all shows in one pass.
 */
#include "screens/town/theatre_screen.h"

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/surface.h"
#include "game/game.h"
#include "screens/town/shop_scene.h"

namespace {

constexpr Tag kTheatreButton = "戲鈕"_tag;
constexpr Tag kHuntButton = "狩鈕"_tag;
constexpr Tag kConfirm = "確定"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr int32_t kFigureX = 160, kFigureY = 450;
constexpr uint32_t kComputerWaitMs = 1000;
constexpr uint32_t kResultWaitMs = 2000;
// Where the dancers stand (three from one animation) and the hunter.
constexpr int32_t kDancers[3][2] = {{470, 220}, {400, 234}, {500, 270}};
constexpr int32_t kHunterX = 360, kHunterY = 450;
// The hunter's row of the growth table: experience base and range, fatigue base and range.
constexpr int32_t kHuntRow = 1;
constexpr Tag kIdleActions[3] = {"STOP"_tag, "STP2"_tag, "STP3"_tag};

// Guards the index into g_warriors; it also turns away the -1 that stands for no warrior.
bool IsWarrior(int32_t w) { return w >= 0 && w < kWarriorCount; }

// base + rand() % range, the draw only for a range that is not 0.
int32_t WithDraw(int32_t base, int32_t range) { return base + (range != 0 ? GameRand() % range : 0); }

}  // namespace

Place* CTheatreScreen::PlaceUnderPiece() { return m_pGame ? PlaceUnderActor(*m_pGame) : nullptr; }

void CTheatreScreen::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    // The screen outlives a game: the dialog's game is taken at every visit.
    if (mainDlg)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(m_stage, mainDlg, "menu\\m40\\m40a.menu");
    OpenProgramScreen(m_confirmBar, mainDlg, "menu\\m132.menu");
    m_confirmBar.SetWidgetState(kConfirm, kWidgetNormal);
    const Place* place = PlaceUnderPiece();
    // The player is detached before the animation it points to is freed.
    m_performers.Attach(nullptr);
    CSurface::FreeAnimation(m_performAnimation);
    // This choice sets the mode, so it must come before the button and DrawOwnerText below, which
    // ask IsTheatre. The sub-kind is written "戲臺" but the background id "戲台"; the two are not
    // interchangeable. A missing place, or one of another sub-kind, gives the hunting ground.
    if (place && place->subKind == "戲臺"_tag) {
        m_stage.m_backgroundId = "戲台"_tag;
        if (m_performers.Load("rla\\m40\\dance.rla", m_performAnimation, false))
            m_performers.Attach(&m_performAnimation);
        m_performers.SetAction("舞01"_tag);
    } else {
        m_stage.m_backgroundId = "狩獵"_tag;
        if (m_performers.Load("rla\\m40\\shoot.rla", m_performAnimation, false))
            m_performers.Attach(&m_performAnimation);
    }
    ReadStoreRecord();
    m_confirmBar.SetWidgetState(kConfirm, kWidgetNormal);
    // Only the button of the current mode is enabled, so Run can accept either tag.
    m_stage.SetWidgetState(IsTheatre() ? kTheatreButton : kHuntButton, kWidgetNormal);
    const Rect info = m_stage.GetWidgetRect("城位"_tag);
    m_infoPanel.m_pGame = m_pGame;
    m_infoPanel.Load(mainDlg);
    // Added to the origin the panel already has, not put in its place.
    m_infoPanel.SetOrigin(m_infoPanel.m_originX + info.left, m_infoPanel.m_originY + info.top);
    OpenProgramScreen(m_resultPanel, mainDlg, "menu\\m40\\m40J.menu");
    const Rect result = m_stage.GetWidgetRect("對位"_tag);
    m_resultPanel.SetOrigin(m_resultPanel.m_originX + result.left, m_resultPanel.m_originY + result.top);
    DrawOwnerText(0, nullptr, 0);
    m_figure.TakeOver(m_pGame, kFigureX, kFigureY);
}

void CTheatreScreen::ReadStoreRecord()
{
    const Place* place = PlaceUnderPiece();
    SpecialFieldKey key;
    if (place)
        key = {place->kind, place->subKind};
    SpecialFieldRecord record;
    // The record goes in holding the current figures, so values the table read leaves alone come
    // back unchanged.
    record.count = m_nShowsLeft;
    record.attribute = m_keyGain;
    record.baseGain = m_nBaseGain;
    record.gainRange = m_nGainRange;
    ReadSpecialFieldTable(place ? &key : nullptr, record);
    m_nShowsLeft = record.count;
    m_keyGain = record.attribute;
    m_nBaseGain = record.baseGain;
    m_nGainRange = record.gainRange;
}

void CTheatreScreen::Unload()
{
    m_performers.Attach(nullptr);
    CSurface::FreeAnimation(m_performAnimation);
    m_resultPanel.Unload();
    m_stage.Unload();
    m_infoPanel.Unload();
    m_confirmBar.Unload();
}

void CTheatreScreen::DrawOwnerText(int32_t state, const std::string* name, int32_t gain)
{
    // Each mode has its own question and result labels in the same screen file.
    const uint32_t question = IsTheatre() ? "戲00"_tag : "狩00"_tag;
    const uint32_t result = IsTheatre() ? "戲01"_tag : "狩01"_tag;
    m_nPanelState = state;
    if (state == 0) {
        m_resultPanel.ShowLabel(question, 0);
        m_resultPanel.ShowLabel(result, 0);
        m_resultPanel.SetWidgetState("其他"_tag, kWidgetDisabled);
    } else if (state == 1) {
        m_resultPanel.ShowLabel(question, 1);
        m_resultPanel.ShowLabel(result, 0);
        m_resultPanel.SetWidgetState("其ok"_tag, kWidgetNormal);
        m_resultPanel.SetWidgetState("其no"_tag, kWidgetNormal);
        m_resultPanel.SetWidgetState("其他"_tag, kWidgetNormal);
    } else if (state == 2) {
        m_resultPanel.ShowLabel(question, 0);
        m_resultPanel.ShowLabel(result, 1);
        m_resultPanel.SetWidgetState("其ok"_tag, kWidgetDisabled);
        m_resultPanel.SetWidgetState("其no"_tag, kWidgetDisabled);
        m_resultPanel.SetWidgetState("其他"_tag, kWidgetNormal);
        // The result's text comes from the screen file: a format given the
        // name and the gain, through the safe formatter.
        if (name)
            m_resultPanel.FormatLabel(result, *name, gain);
    }
}

// Leaves m_nShowsLeft untouched, since the loop counts against it; Run ends the visit by the
// control instead. Only the attribute gain is applied here, not the hunter's experience and
// fatigue.
Tag CTheatreScreen::ComputerPerforms(CPlayer& player)
{
    for (int32_t show = 0; show < m_nShowsLeft; ++show) {
        // Asked again for each show, because the last gain may have changed who is best.
        const int32_t w = player.m_pLord ? m_pGame->BestWarriorOfLord(player.m_pLord->m_nId, 3, "武藝"_tag, 1) : -1;
        // Drawn even when no warrior was found, so the number of draws depends only on the shows
        // and the range.
        const int32_t r = m_nGainRange != 0 ? GameRand() % m_nGainRange : 0;
        if (IsWarrior(w))
            g_warriors[w].AddByKey(m_keyGain, m_nBaseGain + r);
    }
    return kLeave;
}

// `w` must be a valid index; Run checks it before the call.
void CTheatreScreen::Perform(int32_t w, int32_t gain)
{
    CWarrior& warrior = g_warriors[w];
    if (!IsTheatre()) {
        // Columns 1 and 2 are the base and range of the experience, 3 and 4 those of the fatigue.
        const int32_t* row = m_pGame->m_expTired[kHuntRow];
        warrior.AddTotalExp(WithDraw(row[1], row[2]));
        warrior.AddByKey(kKeyFatigue, WithDraw(row[3], row[4]));
    }
    warrior.AddByKey(m_keyGain, gain);
    --m_nShowsLeft;
    if (m_nPanelState == 1)
        DrawOwnerText(2, &warrior.m_strName, gain);
}

void CTheatreScreen::DrawPanels(const SurfaceInfo& dst)
{
    m_stage.Draw(dst);
    m_infoPanel.Draw(dst);
    m_confirmBar.Draw(dst);
    // The cover goes over the stage, info panel and confirm bar but under the result panel, which
    // is drawn after it.
    if (const Sprite* cover = m_stage.FindImage("牧00"_tag))
        CSurface::DrawSprite(dst, cover->offsetX, cover->offsetY, cover);
    if (m_nPanelState != 0)
        m_resultPanel.Draw(dst);
}

void CTheatreScreen::DrawScene()
{
    const SurfaceInfo dst = g_surface.Info();
    DrawPanels(dst);
    if (IsTheatre()) {
        // One animation player is drawn at three places, so the dancers move in step.
        for (const auto& at : kDancers)
            DrawCursorAt(dst, m_performers, at[0], at[1]);
    } else {
        DrawCursorAt(dst, m_performers, kHunterX, kHunterY);
    }
    m_figure.Draw(dst);
}

void CTheatreScreen::IdleFigure()
{
    CAnimPlayer& figure = m_figure.m_cursor;
    // A new idle action starts only when the last one is done and the figure is not walking. The
    // pick uses the tick random, not GameRand, so idling leaves the sequence of game draws alone.
    if (figure.GetAction() != "WALK"_tag && figure.IsDone())
        figure.SetAction(kIdleActions[g_tickRandom.Next(3, plat::GetTickCount())]);
}

void CTheatreScreen::Run()
{
    NoteCall("CTheatreScreen::Run");
    if (!m_pGame)
        return;
    auto draw = [this] { DrawScene(); };
    m_figure.Enter(*m_pGame, draw);
    // A count below 1 gives no show (a negative one would never end).
    while (!g_quitFlag && m_nShowsLeft > 0) {
        // Fetched again in each pass; without a current player the visit ends.
        CPlayer* actor = m_pGame->GetCurrentPlayer();
        if (!actor)
            break;
        const Tag control = actor->m_control;
        DrawScene();
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        Tag t = 0;
        if (control == kControlComputer) {
            t = ComputerPerforms(*actor);
            WaitOrKey(kComputerWaitMs);
        } else {
            t = TakeScreenInput(m_stage, control, kTheatreStageKey, ScreenRelay::WidgetsAndPressButton);
        }
        if (t == kTheatreButton || t == kHuntButton)
            DrawOwnerText(1, nullptr, 0);
        m_infoPanel.Run();
        // A press in this same pass already counts, as DrawOwnerText has just set the state to 1.
        if (m_nPanelState != 0 && actor->m_pLord) {
            const int32_t w = m_pGame->ChooseWarriorOfLordOrCancel(actor->m_pLord->m_nId, 2, -1);
            // The gain is drawn whether or not a warrior was chosen.
            const int32_t gain = WithDraw(m_nBaseGain, m_nGainRange);
            // A cancel hides the question and costs no show. Another index outside the table
            // leaves the state at 1, so the choice comes up again in the next pass.
            if (w == -1)
                DrawOwnerText(0, nullptr, 0);
            else if (IsWarrior(w))
                Perform(w, gain);
        }
        // Shown here because the loop may end after the last show: with one show left, Perform
        // brings the count to 0 and no further pass would draw the result.
        if (m_nPanelState == 2) {
            DrawScene();
            EndFrame();
            WaitOrKey(kResultWaitMs);
            m_nPanelState = 0;
        }
        IdleFigure();
        Tag u = 0;
        // Still read after the last show; a computer has no bar input and leaves through the test
        // below.
        if (control != kControlComputer)
            u = TakeScreenInput(m_confirmBar, control, kTheatreConfirmKey, ScreenRelay::WidgetsAndPressButton);
        if (u == kConfirm || u == kLeave || control == kControlComputer)
            break;
    }
    // Each break above leads here, so a figure that walked in also walks out.
    m_figure.Leave(draw);
}
