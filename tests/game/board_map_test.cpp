// The board's data: map definitions, map files, the grid and the place cells.
#include <gtest/gtest.h>

#include <cstring>

#include "content/script_writer.h"
#include "engine/script_cells.h"
#include "game/warrior.h"
#include "tests/game/board_fixture.h"

using namespace board_test;

namespace {

// Checks how the board reads its definition script and map files, and how it keeps the grid, the
// place array and the place cells in step. The fixture writes a definition script and then
// initialises the board, and tests write small map files, load them and inspect the global board
// and places. Definitions have to be there before a map is loaded, because a place whose kind and
// sub-kind are not defined is dropped. Much of the checking concerns refusal: a damaged file must
// leave the loaded map untouched, and coordinates, levels and post indexes outside their range
// must find nothing.
constexpr Tag kWeapons = "武器"_tag;
constexpr Tag kInn = "客棧"_tag;
constexpr Tag kLottery = "樂透"_tag;
constexpr Tag kCityImages = "ci00"_tag;
constexpr Tag kShopImages = "sh00"_tag;

class BoardMap : public testing::Test {
protected:
    void SetUp() override
    {
        // Thirteen entries in a fixed order: city levels 0 to 5 at indexes 0 to 5, shop levels 0
        // to 5 at 6 to 11, and one field road at 12. The test that shortens the table relies on
        // this order.
        std::vector<MapDef> defs;
        AddLevelDefs(defs, kPlaceCity, kPlaceCity, kCityImages);
        AddLevelDefs(defs, kPlaceShop, kWeapons, kShopImages);
        AddLevelDefs(defs, kPlaceFieldRoad, kLottery, "rf00"_tag, 1, 1);
        WriteGameFile(kMapDefPath, content::MapDefScriptBytes(defs));
        g_board.Clear();  // in case an earlier test of this process left a board
        // Runs after the script is written, because it reads the definitions the maps need. The
        // null surface is enough here, as nothing in these tests is drawn.
        g_board.Init(nullptr);
    }

    // A 4 x 3 map: a city at (0, 0), a shop at (2, 1), a field road at (1, 2),
    // cell (3, 0) with a tile and a stored column of 99, and a back picture.
    static content::MapFile SmallMap()
    {
        content::MapFile map = content::MapFile::Blank(4, 3);
        map.At(3, 0).image = "rd00"_tag;
        map.At(3, 0).flatTile = 1;
        // A computed column for this cell would be 3, so 99 shows whether the stored value
        // survived the load.
        map.At(3, 0).column = 99;
        map.places = {MakePlace(kPlaceCity, kPlaceCity, 0, 0), MakePlace(kPlaceShop, kWeapons, 2, 1),
                      MakePlace(kPlaceFieldRoad, kLottery, 1, 2)};
        std::strcpy(map.places[0].name, "City");
        map.pictures.push_back(SolidSprite(kBackPicture, 8, 4, 0x1234));
        return map;
    }

    static void WriteMap(std::string_view path, const content::MapFile& map)
    {
        WriteGameFile(path, content::MapFileBytes(map));
    }

    TempDataDir m_dir;
};

}  // namespace

// --- map definitions -------------------------------------------------------------------------

