// The sample front end: every file the intro, the title, the system menu and
// the credits read is there and loads with what the screens look for; and the
// whole program runs on the sample set from the intro to the title, through
// the system menu, to "結束".
#include "content/sample_front_end.h"

#include <algorithm>

#include "app/intro_player.h"
#include "content/sample_fonts.h"
#include "content/sample_sound.h"
#include "engine/menu_screen.h"
#include "front_end_fixtures.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace front_end_test;
namespace hl = plat::headless;

// Every test starts with the sample front end's files written to the temporary directory, and
// loads menu files into the one shared m_screen.
class SampleFrontEndTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_TRUE(content::WriteSampleFrontEnd(m_dir.Path()));
    }

    // Loads the menu file into m_screen and checks that each named widget has a rectangle of
    // positive width and height. The ASSERT on the load leaves only this helper, so after a failed
    // load the calling test still goes on with whatever m_screen holds.
    void ExpectScreen(const char* path, const std::vector<Tag>& widgets)
    {
        m_screen.Init(nullptr, &g_surface, &g_sound, &g_effects, &g_fonts);
        ASSERT_EQ(m_screen.LoadMenuFile(path), 1) << path;
        for (Tag name : widgets) {
            const Rect r = m_screen.GetWidgetRect(name);
            EXPECT_LT(r.left, r.right) << path << " " << big5::ToUtf8(TagToString(name));
            EXPECT_LT(r.top, r.bottom) << path << " " << big5::ToUtf8(TagToString(name));
        }
    }

    CMenuScreen m_screen;
};

// Searches the sample's constant table, not g_effects, so no effect file has to be loaded first.
bool HasEffect(Tag id)
{
    return std::any_of(std::begin(content::kSampleEffects), std::end(content::kSampleEffects),
                       [id](const content::SampleEffect& e) { return e.id == id; });
}

TEST_F(SampleFrontEndTest, TheTitleHasItsSixButtonsAndItsPictures)
{
    ExpectScreen("menu\\m000.menu", {"劇情"_tag, "自由"_tag, "多人"_tag, "選項"_tag, "進度"_tag, "結束"_tag});
    // The last id is read from m_screen, so this list has to come after ExpectScreen has loaded
    // the menu file.
    for (Tag id : {"背景"_tag, "門01"_tag, "門02"_tag, "門03"_tag, "報00"_tag, "報01"_tag, "報02"_tag, "報03"_tag,
                   "logo"_tag, "全部"_tag, "捲00"_tag, "捲01"_tag, "捲02"_tag, Tag(m_screen.m_backgroundId)})
        EXPECT_NE(m_screen.FindImage(id), nullptr) << big5::ToUtf8(TagToString(id));
    EXPECT_EQ(m_screen.GetWidgetRect("結束"_tag).left, content::kTitleButtonX);
    // The effects it plays are in the sample's effect table.
    for (Tag id : {"報00"_tag, "報01"_tag, "報02"_tag, "cr01"_tag, "移入"_tag, "按下"_tag})
        EXPECT_TRUE(HasEffect(id)) << big5::ToUtf8(TagToString(id));
}

TEST_F(SampleFrontEndTest, TheSystemMenuHasScrollBarsForItsOptions)
{
    ExpectScreen("menu\\m040.menu", {"卡片"_tag, "排行"_tag, "製作"_tag, "儲存"_tag, "讀取"_tag, "託管"_tag,
                                     "確定"_tag, "回主"_tag});
    // A range counts the positions from 0: 101 gives the percentages 0 to 100, and 3, 4 and 2
    // match the highest values 2, 3 and 1 that loading the settings allows for game speed, message
    // speed and voice.
    const std::pair<Tag, int32_t> options[] = {{"音樂"_tag, 101}, {"音效"_tag, 101}, {"遊戲"_tag, 3},
                                               {"訊息"_tag, 4},   {"語音"_tag, 2},   {"電腦"_tag, 2}};
    for (const auto& [name, range] : options) {
        const MenuWidget* bar = m_screen.FindWidget(name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->kind, kWidgetHorizontalBar);
        EXPECT_EQ(bar->range, range);
    }
    // Saving the settings does nothing, and reports nothing, when this folder is absent, so
    // without it the options would be lost on closing the menu.
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Path() / "save"));
}

TEST_F(SampleFrontEndTest, TheCreditsHaveElevenPlacesNineLinesAndThreeBoats)
{
    std::vector<Tag> places = {"標題"_tag, "公司"_tag};
    // Adding k to the tag's top byte changes one character, so k = 0 to 8 gives nine different
    // names. With the two above they make the eleven places.
    for (uint32_t k = 0; k < 9; ++k)
        places.push_back("BT00"_tag + (k << 24));
    ExpectScreen("menu\\m04\\m04d.menu", places);
    for (uint32_t k = 0; k < 9; ++k)
        EXPECT_NE(m_screen.FindLabel("TX00"_tag + (k << 24)), nullptr) << k;
    for (const char* boat : {"rla\\m04\\boat-01.rla", "rla\\m04\\boat-02.rla", "rla\\m04\\boat-03.rla"}) {
        // The player is attached to this animation and doesn't replace it, so the test keeps it
        // alive until the last GetSprite and then frees it itself.
        Animation animation;
        CAnimPlayer player;
        EXPECT_EQ(player.Load(boat, animation, false), 1) << boat;
        player.Attach(&animation);
        EXPECT_NE(player.GetSprite(), nullptr) << boat;
        CSurface::FreeAnimation(animation);
    }
}

