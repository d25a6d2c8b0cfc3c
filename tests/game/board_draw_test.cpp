// Board drawing: the layers in order, badges, movement marks and the camera.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "tests/game/board_fixture.h"

using namespace board_test;

namespace {

constexpr uint16_t kBack = 0x0841;
constexpr uint16_t kBackAnim = 0x1082;
constexpr uint16_t kTile = 0x2104;
constexpr uint16_t kBuilding = 0x3186;
constexpr uint16_t kBadgeX = 0x4208;
constexpr uint16_t kBadgeY = 0x528A;
constexpr uint16_t kPiece = 0x630C;
constexpr uint16_t kFront = 0x738E;
constexpr uint16_t kFrontAnim = 0x8410;

constexpr Tag kTileImage = "tl00"_tag;
constexpr Tag kBuildingImage = "bd00"_tag;

// A 6 x 6 map, narrower than the view: a tile on cell (2, 2), a building of
// owner code 2 on cell (3, 3) (no depth rows) and a piece standing on that
// cell's centre. Every picture is a solid rectangle placed, relative to the
// tile cell's corner on screen, to overlap the layer drawn before it.
class BoardDraw : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetReadStep(0);
        m_surface.Create(800, 600, false, false);
        WritePictureSet("rlc\\map\\map.rlc", {SolidSprite(kTileImage, 97, 49, kTile, 352, 300),
                                              SolidSprite("mc01"_tag, 4, 4, 1), SolidSprite("mc02"_tag, 4, 4, 2),
                                              SolidSprite("mc03"_tag, 4, 4, 3), SolidSprite("mc04"_tag, 4, 4, 4)});
        WritePictureSet("rlc\\map\\house2.rlc", {SolidSprite(kBuildingImage, 40, 40, kBuilding, 380, 282)});
        WritePictureSet("rlc\\map\\level.rlc",
                        {SolidSprite("bv2x"_tag, 20, 20, kBadgeX, 410, 336), SolidSprite("bv2y"_tag, 20, 20, kBadgeY, 410, 336)});
        g_board.Clear();  // in case an earlier test of this process left a board
        g_board.Init(&m_surface);
    }

    // Writes and loads the map; `pictures` adds the map's back and front
    // pictures and its two animations, placed by the camera this map gets.
    void LoadMap(bool pictures)
    {
        content::MapFile map = content::MapFile::Blank(6, 6);
        map.At(2, 2).image = kTileImage;
        map.At(2, 2).flatTile = 1;
        Cell& building = map.At(3, 3);
        building.image = kBuildingImage;
        building.ownerCode = 2;
        building.kind = kPlaceCity;
        building.subKind = kPlaceCity;
        building.level = 2;
        if (pictures) {
            const int32_t w = g_board.MapPictureWidth();
            const int32_t h = g_board.MapPictureHeight();
            map.pictures.push_back(SolidSprite(kBackPicture, uint32_t(w), uint32_t(h + 200), kBack, 0, -100));
            map.pictures.push_back(OnMapPicture(kFrontPicture, {25, 75}, kFront));
            WriteGameFile("data\\map\\tBg.rla", AnimationBytes(OneFrameAnimation(0, 20, 20, kBackAnim,
                                                                                  At({-58, -10}).x + Origin().x,
                                                                                  At({-58, -10}).y + Origin().y)));
            WriteGameFile("data\\map\\tFt.rla", AnimationBytes(OneFrameAnimation(0, 20, 20, kFrontAnim,
                                                                                  At({40, 80}).x + Origin().x,
                                                                                  At({40, 80}).y + Origin().y)));
        }
        WriteGameFile("data\\map\\t.map", content::MapFileBytes(map));
        g_board.LoadMap("data\\map\\t.map");
    }

    ScreenPoint Origin() const { return g_board.GetViewOrigin(g_board.m_camX, g_board.m_camY); }

    // A point given relative to the tile cell's corner on screen.
    ScreenPoint At(ScreenPoint d) const
    {
        const ScreenPoint k = MapToScreen(g_board.m_camX, g_board.m_camY);
        const Cell& tile = *g_board.GetCell(2, 2);
        return {tile.projectedX - k.x + 400 + d.x, tile.projectedY - k.y + 264 + d.y};
    }

    Sprite OnMapPicture(Tag id, ScreenPoint d, uint16_t colour) const
    {
        const ScreenPoint p = At(d);
        return SolidSprite(id, 20, 20, colour, p.x + Origin().x, p.y + Origin().y);
    }

    uint16_t PixelAt(ScreenPoint d) const
    {
        const ScreenPoint p = At(d);
        return m_surface.Info().Row(uint32_t(p.y))[p.x];
    }

    void AddPiece()
    {
        static Animation piece = OneFrameAnimation(0, 20, 20, kPiece, 15, -7);
        g_board.AddPiece(0, 3, 3, &piece);
    }

    TempDataDir m_dir;
    CSurface m_surface;
};

}  // namespace