TEST_F(BoardMap, MapDefinitionsTakeTheMostRecentValueOfEachSort)
{
    // A record is a pair of words followed by five values: the map-set flag, two images, a number
    // and a name. Whole numbers and tags count as one sort and texts as another, so a cell of the
    // wrong sort leaves the wanted value at the last one read of its own sort.
    content::ScriptWriter script;
    // A plain record.
    script.Words2(kPlaceCity, kPlaceCity);
    script.Int(0);
    script.TagCell("ia00"_tag);
    script.TagCell("ib00"_tag);
    script.Int(7);
    script.Text("甲"_b5);
    // Cells of the wrong sort and a number without a value repeat earlier values.
    script.Words2(kPlaceShop, kInn);
    script.Int(1);
    script.Text("乙"_b5);          // image 0: the most recent number, 1
    script.TagCell("ib01"_tag);
    script.Cell(kCellInt);          // no value: the unused number stays "ib01"
    script.Int(9);                  // name: the most recent text
    // A cell of another type ends the reading.
    script.Words3(1, 2, 3);
    script.Words2(kPlaceShop, kWeapons);
    WriteGameFile(kMapDefPath, script.Finish());

    // The table still holds the fixture's entries; emptying it makes the size and indexes below
    // count this script's records alone.
    g_board.m_mapDefs.clear();
    g_board.LoadMapDefs();
    // Two, not three: the last pair of words comes after the three-word cell that ended the
    // reading.
    ASSERT_EQ(g_board.m_mapDefs.size(), 2u);
    const MapDef& first = g_board.m_mapDefs[0];
    EXPECT_EQ(first.kind, kPlaceCity);
    EXPECT_EQ(first.image[0], "ia00"_tag);
    EXPECT_EQ(first.image[1], "ib00"_tag);
    EXPECT_EQ(first.number, 7);
    EXPECT_EQ(first.name, std::string("甲"_b5));
    const MapDef& second = g_board.m_mapDefs[1];
    EXPECT_EQ(second.subKind, kInn);
    EXPECT_EQ(second.useMapSet, 1);
    EXPECT_EQ(second.image[0], 1u);
    EXPECT_EQ(second.image[1], "ib01"_tag);
    // The tag read for the second image was the latest number when the valueless cell came, so it
    // turns up here again.
    EXPECT_EQ(second.number, int32_t("ib01"_tag));
    EXPECT_EQ(second.name, std::string("乙"_b5));
}

TEST_F(BoardMap, MapDefinitionsAreAppendedOnlyFromAWholeFile)
{
    const size_t before = g_board.m_mapDefs.size();
    std::vector<MapDef> defs;
    AddLevelDefs(defs, kPlaceShop, kInn, kShopImages);
    std::vector<uint8_t> bytes = content::MapDefScriptBytes(defs);
    bytes.erase(bytes.end() - 3, bytes.end());  // the last name cut short; the end offset still reaches past it
    WriteGameFile(kMapDefPath, bytes);
    g_board.LoadMapDefs();
    // Five of the six records in the file are still whole, yet none of them may be added.
    EXPECT_EQ(g_board.m_mapDefs.size(), before);

    plat::RemoveFile(kMapDefPath);
    g_board.LoadMapDefs();
    EXPECT_EQ(g_board.m_mapDefs.size(), before);
}

// --- map files ---------------------------------------------------------------------------------

TEST_F(BoardMap, LoadMapKeepsStoredCellsAndDropsPlacesOffTheGridOrWithoutDefinition)
{
    content::MapFile map = SmallMap();
    map.places.push_back(MakePlace(kPlaceShop, kInn, 1, 1));       // no definition
    map.places.push_back(MakePlace(kPlaceShop, kWeapons, 4, 0));   // x = width
    map.places.push_back(MakePlace(kPlaceShop, kWeapons, 0, -1));  // above the grid
    map.places.push_back(MakePlace(kPlaceShop, kWeapons, 3, 2));   // the last cell
    WriteMap("data\\map\\t1.map", map);

    g_board.LoadMap("data\\map\\t1.map");
    EXPECT_EQ(g_board.m_strMapFile, "data\\map\\t1.map");
    EXPECT_EQ(g_board.m_nWidth, 4);
    EXPECT_EQ(g_board.m_nHeight, 3);
    EXPECT_EQ(g_board.GetCell(3, 0)->column, 99);  // stored words replace the computed ones
    EXPECT_EQ(g_board.GetCell(3, 0)->image, "rd00"_tag);
    // Seven places were written and three dropped. The others keep their file order, so the added
    // shop on the last cell is at index 3.
    ASSERT_EQ(g_places.size(), 4u);
    EXPECT_STREQ(g_places[0].name, "City");
    EXPECT_EQ(g_places[1].x, 2);
    EXPECT_EQ(g_places[2].kind, kPlaceFieldRoad);
    EXPECT_EQ(g_places[3].x, 3);
    EXPECT_NE(CSurface::FindSprite(g_board.m_mapImages, kBackPicture), nullptr);
}

