/*
 * Drives the story and free-game lord screens on the headless platform, over small menu and
 * animation files written into a temporary folder. Each screen test queues its clicks as frame
 * callbacks first and then calls Run, which presents the frames that fire them and returns the tag
 * that ended the screen. A later click is queued from inside the callback of the one before, so
 * the order holds however long a screen takes to react. The last test needs no screen and reads
 * stage texts straight from script files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lord_screens.h"
#include "app/main_dlg.h"
#include "base/random.h"
#include "content/animation_writer.h"
#include "content/menu_writer.h"
#include "content/stage_writer.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

namespace hl = plat::headless;

namespace {

// "rla\m010\selking.rla": direction d plays three pictures of lord d once.
void WriteSelectionAnimation()
{
    Animation animation;
    for (int32_t d = 0; d < 8; ++d) {
        for (int32_t k = 0; k < 3; ++k) {
            // Sprites are pushed in step order, so step 3 * d + k finds its own picture: lord 2's
            // second picture is sprite 7, with tag 107.
            animation.sprites.push_back(menu_test::SolidSprite(Tag(100 + 3 * d + k), 10, 10, uint16_t(0x1000 * k)));
            animation.offsets.push_back({-5, -10});
            animation.stepSprites.push_back(uint16_t(3 * d + k));
            animation.stepHolds.push_back(0);
        }
        animation.actions.push_back({"AUTO"_tag, uint16_t(d), uint16_t(d)});
        // The last two numbers are a range of steps whose end is one past the last: lord 2 has 6
        // and 9, that is steps 6, 7 and 8. An end short by one would drop his third picture.
        animation.sequences.push_back({1, 0, uint16_t(3 * d), uint16_t(3 * d + 3)});
        animation.directions.push_back({0, uint16_t(d), uint16_t(d + 1)});
    }
    menu_test::WriteGameFile("rla\\m010\\selking.rla", AnimationBytes(animation));
}

// A screen with the lord widgets "wa00".."wa07" in a row and "確定".
std::vector<uint8_t> LordMenu()
{
    content::MenuFileData menu;
    // The widgets are 40 wide and 60 apart, so the lords' areas never overlap and a click reaches
    // one lord only.
    for (int32_t d = 0; d < 8; ++d)
        menu.widgets.push_back(content::MakeMenuWidget(LordWidgetTag(d), kWidgetPush, 20 + 60 * d, 100, "BASE"_tag));
    menu.widgets.push_back(content::MakeMenuWidget("確定"_tag, kWidgetPush, 20, 300, "BASE"_tag));
    menu.sprites = {menu_test::SolidSprite("BASE"_tag, 40, 40, 0x07E0)};
    return content::MenuFileBytes(menu);
}

// The stage panel: "左鈕", "右鈕" and the mission toggles "任00".."任03".
std::vector<uint8_t> PanelMenu()
{
    content::MenuFileData menu;
    menu.widgets = {content::MakeMenuWidget("左鈕"_tag, kWidgetPush, 0, 0, "BASE"_tag),
                    content::MakeMenuWidget("右鈕"_tag, kWidgetPush, 50, 0, "BASE"_tag)};
    for (int32_t m = 0; m < 4; ++m)
        menu.widgets.push_back(
            content::MakeMenuWidget(NumberedTag("任00"_tag, m), kWidgetToggle, 50 * m, 100, "BASE"_tag));
    menu.sprites = {menu_test::SolidSprite("BASE"_tag, 40, 40, 0x001F)};
    return content::MenuFileBytes(menu);
}

// The animation is written in SetUp because the folder, a member, already exists by then and each
// test's Load comes later. Menu files are left to the tests, as they differ from screen to screen.
class LordScreens : public testing::Test {
protected:
    void SetUp() override
    {
        hl::Reset();
        g_surface.Create(800, 600, true, false);
        WriteSelectionAnimation();
    }
    TempDataDir m_dir;
    CMainDlg m_dlg;
};

}  // namespace

TEST_F(LordScreens, TheStoryLordIsChosenAndNotRestartedByAClickOnHimself)
{
    menu_test::WriteGameFile("menu\\m010.menu", LordMenu());
    GameSrand(5);
    // Drawn from a temporary made from g_random, which leaves the generator itself at its seeded
    // state; Load's own draw then gives the same lord.
    const int32_t first = CGameRandom(g_random).Next() % 8;
    // Adding 3 modulo 8 always gives a different lord within 0 to 7: 6 becomes 1.
    const int32_t other = (first + 3) % 8;
    CStoryLordScreen screen;
    screen.Load(&m_dlg);
    EXPECT_EQ(screen.m_nLord, first);

    uint32_t stepsBefore = 0;
    uint32_t stepsAfterSameClick = 0;
    // Starts at 99 so that the check for at most one step fails if the callback never ran.
    uint32_t otherStepsAfterClick = 99;
    hl::AtFrame(hl::FrameCount() + 60, [&] {
        stepsBefore = screen.m_players[first].GetStepsTaken();
        screen_driver::ClickWidget(LordWidgetTag(first));
        hl::AtFrame(hl::FrameCount() + 20, [&] {
            stepsAfterSameClick = screen.m_players[first].GetStepsTaken();
            screen_driver::ClickWidget(LordWidgetTag(other));
            // Waits for the choice itself, not for a fixed number of frames, so the step count is
            // read before the new lord's animation has moved on.
            hl::When([&] { return screen.m_nLord == other; }, [&] {
                otherStepsAfterClick = screen.m_players[other].GetStepsTaken();
                screen_driver::ClickWidget("確定"_tag);
            });
        });
    });
    EXPECT_EQ(screen.Run(), "確定"_tag);
    EXPECT_GE(stepsAfterSameClick, stepsBefore);
    EXPECT_GT(stepsAfterSameClick, 0u);
    EXPECT_EQ(screen.m_nLord, other);
    EXPECT_LE(otherStepsAfterClick, 1u);  // restarted from its first step
    screen.Close();
}

TEST_F(LordScreens, TheStagePanelTurnsRoundAndKeepsTheMissionWithoutAToggle)
{
    menu_test::WriteGameFile("menu\\m032.menu", LordMenu());
    menu_test::WriteGameFile("menu\\m034.menu", PanelMenu());
    CSelectLordScreen screen;
    screen.Load(&m_dlg);
    EXPECT_EQ(screen.m_stagePanel.m_nStage, 0);
    // -1 is neither a stage nor a mission, so a callback that never ran shows up in the checks
    // after Run.
    int32_t afterLeft = -1;
    int32_t missionBefore = -1;
    hl::AtFrame(hl::FrameCount() + 40, [&] {
        screen_driver::ClickWidget("左鈕"_tag);
        // Left from stage 0 wraps to 5, the last of six stages, and right from 5 wraps back to 0.
        hl::When([&] { return screen.m_stagePanel.m_nStage == 5; }, [&] {
            afterLeft = screen.m_stagePanel.m_nStage;
            // Read after the stage has turned but before a toggle is clicked: turning alone must
            // leave the mission at 0.
            missionBefore = screen.m_stagePanel.m_nMission;
            hl::AtFrame(hl::FrameCount() + 10, [&] {
                screen_driver::ClickWidget("右鈕"_tag);
                hl::When([&] { return screen.m_stagePanel.m_nStage == 0; }, [&] {
                    screen_driver::ClickWidget("任02"_tag);
                    hl::When([&] { return screen.m_stagePanel.m_nMission == 2; },
                             [] { screen_driver::ClickWidget("確定"_tag); });
                });
            });
        });
    });
    EXPECT_EQ(screen.Run(), "確定"_tag);
    EXPECT_EQ(afterLeft, 5);
    EXPECT_EQ(missionBefore, 0);
    EXPECT_EQ(screen.m_stagePanel.m_nStage, 0);
    EXPECT_EQ(screen.m_stagePanel.m_nMission, 2);
    screen.Close();
}

TEST_F(LordScreens, ClosingTheWindowEndsTheFreeChoiceWithNoTag)
{
    // Queued before Load and Run, since Run does not return until the screen ends. This test
    // writes no menu file, so there is no widget to end it by.
    hl::AtFrame(hl::FrameCount() + 10, [] { hl::Close(); });
    CSelectLordScreen screen;
    screen.Load(&m_dlg);
    EXPECT_EQ(screen.Run(), Tag(0));
    screen.Close();
}

TEST(StageDescriptions, FiveTextsAStageAndLineBreaks)
{
    TempDataDir dir;
    // A stage has five slots, and a sixth text goes round to the first: "sixth" replaces "a||b" in
    // slot 0, while "m0" stays in slot 1.
    std::vector<std::string> six = {"a||b", "m0", "m1", "m2", "m3", "sixth"};
    menu_test::WriteGameFile("data\\stage\\m001.csc", content::TextScriptBytes(six));
    // A number cell gives its slot the text last read and ends the file.
    content::ScriptWriter two;
    two.Text("second");
    two.Int(5);
    two.Text("never");
    menu_test::WriteGameFile("data\\stage\\m002.csc", two.Finish());
    std::string texts[kStageTextCount];
    // Slot 29 is the fifth of stage 6, which has no file here; loading must leave the slots of
    // such a stage as they were.
    texts[29] = "kept";
    LoadStageDescriptions(texts);
    EXPECT_EQ(texts[0], "sixth");
    EXPECT_EQ(texts[1], "m0");
    // Stage 2 starts at slot 5. The text fills slot 5, the number repeats it in slot 6, and slot 7
    // stays empty because reading stopped there.
    EXPECT_EQ(texts[5], "second");
    EXPECT_EQ(texts[6], "second");
    EXPECT_EQ(texts[7], "");
    EXPECT_EQ(texts[29], "kept");

    // Each "||" becomes one line break, also at the very end of the text. It gets its own load
    // because "sixth" overwrote the earlier text with a break.
    std::vector<std::string> broken = {"a||b||"};
    menu_test::WriteGameFile("data\\stage\\m001.csc", content::TextScriptBytes(broken));
    LoadStageDescriptions(texts);
    EXPECT_EQ(texts[0], "a\r\nb\r\n");
}
