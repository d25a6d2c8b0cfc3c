// The credits: the boats sail in within 40 frames onto their places, every
// line is drawn on its boat, only the right button ends it, they sail out,
// and a closed window ends it without a frame more.
#include "app/credits_screen.h"

#include "content/animation_writer.h"
#include "content/menu_writer.h"
#include "front_end_fixtures.h"

namespace {

using namespace front_end_test;
namespace hl = plat::headless;

constexpr uint16_t kBoatColours[] = {0x0100, 0x0200, 0x0300};
constexpr uint16_t kText = RGBTo565(255, 0, 0);
constexpr int32_t kLineX = 300;
constexpr int32_t kFirstLineY = 100;
constexpr int32_t kLineStep = 40;

class CreditsTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        menu_test::LoadTestFont();
        content::MenuFileData menu;
        menu.sprites = {SolidSprite("SPOT"_tag, 20, 20, 0x1111, -10, -10)};
        auto place = [&menu](Tag name, int32_t x, int32_t y) {
            menu.widgets.push_back(content::MakeMenuWidget(name, kWidgetPush, x, y, "SPOT"_tag));
        };
        place("標題"_tag, 400, 40);
        for (uint32_t k = 0; k < 9; ++k) {
            place("BT00"_tag + (k << 24), kLineX, kFirstLineY + kLineStep * int32_t(k));
            // Line 3 is marked hidden: the credits draw it all the same.
            menu.labels.push_back({"TX00"_tag + (k << 24), 0, k == 3 ? 0 : 1, "~font TEST~~frgb 255,0,0~A"});
        }
        place("公司"_tag, 400, 560);
        WriteGameFile("menu\\m04\\m04d.menu", content::MenuFileBytes(menu));
        const char* boats[] = {"rla\\m04\\boat-01.rla", "rla\\m04\\boat-02.rla", "rla\\m04\\boat-03.rla"};
        for (size_t i = 0; i < 3; ++i)
            WriteGameFile(boats[i], AnimationBytes(Boat(kBoatColours[i])));
        m_credits.Load(&m_dlg);
    }

    // One picture of 10 x 4 centred on its place.
    static Animation Boat(uint16_t colour)
    {
        Animation boat;
        boat.sprites.push_back(SolidSprite(0, 10, 4, colour));
        boat.offsets.push_back({-5, -2});
        boat.stepSprites = {0};
        boat.stepHolds = {0};
        boat.actions.push_back({"SAIL"_tag, 0, 0});
        boat.sequences.push_back({kRepeatForever, 0, 0, 1});
        boat.directions.push_back({0, 0, 1});
        return boat;
    }

    CCreditsScreen m_credits;
};

TEST_F(CreditsTest, TheBoatsSailInAndOutAndOnlyTheRightButtonEndsIt)
{
    EXPECT_EQ(m_credits.m_places[4].x, kLineX);
    EXPECT_EQ(m_credits.m_places[4].y, kFirstLineY + 3 * kLineStep);
    struct Seen {
        int32_t x;
        uint16_t text;
    };
    // Line 3's place, and the pixel its text covers (pen 10 above the place, centred glyph 4 x 8).
    auto seen = Record<Seen>([this] {
        const CCreditsScreen::Place& p = m_credits.m_places[4];
        const bool inside = p.x >= 0 && p.x < 800;
        return Seen{p.x, inside ? Pixel(p.x, p.y - 6) : uint16_t(0)};
    });
    const uint64_t start = hl::FrameCount();
    hl::AtFrame(start + 60, [] {
        hl::MouseDown(5, 5, plat::VK_LBUTTON);
        hl::After(100, [] { hl::MouseUp(5, 5, plat::VK_LBUTTON); });
    });
    hl::AtFrame(start + 80, [] {
        hl::MouseDown(5, 5, plat::VK_RBUTTON);
        hl::After(100, [] { hl::MouseUp(5, 5, plat::VK_RBUTTON); });
    });
    EXPECT_EQ(m_credits.Run(), 0);

    // In: 1, 2, 3 … pixels a frame; 40 frames for 800 pixels, onto the place exactly.
    ASSERT_GE(seen->size(), 41u);
    for (int32_t k = 0; k < 40; ++k)
        EXPECT_EQ((*seen)[size_t(k)].x, kLineX - 800 + k * (k + 1) / 2) << k;
    // Standing: the left click changed nothing; the text rides on the boat.
    for (size_t i = 40; i < 80; ++i) {
        EXPECT_EQ((*seen)[i].x, kLineX);
        EXPECT_EQ((*seen)[i].text, kText);
    }
    // Out after the right button: the same speeds, 800 pixels to the right.
    EXPECT_EQ(m_credits.m_places[4].x, kLineX + 800);
    EXPECT_EQ((*seen)[seen->size() - 40].x, kLineX);
    EXPECT_EQ(seen->back().x, kLineX + 780);
    m_credits.Close();
}

TEST_F(CreditsTest, ClosingTheWindowEndsItWithoutAnotherFrame)
{
    const uint64_t closed = hl::FrameCount() + 50;
    hl::AtFrame(closed, [] { hl::Close(); });
    EXPECT_EQ(m_credits.Run(), 0);
    EXPECT_EQ(hl::FrameCount(), closed + 1);
    EXPECT_EQ(m_credits.m_places[4].x, kLineX);
    m_credits.Close();
}

}  // namespace
