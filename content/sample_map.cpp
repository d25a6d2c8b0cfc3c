#include "content/sample_map.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/big5.h"
#include "base/format.h"
#include "content/animation_writer.h"
#include "content/map_writer.h"
#include "content/sample_files.h"
#include "content/sample_game_tables.h"
#include "content/sample_map_art.h"
#include "content/raster_paint.h"
#include "content/sprite_writer.h"

namespace content {

namespace {

// --- the layout ---------------------------------------------------------------------------------
// One island of 16 x 16 cells; x runs along a row (to the lower right on
// screen), y down the rows (to the lower left). A road loop with a middle
// road and a loop to the east (forks at both ends of each), cities (C) with
// their shops (h), empty lots (o) and special fields (F) facing the roads,
// field roads (f) and special roads (s) on the roads, and trees (T).
constexpr int32_t kSide = 16;
constexpr std::array<std::string_view, kSide> kLayout = {
    "TT.T....T...T.TT",  // 0
    "T...CC..FFFF..TT",  // 1
    "T..hCChhFFFFh.T.",  // 2
    "...##########.FF",  // 3
    "T.h#....s...shFF",  // 4
    "...f...h#.CC####",  // 5
    ".Th#....f.CC#FF#",  // 6
    "...s..FF#.FF#FF#",  // 7
    ".CC#.TFF#.FF#.hf",  // 8
    ".CC#..FF#..o####",  // 9
    "..h#..FF#CC.f..T",  // 10
    "...f.h.hsCChs.TT",  // 11
    "..h#s#f######.T.",  // 12
    "T.T.....T...T...",  // 13
    ".T..TT.....T.TT.",  // 14
    "TT.T..T..T..TTTT",  // 15
};

bool IsRoad(char c) { return c == '#' || c == 'f' || c == 's'; }

// --- the places ------------------------------------------------------------------------------------

struct CitySpec {
    const char* name;  // UTF-8
    int32_t x, y, orientation, level, owner;
};

// A shop (kind: index into the building kinds, -1 for an empty lot) or a
// special field (kind: its venue's index into the building kinds).
struct LotSpec {
    int32_t x, y, orientation, kind, city, level, owner;
};

// A field road (service) or special road (event family) on a road cell.
struct RoadSpec {
    int32_t x, y, index, city;
};

constexpr CitySpec kCities[] = {
    {"青峰", 4, 1, 0, 3, 1},
    {"白河", 9, 10, 0, 2, 2},
    {"赤原", 1, 8, 1, 1, 3},
    {"玄關", 10, 5, 1, 4, 4},
};

// Every shop kind but the card shop stands within a dozen cells of player
// 0's start (3, 3).
constexpr LotSpec kShops[] = {
    {6, 2, 0, 6, 0, 2, 1},    {7, 2, 0, 3, 0, 0, 0},   {2, 4, 1, 10, 0, 1, 0},  {7, 5, 1, 7, 0, 3, 1},
    {12, 2, 0, 8, 0, 0, 0},   {11, 11, 0, 5, 1, 1, 2}, {7, 11, 0, -1, 1, 0, 0}, {2, 12, 1, 4, 2, 0, 0},
    {2, 6, 1, 2, 2, 4, 3},    {2, 10, 1, 1, 2, 0, 0},  {5, 11, 0, 5, 2, 2, 0},  {13, 4, 0, 9, 3, 5, 4},
    {14, 8, 0, 11, 3, 1, 0},  {3, 2, 0, 0, 0, 0, 0},   {11, 9, 1, -1, 3, 0, 0},
};

constexpr LotSpec kSpecialFields[] = {
    {6, 9, 1, 15, 1, 2, 0},
    {10, 1, 0, 12, 0, 3, 1},
    // The pig race, ranch, mercenary camp and talent house, two of them a
    // computer lord's.
    {10, 7, 1, 16, 3, 1, 4},
    {14, 3, 0, 17, 3, 0, 0},
    {6, 7, 1, 18, 2, 1, 3},
    {8, 1, 0, 14, 0, 0, 0},
    // A hunting ground on the east loop, a few steps from two starts.
    {13, 6, 1, 13, 3, 1, 0},
};

constexpr const char* kServices[kSampleServices] = {"樂透", "行票", "錢莊", "商許", "募兵", "封官"};
constexpr const char* kEvents[kSampleEvents] = {"能力", "名望", "命運", "金卡", "生命", "恢復"};

constexpr RoadSpec kFieldRoads[] = {
    {3, 5, 0, 2}, {3, 11, 1, 2}, {6, 12, 2, 1}, {12, 10, 3, 1}, {8, 6, 4, 3}, {15, 8, 5, 3},
};

constexpr RoadSpec kSpecialRoads[] = {
    {8, 4, 0, 0}, {12, 4, 1, 3}, {4, 12, 2, 2}, {8, 11, 3, 1}, {12, 11, 4, 1}, {3, 7, 5, 2},
};

constexpr const char* kLevelWords[kMaxPlaceLevel + 1] = {"簡陋", "普通", "精良", "上等", "豪華", "極品"};

std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }
Tag B5Tag(std::string_view utf8) { return TagFromBytes(B5(utf8)); }

Tag ShopKind(int32_t kind) { return kind < 0 ? kSubKindEmptyLot : B5Tag(kSampleBuildingKinds[kind]); }

Place MakePlace(Tag kind, Tag subKind, int32_t x, int32_t y, int32_t size, std::string_view name)
{
    Place place = BlankPlace(kind, subKind, x, y, size);
    const std::string big5 = B5(name);
    std::copy_n(big5.data(), std::min(big5.size(), sizeof(place.name) - 1), place.name);
    return place;
}

void SetHome(Place& place, int32_t city)
{
    place.homeX = kCities[city].x;
    place.homeY = kCities[city].y;
}

std::vector<Place> Places()
{
    std::vector<Place> places;
    for (int32_t i = 0; i < int32_t(std::size(kCities)); ++i) {
        const CitySpec& c = kCities[i];
        Place city = MakePlace(kPlaceCity, kPlaceCity, c.x, c.y, 2, c.name);
        city.orientation = c.orientation;
        city.level = c.level;
        city.ownerCode = c.owner;
        SetHome(city, i);
        city.population = 30000 + 12000 * c.level;
        city.treasury = 1500 + 500 * c.level;
        // A garrison its stores feed for some eighty rounds; the shares below
        // are its investment until a lord sets his own (a city yields only
        // once governed: about 150 food a round at these).
        city.food = 40000 + 8000 * c.level;
        city.soldiers = 500 + 100 * c.level;
        city.financeLevel = 20;
        city.farmingLevel = 30;
        city.militaryLevel = 10;
        city.politicsLevel = 10;
        city.commerceLevel = 10;
        city.tourismLevel = 10;
        city.recommendLevel = 10;
        // Tolls and lot prices are products of the land price: a few dozen
        // keeps a city's toll near a tenth of a lord's starting purse and a
        // lot about as dear as a shop; the city ranking counts it from 26 up.
        city.landPrice = 30 + 6 * c.level;
        places.push_back(city);
    }
    const auto addLots = [&](const auto& specs, Tag kind, int32_t size) {
        for (const LotSpec& s : specs) {
            const std::string name =
                s.kind < 0 ? std::string("空地") : std::string(kCities[s.city].name) + kSampleBuildingKinds[s.kind];
            Place place = MakePlace(kind, ShopKind(s.kind), s.x, s.y, size, name);
            place.orientation = s.orientation;
            place.level = s.level;
            place.ownerCode = s.owner;
            SetHome(place, s.city);
            places.push_back(place);
        }
    };
    addLots(kShops, kPlaceShop, 1);
    addLots(kSpecialFields, kPlaceSpecialField, 2);
    const auto addRoads = [&](const auto& specs, Tag kind, const char* const* names) {
        for (const RoadSpec& r : specs) {
            Place place = MakePlace(kind, B5Tag(names[r.index]), r.x, r.y, 1, names[r.index]);
            place.footprintOnly = 1;
            SetHome(place, r.city);
            places.push_back(place);
        }
    };
    addRoads(kFieldRoads, kPlaceFieldRoad, kServices);
    addRoads(kSpecialRoads, kPlaceSpecialRoad, kEvents);
    return places;
}

// --- map definitions -------------------------------------------------------------------------------

void AddLevels(std::vector<MapDef>& defs, Tag kind, Tag subKind, int32_t useMapSet, auto image, auto name)
{
    for (int32_t level = 0; level <= kMaxPlaceLevel; ++level) {
        MapDef def;
        def.kind = kind;
        def.subKind = subKind;
        def.useMapSet = useMapSet;
        def.image[0] = def.image[1] = image(level);
        def.number = level;
        def.name = B5(name(level));
        defs.push_back(def);
    }
}

std::vector<MapDef> MapDefs()
{
    std::vector<MapDef> defs;
    AddLevels(defs, kPlaceCity, kPlaceCity, 0, CityImage, [](int32_t l) { return std::string(kCityLevelNames[l]); });
    for (int32_t k = 0; k < kSampleShopKinds; ++k)
        AddLevels(defs, kPlaceShop, ShopKind(k), 0, [k](int32_t l) { return ShopImage(k, l); },
                  [k](int32_t l) { return std::string(kLevelWords[l]) + kSampleBuildingKinds[k] + "店"; });
    AddLevels(defs, kPlaceShop, kSubKindEmptyLot, 0, [](int32_t) { return kLotImage; },
              [](int32_t) { return std::string("空地"); });
    for (int32_t k = 0; k < kSampleFieldKinds; ++k)
        AddLevels(defs, kPlaceSpecialField, ShopKind(kSampleShopKinds + k), 0,
                  [k](int32_t l) { return FieldImage(k, l); },
                  [k](int32_t l) { return std::string(kLevelWords[l]) + kSampleBuildingKinds[kSampleShopKinds + k]; });
    for (int32_t i = 0; i < kSampleServices; ++i)
        AddLevels(defs, kPlaceFieldRoad, B5Tag(kServices[i]), 1, [i](int32_t) { return ServiceTile(i); },
                  [i](int32_t) { return std::string(kServices[i]); });
    for (int32_t i = 0; i < kSampleEvents; ++i)
        AddLevels(defs, kPlaceSpecialRoad, B5Tag(kEvents[i]), 1, [i](int32_t) { return EventTile(i); },
                  [i](int32_t) { return std::string(kEvents[i]); });
    return defs;
}

const MapDef* LevelDef(const std::vector<MapDef>& defs, Tag kind, Tag subKind, int32_t level)
{
    for (size_t i = 0; i + size_t(level) < defs.size(); ++i)
        if (defs[i].kind == kind && defs[i].subKind == subKind)
            return &defs[i + size_t(level)];
    return nullptr;
}

// --- the grid ---------------------------------------------------------------------------------------

void PutRoad(MapFile& map, int32_t x, int32_t y, Tag image)
{
    Cell& cell = map.At(x, y);
    cell.image = image;
    cell.flatTile = 1;
    cell.walkable = 1;
}

MapFile Grid(const std::vector<Place>& places, const std::vector<MapDef>& defs)
{
    MapFile map = MapFile::Blank(kSide, kSide);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            const char c = kLayout[size_t(y)][size_t(x)];
            if (IsRoad(c)) {
                PutRoad(map, x, y, kRoadTile);
            } else if (c == 'T') {
                Cell& tree = map.At(x, y);
                tree.image = TreeImage((x * 7 + y * 3) % kTreeVariants);
                tree.depthRows = 1;
                tree.level = -1;  // no badge
            }
        }
    }
    for (const Place& place : places) {
        Cell& cell = map.At(place.x, place.y);
        cell.kind = place.kind;
        cell.subKind = place.subKind;
        const MapDef* def = LevelDef(defs, place.kind, place.subKind, place.level);
        if (place.kind == kPlaceFieldRoad || place.kind == kPlaceSpecialRoad) {
            PutRoad(map, place.x, place.y, def ? def->image[0] : kRoadTile);
            continue;
        }
        cell.image = def ? def->image[place.orientation == 0 ? 0 : 1] : 0;
        cell.depthRows = place.size;
        cell.badgeSide = place.orientation == 0 ? 0 : 1;
        cell.level = place.level;
        cell.ownerCode = place.ownerCode;
    }
    return map;
}

