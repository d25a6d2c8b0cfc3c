// The title screen: the entrance (door, announcement, the logo's drop and
// shake, the scroll), the bob, a choice, a closed window, a hurried entrance
// and the idle replay of the intro.
#include "app/title_screen.h"

#include <climits>

#include "content/menu_writer.h"
#include "front_end_fixtures.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace front_end_test;
namespace hl = plat::headless;

// Every picture has a colour of its own, read back at a probe point.
constexpr uint16_t kBackground = 0x0001;
constexpr uint16_t kDoors[] = {0x0100, 0x0200, 0x0300};
constexpr uint16_t kAnnouncements[] = {0x1000, 0x2000, 0x3000, 0x4000};
constexpr uint16_t kLogo = 0xF800;
constexpr uint16_t kScroll = 0x07E0;
constexpr uint16_t kRollers[] = {0x001C, 0x001D, 0x001E};

constexpr int32_t kLogoX = 100;
constexpr int32_t kLogoY = 40;
constexpr int32_t kLogoHeight = 30;
constexpr int32_t kScrollX = 300;
constexpr int32_t kScrollY = 100;
constexpr int32_t kScrollWidth = 110;
constexpr int32_t kRollerX = kScrollX - 4;

constexpr Tag kChoices[] = {"劇情"_tag, "自由"_tag, "多人"_tag, "選項"_tag, "進度"_tag, "結束"_tag};

class TitleTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        content::MenuFileData menu;
        menu.backgroundId = "背景"_tag;
        auto& sprites = menu.sprites;
        sprites.push_back(SolidSprite("背景"_tag, 800, 600, kBackground));
        const Tag doors[] = {"門01"_tag, "門02"_tag, "門03"_tag};
        const Tag announcements[] = {"報00"_tag, "報01"_tag, "報02"_tag, "報03"_tag};
        for (size_t k = 0; k < 3; ++k)
            sprites.push_back(SolidSprite(doors[k], 10, 10, kDoors[k]));
        for (size_t k = 0; k < 4; ++k)
            sprites.push_back(SolidSprite(announcements[k], 10, 10, kAnnouncements[k], 20, 0));
        sprites.push_back(SolidSprite("logo"_tag, 20, kLogoHeight, kLogo, kLogoX, kLogoY));
        sprites.push_back(SolidSprite("全部"_tag, kScrollWidth, 20, kScroll, kScrollX, kScrollY));
        const Tag rollers[] = {"捲00"_tag, "捲01"_tag, "捲02"_tag};
        for (size_t k = 0; k < 3; ++k)
            sprites.push_back(SolidSprite(rollers[k], 4, 20, kRollers[k], kRollerX, kScrollY));
        sprites.push_back(SolidSprite("BASE"_tag, 40, 20, 0x0002));
        for (int32_t i = 0; i < 6; ++i)
            menu.widgets.push_back(content::MakeMenuWidget(kChoices[i], kWidgetPush, 500, 100 + 30 * i, "BASE"_tag));
        WriteGameFile("menu\\m000.menu", content::MenuFileBytes(menu));
        m_title.Load(&m_dlg);
    }

    // Where the logo's top stands in the frame being presented (from its
    // lowest visible row), INT_MIN when it is not to be seen.
    static int32_t LogoTop()
    {
        for (int32_t y = 599; y >= 0; --y)
            if (Pixel(kLogoX + 1, y) == kLogo)
                return y - (kLogoHeight - 1);
        return INT_MIN;
    }

    // The roller's left edge in the frame, -1 without it; its frame number in `frame`.
    static int32_t RollerLeft(int32_t& frame)
    {
        for (int32_t x = 0; x < 800; ++x)
            for (int32_t k = 0; k < 3; ++k)
                if (Pixel(x, kScrollY + 1) == kRollers[k]) {
                    frame = k;
                    return x;
                }
        return -1;
    }

    // The first frame on which the menu runs: well after the entrance.
    static constexpr uint64_t kMenuFrame = 200;

    CTitleScreen m_title;
};

TEST_F(TitleTest, TheLogoDropsShakesAndBobs)
{
    auto logo = Record<int32_t>(LogoTop);
    hl::AtFrame(kMenuFrame + 300, [] { hl::Close(); });
    EXPECT_EQ(m_title.Run(), 0u);

    std::vector<int32_t> visible;
    for (int32_t y : *logo)
        if (y != INT_MIN)
            visible.push_back(y);
    // The drop: down by 1, 6, 11, 16, 21 from above the top edge, then
    // exactly onto its place; the shake's ten frames (the first still at
    // rest); six scroll frames bobbing up a pixel a frame.
    const int32_t top = -kLogoHeight;
    const std::vector<int32_t> expected = {
        top + 1, top + 7, top + 18, top + 34, top + 55, kLogoY,  // drop
        kLogoY, kLogoY - 10, kLogoY + 9, kLogoY - 8, kLogoY + 7, kLogoY - 6, kLogoY + 5, kLogoY - 4, kLogoY + 3,
        kLogoY - 2,                                                              // shake
        kLogoY + 1, kLogoY + 2, kLogoY + 3, kLogoY + 4, kLogoY + 5, kLogoY + 6,  // scroll
    };
    ASSERT_GT(visible.size(), expected.size());
    EXPECT_EQ(std::vector<int32_t>(visible.begin(), visible.begin() + ptrdiff_t(expected.size())), expected);

    // On the menu the bob runs between -6 and 6, a pixel at a time.
    int32_t lowest = INT_MAX, highest = INT_MIN;
    for (size_t i = expected.size(); i < visible.size(); ++i) {
        lowest = std::min(lowest, visible[i] - kLogoY);
        highest = std::max(highest, visible[i] - kLogoY);
        EXPECT_LE(std::abs(visible[i] - visible[i - 1]), 1);
    }
    EXPECT_EQ(lowest, -6);
    EXPECT_EQ(highest, 6);
}

