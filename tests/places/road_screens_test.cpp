// The licence table and screen, and recruiting.
#include <gtest/gtest.h>

#include "content/sample_places.h"
#include "content/script_writer.h"
#include "screens/manage/licence_screen.h"
#include "screens/manage/recruit_screen.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/places/click_at.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace economy_test;
using screen_driver::ClickWidget;

// One local player in the dialog's game. The sample screens are written on demand, since the table
// test for prices needs none.
class LicenceAndRecruitScreens : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        CGame& g = m_dlg.m_game;
        g.m_nPlayerCount = 1;
        g.m_players[0].m_pLord = &g_warriors[0];
        g.m_players[0].m_control = kControlLocal;
        g.m_turnOrder[0] = 0;
    }
    CPlayer& Player() { return m_dlg.m_game.m_players[0]; }
    // Must run before a screen's Init, which loads its layout from these files.
    void WriteScreens()
    {
        WriteSampleScreens();
        ASSERT_TRUE(content::WriteSamplePlaceScreens(m_dir.Path()));
    }
};

// Feeds the reader one row of mixed cells and twelve plain ones, and checks that fields are filled
// by position whatever the type of the cell.
TEST(LicenceTable, EveryCellFillsTheNextValueAndTheSixthIsThePrice)
{
    content::ScriptWriter w;
    // Row 0: a "03" cell takes the 7th value's place and gives the running integer.
    w.Int(5);
    w.TagCell("武器"_tag);
    w.Text("first");
    w.Text("second");
    w.Int(2);
    w.Int(700);
    w.Words2(1, 2);
    w.Int(6);
    w.Text("third");
    w.Int(7);
    // Rows 1..12: the 13th is past the twelve kinds and ignored.
    for (int32_t row = 1; row <= 12; ++row)
        for (int32_t v = 0; v < 10; ++v)
            w.Int(v == 5 ? 100 + row : 0);
    const std::vector<uint8_t> data = w.Finish();
    CLicenceScreen screen;
    screen.ReadLicences(data);
    const CItemRecord& first = screen.m_licences[0];
    EXPECT_EQ(first.m_number, 5);
    EXPECT_EQ(first.m_id, "武器"_tag);
    EXPECT_EQ(first.m_name, "first");
    EXPECT_EQ(first.m_kind, "second");
    EXPECT_EQ(first.m_price, 700);
    // The seventh value has no integer of its own and repeats the last one read, the 700 of the
    // price just before it.
    EXPECT_EQ(first.m_attribute, Tag(700));
    EXPECT_EQ(first.m_text, "third");
    EXPECT_EQ(first.m_chance, 7);
    // Row 1 holds 101 and row 11 holds 111. Row 12, with 112, would be a thirteenth kind and must
    // not be stored.
    for (int32_t kind = 1; kind < kShopKindCount; ++kind)
        EXPECT_EQ(screen.Price(kind), 100 + kind);

    // Cut anywhere: never more than the file holds, no crash.
    for (size_t cut = 0; cut < data.size(); cut += 7) {
        CLicenceScreen partial;
        partial.ReadLicences(std::span(data).first(cut));
    }
    // No file: every price 0.
    TempDataDir empty;
    CLicenceScreen none;
    none.LoadLicences();
    for (int32_t kind = 0; kind < kShopKindCount; ++kind)
        EXPECT_EQ(none.Price(kind), 0);
}

// Ticking kind 0 leaves 1100 of the 1900, too little for kind 3 at 1400 but enough for kind 1 at
// 1000, which leaves 100. The held kind 2 is not charged again.
TEST_F(LicenceAndRecruitScreens, ALicenceOverTheSilverIsUndoneAndAHeldOneStaysTicked)
{
    WriteScreens();
    // Sample prices: 800, 1000, 1200, 1400, ... by kind.
    Player().m_nSilver = 1900;
    Player().m_licences[2].m_present = 1;
    CLicenceScreen screen;
    screen.Init(&m_dlg);
    ASSERT_EQ(screen.Price(0), 800);
    ASSERT_EQ(screen.Price(1), 1000);
    ASSERT_EQ(screen.Price(3), 1400);
    // Ticks kind 0 (800), kind 3 (1400: over the silver, undone), kind 1
    // (1000: fits), unticks the held kind 2 (ticked again), leaves.
    ClickWidget(kShopKinds[0]);
    // The order matters: this tick must come after kind 0, because 1400 alone would fit into 1900.
    ClickWidget(kShopKinds[3]);
    ClickWidget(kShopKinds[1]);
    ClickWidget(kShopKinds[2]);
    ClickWidget("離開"_tag);
    screen.Run();
    EXPECT_TRUE(Player().m_licences[0].m_present);
    EXPECT_TRUE(Player().m_licences[1].m_present);
    EXPECT_TRUE(Player().m_licences[2].m_present);
    EXPECT_FALSE(Player().m_licences[3].m_present);
    EXPECT_EQ(Player().m_nSilver, 1900 - 800 - 1000);
    screen.FreeScreenMenu();

    // Leaving with no new tick costs nothing.
    CLicenceScreen again;
    // A new screen starts from the three licences now held. They must count as old ones, or
    // leaving would charge for them a second time.
    again.Init(&m_dlg);
    ClickWidget("離開"_tag);
    again.Run();
    EXPECT_EQ(Player().m_nSilver, 100);
    again.FreeScreenMenu();
}

// Fame is exchanged for soldiers one for one, by the amount shown on leaving and not by those
// passed on the way.
TEST_F(LicenceAndRecruitScreens, RecruitingCostsTheFinalAmountOfFame)
{
    WriteScreens();
    Player().m_nFame = 40;
    Player().m_nSoldiers = 10;
    CRecruitScreen screen;
    screen.Init(&m_dlg);
    // Read after Init, when the layout is loaded, so the test follows the sample's own positions.
    const Rect bar = screen.m_screen.GetWidgetRect("捲軸"_tag);
    const int32_t y = (bar.top + bar.bottom) / 2;
    // To the end, then back to the middle.
    screen_driver::DragWidget("捲軸"_tag, bar.right + 20, y);
    screen_driver::DragWidget("捲軸"_tag, (bar.left + bar.right) / 2, y);
    const Rect leave = screen.m_screen.GetWidgetRect("離開"_tag);
    // The wait of 60 frames lets both drags finish first; an earlier click would leave with an
    // amount from the middle of a drag.
    places_test::ClickAt({{(leave.left + leave.right) / 2, (leave.top + leave.bottom) / 2}}, 60);
    screen.Run();
    // The amount is read from the screen, because the middle of the bar in pixels need not be
    // exactly 20. The limits below only rule out the two ends.
    const int32_t amount = screen.m_nAmount;
    EXPECT_GT(amount, 0);
    EXPECT_LT(amount, 40);
    EXPECT_EQ(Player().m_nSoldiers, 10 + amount);
    EXPECT_EQ(Player().m_nFame, 40 - amount);
    screen.m_screen.Unload();
}

}  // namespace