// --- the whole-map pictures and animations ------------------------------------------------------------
// The map's back and front pictures and its animations lie in whole-map
// picture coordinates: the projected map with map point (0, 0) at x = origin,
// and projected y + 1 at picture y. They start 24 rows above the map's top,
// where the view's highest screen row can reach, and end 100 rows below it.

constexpr int32_t kPictureTop = -24;
constexpr int32_t kPictureBottomMargin = 100;

struct MapPicture {
    int32_t width = 0;
    int32_t height = 0;  // rows from kPictureTop
    int32_t origin = 0;

    // The island's cell coordinates (fractional) under picture pixel (i, row).
    Vec CellAt(double i, double row) const
    {
        const double sx = i - origin;
        const double sy = row + kPictureTop - 1;
        const double u = sx / 48.0, v = sy / 24.0;
        return {(v + u) / 2, (v - u) / 2};
    }
    static bool OnIsland(Vec cell) { return cell.x >= 0 && cell.y >= 0 && cell.x < kSide && cell.y < kSide; }
};

MapPicture PictureGeometry()
{
    CMapBoard board;
    board.SetGridSize(kSide, kSide);
    return {board.MapPictureWidth(), board.MapPictureHeight() - kPictureTop + kPictureBottomMargin,
            board.MapPictureOriginX()};
}

