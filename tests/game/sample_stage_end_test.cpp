// The sample score chart and victory-conditions screen over a free game of
// the sample stages: the chart fits between the lord panels and the bottom of
// the window, and every goal's text shows.
#include <gtest/gtest.h>

#include "app/lord_screens.h"
#include "content/sample_map.h"
#include "content/sample_stage_end.h"
#include "content/sample_stages.h"
#include "screens/manage/score_screen.h"
#include "tests/game/game_screen_fixture.h"

namespace economy_test {
namespace {

// Checks the layout of two screens without starting a game. SetUp adds the sample map, stages and
// end screens to the base fixture's data, then fills in the player count and lords by hand. One
// test compares rectangles from the score chart's menu, the other draws the victory screen's
// labels on the shared surface and counts the pixels they leave.
class SampleStageEnd : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSampleMap(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleStages(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleStageEndScreens(m_dir.Path()));
        CGame& g = m_dlg.m_game;
        g.m_nPlayerCount = 4;
        for (int32_t i = 0; i < 4; ++i)
            g.m_players[i].m_pLord = &g_warriors[i];
    }
};

TEST_F(SampleStageEnd, TheScoreChartBringsItsPanelAndFitsItsFourRows)
{
    CScoreScreen score;
    score.Open(&m_dlg);
    const Sprite* panel = score.m_screen.FindImage(score.m_screen.m_backgroundId);
    ASSERT_NE(panel, nullptr);
    // The panel is drawn at the screen's place shifted by the sprite's own offset, so both are
    // added to get its true edges.
    const Rect drawn{score.m_place.left + panel->offsetX, score.m_place.top + panel->offsetY,
                     score.m_place.left + panel->offsetX + int32_t(panel->width),
                     score.m_place.top + panel->offsetY + int32_t(panel->height)};
    EXPECT_GE(drawn.top, 24);  // below the strip at the top
    EXPECT_LE(drawn.bottom, 600);
    for (int32_t i = 0; i < 4; ++i) {
        // The two columns are checked on rows 0..3, with i added to the number in the tag.
        for (Tag base : {"位00"_tag, "分00"_tag}) {
            const Rect at = score.m_screen.GetWidgetRect(NumberedTag(base, i));
            EXPECT_GE(at.top, drawn.top) << i;
            EXPECT_LE(at.bottom, drawn.bottom) << i;
        }
    }
}

TEST_F(SampleStageEnd, EveryFreeGoalShowsOnTheVictoryScreen)
{
    // The goal texts are read before a victory screen is set up, since the dialog holds them for
    // it.
    LoadStageDescriptions(m_dlg.m_stageTexts);
    m_dlg.m_bFreeGame = 1;
    CGame& g = m_dlg.m_game;
    const SurfaceInfo info = g_surface.Info();
    for (int32_t stage : {0, 5}) {
        for (int32_t goal = 0; goal < 4; ++goal) {
            g.m_nFreeStage = stage;
            g.m_nVictoryChoice = goal;
            CVictoryConditionScreen victory;
            victory.Init(&m_dlg);
            // On a cleared surface only the labels leave pixels other than 0. More than 200 of
            // them shows that there is real text and not a stray mark.
            std::fill_n(info.pixels, size_t(800) * 600, uint16_t(0));
            victory.m_screen.DrawLabels(info);
            const size_t inked = size_t(std::count_if(info.pixels, info.pixels + size_t(800) * 600,
                                                      [](uint16_t p) { return p != 0; }));
            EXPECT_GT(inked, 200u) << stage << " " << goal;
        }
    }
}

}  // namespace
}  // namespace economy_test
