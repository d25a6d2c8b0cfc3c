// Map files: the load, then the board drawn from several camera points,
// every place looked up by cell and by mouse point, and a piece walking
// across the map.
#include "content/map_writer.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/seed_pictures.h"
#include "game/board.h"
#include "platform/headless/headless.h"

namespace {

// Cell (2, 2) is written below, so both sides must be at least 3; the bare seed is exactly 3 wide.
content::MapFile SeedMap(int32_t width, int32_t height, bool pictures)
{
    content::MapFile map = content::MapFile::Blank(width, height);
    map.At(1, 1).image = "tl00"_tag;
    map.At(1, 1).flatTile = 1;
    Cell& city = map.At(2, 2);
    city.image = "bd00"_tag;
    city.kind = city.subKind = kPlaceCity;
    city.level = 3;
    city.ownerCode = 2;
    city.badgeSide = 1;
    // The city stands in the file twice, as cell state and as a place, with the same level 3 and
    // owner code 2, so RefreshPlaceCells has matching data to copy.
    Place place = content::BlankPlace(kPlaceCity, kPlaceCity, 2, 2, 2);
    place.level = 3;
    place.ownerCode = 2;
    map.places.push_back(place);
    map.places.push_back(content::BlankPlace(kPlaceShop, kSubKindEmptyLot, 0, 3, 1));
    if (pictures) {
        map.pictures.push_back(fuzz::SeedSprite(40, 30, 0, kBackPicture, -10, -5));
        map.pictures.push_back(fuzz::SeedSprite(10, 6, 3, kFrontPicture, 20, 15));
    }
    return map;
}

// Built on the first call and kept until the process ends, so the address given to AddPiece stays
// good from one input to the next.
Animation& PieceAnimation()
{
    static Animation piece = [] {
        Animation a;
        a.sprites.push_back(fuzz::SeedSprite(5, 9, 0, 0));
        a.offsets.push_back({-2, -8});
        a.stepSprites = {0};
        a.stepHolds = {0};
        a.actions = {{"AUTO"_tag, 0, 0}};
        a.sequences = {{kRepeatForever, 0, 0, 1}};
        a.directions = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        return a;
    }();
    return piece;
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    return {{"6x6", content::MapFileBytes(SeedMap(6, 6, true))},
            {"3x9-bare", content::MapFileBytes(SeedMap(3, 9, false))}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    static const bool ready = [] {
        plat::headless::SetReadStep(0);
        g_board.Init(&g_surface);
        return true;
    }();
    (void)ready;
    fuzz::WriteInput("data\\map\\f.map", data);
    // The board is set up once and shared by all inputs. No place lies within a grid of no cells,
    // so this drops the last input's cells and places before the load.
    g_board.SetGridSize(0, 0);
    g_board.LoadMap("data\\map\\f.map");
    const SurfaceInfo dst = g_surface.Info();
    g_board.RefreshPlaceCells();
    // Capped so that a large map costs at most 42 by 42 lookups: the loops run from -1 to 40, one
    // cell past each edge.
    const int32_t width = std::min(g_board.m_nWidth, 40);
    const int32_t height = std::min(g_board.m_nHeight, 40);
    for (int32_t y = -1; y <= height; ++y)
        for (int32_t x = -1; x <= width; ++x)
            g_board.FindPlace(x, y);
    for (const auto& [x, y] : {std::pair{0, 0}, {-1000, 50}, {width * kMapUnitsPerCell, height * kMapUnitsPerCell}}) {
        g_board.CenterOn(x, y);
        g_board.MouseToCell(400, 264);
        g_board.MouseToCell(-3, 599);
        g_board.Draw(dst);
    }
    if (width > 0 && height > 0) {
        g_board.AddPiece(0, 0, 0, &PieceAnimation());
        g_board.AddWaypointCell(0, width - 1, 0);
        g_board.AddWaypointCell(0, width - 1, height - 1);
        // Twelve steps of 60 move the clock on by 720, with a draw after steps 3, 7 and 11.
        for (int step = 0; step < 12; ++step) {
            plat::headless::AdvanceClock(60);
            g_board.StepPieces();
            if (step % 4 == 3)
                g_board.Draw(dst);
        }
        g_board.RemovePiece(0);
    }
}