TEST_F(BoardMap, DamagedOrMissingMapFilesLeaveTheBoardAsItWas)
{
    const content::MapFile good = SmallMap();
    WriteMap("data\\map\\good.map", good);
    // The animation belongs to the good map by name. No such file exists for the bad one, so a
    // load that went too far would lose it.
    WriteGameFile("data\\map\\goodBg.rla", AnimationBytes(OneFrameAnimation("bgan"_tag, 2, 2, 0x00FF)));
    g_board.LoadMap("data\\map\\good.map");
    ASSERT_EQ(g_board.m_bgAnim.sprites.size(), 1u);

    const std::vector<uint8_t> bytes = content::MapFileBytes(good);
    // A map file starts with width and height, 8 bytes, followed by 52 bytes per cell. Twelve
    // cells end at 632.
    const size_t cellsEnd = 8 + 12 * 52;
    // Next come a 4-byte place count and 168 bytes per place, so three places end at 632 + 4 + 504
    // = 1140. The picture count starts there. These offsets have to follow any change of the
    // record sizes.
    const size_t placesEnd = cellsEnd + 4 + 3 * 168;
    const auto cut = [&](size_t size) { return std::vector<uint8_t>(bytes.begin(), bytes.begin() + ptrdiff_t(size)); };
    // Overwrites one 4-byte field in a copy and leaves the length alone: offset 0 is the width, 4
    // the height, and the two computed ends are the counts.
    const auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> copy = bytes;
        std::memcpy(copy.data() + at, &value, 4);
        return copy;
    };
    std::vector<uint8_t> garbage(3000);
    // A fixed pattern instead of random bytes, so a failure repeats. Its first four bytes are 13,
    // 180, 91 and 2, which give an impossibly large width.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t(i * 167 + 13);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"width only", cut(4)},
        {"cells cut short", cut(cellsEnd - 1)},
        {"no place count", cut(cellsEnd)},
        {"places cut short", cut(placesEnd - 100)},
        {"no picture count", cut(placesEnd)},
        {"picture cut short", cut(bytes.size() - 1)},
        {"negative width", patched(0, uint32_t(-4))},
        {"grid too large", patched(0, 100000)},
        {"grid larger than the file", patched(4, 4000)},
        {"place count beyond the file", patched(cellsEnd, 0x7FFFFFFF)},
        {"picture count beyond the file", patched(placesEnd, 1000)},
        {"garbage", garbage},
    };
    // The good map is not loaded again between rows, so the first row that damages the board can
    // make later rows fail too.
    for (const auto& c : cases) {
        WriteGameFile("data\\map\\bad.map", c.bytes);
        g_board.LoadMap("data\\map\\bad.map");
        EXPECT_EQ(g_board.m_nWidth, 4) << c.what;
        EXPECT_EQ(g_board.m_nHeight, 3) << c.what;
        EXPECT_EQ(g_board.m_cells.size(), 12u) << c.what;
        EXPECT_EQ(g_board.GetCell(3, 0)->column, 99) << c.what;
        EXPECT_EQ(g_places.size(), 3u) << c.what;
        EXPECT_EQ(g_board.m_mapImages.GetSize(), 1) << c.what;
        EXPECT_EQ(g_board.m_bgAnim.sprites.size(), 1u) << c.what;
    }
    g_board.LoadMap("data\\map\\missing.map");
    // The path is recorded even though the file is missing; only the map's contents stay as they
    // were.
    EXPECT_EQ(g_board.m_strMapFile, "data\\map\\missing.map");
    EXPECT_EQ(g_places.size(), 3u);
}