uint32_t Hash(uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

uint16_t GroundColour(Vec cell, int32_t i, int32_t row)
{
    const double edge = std::min(std::min(cell.x, cell.y), std::min(kSide - cell.x, kSide - cell.y));
    const double patches = std::sin(cell.x * 1.3 + std::sin(cell.y * 0.7) * 2) + std::cos(cell.y * 1.1 - cell.x * 0.4);
    uint16_t grass = Mix(Rgb(78, 146, 62), Rgb(104, 160, 70), int32_t((patches + 2) * 8));
    grass = Shade(grass, 96 + int32_t(Hash(uint32_t(i), uint32_t(row)) % 9));
    const uint16_t sand = Rgb(222, 204, 150);
    if (edge < 0.10)
        return sand;
    if (edge < 0.18)
        return Mix(sand, grass, int32_t((edge - 0.10) / 0.08 * 32));
    return grass;
}

// Below the island's front edges a cliff of earth, then foam, then water
// that deepens away from the shore, with wave crests.
uint16_t WaterColour(const MapPicture& p, Vec cell, int32_t i, int32_t row)
{
    for (int32_t k = 1; k <= 14; ++k) {
        if (MapPicture::OnIsland(p.CellAt(i, row - k)))
            return k <= 12 ? Shade(Rgb(132, 96, 62), 100 - k * 3) : Rgb(230, 240, 245);
    }
    const double distance =
        std::max({-cell.x, cell.x - kSide, -cell.y, cell.y - kSide, 0.0});
    const uint16_t water = Mix(Rgb(64, 156, 196), Rgb(22, 64, 132), int32_t(std::min(distance / 2.5, 1.0) * 32));
    const double wave = std::sin(i * 0.045 + row * 0.21 + std::sin(i * 0.013) * 3);
    return wave > 0.94 ? Mix(water, Rgb(200, 230, 245), 12) : water;
}

Sprite BackPicture(const MapPicture& p)
{
    PlainPicture picture;
    picture.width = uint32_t(p.width);
    picture.height = uint32_t(p.height);
    picture.colours.reserve(size_t(p.width) * size_t(p.height));
    for (int32_t row = 0; row < p.height; ++row) {
        for (int32_t i = 0; i < p.width; ++i) {
            const Vec cell = p.CellAt(i, row);
            picture.colours.push_back(MapPicture::OnIsland(cell) ? GroundColour(cell, i, row)
                                                                 : WaterColour(p, cell, i, row));
        }
    }
    return EncodeSprite(picture, 0, kBackPicture, 0, kPictureTop);
}

// Soft clouds over the sea at the picture's corners.
Sprite FrontPicture(const MapPicture& p)
{
    Canvas canvas(p.width, p.height);
    const Vec centres[] = {{p.width * 0.08, 60},           {p.width * 0.9, 80},
                           {p.width * 0.1, p.height - 70.0}, {p.width * 0.88, p.height - 50.0},
                           {p.width * 0.5, p.height - 20.0}};
    for (size_t n = 0; n < std::size(centres); ++n) {
        for (int32_t puff = 0; puff < 5; ++puff) {
            const uint32_t h = Hash(uint32_t(n), uint32_t(puff));
            const Vec at = centres[n] + Vec{double(int32_t(h % 120) - 60), double(int32_t(h / 120 % 30) - 15)};
            canvas.Ellipse(at, 50 + h % 40, 16 + h / 7 % 12, Rgb(250, 250, 255), 9);
        }
    }
    return canvas.ToSprite(kFrontPicture, 0, kPictureTop);
}

// Glints on the sea, a new scatter every frame.
Animation SeaGlints(const MapPicture& p)
{
    std::vector<Sprite> frames;
    for (uint32_t f = 0; f < 6; ++f) {
        Canvas canvas(p.width, p.height);
        for (uint32_t n = 0, placed = 0; placed < 70 && n < 5000; ++n) {
            const uint32_t h = Hash(f * 7919 + n, 17);
            const int32_t i = int32_t(h % uint32_t(p.width));
            const int32_t row = int32_t(h / uint32_t(p.width) % uint32_t(p.height));
            if (MapPicture::OnIsland(p.CellAt(i, row)) || MapPicture::OnIsland(p.CellAt(i, row - 24)))
                continue;
            ++placed;
            canvas.Plot(i, row, Rgb(255, 255, 255), 26);
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}})
                canvas.Plot(i + dx, row + dy, Rgb(220, 240, 255), 12);
        }
        frames.push_back(canvas.ToSprite(0, 0, kPictureTop));
    }
    Animation animation;
    animation.framesPerSecond = 5;
    AddAnimationAction(animation, "AUTO"_tag, frames, 0, kRepeatForever);
    animation.directions.push_back({0, 0, 1});
    return animation;
}