TEST_F(TitleTest, TheScrollTakesAFrameForEveryTwentyColumns)
{
    struct Roller {
        int32_t left;
        int32_t frame;
    };
    auto rollers = Record<Roller>([] {
        Roller r{-1, -1};
        r.left = RollerLeft(r.frame);
        return r;
    });
    hl::AtFrame(kMenuFrame, [] { hl::Close(); });
    m_title.Run();

    // x = 0, 20 … 100 while x < 110: the roller starts 110 pixels right of
    // its place, moves 20 pixels left a frame, and its picture follows x mod 3.
    std::vector<int32_t> lefts, frames;
    for (const Roller& r : *rollers)
        if (r.left >= 0) {
            lefts.push_back(r.left);
            frames.push_back(r.frame);
        }
    EXPECT_EQ(lefts, (std::vector<int32_t>{kRollerX + 110, kRollerX + 90, kRollerX + 70, kRollerX + 50,
                                           kRollerX + 30, kRollerX + 10}));
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 2, 1, 0, 2, 1}));
}

TEST_F(TitleTest, AClickReturnsTheWidgetsTag)
{
    for (Tag choice : kChoices) {
        hl::AtFrame(hl::FrameCount() + kMenuFrame, [choice] { screen_driver::ClickWidget(choice); });
        EXPECT_EQ(m_title.Run(), choice);
        m_title.Unload();
        m_title.Load(&m_dlg);
    }
}

TEST_F(TitleTest, ClosingTheWindowReturnsZero)
{
    // During the logo's drop, which tests the quit flag, and on the menu.
    for (uint64_t frame : {uint64_t(60), kMenuFrame}) {
        g_quitFlag = 0;
        hl::AtFrame(hl::FrameCount() + frame, [] { hl::Close(); });
        EXPECT_EQ(m_title.Run(), 0u);
    }
}

TEST_F(TitleTest, AHeldKeyHurriesTheEntrance)
{
    struct Seen {
        uint16_t door, announcement;
        bool logo;
        uint32_t clock;
    };
    auto seen = Record<Seen>([] { return Seen{Pixel(5, 5), Pixel(25, 5), LogoTop() != INT_MIN, hl::Clock()}; });
    hl::KeyDown(plat::VK_SPACE);
    const uint32_t released = hl::Clock() + 3000;
    hl::After(3000, [] { hl::KeyUp(plat::VK_SPACE); });
    hl::AtFrame(kMenuFrame, [] { hl::Close(); });
    m_title.Run();

    // One door frame, "報00" alone for at most 500 ms, then nothing until the key is up.
    uint32_t firstAnnouncement = 0, lastAnnouncement = 0, firstLogo = 0;
    for (const Seen& s : *seen) {
        EXPECT_NE(s.door, kDoors[1]);
        EXPECT_NE(s.door, kDoors[2]);
        for (size_t k = 1; k < 4; ++k)
            EXPECT_NE(s.announcement, kAnnouncements[k]);
        if (s.announcement == kAnnouncements[0]) {
            firstAnnouncement = firstAnnouncement ? firstAnnouncement : s.clock;
            lastAnnouncement = s.clock;
        }
        if (s.logo && firstLogo == 0)
            firstLogo = s.clock;
    }
    ASSERT_NE(firstAnnouncement, 0u);
    EXPECT_LE(lastAnnouncement - firstAnnouncement, 500u);
    EXPECT_GE(firstLogo, released);
}

TEST_F(TitleTest, IdlingThirtySecondsReplaysTheIntroAndTheTitleMusic)
{
    hl::SetFrameStep(40);
    struct Seen {
        uint32_t clock;
        Tag controller;
        std::string music;
    };
    auto seen = Record<Seen>([] { return Seen{hl::Clock(), g_inputController, g_currentMusic}; });
    // On the menu: a key at `pressed` restarts the idle time; the mouse moving later does not.
    uint32_t pressed = 0;
    hl::AtFrame(kMenuFrame, [&pressed] {
        pressed = hl::Clock();
        hl::KeyDown('A');
        hl::After(100, [] { hl::KeyUp('A'); });
        hl::After(10000, [] { hl::MouseMove(5, 5); });
        hl::After(20000, [] { hl::MouseMove(50, 50); });
    });
    hl::When([] { return g_inputController == "隱藏"_tag; },
             [] { hl::When([] { return g_inputController == 0; }, [] { hl::AtFrame(hl::FrameCount() + 5, [] { hl::Close(); }); }); });
    EXPECT_EQ(m_title.Run(), 0u);

    const auto intro = std::find_if(seen->begin(), seen->end(), [](const Seen& s) { return s.controller == "隱藏"_tag; });
    ASSERT_NE(intro, seen->end());
    EXPECT_GE(intro->clock - pressed, 30000u);
    EXPECT_LE(intro->clock - pressed, 30000u + 100 + 200);
    EXPECT_EQ(std::prev(intro)->music, "music\\Mu70.wav");
    EXPECT_TRUE(std::any_of(intro, seen->end(), [](const Seen& s) {
        return s.controller == "隱藏"_tag && s.music == "music\\Mu00.wav";
    }));
    EXPECT_EQ(seen->back().music, "music\\Mu70.wav");
    EXPECT_EQ(seen->back().controller, 0u);
}

}  // namespace
