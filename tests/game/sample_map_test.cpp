// The sample data set's board: it loads whole, its places face their roads,
// every picture it names exists, and it draws (a screenshot goes to the test
// output folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "base/big5.h"
#include "content/sample_game_tables.h"
#include "content/sample_map.h"
#include "content/sample_map_art.h"
#include "content/sample_stages.h"
#include "content/sample_places.h"
#include "engine/menu_screen.h"
#include "game/board.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace {

// ZOV_TEST_OUTPUT, else build/test-output below the folder the test started in.
std::filesystem::path TestOutputFolder()
{
    // An empty variable counts as unset. The fallback is built from the current folder at the
    // moment of the call.
    const char* set = std::getenv("ZOV_TEST_OUTPUT");
    return set && *set ? std::filesystem::path(set) : std::filesystem::current_path() / "build" / "test-output";
}

// Writes the sample map into a temporary folder and loads it into the global board, so the tests
// look at the same g_board and g_places that the game uses.
class SampleMap : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        m_surface.Create(800, 600, false, false);
        // The files must be on disk before LoadMap reads them. A failed ASSERT in SetUp keeps
        // gtest from running the test body on a half-loaded board.
        ASSERT_TRUE(content::WriteSampleMap("."));
        g_board.Init(&m_surface);
        g_board.LoadMap(content::kSampleMapPath);
        g_board.RefreshPlaceCells();
    }

    // Members are initialised in the order they are declared. This one stands before m_dir so that
    // the output folder is worked out before the temporary data folder, where the fixture writes
    // to ".", comes into play.
    const std::filesystem::path m_output = TestOutputFolder();
    TempDataDir m_dir;
    CSurface m_surface;
};

bool Walkable(int32_t x, int32_t y)
{
    // A null cell counts as not walkable, so the tests can ask about neighbours beyond the edge of
    // the grid.
    const Cell* cell = g_board.GetCell(x, y);
    return cell && cell->walkable;
}

}  // namespace

TEST_F(SampleMap, LoadsWholeWithEveryPictureItNames)
{
    ASSERT_EQ(g_board.m_nWidth, 16);
    EXPECT_EQ(g_places.size(), 38u);  // none dropped
    // Every goods and service shop kind stands a few steps from player 0's start.
    const content::StageStart start = content::kSampleStarts[0];
    for (int32_t k = 0; k < content::kSampleShopKinds; ++k) {
        // The card kind is left out of the search for a nearby shop.
        if (std::string_view(content::kSampleBuildingKinds[k]) == "卡片")
            continue;
        // The list of kinds is UTF-8 text while places carry Big5 tags, so the name is converted
        // before the comparison.
        const Tag kind = TagFromBytes(big5::FromUtf8(content::kSampleBuildingKinds[k]));
        const bool near = std::any_of(g_places.begin(), g_places.end(), [&](const Place& p) {
            // Distance is counted in steps along the grid: 5 across and 7 down makes 12 and still
            // passes.
            return p.kind == kPlaceShop && Tag(p.subKind) == kind && std::abs(p.x - start.x) + std::abs(p.y - start.y) <= 12;
        });
        EXPECT_TRUE(near) << content::kSampleBuildingKinds[k];
    }
    EXPECT_FALSE(g_board.m_bgAnim.sprites.empty());
    EXPECT_FALSE(g_board.m_fgAnim.sprites.empty());
    for (Tag id : {kBackPicture, kFrontPicture})
        EXPECT_NE(CSurface::FindSprite(g_board.m_mapImages, id), nullptr);
    for (int32_t level = 0; level <= kMaxPlaceLevel; ++level)
        for (int32_t side = 0; side < 2; ++side)
            EXPECT_NE(g_board.GetLevelBadge(level, side), nullptr);
    for (const char* mark : {"mc01", "mc02", "mc03", "mc04"})
        EXPECT_NE(g_board.GetMapImage(TagFromBytes(mark)), nullptr) << mark;

    // Every definition's pictures, at every level, in every owner's colours.
    for (const MapDef& def : g_board.m_mapDefs)
        for (int32_t owner = 0; owner < kHouseSetCount; ++owner)
            EXPECT_NE(g_board.GetMapDefImage(owner, def.kind, def.subKind, 0), nullptr) << def.name;
    for (const Cell& cell : g_board.m_cells) {
        if (cell.image == 0)
            continue;
        // Flat tiles are looked up among the map's own images; other pictures come from the house
        // set of the cell's owner, so the owner code matters only for them.
        const Sprite* picture =
            cell.flatTile ? g_board.GetMapImage(cell.image) : g_board.GetHouseImage(cell.ownerCode, cell.image);
        EXPECT_NE(picture, nullptr) << cell.column << "," << cell.row;
    }
}