TEST_F(BoardDraw, LayersAreDrawnBackToFront)
{
    LoadMap(false);  // the first load settles the camera the pictures are placed by
    LoadMap(true);
    AddPiece();
    g_board.Draw(m_surface.Info());

    const struct {
        ScreenPoint at;
        uint16_t colour;
        const char* what;
    } expected[] = {
        {{-100, -50}, kBack, "back picture"},
        {{-55, -8}, kBackAnim, "background animation over the back picture"},
        {{-45, 5}, kTile, "tile over the background animation"},
        {{0, 35}, kBuilding, "building over the tile"},
        {{12, 62}, kBadgeX, "badge over the building"},
        {{17, 67}, kPiece, "piece over the building and its badge"},
        {{30, 80}, kFront, "front picture over the piece"},
        {{42, 90}, kFrontAnim, "foreground animation over the front picture"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(PixelAt(e.at), e.colour) << e.what;
}

TEST_F(BoardDraw, WithoutABackPictureTheViewIsClearedToBlack)
{
    LoadMap(false);
    SurfaceInfo info = m_surface.Info();
    std::fill_n(info.pixels, size_t(info.width) * info.height, uint16_t(0xFFFF));
    g_board.Draw(info);
    EXPECT_EQ(PixelAt({-100, -50}), 0);
    EXPECT_EQ(PixelAt({-45, 5}), kTile);
    EXPECT_EQ(info.Row(599)[799], 0);
}

TEST_F(BoardDraw, LevelBadgesByLevelSideAndKind)
{
    LoadMap(false);
    const struct {
        Tag kind, subKind;
        int32_t level, side;
        uint16_t colour;
    } cases[] = {
        {kPlaceCity, kPlaceCity, 2, 0, kBadgeX},
        {kPlaceCity, kPlaceCity, 2, 1, kBadgeY},
        {kPlaceShop, "武器"_tag, 2, 1, kBadgeY},
        {kPlaceShop, kSubKindEmptyLot, 2, 0, kBuilding},  // an empty lot has no badge
        {kPlaceSpecialField, "賭場"_tag, 2, 0, kBuilding},  // nor has a special field
        {kPlaceCity, kPlaceCity, 6, 0, kBuilding},        // a level outside 0..5 neither
    };
    for (const auto& c : cases) {
        Cell& cell = *g_board.GetCell(3, 3);
        cell.kind = c.kind;
        cell.subKind = c.subKind;
        cell.level = c.level;
        cell.badgeSide = c.side;
        g_board.Draw(m_surface.Info());
        EXPECT_EQ(PixelAt({12, 62}), c.colour) << TagToString(c.subKind) << " level " << c.level;
    }
}

TEST_F(BoardDraw, MovementMarksBlinkAtTheLimitAndStayOnTheWay)
{
    LoadMap(false);
    const auto node = [](int32_t x, int32_t y, int32_t depth) {
        RouteNode n;
        n.x = x;
        n.y = y;
        n.depth = depth;
        return n;
    };
    const std::vector<RouteNode> nodes = {node(0, 0, 0), node(1, 1, 3), node(2, 2, 6), node(1, 1, 5), node(3, 3, 3)};
    const auto mark = [](int32_t x, int32_t y) {
        const Sprite* sprite = g_board.GetRouteMark(x, y);
        return sprite ? sprite->id : 0;
    };

    g_board.SetRoute(nodes.data(), int32_t(nodes.size()), 5);
    EXPECT_EQ(mark(1, 1), "mc01"_tag);  // the first mark asked for starts the blink clock
    EXPECT_EQ(mark(1, 1), "mc01"_tag);  // reached at depth 3 and again at the limit
    plat::headless::AdvanceClock(499);
    EXPECT_EQ(mark(1, 1), "mc01"_tag);
    plat::headless::AdvanceClock(1);
    EXPECT_EQ(mark(1, 1), "mc03"_tag);
    plat::headless::AdvanceClock(501);  // 1001 ms: the clock restarts
    EXPECT_EQ(mark(1, 1), "mc03"_tag);
    EXPECT_EQ(mark(1, 1), "mc01"_tag);
    EXPECT_EQ(mark(3, 3), "mc02"_tag);  // passed on the way
    EXPECT_EQ(mark(2, 2), 0u);          // only beyond the limit
    EXPECT_EQ(mark(4, 4), 0u);

    g_board.SetRoute(nodes.data(), int32_t(nodes.size()), -1);
    EXPECT_EQ(mark(2, 2), "mc04"_tag);
    EXPECT_EQ(mark(4, 4), 0u);

    g_board.SetRoute(nullptr, 0, 0);
    EXPECT_EQ(mark(1, 1), 0u);
}

// --- the camera -------------------------------------------------------------------------------------

namespace {

struct ViewEdges {
    int32_t left, top;
};

ViewEdges EdgesOf(const CMapBoard& board)
{
    const ScreenPoint p = MapToScreen(board.m_camX, board.m_camY);
    return {p.x + board.MapPictureOriginX() - 400, p.y - 240};
}

}  // namespace

TEST(BoardCamera, CenterOnKeepsTheViewInsideTheMap)
{
    CMapBoard board;
    board.SetGridSize(30, 30);
    const int32_t width = board.MapPictureWidth();
    const int32_t height = board.MapPictureHeight();
    ASSERT_GT(width, 800);
    ASSERT_GT(height, 480);

    board.CenterOn(0, 0);  // the top corner: moved down, centred across
    EXPECT_NEAR(EdgesOf(board).top, 0, 1);
    EXPECT_NEAR(MapToScreen(board.m_camX, board.m_camY).x, 0, 1);

    board.CenterOn(30 * 68 - 1, 30 * 68 - 1);  // the bottom corner
    EXPECT_NEAR(EdgesOf(board).top + 480, height, 1);

    board.CenterOn(30 * 68, 0);  // the right corner
    EXPECT_NEAR(EdgesOf(board).left + 800, width, 1);

    board.CenterOn(15 * 68, 15 * 68);  // the middle stays where it is
    EXPECT_NEAR(board.m_camX, 15 * 68, 2);
    EXPECT_NEAR(board.m_camY, 15 * 68, 2);
    EXPECT_EQ(board.MouseToMapPoint(400, 264), board.GetCamera());

    CMapBoard narrow;
    narrow.SetGridSize(6, 4);  // narrower and lower than the view
    narrow.CenterOn(6 * 68, 4 * 68);
    EXPECT_NEAR(EdgesOf(narrow).left, 0, 1);
    EXPECT_NEAR(EdgesOf(narrow).top, 0, 1);
}
