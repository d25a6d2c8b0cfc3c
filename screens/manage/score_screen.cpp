/*
 * Works out and draws the score chart, and shows the conditions for winning a stage. Open computes
 * every row once and keeps the scores and their sum, from which DrawBars later takes the bar
 * widths, so the figures stand still while the chart is up. Both screens run in RunScoreLoop,
 * which draws the board beneath them and calls back into the screen through a function pointer and
 * an object pointer. Open or Init must therefore come before Run.
 */
#include "screens/manage/score_screen.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "base/format.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"

namespace {

constexpr int32_t kRightButton = 2;

// Replaces the last of the tag's four bytes with a digit: "主00" and 2 give "主02". n must be 0 to
// 9.
Tag Numbered(Tag base, int32_t n) { return (base & 0x00FFFFFF) | (Tag('0' + n) << 24); }

void InitScreen(CMenuScreen& screen, CMainDlg* dlg, std::string_view path)
{
    screen.Init(dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile(path);
}

}  // namespace

void RunScoreLoop(CMainDlg* mainDlg, CMenuScreen& screen, void (*draw)(void*, const SurfaceInfo&), void* self)
{
    CGame& game = mainDlg->m_game;
    const SurfaceInfo info = g_surface.Info();
    // A right press left from an earlier poll would end the loop before its first frame.
    screen.m_buttons = 0;
    while (!g_quitFlag && screen.m_buttons != kRightButton) {
        PumpFrameMessage(mainDlg);
        game.DrawFrame(info);
        draw(self, info);
        EndFrame();
        // Asked for again in each frame, so the input follows the player whose turn it is.
        const CPlayer* player = game.GetCurrentPlayer();
        const Tag control = player ? player->m_control : kControlLocal;
        // The closing right press crosses too, with or without a widget: the
        // other machines leave the screen on it, as this one does.
        TakeScreenInput(screen, control, int32_t(kScoreScreenKey), ScreenRelay::WidgetsAndRightPress);
    }
}

void CScoreScreen::Open(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = &mainDlg->m_game;
    CGame& game = *m_pGame;
    {
        // This screen is loaded only to measure where the chart belongs; the corner of its
        // rectangle becomes the chart's origin below.
        CMenuScreen frame;
        InitScreen(frame, mainDlg, "menu\\m104.menu");
        m_place = frame.GetWidgetRect("參位"_tag);
        frame.Unload();
    }
    InitScreen(m_screen, mainDlg, "menu\\m1041.menu");
    m_screen.SetOrigin(m_place.left, m_place.top);

    // A factor of every score: a rating of 300 with 10 thirds left of a stage length of 30 gives
    // 100, rounded towards zero.
    m_nThirdsLeft = game.ThirdsRemaining();
    m_nScoreSum = 0;
    // m_scores and the chart's rows end at four players.
    for (int32_t i = 0; i < std::clamp(game.m_nPlayerCount, 0, 4); ++i) {
        const CPlayer& player = game.m_players[i];
        const CWarrior* lord = player.m_pLord;
        const int32_t lordId = lord ? lord->m_nId : -1;
        int32_t silver = player.m_nSilver;
        int32_t soldiers = player.m_nSoldiers;
        for (const Place& place : g_places) {
            // The owner code is the lord's id plus one, so the cities of lord 7 carry 8; 0 marks a
            // free city.
            if (place.kind == kPlaceCity && place.ownerCode == lordId + 1) {
                silver += place.treasury;
                soldiers += place.soldiers;
            }
        }
        int32_t warriors = 0;
        // The test for a lord matters: warriors who serve nobody have the owner -1, which equals
        // lordId when there is no lord.
        for (const CWarrior& warrior : g_warriors)
            warriors += lord && warrior.m_nOwner == lordId ? 1 : 0;
        // A stage without length scores 0.
        m_scores[i] = game.m_nStageLength == 0 ? 0 : player.GetRating() * m_nThirdsLeft / game.m_nStageLength;
        const Tag row = Numbered("主00"_tag, i);
        m_screen.ShowLabel(row, 1);
        m_screen.FormatLabel(row, lord ? std::string_view(lord->m_strName) : std::string_view(), silver, soldiers,
                             warriors, CountCitiesOfLord(lordId), CountShopsOfLord(lordId), m_scores[i]);
        m_nScoreSum += m_scores[i];
    }
}

void CScoreScreen::DrawBars(const SurfaceInfo& dst)
{
    const Sprite* bar = m_screen.FindImage("分00"_tag);
    // No bars for a sum of 0 or less: a share of it has no meaning.
    if (!bar || m_nScoreSum <= 0 || !m_pGame)
        return;
    for (int32_t i = 0; i < std::clamp(m_pGame->m_nPlayerCount, 0, 4); ++i) {
        // Scores of 300 and 100 with a bar 200 wide give 150 and 50. The product is taken in 64
        // bits so that a large score cannot overflow it.
        const int64_t share = int64_t(bar->width) * std::max(m_scores[i], 0) / m_nScoreSum;
        // A negative score draws no bar but still lowers the sum, so another share can exceed the
        // picture: 300 and -100 give 300 of 200, cut to 200.
        const int32_t width = int32_t(std::clamp<int64_t>(share, 0, bar->width));
        const Rect at = m_screen.GetWidgetRect(Numbered("分00"_tag, i));
        // The bar is cut off at its width, not squeezed.
        CSurface::DrawSpritePart(dst, at.left, at.top, bar, Rect{0, 0, width, int32_t(bar->height)});
    }
}

void CScoreScreen::Draw(const SurfaceInfo& dst)
{
    // The screen is drawn in parts so that the bars lie over the widgets and under the labels.
    m_screen.DrawBackground(dst);
    m_screen.DrawWidgets(dst);
    DrawBars(dst);
    m_screen.DrawLabels(dst);
    if (!m_pGame)
        return;
    for (int32_t i = 0; i < std::clamp(m_pGame->m_nPlayerCount, 0, 4); ++i) {
        const CWarrior* lord = m_pGame->m_players[i].m_pLord;
        const Sprite* portrait = lord ? CSurface::FindSprite(g_warriorPictures, lord->m_portrait) : nullptr;
        if (!portrait)
            continue;
        // The portrait goes by the middle of this rectangle and its bottom edge, shifted by the
        // picture's own offsets: edges at 100 and 180 give a middle of 140.
        const Rect at = m_screen.GetWidgetRect(Numbered("位00"_tag, i));
        CSurface::DrawSprite(dst, at.left + (at.right - at.left) / 2 + portrait->offsetX - 400,
                             at.bottom + portrait->offsetY - 300, portrait);
    }
}

void CScoreScreen::Run()
{
    // A lambda without captures converts to the plain function pointer the loop takes; the object
    // travels separately as self.
    RunScoreLoop(m_pMainDlg, m_screen, [](void* self, const SurfaceInfo& info) {
        static_cast<CScoreScreen*>(self)->Draw(info);
    }, this);
}

void CVictoryConditionScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    InitScreen(m_screen, mainDlg, "menu\\m102.menu");
    m_screen.SetOrigin(0, 0);
    const CGame& game = mainDlg->m_game;
    if (mainDlg->m_bFreeGame || game.m_bNetGame) {
        // Each free stage has a block of five texts, and the first block starts at entry 1: stage
        // 2 with choice 3 gives 14.
        const int32_t entry = 5 * game.m_nFreeStage + game.m_nVictoryChoice + 1;
        m_screen.ShowLabel("test"_tag, 1);
        // An entry outside the thirty texts shows nothing.
        m_screen.SetLabelText("test"_tag, entry >= 0 && entry < 30 ? std::string_view(mainDlg->m_stageTexts[entry])
                                                                    : std::string_view());
        return;
    }
    // Both numbers must be single digits to make a tag of four characters: chapter 3, stage 1
    // shows "wa31". Outside these ranges no label is switched on.
    if (game.m_nChapter >= 0 && game.m_nChapter <= 7 && game.m_nStage >= 0 && game.m_nStage <= 3)
        m_screen.ShowLabel(TagFromBytes("wa" + std::to_string(game.m_nChapter) + std::to_string(game.m_nStage)), 1);
}

void CVictoryConditionScreen::Run()
{
    RunScoreLoop(m_pMainDlg, m_screen, [](void* self, const SurfaceInfo& info) {
        static_cast<CVictoryConditionScreen*>(self)->m_screen.Draw(info);
    }, this);
}