TEST_F(BoardMap, AnimationsAreNamedAfterTheMapFileAndFoundWhateverTheirCase)
{
    WriteMap("data\\map\\Fx.map", SmallMap());
    // The name is formed from the map's name without its ending plus Bg or Ft. Only the foreground
    // file is written, in other letter case, so one load shows both a match and an absence.
    WriteGameFile("data\\map\\FXFT.rla", AnimationBytes(OneFrameAnimation("ftan"_tag, 3, 3, 0xF800, 5, 6)));

    g_board.LoadMap("data\\map\\Fx.map");
    EXPECT_TRUE(g_board.m_bgAnim.sprites.empty());
    EXPECT_EQ(g_board.m_bgPlayer.GetSprite(), nullptr);
    ASSERT_EQ(g_board.m_fgAnim.sprites.size(), 1u);
    EXPECT_NE(g_board.m_fgPlayer.GetSprite(), nullptr);
}

// --- the grid and the place cells ------------------------------------------------------------

TEST_F(BoardMap, RefreshPlaceCellsClampsLevelsAndBoundsEveryLookUp)
{
    content::MapFile map = SmallMap();
    map.At(1, 2).image = "rf00"_tag;
    // Levels 7 and 6 both lie above the highest level, 5, and the clamped value is written back to
    // the place as well as to its cell.
    map.places[0].level = 7;
    map.places[1].level = 6;
    map.places[1].orientation = 1;
    map.places[1].ownerCode = 3;
    map.places[2].level = 9;  // a field road keeps its cell and level
    WriteMap("data\\map\\t1.map", map);
    g_board.LoadMap("data\\map\\t1.map");
    g_board.RefreshPlaceCells();

    EXPECT_EQ(g_places[0].level, 5);
    EXPECT_EQ(g_board.GetCell(0, 0)->image, kCityImages + 5);
    EXPECT_EQ(g_board.GetCell(0, 0)->level, 5);
    EXPECT_EQ(g_places[1].level, 5);
    const Cell& shop = *g_board.GetCell(2, 1);
    // Orientation 1 selects the second image of the level's entry, which the fixture numbers 0x100
    // above the first.
    EXPECT_EQ(shop.image, kShopImages + 0x100 + 5);
    EXPECT_EQ(shop.kind, kPlaceShop);
    EXPECT_EQ(shop.subKind, kWeapons);
    EXPECT_EQ(shop.ownerCode, 3);
    EXPECT_EQ(g_places[2].level, 9);
    EXPECT_EQ(g_board.GetCell(1, 2)->image, "rf00"_tag);

    // A (kind, sub-kind) whose level entries run past the table keeps its picture.
    g_board.m_mapDefs.resize(6 + 3);
    g_places[1].level = 4;
    g_board.RefreshPlaceCells();
    EXPECT_EQ(g_board.GetCell(2, 1)->image, kShopImages + 0x100 + 5);
    EXPECT_EQ(g_board.GetCell(2, 1)->level, 4);
}

TEST_F(BoardMap, WithoutAGridNothingIsRefreshedOrFound)
{
    // The place is put in by hand, as no map is loaded. Its level 8 would be cut to 5 if the
    // refresh did not stop at the missing grid.
    g_places = {MakePlace(kPlaceCity, kPlaceCity, 0, 0)};
    g_places[0].level = 8;
    g_board.RefreshPlaceCells();
    EXPECT_EQ(g_places[0].level, 8);
    EXPECT_EQ(g_board.GetCell(0, 0), nullptr);
}

