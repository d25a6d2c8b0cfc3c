// Screen files and the screen object: loading with and without a layout
// override, damaged files, lookups, values, labels and effects.
#include <gtest/gtest.h>

#include "engine/options.h"
#include "menu_fixtures.h"

namespace {

using namespace menu_test;
using content::MakeMenuWidget;
using content::MenuFileData;

// Sample screen for most of the tests here; their expected numbers follow from it. The origin (5,
// 7), the widget positions and the sprite offsets all differ, so a mix-up between them gives a
// wrong sum instead of passing by chance.
MenuFileData TwoButtonScreen()
{
    MenuFileData menu;
    menu.originX = 5;
    menu.originY = 7;
    menu.backgroundId = "BACK"_tag;
    menu.headerWord = 0x12345678;
    MenuWidget ok = MakeMenuWidget("確定"_tag, kWidgetPush, 10, 20, "B000"_tag, {"B001"_tag, "B002"_tag, 0, 0},
                                   "提示 %d"_b5);
    ok.hoverEffect = "HOVR"_tag;
    ok.clickEffect = "CLIK"_tag;
    ok.editTextColour = 0x00112233;
    ok.editBackgroundColour = 0x00445566;
    // Non-zero filler: a loader that takes a neighbouring field from the wrong place would pick up
    // 1 to 4 instead of the 6 and 9 that follow.
    ok.unusedA = {1, 2};
    ok.unusedB = {3, 4};
    ok.value = 6;
    ok.range = 9;
    menu.widgets = {ok, MakeMenuWidget("取消"_tag, kWidgetPush, 60, 20, "B000"_tag)};
    menu.labels = {{20, "B001"_tag, 1, "~font TEST~A%dB"}, {21, 0, 0, "hidden"}};
    // B000 and B001 carry different offsets, (1, 2) and (30, 40), so a rectangle built from the
    // wrong sprite of the first button is noticed.
    menu.sprites = {SolidSprite("BACK"_tag, 4, 4, 0x1111), SolidSprite("B000"_tag, 40, 20, 0x2222, 1, 2),
                    SolidSprite("B001"_tag, 40, 20, 0x3333, 30, 40), SolidSprite("B002"_tag, 40, 20, 0x4444)};
    return menu;
}

TEST_F(ScreenTest, LoadsHeaderWidgetsLabelsAndSprites)
{
    ASSERT_EQ(Load(TwoButtonScreen()), 1);
    EXPECT_EQ(m_screen.m_originX, 5);
    EXPECT_EQ(m_screen.m_originY, 7);
    EXPECT_EQ(m_screen.m_backgroundId, "BACK"_tag);
    EXPECT_EQ(m_screen.m_headerWord, 0x12345678u);
    ASSERT_EQ(m_screen.m_widgets.size(), 2u);
    const MenuWidget& ok = m_screen.m_widgets[0];
    EXPECT_EQ(ok.name, "確定"_tag);
    EXPECT_EQ(ok.baseSprite, "B000"_tag);
    EXPECT_EQ(ok.stateSprites[1], "B002"_tag);
    EXPECT_EQ(ok.hoverEffect, "HOVR"_tag);
    EXPECT_EQ(ok.clickEffect, "CLIK"_tag);
    EXPECT_EQ(ok.editTextColour, 0x00112233u);
    EXPECT_EQ(ok.editBackgroundColour, 0x00445566u);
    EXPECT_EQ(ok.x, 10);
    EXPECT_EQ(ok.y, 20);
    EXPECT_EQ(ok.value, 6);
    EXPECT_EQ(ok.range, 9);
    EXPECT_EQ(ok.tip, std::string("提示 %d"_b5));
    ASSERT_EQ(m_screen.m_labels.size(), 2u);
    EXPECT_EQ(m_screen.m_labels[1].visible, 0);
    EXPECT_EQ(m_screen.m_sprites.GetSize(), 4);

    // The rectangle: origin + position + the base sprite's offset, the base sprite's size.
    const Rect r = m_screen.GetWidgetRect("確定"_tag);
    // Gives left 16 and top 29, hence right 56 and bottom 49. The offset comes from the base
    // sprite B000; B001's (30, 40) is loaded too, as the last check shows, but plays no part in
    // the rectangle.
    EXPECT_EQ(r.left, 5 + 10 + 1);
    EXPECT_EQ(r.top, 7 + 20 + 2);
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(r.bottom - r.top, 20);
    ASSERT_NE(m_screen.FindImage("B001"_tag), nullptr);
    EXPECT_EQ(m_screen.FindImage("B001"_tag)->offsetX, 30);
}

// The override replaces the origin, the widgets and the labels as whole lists instead of merging
// them by name or id. The sprites still come from the screen file.
TEST_F(ScreenTest, OverrideGivesWidgetsAndLabelsAndTheScreenFileItsSprites)
{
    MenuFileData override = TwoButtonScreen();
    override.originX = 100;
    // Dropping the second widget and, below, label 21 tells replacement from merging: a merge
    // would still find both from the screen file.
    override.widgets.resize(1);
    override.widgets[0].x = 300;
    override.labels.resize(1);
    override.labels[0].text = "override";
    // With no sprites in the override, the four counted at the end can only be those of the screen
    // file.
    override.sprites.clear();

    ASSERT_EQ(Load(TwoButtonScreen(), &override), 1);
    EXPECT_EQ(m_screen.m_originX, 100);
    EXPECT_EQ(m_screen.FindWidget("取消"_tag), nullptr);
    EXPECT_EQ(m_screen.FindLabel(21), nullptr);
    ASSERT_NE(m_screen.FindWidget("確定"_tag), nullptr);
    EXPECT_EQ(m_screen.FindWidget("確定"_tag)->x, 300);
    EXPECT_EQ(m_screen.FindLabel(20)->text, "override");
    EXPECT_EQ(m_screen.m_sprites.GetSize(), 4);
}

// Both files are written in lower case and asked for in upper case. One widget proves that the
// override was found, and four sprites prove that the screen file was opened as well.
TEST_F(ScreenTest, UpperCasePathFindsTheOverrideUnderTheLowerCaseName)
{
    MenuFileData override = TwoButtonScreen();
    override.widgets.resize(1);
    WriteGameFile("menu\\m040.menu", content::MenuFileBytes(TwoButtonScreen()));
    WriteGameFile("menu\\m040.mset", content::MenuOverrideBytes(override));

    ASSERT_EQ(m_screen.LoadMenuFile("MENU\\M040.MENU"), 1);
    EXPECT_EQ(m_screen.m_widgets.size(), 1u);
    EXPECT_EQ(m_screen.m_sprites.GetSize(), 4);
}

// An override is enough for a successful load, but the sprites of the data passed to
// MenuOverrideBytes do not arrive, so a widget's rectangle has no size.
TEST_F(ScreenTest, OverrideAloneGivesWidgetsWithoutSprites)
{
    WriteGameFile("menu\\only.mset", content::MenuOverrideBytes(TwoButtonScreen()));
    ASSERT_EQ(m_screen.LoadMenuFile("menu\\only.menu"), 1);
    EXPECT_EQ(m_screen.m_widgets.size(), 2u);
    EXPECT_TRUE(m_screen.m_sprites.IsEmpty());
    const Rect r = m_screen.GetWidgetRect("確定"_tag);
    EXPECT_EQ(r.right - r.left, 0);
    // With sprites loaded, (25, 35) would lie inside the first button, which spans 16 to 56 by 29
    // to 49. Without a base sprite there is nothing to hit.
    EXPECT_EQ(m_screen.WidgetAt(25, 35), 0u);
}

// A failed load does not keep the previous screen: everything loaded before it is gone, and
// polling the empty screen reports no widget.
TEST_F(ScreenTest, NeitherFileOpensLeavesTheScreenEmpty)
{
    ASSERT_EQ(Load(TwoButtonScreen()), 1);
    EXPECT_EQ(m_screen.LoadMenuFile("menu\\missing.menu"), 0);
    EXPECT_TRUE(m_screen.m_widgets.empty());
    EXPECT_TRUE(m_screen.m_labels.empty());
    EXPECT_TRUE(m_screen.m_sprites.IsEmpty());
    EXPECT_EQ(m_screen.Poll(), 0u);
}

TEST_F(ScreenTest, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = content::MenuFileBytes(TwoButtonScreen());
    // Returns a copy of the good file with four bytes at the given offset overwritten, lowest byte
    // first. The good bytes stay intact for the next case.
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
        return bytes;
    };
    // The 16 header bytes, the 4-byte widget count and the 80 bytes of the first widget that
    // precede its tip length put that length at offset 100. The count itself sits at offset 16,
    // where the fourth case patches it. Both numbers must follow any change to the layout.
    const size_t firstTipLength = 16 + 4 + 80;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"cut in a widget", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
        {"cut in the sprites", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"widget count beyond the file", patched(16, 0x10000000)},
        {"tip longer than the file", patched(firstTipLength, 0xFFFFFFF0)},
    };
    for (const Case& c : cases) {
        // Each case starts from a loaded screen, so the empty lists afterwards show that the
        // refused load cleared it and did not merely leave an empty screen empty.
        ASSERT_EQ(Load(TwoButtonScreen()), 1);
        WriteGameFile("menu\\bad.menu", c.bytes);
        EXPECT_EQ(m_screen.LoadMenuFile("menu\\bad.menu"), 0) << c.what;
        EXPECT_TRUE(m_screen.m_widgets.empty()) << c.what;
        EXPECT_TRUE(m_screen.m_sprites.IsEmpty()) << c.what;
    }
    // A damaged override is refused as well.
    WriteGameFile("menu\\bad.mset", std::vector<uint8_t>(good.begin(), good.begin() + 30));
    // The screen file is whole this time, so the 0 can only come from the override cut to 30
    // bytes. A bad override is not skipped in favour of the screen file.
    WriteGameFile("menu\\bad.menu", good);
    EXPECT_EQ(m_screen.LoadMenuFile("menu\\bad.menu"), 0);
}

