// The board view: the overview panel, the status panel, the data view, the
// small map and the board input step's camera (edge scrolling, the glide).
#include <gtest/gtest.h>

#include <cstring>

#include "content/menu_writer.h"
#include "content/sample_widgets.h"
#include "content/sprite_writer.h"
#include "engine/frame.h"
#include "game/economy.h"
#include "game/picture_sets.h"
#include "game/square_info.h"
#include "tests/game/board_view_fixture.h"
#include "tests/support/screen_driver.h"

#include <filesystem>

using namespace board_view_test;
using board_test::MakePlace;
using board_test::SolidSprite;

namespace {

// kRoadLabel does two jobs: it names a label of the menu and it is the sub-kind of the special
// road at (9, 9). Looking at that road must show the label with the same tag.
constexpr Tag kCityLabel = "城資"_tag;
constexpr Tag kShopLabel = "店資"_tag;
constexpr Tag kRoadLabel = "命運"_tag;

// Goes row by row through Row(y) and writes width pixels in each, so nothing is assumed about how
// far apart the rows lie in memory.
void ClearSurface()
{
    const SurfaceInfo info = g_surface.Info();
    for (uint32_t y = 0; y < info.height; ++y)
        std::fill(info.Row(y), info.Row(y) + info.width, uint16_t(0));
}

// Copies at most sizeof(name) - 1 bytes and pads a shorter name with zeros. The last byte keeps
// what it held, so a name that fills the array needs a zero there beforehand.
void NamePlace(Place& place, const char* name)
{
    std::strncpy(place.name, name, sizeof(place.name) - 1);
}

// A screen file of one background picture, labels with the given texts, and
// widgets of a 50 x 50 hit shape.
void WriteScreen(const std::string& path, std::vector<std::pair<Tag, std::string>> labels,
                 std::vector<std::pair<Tag, CellPos>> widgets = {}, int32_t width = 100, int32_t height = 50)
{
    content::MenuFileData menu;
    menu.sprites.push_back(SolidSprite("back"_tag, uint32_t(width), uint32_t(height), 0x1234));
    menu.backgroundId = "back"_tag;
    // The labels refer to this one-pixel picture and the widgets to the 50 x 50 one below, so both
    // must be in the menu even when a test has no use for one of them.
    menu.sprites.push_back(SolidSprite("anch"_tag, 1, 1, 0xFFFF));
    menu.sprites.push_back(SolidSprite("wbas"_tag, 50, 50, 0xFFFF));
    for (const auto& [id, text] : labels)
        menu.labels.push_back({id, "anch"_tag, 1, text});
    for (const auto& [name, at] : widgets)
        menu.widgets.push_back(content::MakeMenuWidget(name, kWidgetPush, at.x, at.y, "wbas"_tag));
    // A failed ASSERT leaves just this helper: the calling set-up goes on, with the fatal failure
    // recorded.
    ASSERT_TRUE(content::WriteMenu(".", path, menu));
}

// --- the overview panel ----------------------------------------------------------------------

class BoardOverview : public BoardViewTest {
protected:
    void SetUp() override
    {
        BoardViewTest::SetUp();
        // The formats keep each value between bars, so a test compares the whole label in one
        // string. The order and types of the placeholders must match the values the panel passes,
        // such as "CITY|L1|3|GOV|1234|toll" for the city.
        std::vector<std::pair<Tag, std::string>> labels = {{kCityLabel, "%s|%s|%d|%s|%d|%d"},
                                                           {kShopLabel, "%s|%s|%s|%s|%d|%d"}};
        for (Tag road : kOverviewRoadLabels)
            labels.push_back({road, "road"});
        WriteScreen("menu\\board.menu", labels);
        m_overview.Open(&m_dlg);
        // The last argument, 2, comes out as 3 in the label: the panel shows one more than the
        // stored number.
        Place city = MakePlace(kPlaceCity, kPlaceCity, 4, 4, 2);
        NamePlace(city, "CITY");
        city.soldiers = 1234;
        Place shop = MakePlace(kPlaceShop, "酒店"_tag, 7, 4);
        Place lot = MakePlace(kPlaceShop, kSubKindEmptyLot, 7, 6);
        Place road = MakePlace(kPlaceSpecialRoad, kRoadLabel, 9, 9);
        // The home cell ties the shop and the lot to the city at (4, 4). Through it the shop's
        // label can name CITY, and the city's marks take in both of them.
        for (Place* p : {&shop, &lot}) {
            p->homeX = 4;
            p->homeY = 4;
        }
        lot.orientation = 1;
        // The order counts: the tests later change the city as g_places[0] and the shop as
        // g_places[1].
        g_board.m_places = {city, shop, lot, road};
        // The shop has no name of its own here. The panel finds "INN" through the definition with
        // the same kind and sub-kind.
        MapDef def;
        def.kind = kPlaceShop;
        def.subKind = "酒店"_tag;
        def.name = "INN";
        g_board.m_mapDefs = {def};
        // Time must pass through AdvanceClock alone, or the cases of 500 and 501 ms would not be
        // exact.
        plat::headless::SetReadStep(0);
        g_inputController = kControlLocal;
    }