// A flock of three birds crossing the island, beating their wings.
Animation Birds(const MapPicture& p)
{
    constexpr int32_t kFrames = 48;
    std::vector<Sprite> frames;
    const Vec from{p.width * 0.05, p.height * 0.45};
    const Vec to{p.width * 0.95, p.height * 0.12};
    for (int32_t f = 0; f < kFrames; ++f) {
        Canvas canvas(64, 32);
        const double lift = f % 2 == 0 ? -4 : 2;
        for (const Vec bird : {Vec{12, 18}, Vec{32, 10}, Vec{46, 22}}) {
            canvas.Polygon({bird + Vec{-7, lift}, bird + Vec{0, 0}, bird + Vec{0, 2}}, Rgb(40, 40, 48));
            canvas.Polygon({bird + Vec{7, lift}, bird + Vec{0, 2}, bird + Vec{0, 0}}, Rgb(40, 40, 48));
        }
        const Vec at = from + (to - from) * (double(f) / kFrames);
        frames.push_back(canvas.ToSprite(0, int32_t(at.x), int32_t(at.y) + kPictureTop));
    }
    Animation animation;
    animation.framesPerSecond = 8;
    AddAnimationAction(animation, "AUTO"_tag, frames, 0, kRepeatForever);
    animation.directions.push_back({0, 0, 1});
    return animation;
}