// Unload has to wait here, because the right button is down when it is called and is released only
// by the callback set for 50 later. Returning at once would leave the key down and fail the first
// check.
TEST_F(ScreenTest, UnloadTakesMessagesUntilTheButtonsAreUp)
{
    ASSERT_EQ(Load(TwoButtonScreen()), 1);
    plat::headless::SetKeyDown(plat::VK_RBUTTON, true);
    plat::headless::After(50, [] { plat::headless::SetKeyDown(plat::VK_RBUTTON, false); });
    plat::PostMessage({plat::WM_RBUTTONDOWN, 0, 0, 0});
    m_screen.Unload();
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_RBUTTON), 0);
    plat::Message msg;
    EXPECT_FALSE(plat::PeekMessage(msg, false));  // the click does not reach the next screen
    EXPECT_TRUE(m_screen.m_widgets.empty());
}

// A range of n allows values from 0 to n - 1: with range 10, setting 15 gives 9 and setting -3
// gives 0. A toggle keeps its value whatever is set, and the push button, given no range here,
// stays at 0.
TEST_F(ScreenTest, SetWidgetValueClampsToTheRangeAndLeavesTogglesAlone)
{
    MenuFileData menu;
    MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetHorizontalBar, 0, 0, 0);
    bar.range = 10;
    MenuWidget toggle = MakeMenuWidget("開關"_tag, kWidgetToggle, 0, 0, 0);
    toggle.value = 1;
    toggle.range = 10;
    menu.widgets = {bar, toggle, MakeMenuWidget("確定"_tag, kWidgetPush, 0, 0, 0)};
    ASSERT_EQ(Load(menu), 1);

    const struct {
        Tag name;
        int32_t set, expected;
    } cases[] = {
        {"捲軸"_tag, 15, 9}, {"捲軸"_tag, -3, 0}, {"捲軸"_tag, 4, 4}, {"開關"_tag, 0, 1}, {"確定"_tag, 5, 0},
    };
    // The cases share one screen and run in order, so the bar ends at 4, which the check after the
    // range change relies on.
    for (const auto& c : cases) {
        m_screen.SetWidgetValue(c.name, c.set);
        EXPECT_EQ(m_screen.GetWidgetValue(c.name), c.expected) << TagToString(c.name) << " " << c.set;
    }
    // A range of 3 allows 0 to 2, yet the value stays at 4. Code that shrinks a range can
    // therefore hold a value outside it until the value is set again.
    m_screen.SetWidgetRange("捲軸"_tag, 3);
    EXPECT_EQ(m_screen.GetWidgetRange("捲軸"_tag), 3);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 4);  // the range alone does not move the value
}