TEST_F(BoardMap, SetGridSizeKeepsCellsInsideAndRemovesPlacesOutside)
{
    WriteMap("data\\map\\t1.map", SmallMap());
    g_board.LoadMap("data\\map\\t1.map");
    g_board.GetCell(1, 1)->image = "keep"_tag;

    // The grid gets narrower and taller at once, so cells must be kept by their coordinates and
    // not by their position in the array.
    g_board.SetGridSize(2, 5);
    EXPECT_EQ(g_board.m_cells.size(), 10u);
    EXPECT_EQ(g_board.GetCell(1, 1)->image, "keep"_tag);
    const Cell& added = *g_board.GetCell(1, 4);
    EXPECT_EQ(added.image, 0u);
    EXPECT_EQ(added.column, 1);
    EXPECT_EQ(added.row, 4);
    // The projection runs along the diagonals: (1 - 4) * 48 = -144 across and (1 + 4) * 24 = 120
    // down.
    EXPECT_EQ(added.projectedX, -144);  // trunc(-144.25), a multiple of 48
    EXPECT_EQ(added.projectedY, 120);   // trunc(240.4) / 2, a multiple of 24
    ASSERT_EQ(g_places.size(), 2u);     // the shop at (2, 1) is gone
    EXPECT_EQ(g_places[1].kind, kPlaceFieldRoad);

    // One step beyond each of the four edges of the 2 x 5 grid.
    for (const auto& [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 5}})
        EXPECT_EQ(g_board.GetCell(x, y), nullptr) << x << "," << y;
}

TEST_F(BoardMap, UnitsAndClearTwice)
{
    // Cells are 68 map units wide. 70 / 68 gives row 1, and -10 / 68 is cut towards zero, so a
    // point slightly left of the map still gives column 0.
    EXPECT_EQ(MapPointToCell(-10, 70), (CellPos{0, 1}));
    // The result is the cell's centre: 2 * 68 + 34 = 170 and 0 * 68 + 34 = 34.
    EXPECT_EQ(CellToMapPoint(2, 0), (MapPoint{170, 34}));

    WriteMap("data\\map\\t1.map", SmallMap());
    g_board.LoadMap("data\\map\\t1.map");
    g_board.Clear();
    EXPECT_EQ(g_board.m_bLoaded, 0);
    EXPECT_TRUE(g_places.empty());
    EXPECT_EQ(g_board.GetCell(0, 0), nullptr);
    EXPECT_TRUE(g_board.m_mapDefs.empty());
    // Two blank entries serve as a marker: a second Clear that did any work would remove them.
    g_board.m_mapDefs.resize(2);
    g_board.Clear();  // not loaded: nothing happens
    EXPECT_EQ(g_board.m_mapDefs.size(), 2u);
}

// A warrior's post is held by its index: reloading the map rebuilds the place
// array, and the post then reads as the place now at that index, or as none.
TEST_F(BoardMap, PostsStayValidAcrossMapLoads)
{
    WriteMap("data\\map\\t1.map", SmallMap());
    g_board.LoadMap("data\\map\\t1.map");
    CWarrior first, last;
    first.m_pPost = &g_places[0];
    // Index 2 is the last of three places. The next map has only one, so this post falls outside
    // the array while index 0 stays inside it.
    last.m_pPost = &g_places[2];

    content::MapFile smaller = SmallMap();
    smaller.places.resize(1);
    std::strcpy(smaller.places[0].name, "New");
    WriteMap("data\\map\\t2.map", smaller);
    g_board.LoadMap("data\\map\\t2.map");
    ASSERT_NE(first.m_pPost, nullptr);
    // The name proves that the post reads the new array, since the old place at this index was
    // called City.
    EXPECT_STREQ(first.m_pPost->name, "New");
    EXPECT_EQ(last.m_pPost, nullptr);
    EXPECT_EQ(last.GetPostKind(), 0);

    Place stranger{};
    // An address outside the place array has no index to store, so the assignment also ends the
    // earlier post at index 0.
    first.m_pPost = &stranger;  // not a board place
    EXPECT_EQ(first.m_pPost, nullptr);
}