TEST_F(SampleFrontEndTest, TheIntroHasItsScriptsSoundsPicturesAndAnimation)
{
    std::vector<IntroStep> steps;
    LoadIntroSteps(steps);
    EXPECT_FALSE(steps.empty());
    std::vector<EffectEntry> sounds;
    LoadIntroSounds(sounds);
    ASSERT_FALSE(sounds.empty());
    // A step with soundId 0 plays nothing, so a sound with id 0 could not be asked for by any
    // step.
    for (const EffectEntry& sound : sounds)
        EXPECT_NE(sound.id, 0u);
    for (const IntroStep& step : steps) {
        // Each sound a step names must be in the loaded list. Steps without a sound are passed
        // over.
        if (step.soundId != 0) {
            EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                                    [&](const EffectEntry& e) { return e.id == uint32_t(step.soundId); }));
        }
    }

    CIntroPlayer intro;
    intro.Load(nullptr);
    const Sprite* background = CSurface::FindSprite(intro.m_background, "背景"_tag);
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->width, 800u);
    EXPECT_NE(CSurface::FindSprite(intro.m_logo, "圖層"_tag), nullptr);
    EXPECT_FALSE(intro.m_player.IsDone());
    // This record belongs to the test and not to the intro, so the test frees it itself.
    SoundRecord logoSound;
    EXPECT_EQ(g_sound.LoadWave("sound\\ani\\vakulogo.wav", &logoSound), 1);
    g_sound.FreeSound(&logoSound);
    intro.Close();
}

// OnInitDialog runs all the screens before it returns, so every click and pixel check is scheduled
// ahead of it, and the checks after it see the state the program ended in.
TEST_F(SampleFrontEndTest, TheProgramRunsFromTheIntroToTheTitleAndEnds)
{
    ASSERT_TRUE(content::WriteSampleCursorAndFonts(m_dir.Path()));
    ASSERT_TRUE(content::WriteSampleSoundsAndTables(m_dir.Path()));
    // Gives up the surface and the sound device of the fixture, so that the program starts without
    // them.
    g_surface.Destroy();
    g_sound.Release();

    // Once a screen is up, a widget is clicked when its entrance or slide is over.
    auto clickWhenUp = [](Tag name, std::function<void()> then) {
        // Waits for a screen that has the widget, clicks 150 frames later and calls `then` 10
        // frames after the click. If the screen is found at frame 200, the click comes at 350 and
        // the next wait starts at 360. The name and `then` are captured by value because these
        // callbacks run after clickWhenUp has returned.
        hl::When([name] { return CMenuScreen::FindScreenWithWidget(name) != nullptr; },
                 [name, then] {
                     hl::AtFrame(hl::FrameCount() + 150, [name] { screen_driver::ClickWidget(name); });
                     if (then)
                         hl::AtFrame(hl::FrameCount() + 160, then);
                 });
    };
    // The menu shows the version mark in yellow at (40, 20).
    int32_t yellow = 0;
    hl::When([] { return CMenuScreen::FindScreenWithWidget("選項"_tag) != nullptr; },
             [&yellow] {
                 // One frame before the click on the same widget, so the title is still standing
                 // when its pixels are read.
                 hl::AtFrame(hl::FrameCount() + 149, [&yellow] {
                     for (int32_t y = 20; y < 36; ++y)
                         for (int32_t x = 40; x < 80; ++x)
                             yellow += Pixel(x, y) == RGBTo565(255, 255, 0);
                 });
             });
    // The waits are nested because "結束" is on the title from the start: waiting for all three at
    // once would click it before the system menu had been opened. The captures by reference hold
    // because OnInitDialog runs the callbacks while these locals still exist.
    clickWhenUp("選項"_tag, [&] { clickWhenUp("確定"_tag, [&] { clickWhenUp("結束"_tag, nullptr); }); });
    CMainDlg dlg;
    EXPECT_EQ(dlg.OnInitDialog(), 1);
    // The quit flag is still 0, so the program ended through the button and not through a closed
    // window.
    EXPECT_EQ(g_quitFlag, 0u);
    // The scanned area is 40 by 16, 640 pixels, of which more than 10 must be pure yellow.
    EXPECT_GT(yellow, 10);
    // The system menu wrote the options on its way out.
    EXPECT_TRUE(plat::FileExists("save\\sysSet.dat"));
}

}  // namespace