// Callers may use a name or id that the loaded screen lacks without checking first: setters do
// nothing, and getters give 0, a null pointer or an empty rectangle.
TEST_F(ScreenTest, MissingWidgetsAndLabelsGiveZeroAndIgnoreSetters)
{
    ASSERT_EQ(Load(TwoButtonScreen()), 1);
    const Tag none = "NONE"_tag;
    m_screen.SetWidgetValue(none, 3);
    m_screen.SetWidgetRange(none, 3);
    m_screen.SetWidgetState(none, 3);
    m_screen.ShowLabel(99, 0);
    m_screen.FormatLabel(99, 1, "x");
    m_screen.SetLabelText(99, "x");
    m_screen.FormatTip(none, 1);
    EXPECT_EQ(m_screen.FindWidget(none), nullptr);
    EXPECT_EQ(m_screen.FindLabel(99), nullptr);
    EXPECT_EQ(m_screen.FindImage(none), nullptr);
    EXPECT_EQ(m_screen.GetWidgetValue(none), 0);
    EXPECT_EQ(m_screen.GetWidgetRange(none), 0);
    EXPECT_EQ(m_screen.GetThumbOffset(none), 0);
    EXPECT_EQ(m_screen.IsPointOnWidget(none, 20, 30), 0);
    const Rect r = m_screen.GetWidgetRect(none);
    // The four edges joined by OR are 0 only if each of them is 0.
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    EXPECT_EQ(m_screen.m_tipShown, 0u);
    // Unchanged counts show that the setters did not create the missing entries; for labels that
    // takes AddLabel.
    EXPECT_EQ(m_screen.m_widgets.size(), 2u);
    EXPECT_EQ(m_screen.m_labels.size(), 2u);
}