    // Rests the mouse on a window point for `ms` after a first step there.
    void Rest(int32_t x, int32_t y, uint32_t ms)
    {
        // The first Run sees the mouse at its new point and starts the wait; the second, after the
        // clock has moved, decides whether it has rested long enough. With one Run there would be
        // no start to measure from.
        plat::headless::SetCursor(x, y);
        m_overview.Run();
        plat::headless::AdvanceClock(ms);
        m_overview.Run();
    }

    CBoardOverviewScreen& m_overview = Game().m_boardOverview;
};

// The cases sit on both sides of each limit. 500 ms is too short and 501 ms is enough; the rows 24
// to 463 belong to the board, while 23 and 464 lie outside it.
TEST_F(BoardOverview, OpensAfterHalfASecondStillOverTheBoardInThisMachinesTurn)
{
    LookAt(4, 4);
    const struct {
        int32_t y;
        uint32_t ms;
        Tag controller;
        int32_t shown;
    } cases[] = {{264, 500, kControlLocal, 0},  {264, 501, kControlLocal, 1},    {23, 900, kControlLocal, 0},
                 {24, 900, kControlLocal, 1},   {463, 900, kControlLocal, 1},    {464, 900, kControlLocal, 0},
                 {264, 900, kControlComputer, 0}, {264, 900, kControlRemote, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        g_inputController = c.controller;
        // Several cases use the same point (400, 264). Going to (0, 0) for one step in between
        // makes each case start its wait anew instead of carrying on the one before.
        plat::headless::SetCursor(0, 0);
        m_overview.Run();
        Rest(400, c.y, c.ms);
        EXPECT_EQ(m_overview.m_bShown, c.shown);
    }
    // Moving the mouse closes it and clears the marks.
    plat::headless::SetCursor(401, 264);
    m_overview.Run();
    EXPECT_EQ(m_overview.m_bShown, 0);
    EXPECT_TRUE(m_overview.m_marks.empty());
    EXPECT_TRUE(g_board.m_routeMarks.empty());
}

TEST_F(BoardOverview, KeepsTheMarksOfADieOrCardPointedAt)
{
    // The choice panel marks the cells a pointed die reaches in every frame,
    // after the overview's step: the step leaves marks it did not set.
    RouteNode reach;
    reach.x = 2;
    reach.y = 3;
    reach.depth = 4;
    // One node with limit 4, set from outside the overview. It must outlast both a rest outside
    // the board and the mouse move that follows.
    g_board.SetRoute(&reach, 1, 4);
    Rest(200, 520, 600);  // over the panel, below the board's rectangle
    EXPECT_EQ(g_board.m_routeMarks.size(), 1u);
    Rest(200, 530, 10);
    EXPECT_EQ(g_board.m_routeMarks.size(), 1u);

    // Its own district marks go with it.
    LookAt(4, 4);
    Rest(400, 264, 600);
    // Four marks, not five: the district marks replace the node set above rather than being added
    // to it.
    ASSERT_EQ(g_board.m_routeMarks.size(), 4u);
    // 10 ms are enough here, because the marks go as soon as the mouse moves and need no new rest.
    Rest(200, 520, 10);
    EXPECT_TRUE(g_board.m_routeMarks.empty());
}

TEST_F(BoardOverview, NeverOverADrawnPixelOfTheChoicePanel)
{
    // A panel picture with a hole: its drawn pixels keep the overview shut.
    content::MenuFileData menu;
    // The 40 x 40 picture starts solid, and pixels 10 to 29 are cleared both ways. Placed at (380,
    // 250), its hole covers the window from (390, 260) to (409, 279).
    PlainPicture picture{40, 40, std::vector<uint16_t>(1600, 0x4321), std::vector<uint8_t>(1600, kPixelSolid)};
    for (int32_t y = 10; y < 30; ++y)
        for (int32_t x = 10; x < 30; ++x)
            picture.coverage[size_t(y * 40 + x)] = kPixelClear;
    menu.sprites.push_back(EncodeSprite(picture, 0, "k001"_tag, 380, 250));
    ASSERT_TRUE(content::WriteMenu(".", "menu\\k001.menu", menu));
    CMenuScreen& panel = Game().m_choicePanel.m_screen;
    panel.Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    panel.LoadMenuFile("menu\\k001.menu");
    LookAt(4, 4);
    // (385, 264) is pixel (5, 14) of the picture, which is solid, so the overview stays shut.
    // (400, 270) below is pixel (20, 20), inside the hole, where the board counts as uncovered.
    Rest(385, 264, 600);
    EXPECT_EQ(m_overview.m_bShown, 0);
    Rest(400, 270, 600);
    EXPECT_EQ(m_overview.m_bShown, 1);
}

TEST_F(BoardOverview, ACityShowsItsDistrictMarksAndFactsWithoutOwnerOrGovernor)
{
    LookAt(4, 4);
    Rest(400, 264, 600);
    ASSERT_EQ(m_overview.m_bShown, 1);
    // Without an owner the text has a wide space on each side of the word for none; without a
    // governor it is the bare word, and the toll is 0.
    EXPECT_EQ(LabelText(m_overview, kCityLabel),
              "CITY|" + std::string("　無　"_b5.view()) + "|3|" + std::string("無"_b5.view()) + "|1234|0");
    EXPECT_EQ(m_overview.FindLabel(kCityLabel)->visible, 1);
    EXPECT_EQ(m_overview.FindLabel(kShopLabel)->visible, 0);
    std::vector<CellPos> marks;
    for (const RouteNode& node : m_overview.m_marks)
        marks.push_back({node.x, node.y});
    // Two marks lie below the city, one below the shop at (7, 4), and one beside the lot at (7,
    // 6), whose orientation is 1. (5, 6) is the gap in the grid and is marked all the same, so a
    // mark does not depend on walkable ground.
    EXPECT_EQ(marks, (std::vector<CellPos>{{4, 6}, {5, 6}, {7, 5}, {8, 6}}));
    EXPECT_EQ(g_board.m_routeMarks.size(), 4u);
    // The district marks come with a limit of -1, unlike a die's route, which carries its number
    // of steps.
    EXPECT_EQ(g_board.m_nRouteLimit, -1);

    // A governor gives the city's toll.
    g_warriors[30].m_strName = "GOV";
    // The keeper is an index into g_warriors, but the owner code is one above the lord's index:
    // code 2 gives L1.
    g_places[0].keeper = 30;
    g_places[0].ownerCode = 2;
    // DrawPlaceInfo fills the labels at once from the cell under the point, with no need for the
    // mouse to rest again.
    m_overview.DrawPlaceInfo(400, 264);
    const CWarrior& gov = g_warriors[30];
    EXPECT_EQ(LabelText(m_overview, kCityLabel),
              "CITY|L1|3|GOV|1234|" +
                  std::to_string(GetCityToll(4, 4, gov.GetPolitics(), gov.GetCommerce(), gov.GetCharm())));
}

TEST_F(BoardOverview, ShopsRoadsAndOwnerCodesFromFiles)
{
    const std::string nobody(std::string_view("　無　"_b5.view()));
    LookAt(7, 4);
    m_overview.DrawPlaceInfo(400, 264);
    // The price is taken from the game's own function, so this checks that the panel shows that
    // value for the cell and leaves the formula to other tests.
    EXPECT_EQ(LabelText(m_overview, kShopLabel),
              "INN|" + nobody + "|CITY|" + nobody + "|" + std::to_string(Game().GetPurchasePrice(7, 4)) + "|0");
    // An owner code beyond the warriors names nobody.
    g_places[1].ownerCode = 5000;
    g_places[1].keeper = -7;
    m_overview.DrawPlaceInfo(400, 264);
    // 4 is the length of "INN|", so the comparison covers the shop's name and its owner and stops
    // there.
    EXPECT_EQ(LabelText(m_overview, kShopLabel).substr(0, 4 + nobody.size()), "INN|" + nobody);

    LookAt(9, 9);
    m_overview.DrawPlaceInfo(400, 264);
    EXPECT_EQ(m_overview.FindLabel(kRoadLabel)->visible, 1);
    // The shop's label was visible a moment ago. Showing the road's label must hide it, or the
    // texts of two places would lie on each other.
    EXPECT_EQ(m_overview.FindLabel(kShopLabel)->visible, 0);
}

// m_bShown tells that the mouse has rested over the board, not that there is a place to describe.
// Draw has to cope with the flag being set over an empty cell.
TEST_F(BoardOverview, APlacelessCellSetsShownButDrawsNothing)
{
    LookAt(10, 10);
    Rest(400, 264, 600);
    EXPECT_EQ(m_overview.m_bShown, 1);
    ClearSurface();
    m_overview.Draw(g_surface.Info());
    // A sample every seventh pixel is enough, since a drawn panel would bring its 100 x 50
    // background with it.
    for (int32_t y = 0; y < 600; y += 7)
        for (int32_t x = 0; x < 800; x += 7)
            ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
}

// The panel is 100 x 50. Up to x = 400 it starts at the pointer, and beyond that 100 to the left
// (401 - 100 = 301). Up to y = 300 it starts 40 below, and beyond that 50 above (301 - 50 = 251),
// so it ends at the pointer.
TEST_F(BoardOverview, ThePanelOpensBesideThePointer)
{
    const struct {
        int32_t x, y, ox, oy;
    } cases[] = {{400, 300, 400, 340}, {401, 300, 301, 340}, {400, 301, 400, 251}, {401, 301, 301, 251}};
    for (const auto& c : cases) {
        m_overview.PositionPanel(c.x, c.y);
        EXPECT_EQ(m_overview.m_originX, c.ox) << c.x << "," << c.y;
        EXPECT_EQ(m_overview.m_originY, c.oy) << c.x << "," << c.y;
    }
}

// --- the status panel ---------------------------------------------------------------------------

class StatusPanel : public BoardViewTest {
protected:
    void SetUp() override
    {
        BoardViewTest::SetUp();
        // The 1 x 1 backgrounds cover one pixel a screen, which leaves the surface to the
        // portraits whose colours a later test reads.
        WriteScreen("menu\\hud.menu", {{"關名"_tag, "%s"}, {"日期"_tag, "%d/%d"}, {"月時"_tag, "%s"}}, {}, 1, 1);
        std::vector<std::pair<Tag, std::string>> labels;
        for (Tag id : {"人名"_tag, "名望"_tag, "銀兩"_tag, "士兵"_tag, "糧草"_tag, "城數"_tag, "商數"_tag, "武數"_tag,
                       "生命"_tag})
            labels.push_back({id, id == "人名"_tag ? "%s" : "%d"});
        WriteScreen("menu\\panel.menu", labels, {}, 1, 1);
        CGame& game = Game();
        for (CMenuScreen* screen : {&game.m_hudScreen, &game.m_playerPanels[0], &game.m_playerPanels[1]}) {
            screen->Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
            screen->LoadMenuFile(screen == &game.m_hudScreen ? "menu\\hud.menu" : "menu\\panel.menu");
        }
        // 0 is the index of the first lord, so -1 has to stand for nobody. Without this step,
        // owners left in the table could add to the warrior counts.
        for (CWarrior& warrior : g_warriors)
            warrior.m_nOwner = -1;
        g_warriors[0].m_nOwner = 0;
        g_warriors[1].m_nOwner = 1;
        // Lord 1's two posted warriors.
        g_warriors[8].m_nOwner = g_warriors[150].m_nOwner = 1;
        game.m_nYear = 3;
        game.m_nMonth = 7;
        game.m_nThird = 2;
    }
};

TEST_F(StatusPanel, StageNameDateAndTheLordsFigures)
{
    CGame& game = Game();
    // Chapter 1 and stage 2 together pick slot 6 of m_stages.
    game.m_stages[6].m_strName = "STORY";
    game.m_nChapter = 1;
    game.m_nStage = 2;
    game.m_players[1].m_nSilver = 900;
    game.ShowLordStatus(g_surface.Info());
    EXPECT_EQ(LabelText(game.m_hudScreen, "關名"_tag), "STORY");
    EXPECT_EQ(LabelText(game.m_hudScreen, "日期"_tag), "3/7");
    // The thirds of the month count from 0, so 2 is the last one and gives the text for the
    // month's end.
    EXPECT_EQ(LabelText(game.m_hudScreen, "月時"_tag), std::string("月底"_b5.view()));
    EXPECT_EQ(LabelText(game.m_playerPanels[1], "人名"_tag), "L1");
    EXPECT_EQ(LabelText(game.m_playerPanels[1], "銀兩"_tag), "900");
    // Warriors 1, 8 and 150 all belong to lord 1, yet the label says 2: the lord himself is left
    // out of the count. For the same reason lord 0 has 0.
    EXPECT_EQ(LabelText(game.m_playerPanels[1], "武數"_tag), "2");
    EXPECT_EQ(LabelText(game.m_playerPanels[0], "武數"_tag), "0");

    // The story's chapter and stage stay set, so the result shows that the free game's name goes
    // before them.
    m_dlg.m_bFreeGame = 1;
    game.m_freeStageNames[2] = "FREE";
    game.m_nFreeStage = 2;
    game.m_nThird = 9;  // no part of the month
    game.ShowLordStatus(g_surface.Info());
    EXPECT_EQ(LabelText(game.m_hudScreen, "關名"_tag), "FREE");
    EXPECT_EQ(LabelText(game.m_hudScreen, "月時"_tag), "");
    // No name is found for number 6. The label must become empty and not keep FREE from the call
    // before.
    game.m_nFreeStage = 6;
    game.ShowLordStatus(g_surface.Info());
    EXPECT_EQ(LabelText(game.m_hudScreen, "關名"_tag), "");

    // The free game flag is still on, so a running network session goes before both other names.
    // TearDown takes the pointer back because the transport belongs to the fixture.
    g_netSession.m_pPlay3A = &m_transport;
    game.ShowLordStatus(g_surface.Info());
    EXPECT_EQ(LabelText(game.m_hudScreen, "關名"_tag), std::string("多人對戰"_b5.view()));
}

TEST_F(StatusPanel, PortraitsPlainDarkenedOrGreyAndNoneAboveLordSeven)
{
    constexpr uint16_t kColour = 0xC618;
    std::vector<Sprite> portraits;
    for (int32_t lord = 0; lord < 8; ++lord)
        portraits.push_back(SolidSprite(NumberedTag("wa00"_tag, lord), 10, 10, kColour, 350, -200));
    g_warriorPictures.Assign(std::move(portraits));
    // Draws one pixel with the given routine and returns the result. The expected shades thus come
    // from the same drawing code as the panel's, and no colour value has to be written down here.
    auto drawn = [](void (*draw)(const SurfaceInfo&, const Sprite*)) {
        uint16_t pixel = 0;
        const SurfaceInfo one{1, 1, &pixel};
        const Sprite sprite = SolidSprite("wa00"_tag, 1, 1, kColour);
        draw(one, &sprite);
        return pixel;
    };
    const uint16_t darkened = drawn([](const SurfaceInfo& d, const Sprite* s) { CSurface::DrawSpriteDarkened(d, 0, 0, s, 15); });
    const uint16_t grey = drawn([](const SurfaceInfo& d, const Sprite* s) { CSurface::DrawSpriteGrey(d, 0, 0, s); });

    CGame& game = Game();
    ClearSurface();
    game.ShowLordStatus(g_surface.Info());
    EXPECT_EQ(Pixel(5, 44), kColour);
    // Both lords are in the game, but seat 1, 200 pixels to the right, is darkened while seat 0
    // keeps its plain colour.
    EXPECT_EQ(Pixel(205, 44), darkened);
    game.m_players[1].m_bInGame = 0;
    game.ShowLordStatus(g_surface.Info());
    // Being out of the game outweighs the darkening: the portrait turns grey.
    EXPECT_EQ(Pixel(205, 44), grey);

    ClearSurface();
    // The picture goes by the lord's own number, not by his seat. The set holds 0 to 7, so 8 finds
    // none and the cleared pixel stays 0.
    g_warriors[1].m_nId = 8;
    game.ShowLordStatus(g_surface.Info());
    EXPECT_EQ(Pixel(205, 44), 0);
}

// --- the data view ------------------------------------------------------------------------------------

class DataView : public BoardViewTest {};

TEST_F(DataView, TheLinesOfEachKindOfPlace)
{
    Place city = MakePlace(kPlaceCity, kPlaceCity, 4, 4, 2);
    NamePlace(city, "CITY");
    Place shop = MakePlace(kPlaceShop, "酒店"_tag, 7, 4);
    Place lot = MakePlace(kPlaceShop, kSubKindEmptyLot, 7, 6);
    Place road = MakePlace(kPlaceFieldRoad, "錢莊"_tag, 9, 9);
    for (Place* p : {&shop, &lot}) {
        p->homeX = 4;
        p->homeY = 4;
    }
    g_board.m_places = {city, shop, lot, road};
    // Brings the cell under (400, 264) first, because the lines are asked for by window point and
    // not by cell.
    auto lines = [&](int32_t x, int32_t y) {
        LookAt(x, y);
        std::vector<std::string> texts;
        for (const DataViewLine& line : PlaceDebugLines(&m_dlg, 400, 264))
            texts.push_back(line.text);
        return texts;
    };
    // A cell without a place still gives the first line, with its coordinates. The places add
    // their lines after it.
    EXPECT_EQ(lines(10, 10), std::vector<std::string>{"VER:0.80 (10,10)"});
    const std::vector<std::string> cityLines = lines(4, 4);
    ASSERT_EQ(cityLines.size(), 8u);
    EXPECT_EQ(cityLines[2], std::string("糧草=0, 金錢=0, 城主=無"_b5.view()));
    // The missing lord is an empty text here, while the missing governor in the line above is
    // spelled out.
    EXPECT_EQ(cityLines[7], std::string("主公=, 稅收=0"_b5.view()));
    const std::vector<std::string> shopLines = lines(7, 4);
    ASSERT_EQ(shopLines.size(), 7u);
    EXPECT_EQ(shopLines[1], std::string("主城=CITY (4, 4), 主城等級=0, 主城人口=0"_b5.view()));
    // A search instead of a comparison, as the line may hold more than this part.
    EXPECT_NE(shopLines[2].find(std::string("商店類型=酒店,店長=無"_b5.view())), std::string::npos);
    EXPECT_EQ(lines(7, 6).size(), 4u);
    EXPECT_EQ(lines(9, 9), (std::vector<std::string>{"VER:0.80 (9,9)", std::string("類型=錢莊"_b5.view())}));
}

// --- the small map ----------------------------------------------------------------------------------

class SmallMap : public BoardViewTest {
protected:
    // No two of these colours are alike, and none equals the map's 0x0001 or the frame's 0x0002.
    // CountPixels can therefore tell each marker from everything else.
    static constexpr uint16_t kCityColour[2] = {0x001F, 0x07E0};
    static constexpr uint16_t kLordColour[2] = {0xF800, 0xFFE0};

    void SetUp() override
    {
        BoardViewTest::SetUp();
        // The small map takes its picture file's name from the board's map file: T001.map leads to
        // T001.rlc. The name must be set before Load.
        g_board.m_strMapFile = "data\\map\\T001.map";
        board_test::WritePictureSet("rlc\\smap\\T001.rlc", {SolidSprite(kSmallMapPicture, 100, 50, 0x0001, 600, 30),
                                                            SolidSprite(kSmallMapFrame, 100, 50, 0x0002, 600, 30)});
        board_test::WritePictureSet("rlc\\smap\\mapp.rlc",
                                    {SolidSprite("c000"_tag, 2, 2, kCityColour[0], 400, 300),
                                     SolidSprite("c001"_tag, 2, 2, kCityColour[1], 400, 300),
                                     SolidSprite("wa00"_tag, 2, 2, kLordColour[0], 400, 300),
                                     SolidSprite("wa01"_tag, 2, 2, kLordColour[1], 400, 300)});
        m_map.Load(&m_dlg);
        plat::headless::SetReadStep(0);
    }

    // Key code 9 is Tab. HitTest does not return until the key is up, so the release is scheduled
    // before the call; set afterwards, it would come too late.
    void PressTab()
    {
        plat::headless::SetKeyDown(9, true);
        plat::headless::After(300, [] { plat::headless::SetKeyDown(9, false); });
        m_map.HitTest();
    }

    static int32_t CountPixels(uint16_t colour)
    {
        int32_t count = 0;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x)
                count += Pixel(x, y) == colour;
        return count;
    }

    CSmallMap& m_map = Game().m_smallMap;
};

TEST_F(SmallMap, TabShowsAndHidesOncePerPress)
{
    EXPECT_EQ(m_map.m_bShown, 0u);
    PressTab();
    EXPECT_EQ(m_map.m_bShown, 1u);
    EXPECT_FALSE(plat::GetAsyncKeyState(9) & 0x8000);  // it waited for the release
    // With the key up, a further step must not switch the map again.
    m_map.HitTest();
    EXPECT_EQ(m_map.m_bShown, 1u);
    PressTab();
    EXPECT_EQ(m_map.m_bShown, 0u);
}

TEST_F(SmallMap, FadesInOverTheMapInTenStepsAndOutAwayFromIt)
{
    m_map.m_bShown = 1;
    plat::headless::SetCursor(620, 40);
    // This first step over the map starts the clock for the fade. The opacity does not rise before
    // more than 200 ms have passed.
    m_map.HitTest();
    std::vector<uint16_t> seen;
    for (int32_t i = 0; i < 12; ++i) {
        plat::headless::AdvanceClock(200);
        m_map.HitTest();  // exactly 200 ms: no step yet
        plat::headless::AdvanceClock(1);
        m_map.HitTest();
        seen.push_back(m_map.m_nOpacity);
    }
    // The first step gives 23, so the fade starts from 22. Ten steps of one reach 32, and the last
    // two rounds show that it stays there.
    EXPECT_EQ(seen, (std::vector<uint16_t>{23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 32, 32}));
    plat::headless::SetCursor(10, 300);
    for (int32_t i = 0; i < 12; ++i) {
        plat::headless::AdvanceClock(201);
        m_map.HitTest();
    }
    EXPECT_EQ(m_map.m_nOpacity, kSmallMapMinOpacity);
}

TEST_F(SmallMap, AClickOnTheShownMapGivesABoardPoint)
{
    plat::headless::SetCursor(620, 40);
    plat::headless::SetKeyDown(1, true);
    EXPECT_EQ(m_map.HitTest(), (MapPoint{-1, -1}));  // hidden
    m_map.m_bShown = 1;
    // The picture starts at (600, 30), so the mouse at (620, 40) is at (20, 10) within it. Each
    // small pixel stands for 8 on the board's plane, which gives (160, 80). The point {-1, -1}
    // above means no click.
    EXPECT_EQ(m_map.HitTest(), g_board.ScreenToMapPoint(20 * 8, 10 * 8));

    // The board input step centres the camera there.
    const MapPoint before = g_board.GetCamera();
    Game().HandleBoardInput(g_surface.Info());
    const MapPoint after = g_board.GetCamera();
    // The camera goes back to where it was before the expected point is worked out, so both ways
    // start from the same state. Comparing two CenterOn results also covers any change CenterOn
    // makes to the point.
    g_board.m_camX = before.x;
    g_board.m_camY = before.y;
    const MapPoint point = g_board.ScreenToMapPoint(20 * 8, 10 * 8);
    g_board.CenterOn(point.x, point.y);
    EXPECT_EQ(after, g_board.GetCamera());

    // A map file name the small map's path cannot be made of: no pictures, dead clicks.
    m_map.Unload();
    g_board.m_strMapFile = "maps\\T001.dat";
    m_map.Load(&m_dlg);
    m_map.m_bShown = 1;
    EXPECT_EQ(m_map.HitTest(), (MapPoint{-1, -1}));
}

TEST_F(SmallMap, MarkersForOwnedCitiesAndLordsInTheTurnOrder)
{
    Place owned = MakePlace(kPlaceCity, kPlaceCity, 3, 3);
    owned.ownerCode = 2;
    g_board.m_places = {owned, MakePlace(kPlaceCity, kPlaceCity, 6, 6)};
    m_map.m_bShown = 1;
    // 32 is the top of the fade. The marker colours must reach the surface unblended, or the exact
    // counts below would find nothing.
    m_map.m_nOpacity = 32;
    Game().m_turnOrder[1] = -1;
    Game().m_nCurrentPlayer = 0;
    ClearSurface();
    plat::headless::AdvanceClock(300);
    m_map.Draw(g_surface.Info());  // starts the blink clock: the current lord is hidden
    // A marker is 2 x 2, hence 4 pixels. Owner code 2 selects the second city colour, and the city
    // without an owner adds no marker.
    EXPECT_EQ(CountPixels(kCityColour[1]), 4);
    EXPECT_EQ(CountPixels(kCityColour[0]), 0);
    EXPECT_EQ(CountPixels(kLordColour[0]), 0);
    EXPECT_EQ(CountPixels(kLordColour[1]), 0);
    // After 250 ms the blink has turned over and the current lord appears. The surface is cleared
    // again so that the counts come from this one draw.
    plat::headless::AdvanceClock(250);
    ClearSurface();
    m_map.Draw(g_surface.Info());
    EXPECT_EQ(CountPixels(kLordColour[0]), 4);
    EXPECT_EQ(CountPixels(kLordColour[1]), 0);  // out of the turn order
}

// --- the board input step's camera ----------------------------------------------------------

class BoardViewCamera : public BoardViewTest {
protected:
    void SetUp() override
    {
        BoardViewTest::SetUp();
        // The fixture's 12 x 12 grid would leave the camera little room; this one has space on all
        // sides of cell (40, 40).
        g_board.SetGridSize(60, 60);
        g_board.PlacePieceAt(*g_board.FindPiece(1), 20, 25);
        Centre(40, 40);
    }
    static void Centre(int32_t x, int32_t y)
    {
        const MapPoint p = CellToMapPoint(x, y);
        g_board.CenterOn(p.x, p.y);
    }
    // The camera after centring it from `from` by a change.
    static MapPoint Moved(MapPoint from, int32_t dx, int32_t dy)
    {
        // The expected position comes from CenterOn itself, so any limit it applies counts on both
        // sides of a comparison. The real camera is saved and put back, which allows a call in the
        // middle of a test.
        const MapPoint keep = g_board.GetCamera();
        g_board.m_camX = from.x;
        g_board.m_camY = from.y;
        g_board.CenterOn(from.x + dx, from.y + dy);
        const MapPoint result = g_board.GetCamera();
        g_board.m_camX = keep.x;
        g_board.m_camY = keep.y;
        return result;
    }
};

// (790, 10) touches the right and the top edge. The top edge alone gives (-20, -20), yet the
// result is (10, -10) and not the sum (-10, -30): the side edge is taken first and ends the
// search. (10, 590) shows the same on the left.
TEST_F(BoardViewCamera, EdgeScrollingTakesTheFirstMatchingRule)
{
    const struct {
        int32_t x, y, dx, dy;
    } cases[] = {{790, 10, 10, -10}, {10, 590, -10, 10}, {400, 590, 20, 20}, {400, 10, -20, -20}, {400, 300, 0, 0}};
    for (const auto& c : cases) {
        Centre(40, 40);
        const MapPoint start = g_board.GetCamera();
        plat::headless::SetCursor(c.x, c.y);
        Game().HandleBoardInput(g_surface.Info());
        // Without scrolling the camera must stay exactly as it is, so it is compared with the
        // start and not with a position centred anew.
        const MapPoint expected = c.dx == 0 && c.dy == 0 ? start : Moved(start, c.dx, c.dy);
        EXPECT_EQ(g_board.GetCamera(), expected) << c.x << "," << c.y;
    }
}

TEST_F(BoardViewCamera, ALordsHeadGlidesTheCameraToHisPieceInTwentyFrames)
{
    WriteScreen("menu\\panel.menu", {}, {{"頭位"_tag, {0, 100}}, {"主名"_tag, {100, 100}}});
    CGame& game = Game();
    for (int32_t i = 0; i < 2; ++i) {
        game.m_playerPanels[i].Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        game.m_playerPanels[i].LoadMenuFile("menu\\panel.menu");
        game.m_playerPanels[i].SetOrigin(200 * i, 0);
    }
    plat::headless::SetCursor(400, 300);  // no edge scrolling
    const MapPoint start = g_board.GetCamera();
    const BoardPiece& target = *g_board.FindPiece(1);
    auto cameras = Record<MapPoint>([] { return g_board.GetCamera(); });
    screen_driver::ClickWidget("頭位"_tag);  // the last loaded panel's: seat 1
    size_t first = 0;
    // It may take a few frames until the click is acted on. The glide runs within a single
    // HandleBoardInput call, so the call that adds 20 records is the one sought. EndFrame comes
    // after the count and does not disturb it.
    for (int32_t frame = 0; frame < 10 && first == 0; ++frame) {
        PumpFrameMessage(&m_dlg);
        const size_t before = cameras->size();
        game.HandleBoardInput(g_surface.Info());
        if (cameras->size() - before == 20)
            first = before;
        EndFrame();
    }
    ASSERT_NE(first, 0u);
    // Frame i stands at i/20 of the way, so frame 0 is still at the start. Cells are 68 map units
    // apart: from (40, 40) to (20, 25) is -1360 and -1020, or -68 and -51 a frame if CenterOn
    // leaves the points alone.
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ((*cameras)[first + size_t(i)],
                  Moved(start, (target.mapX - start.x) * i / 20, (target.mapY - start.y) * i / 20))
            << i;
    // The last recorded frame is at 19/20 of the way. The camera must still end centred on the
    // piece, after the twentieth frame.
    const MapPoint end = g_board.GetCamera();
    g_board.CenterOn(target.mapX, target.mapY);
    EXPECT_EQ(end, g_board.GetCamera());
}

}  // namespace