// The map file name with ".map" replaced, as the board names its animations.
// --- the small map -------------------------------------------------------------------------------
// The board at one eighth scale: a pixel (i, row) of the picture shows the
// projected point (8 i - shift, 8 row), where shift puts the map's left edge
// at 0, as the small map places its markers. It stands at the bottom right of
// the screen, beside the choice panel and clear of the lord panels; "參考" is
// its frame, of the same size and place.

constexpr int32_t kSmallMapMargin = 4;

uint16_t SmallMapColour(char c)
{
    switch (c) {
    case '#': case 'f': case 's': return Rgb(222, 200, 140);
    case 'C': return Rgb(176, 60, 44);
    case 'h': case 'o': return Rgb(200, 150, 90);
    case 'F': return Rgb(120, 90, 170);
    case 'T': return Rgb(40, 100, 40);
    default: return Rgb(92, 156, 70);
    }
}

std::vector<Sprite> SmallMapPictures()
{
    CMapBoard board;
    board.SetGridSize(kSide, kSide);
    const int32_t shift = board.MapPictureOriginX();
    const int32_t width = board.MapPictureWidth() / 8 + 1;
    const int32_t height = board.MapPictureHeight() / 8 + 4;
    Canvas map(width, height);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t i = 0; i < width; ++i) {
            const double u = (i * 8.0 - shift) / 48.0, v = row * 8.0 / 24.0;
            const Vec cell{(v + u) / 2, (v - u) / 2};
            const bool island = MapPicture::OnIsland(cell);
            const uint16_t colour = island ? SmallMapColour(kLayout[size_t(cell.y)][size_t(cell.x)])
                                           : Rgb(40, 80, 150);
            map.Plot(i, row, colour, island ? 32 : 20);
        }
    }
    Frame(map, 0, 0, width, height, 1, Rgb(236, 196, 96));
    const int32_t left = 800 - width - kSmallMapMargin;
    const int32_t top = 600 - height - kSmallMapMargin;
    Canvas frame(width, height);
    frame.Rect(0, 0, width, height, Rgb(255, 255, 255), 1);
    return {map.ToSprite(MakeTag('m', 'a', 'p', 0), left, top), frame.ToSprite(B5Tag("參考"), left, top)};
}