// Joins the text of a label's runs in order. Markup is not part of a run's text, so "~font
// TEST~A%dB" comes out as "A%dB".
std::string RunText(const MenuLabel& label)
{
    std::string text;
    for (const MarkupRun& run : label.textObject.Runs())
        text += run.text;
    return text;
}

// A label keeps its loaded text as the format, while formatting and setting change only the runs
// that are shown. That is why a label can be formatted again and again.
TEST_F(ScreenTest, LabelsShowTheirTextUntilFormattedAndKeepTheFormat)
{
    ASSERT_EQ(Load(TwoButtonScreen()), 1);
    MenuLabel* label = m_screen.FindLabel(20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(RunText(*label), "A%dB");

    m_screen.FormatLabel(20, 12);
    EXPECT_EQ(RunText(*label), "A12B");
    // The text argument does not fit %d, so 0 is inserted in its place.
    m_screen.FormatLabel(20, "%s");  // an inserted text is never read as a format
    EXPECT_EQ(RunText(*label), "A0B");
    // Giving "A-7B" proves that formatting starts from the stored text: the "A0B" now shown has no
    // %d left to fill.
    m_screen.FormatLabel(20, -7);
    EXPECT_EQ(RunText(*label), "A-7B");
    EXPECT_EQ(label->text, "~font TEST~A%dB");

    m_screen.SetLabelText(20, "plain");
    EXPECT_EQ(RunText(*label), "plain");
    EXPECT_EQ(label->text, "~font TEST~A%dB");

    m_screen.AddLabel(30);
    ASSERT_NE(m_screen.FindLabel(30), nullptr);
    EXPECT_EQ(m_screen.FindLabel(30)->visible, 1);
    m_screen.ShowLabel(30, 0);
    EXPECT_EQ(m_screen.FindLabel(30)->visible, 0);
}

class ScreenEffects : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The two CLIK rows are at indices 0 and 2 with HOVR between them, so a search that stops
        // at the first match, or at the first row that differs, plays too few.
        LoadTestEffects({"CLIK"_tag, "HOVR"_tag, "CLIK"_tag});
    }
    void TearDown() override { FreeTestEffects(); }
};

TEST_F(ScreenEffects, EveryRowOfTheIdPlaysAtTheEffectVolumeLess5000)
{
    g_settings.effectVolume = 3000;
    m_screen.PlayEffect("CLIK"_tag);
    // 3000 - 5000 = -2000, logged once for each of the two rows.
    const std::vector<PlayedEffect> both = {{"CLIK"_tag, -2000}, {"CLIK"_tag, -2000}};
    EXPECT_EQ(PlayedEffects(), both);
    // Each row plays through its own voice, so rows with the same id sound together instead of
    // cutting each other off.
    EXPECT_NE(g_effects[0].sound.m_voice, g_effects[2].sound.m_voice);
    EXPECT_EQ(m_screen.IsEffectPlaying("CLIK"_tag), 1);
    EXPECT_EQ(m_screen.IsEffectPlaying("HOVR"_tag), 0);

    plat::headless::ClearAudioLog();
    // Id 0 means no effect, and an id without a row is ignored; neither leaves an entry in the
    // log.
    m_screen.PlayEffect(0);
    m_screen.PlayEffect("NONE"_tag);
    EXPECT_TRUE(PlayedEffects().empty());
}

TEST_F(ScreenEffects, NoSoundManagerOrTablePlaysNothing)
{
    // The sound manager and the effect table are withheld in turn, so each null pointer is met
    // with the other one present.
    m_screen.Init(nullptr, &g_surface, nullptr, &g_effects, &g_fonts);
    m_screen.PlayEffect("CLIK"_tag);
    m_screen.Init(nullptr, &g_surface, &g_sound, nullptr, &g_fonts);
    m_screen.PlayEffect("CLIK"_tag);
    EXPECT_TRUE(PlayedEffects().empty());
    EXPECT_EQ(m_screen.IsEffectPlaying("CLIK"_tag), 0);
}

}  // namespace