namespace {

// --- the head-up display and the panels ------------------------------------------------------

class BoardViewHud : public BoardViewTest {
protected:
    void SetUp() override
    {
        BoardViewTest::SetUp();
        WriteScreen("menu\\hud.menu", {}, {{"BT地"_tag, {600, 0}}, {"BT系"_tag, {700, 0}}});
        WriteScreen("menu\\panel.menu", {}, {{"頭位"_tag, {0, 100}}, {"主名"_tag, {100, 100}}});
        CGame& game = Game();
        game.m_hudScreen.Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        game.m_hudScreen.LoadMenuFile("menu\\hud.menu");
        game.m_playerPanels[0].Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        game.m_playerPanels[0].LoadMenuFile("menu\\panel.menu");
        game.m_choicePanel.Load(&m_dlg);
        // The flag is set by hand and no pictures are loaded, as these tests look at the switch
        // and not at the map's drawing.
        game.m_smallMap.m_bLoaded = 1;
        plat::headless::SetCursor(400, 300);
    }

    // Clicks a widget and runs board frames until the click has been taken;
    // the number of frames presented meanwhile.
    uint64_t Click(Tag name)
    {
        screen_driver::ClickWidget(name);
        const uint64_t start = plat::headless::FrameCount();
        // The loop runs all eight rounds, and each EndFrame presents one frame. A result of 8 thus
        // means that nothing else drew, and anything above it was presented inside
        // HandleBoardInput.
        for (int32_t frame = 0; frame < 8; ++frame) {
            PumpFrameMessage(&m_dlg);
            Game().HandleBoardInput(g_surface.Info());
            EndFrame();
        }
        return plat::headless::FrameCount() - start;
    }
};

TEST_F(BoardViewHud, TheSmallMapButtonActsOnlyInThisMachinesTurn)
{
    CGame& game = Game();
    Click("BT地"_tag);
    EXPECT_EQ(game.m_smallMap.m_bShown, 1u);
    // Another seat's turn, even one played at this machine's mouse.
    game.m_nCurrentPlayer = 1;
    game.m_players[1].m_control = kControlLocal;
    // The button is a switch: had this click been taken, the map would be hidden again. That it is
    // still shown proves the click was ignored.
    Click("BT地"_tag);
    EXPECT_EQ(game.m_smallMap.m_bShown, 1u);
    // A computer's turn: the head-up display takes no input at all.
    game.m_nCurrentPlayer = 0;
    game.m_players[0].m_control = kControlComputer;
    Click("BT地"_tag);
    EXPECT_EQ(game.m_smallMap.m_bShown, 1u);
}

TEST_F(BoardViewHud, TheOwnLordsNameOutOfTurnNeitherGlidesNorOpens)
{
    CGame& game = Game();
    game.m_nCurrentPlayer = 1;
    game.m_players[1].m_control = kControlLocal;
    EXPECT_EQ(Click("主名"_tag), 8u);  // one frame a loop: no glide
    // A glide presents 20 frames of its own, which makes at least 28 with the eight of the loop.
    // The head therefore works out of turn, while the name does not.
    EXPECT_GT(Click("頭位"_tag), 8u + 19u);
}

TEST_F(BoardViewHud, LeavingToTheTitleFromTheSystemMenuEndsTheGame)
{
    content::MenuFileData menu;
    menu.sprites = {SolidSprite("BUTN"_tag, 30, 20, 0x3333)};
    menu.widgets.push_back(content::MakeMenuWidget("回主"_tag, kWidgetPush, 300, 300, "BUTN"_tag));
    board_test::WriteGameFile("menu\\m040.menu", content::MenuFileBytes(menu));
    std::filesystem::create_directories("save");
    // The system menu runs its own frames inside HandleBoardInput, so the click on its button has
    // to be planned before the menu opens. The eight rounds below could not reach 40 frames by
    // themselves.
    plat::headless::AtFrame(plat::headless::FrameCount() + 40, [] { screen_driver::ClickWidget("回主"_tag); });
    screen_driver::ClickWidget("BT系"_tag);
    // Stops as soon as the game is over, so no further board step runs on a game that has ended.
    for (int32_t frame = 0; frame < 8 && !Game().m_bGameOver; ++frame) {
        PumpFrameMessage(&m_dlg);
        Game().HandleBoardInput(g_surface.Info());
        EndFrame();
    }
    EXPECT_EQ(Game().m_bGameOver, 1);
}

}  // namespace