// The markers: a city flag "c000".."c007" and a lord's dot "wa00".."wa07" in
// the lord's colour, their draw offsets centring them on their point (the
// small map subtracts 400 and 300).
std::vector<Sprite> SmallMapMarkers()
{
    std::vector<Sprite> markers;
    for (int32_t lord = 0; lord < 8; ++lord) {
        const uint16_t colour = LordColour(lord);
        Canvas city(9, 9);
        city.Rect(0, 0, 9, 9, Rgb(20, 14, 8));
        city.Rect(1, 1, 8, 8, colour);
        markers.push_back(city.ToSprite(MakeTag('c', '0', '0', uint8_t('0' + lord)), 400 - 4, 300 - 4));
        Canvas piece(9, 9);
        piece.Ellipse({4.5, 4.5}, 4.5, 4.5, Rgb(255, 255, 255));
        piece.Ellipse({4.5, 4.5}, 3.2, 3.2, colour);
        markers.push_back(piece.ToSprite(MakeTag('w', 'a', '0', uint8_t('0' + lord)), 400 - 4, 300 - 8));
    }
    return markers;
}

std::string MapAnimationPath(std::string_view suffix)
{
    std::string path(kSampleMapPath);
    path.replace(path.size() - 4, 4, suffix);
    return path;
}

}  // namespace

bool WriteSampleMap(const std::filesystem::path& root)
{
    const std::vector<MapDef> defs = MapDefs();
    const std::vector<Place> places = Places();
    MapFile map = Grid(places, defs);
    map.places = places;
    const MapPicture picture = PictureGeometry();
    map.pictures = {BackPicture(picture), FrontPicture(picture)};

    bool ok = WriteSampleFile(root, kMapDefPath, MapDefScriptBytes(defs));
    ok = ok && WriteSampleFile(root, kSampleMapPath, MapFileBytes(map));
    ok = ok && WriteSampleFile(root, MapAnimationPath("Bg.rla"), AnimationBytes(SeaGlints(picture)));
    ok = ok && WriteSampleFile(root, MapAnimationPath("Ft.rla"), AnimationBytes(Birds(picture)));
    ok = ok && WriteSampleFile(root, "rlc\\map\\map.rlc", PictureCollectionBytes(BuildGroundSet()));
    ok = ok && WriteSampleFile(root, "rlc\\map\\level.rlc", PictureCollectionBytes(BuildLevelBadges()));
    // The small map is named like the map file; the six free stages' maps are copies of this one.
    const std::vector<uint8_t> smallMap = PictureCollectionBytes(SmallMapPictures());
    for (int32_t stage = 1; ok && stage <= 6; ++stage)
        ok = WriteSampleFile(root, "rlc\\smap\\A00" + std::to_string(stage) + ".rlc", smallMap);
    ok = ok && WriteSampleFile(root, "rlc\\smap\\mapp.rlc", PictureCollectionBytes(SmallMapMarkers()));
    for (int32_t owner = 0; ok && owner < kHouseSetCount; ++owner)
        ok = WriteSampleFile(root, SafeFormat("rlc\\map\\house%i.rlc", {owner}),
                             PictureCollectionBytes(BuildHouseSet(owner)));
    for (int32_t lord = 0; ok && lord < kSampleLords; ++lord)
        ok = WriteSampleFile(root, SafeFormat("rla\\player\\player%0#2i.rla", {lord}),
                             AnimationBytes(BuildLordPiece(lord)));
    for (int32_t kind = 0; ok && kind < kSampleTreasureKinds; ++kind)
        ok = WriteSampleFile(root, SafeFormat("rla\\treasure\\mw%i0.rla", {kind}),
                             AnimationBytes(BuildTreasurePiece(kind)));
    return ok;
}

}  // namespace content
