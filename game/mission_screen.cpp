// The two presentations between stages: the mission accomplished with the
// score chart, and the stage's story typed out over the dimmed board.
#include <algorithm>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/markup.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "game/game.h"
#include "screens/manage/score_screen.h"

namespace {

constexpr int32_t kDimPasses = 8;
// The story panel of the board screen: "底" and two zero bytes.
const Tag kPanelPicture = TagFromBytes("底"_b5.view());

// A darkened copy of the back buffer.
class DimmedBoard {
public:
    DimmedBoard() : m_dst(g_surface.Info())
    {
        m_pixels.assign(m_dst.pixels, m_dst.pixels + size_t(m_dst.width) * m_dst.height);
        CSurface::Darken(SurfaceInfo{m_dst.width, m_dst.height, m_pixels.data()}, kDimPasses);
    }
    void Restore() const { std::copy(m_pixels.begin(), m_pixels.end(), m_dst.pixels); }
    const SurfaceInfo& Dst() const { return m_dst; }

private:
    SurfaceInfo m_dst;
    std::vector<uint16_t> m_pixels;
};

void DrawAtOffset(const SurfaceInfo& dst, const Sprite* sprite)
{
    if (sprite)
        CSurface::DrawSprite(dst, sprite->offsetX, sprite->offsetY, sprite);
}

// The "wa" Tag of a chapter's stage: "wa" and the two digits.
Tag StoryPictureTag(int32_t chapter, int32_t stage)
{
    return TagFromBytes("wa" + std::to_string(chapter) + std::to_string(stage));
}

}  // namespace

void CGame::RunMissionScreen(Tag lordCode)
{
    PlayBackgroundMusic("music\\Mu10.wav", true);
    const DimmedBoard board;
    board.Restore();
    CMenuScreen screen;
    screen.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    screen.LoadMenuFile("menu\\m200.menu");

    screen.SetWidgetState("任務"_tag, 0);
    screen.Draw(board.Dst());
    EndFrame();
    WaitOrKey(3000);

    board.Restore();
    screen.SetWidgetState("任務"_tag, 3);
    screen.SetWidgetState("座椅"_tag, 0);
    screen.Draw(board.Dst());
    DrawAtOffset(board.Dst(), screen.FindImage(lordCode));
    CScoreScreen score;
    score.Open(m_pMainDlg);
    score.m_screen.SetOrigin(0, 0);
    score.Draw(board.Dst());
    EndFrame();
    WaitOrKey(5000);
    screen.Unload();
}

void CGame::ShowStageStory()
{
    g_transition.Capture();
    DrawFrame(g_surface.Info());
    const DimmedBoard board;
    CMarkupText markup;
    markup.Init(&g_fonts);
    const std::string& story = m_stageTexts[0];
    std::string typed;
    typed.reserve(story.size() + 1);

    const Sprite* panel = m_hudScreen.FindImage(kPanelPicture);
    const MenuWidget* widget = m_hudScreen.FindWidget(StoryPictureTag(m_nChapter, m_nStage));
    const Sprite* picture = widget ? m_hudScreen.FindImage(widget->stateSprites[0]) : nullptr;
    auto drawBackground = [&] {
        board.Restore();
        DrawAtOffset(board.Dst(), panel);
        DrawAtOffset(board.Dst(), picture);
    };
    drawBackground();
    g_transition.Play(0);

    for (size_t next = 0; next < story.size() && !g_quitFlag;) {
        drawBackground();
        // A Big5 pair is typed whole; a lone lead byte at the end alone.
        const size_t length = uint8_t(story[next]) >= 0x80 && next + 1 < story.size() ? 2 : 1;
        typed.append(story, next, length);
        next += length;
        markup.SetText(m_stageTexts[1] + typed);
        markup.Draw(board.Dst());
        g_surface.Present();
        WaitOrKey(50);
    }
    WaitOrKey(3000);
    markup.Clear();
}