// The visit menus show a place's picture from "mb00" by its sub-kind: every
// shop, venue and empty lot of the board has one, opaque over the whole frame
// of the visit menu (no hole for the screen behind to show through).
TEST_F(SampleMap, EveryShopVenueAndLotHasItsVisitPicture)
{
    ASSERT_TRUE(content::WriteSamplePlaceScreens("."));
    CMenuScreen visit, pictures;
    // The first menu supplies the frame's size and position, the second the pictures that go into
    // it.
    for (CMenuScreen* screen : {&visit, &pictures})
        screen->Init(nullptr, &m_surface, nullptr, nullptr, nullptr);
    ASSERT_EQ(visit.LoadMenuFile("menu\\m193.menu"), 1);
    ASSERT_EQ(pictures.LoadMenuFile("menu\\mb00.menu"), 1);
    const Rect frame = visit.GetWidgetRect("店位"_tag);
    std::set<Tag> seen;
    for (const Place& place : g_places) {
        // The kind is tested first, so other places never enter the set. The insert then fails for
        // a sub-kind already seen, and each picture is checked once.
        if ((place.kind != kPlaceShop && place.kind != kPlaceSpecialField) || !seen.insert(place.subKind).second)
            continue;
        const Sprite* picture = pictures.FindImage(place.subKind);
        ASSERT_NE(picture, nullptr) << big5::ToUtf8(TagToString(place.subKind));
        EXPECT_EQ(int32_t(picture->width), frame.right - frame.left);
        EXPECT_EQ(int32_t(picture->height), frame.bottom - frame.top);
        const SurfaceInfo screen = m_surface.Info();
        // The surface is blacked out before each picture, so a pixel the sprite leaves unpainted
        // stays 0 and is counted below. A picture that itself paints pure black would fail too.
        for (uint32_t y = 0; y < screen.height; ++y)
            std::fill_n(screen.Row(y), screen.width, uint16_t(0));
        CSurface::DrawSprite(screen, frame.left, frame.top, picture);
        int32_t black = 0;
        for (int32_t y = frame.top; y < frame.bottom; ++y)
            black += int32_t(std::count(screen.Row(uint32_t(y)) + frame.left, screen.Row(uint32_t(y)) + frame.right, 0));
        EXPECT_EQ(black, 0) << big5::ToUtf8(TagToString(place.subKind));
    }
    // These two checks prove that the loop really met the empty lot and at least three sub-kinds.
    EXPECT_TRUE(seen.count(kSubKindEmptyLot));
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(SampleMap, PlacesFaceTheRoadsAndTheRoadsHaveNoDeadEnds)
{
    std::set<std::pair<int32_t, int32_t>> cities;
    for (const Place& place : g_places)
        if (place.kind == kPlaceCity)
            cities.insert({place.x, place.y});
    for (const Place& place : g_places) {
        // The home cell must be the exact cell of a city, not just one near it.
        EXPECT_TRUE(cities.count({place.homeX, place.homeY})) << place.name;
        const bool road = place.kind == kPlaceFieldRoad || place.kind == kPlaceSpecialRoad;
        EXPECT_EQ(Walkable(place.x, place.y), road) << place.name;
        EXPECT_EQ(g_board.FindPlace(place.x, place.y), &place) << place.name;  // no place hides another
        if (road)
            continue;
        // Orientation 0 faces the row just below the building, other orientations the column just
        // right of it. A place of size 2 at (4, 3) with orientation 0 has its front on (4, 5) and
        // (5, 5).
        for (int32_t i = 0; i < place.size; ++i) {
            const int32_t x = place.orientation == 0 ? place.x + i : place.x + place.size;
            const int32_t y = place.orientation == 0 ? place.y + place.size : place.y + i;
            EXPECT_TRUE(Walkable(x, y)) << place.name << " front " << x << "," << y;
            // Looking up a road cell in front of a building must give that building, so no two
            // places may share a front cell.
            EXPECT_EQ(g_board.FindPlace(x, y), &place) << place.name;
        }
    }
    int32_t forks = 0;
    for (const Cell& cell : g_board.m_cells) {
        if (!cell.walkable)
            continue;
        // Each true adds 1, so ways runs from 0 to 4. One way or none would be a dead end, and
        // three or more is a fork.
        const int32_t ways = Walkable(cell.column + 1, cell.row) + Walkable(cell.column - 1, cell.row) +
                             Walkable(cell.column, cell.row + 1) + Walkable(cell.column, cell.row - 1);
        EXPECT_GE(ways, 2) << cell.column << "," << cell.row;
        forks += ways >= 3;
    }
    EXPECT_GE(forks, 4);
}

TEST_F(SampleMap, DrawsWithItsPiecesAndLeavesAScreenshot)
{
    Animation lords[4];
    Animation treasure;
    CAnimPlayer loader;
    for (int32_t lord = 0; lord < 4; ++lord)
        ASSERT_TRUE(loader.Load("rla\\player\\player0" + std::to_string(lord) + ".rla", lords[lord], false));
    ASSERT_TRUE(loader.Load("rla\\treasure\\mw40.rla", treasure, false));
    const CellPos cells[] = {{4, 3}, {8, 7}, {3, 9}, {12, 6}};
    // Pieces 0..3 are the lords; treasures are numbered from kTreasurePieceBase so that the two
    // ranges stay apart.
    for (int32_t i = 0; i < 4; ++i)
        g_board.AddPiece(i, cells[i].x, cells[i].y, &lords[i]);
    g_board.AddPiece(kTreasurePieceBase, 8, 9, &treasure);
    g_board.SetPieceFrameSetById(1, 1);
    g_board.SetPieceFrameSetById(2, 2);
    g_board.SetPieceFrameSetById(3, 3);
    // Wherever the camera goes, the back picture covers the whole view.
    const SurfaceInfo frame = m_surface.Info();
    std::set<uint16_t> colours;
    // The four corners are where a view would most easily run past the back picture; the last cell
    // gives an ordinary view.
    for (const CellPos& at : {CellPos{0, 0}, {15, 0}, {0, 15}, {15, 15}, {7, 6}}) {
        const MapPoint point = CellToMapPoint(at.x, at.y);
        g_board.CenterOn(point.x, point.y);
        // Zero marks a pixel that Draw did not cover, so the whole frame is reset for each camera
        // position.
        std::fill_n(frame.pixels, size_t(frame.width) * frame.height, uint16_t(0));
        g_board.Draw(frame);
        colours.clear();
        colours.insert(frame.pixels, frame.pixels + size_t(frame.width) * frame.height);
        EXPECT_EQ(colours.count(0), 0u) << at.x << "," << at.y;
    }
    // The set is emptied on each pass, so this counts the colours of the last view only, the one
    // around (7, 6).
    EXPECT_GT(colours.size(), 500u);

    // WriteLastFramePng saves the frame last presented, so Present has to come first.
    plat::Present(frame.pixels, int32_t(frame.width), int32_t(frame.height));
    std::filesystem::create_directories(m_output);
    EXPECT_TRUE(plat::headless::WriteLastFramePng((m_output / "sample_map.png").string()));
    // The pieces were given pointers to these local animations, so the board lets go of them
    // before they are freed.
    g_board.Clear();
    for (Animation& animation : lords)
        CSurface::FreeAnimation(animation);
    CSurface::FreeAnimation(treasure);
}
