/*
 * Draws the sample map's pictures in code: ground tiles and marks, level badges, houses, and the
 * lord and treasure pieces. Shape helpers such as Block, Roof and WallPatch paint onto a Canvas in
 * painter's order, so a later shape covers an earlier one and the order of calls decides what
 * stands in front. Small functions turn finished canvases into sprites whose offsets place an
 * anchor pixel on the board, and the Build functions collect these into sets. Pieces take a second
 * path: their frames become sprites without offsets, and AddAnimationAction adds the foot anchor
 * and the index tables.
 */
#include "content/sample_map_art.h"

#include <array>
#include <cmath>

#include "content/raster.h"

namespace content {

namespace {

constexpr int32_t kCellHalfWidth = 48;   // a cell's diamond is 96 x 48 pixels
// Half of a cell's 48 pixel height, the step on screen from one row of depth to the next.
constexpr int32_t kDepthRow = 24;

// --- the board's picture placement ----------------------------------------------------

Sprite TileSprite(const Canvas& canvas, Tag id, Vec anchor)
{
    // The anchor pixel lands at (400, 300): a mark with anchor (48, 0) gets the offset (352, 300).
    return canvas.ToSprite(id, 400 - int32_t(anchor.x), 300 - int32_t(anchor.y));
}

// Works like TileSprite, but raises the picture by 24 pixels for each row of depth the footprint
// covers. The one-cell anchor (56, 118) gives the offset (344, 158), and the two-cell anchor (106,
// 160) with two rows gives (294, 92).
Sprite BuildingSprite(const Canvas& canvas, Tag id, Vec anchor, int32_t depthRows)
{
    return canvas.ToSprite(id, 400 - int32_t(anchor.x), 300 - int32_t(anchor.y) - kDepthRow * depthRows);
}

// --- isometric shapes ----------------------------------------------------------------------
// A footprint is a diamond of half width hw (half height hw / 2) around its
// centre c on the ground; z lifts a point.

struct Diamond {
    // Corners as seen on screen: top is farthest from the viewer and bottom is nearest.
    Vec top, right, bottom, left;
};

// Computes the four corners of a footprint, twice as wide as it is high. With hw 48 the left and
// right corners lie 48 pixels from c, the top and bottom ones 24; z then lifts the four alike, so
// a box's foot and top line up.
Diamond Around(Vec c, double hw, double z = 0)
{
    return {Up(c + Vec{0, -hw / 2}, z), Up(c + Vec{hw, 0}, z), Up(c + Vec{0, hw / 2}, z), Up(c + Vec{-hw, 0}, z)};
}

void FlatDiamond(Canvas& canvas, Vec c, double hw, uint16_t colour, double z = 0, int32_t alpha = 32)
{
    const Diamond d = Around(c, hw, z);
    canvas.Polygon({d.top, d.right, d.bottom, d.left}, colour, alpha);
}

// A box on the footprint from height z up by h: left wall shaded, right wall
// lit, flat top.
void Block(Canvas& canvas, Vec c, double hw, double z, double h, uint16_t wall, uint16_t top)
{
    const Diamond low = Around(c, hw, z);
    const Diamond high = Around(c, hw, z + h);
    // Only the two walls that face the viewer are drawn, since the box itself hides the back ones.
    canvas.Polygon({low.left, low.bottom, high.bottom, high.left}, Shade(wall, 72));
    canvas.Polygon({low.bottom, low.right, high.right, high.bottom}, wall);
    canvas.Polygon({high.top, high.right, high.bottom, high.left}, top);
}

// A pyramid roof over the footprint at height z, its peak `rise` above.
void Roof(Canvas& canvas, Vec c, double hw, double z, double rise, uint16_t colour)
{
    const Diamond base = Around(c, hw, z);
    const Vec peak = Up(c, z + rise);
    // The back faces come first. When rise is over hw / 2 the peak stands above the top corner on
    // screen, and the front faces must cover them; on a flatter roof, such as rise 6 over half
    // width 36, part of them stays visible.
    canvas.Polygon({base.left, base.top, peak}, Shade(colour, 85));
    canvas.Polygon({base.top, base.right, peak}, Shade(colour, 110));
    canvas.Polygon({base.left, base.bottom, peak}, Shade(colour, 70));
    canvas.Polygon({base.bottom, base.right, peak}, colour);
}

// A parallelogram on a wall from a to b (fractions along the wall), between heights.
void WallPatch(Canvas& canvas, Vec from, Vec to, double a, double b, double z0, double z1, uint16_t colour)
{
    // Both ends are ground points and the heights are added by Up, so z0 and z1 count from the
    // ground and not from the foot of a raised wall. City therefore passes wallHeight as z0 for
    // the door of its keep.
    const Vec p = from + (to - from) * a;
    const Vec q = from + (to - from) * b;
    canvas.Polygon({Up(p, z0), Up(q, z0), Up(q, z1), Up(p, z1)}, colour);
}

// A diamond's outline, `thickness` pixels wide, inside its edge.
void DiamondOutline(Canvas& canvas, Vec c, double hw, double thickness, uint16_t colour, int32_t alpha = 32)
{
    const Diamond outer = Around(c, hw);
    // Taking 2 * thickness off the half width takes only thickness off the half height, so the
    // width holds when measured vertically. With hw 42 and thickness 2 the inner diamond has half
    // width 38 and half height 19 against 21. hw must stay above 2 * thickness, or the inner
    // diamond turns inside out.
    const Diamond inner = Around(c, hw - 2 * thickness);
    const std::array<Vec, 4> o = {outer.top, outer.right, outer.bottom, outer.left};
    const std::array<Vec, 4> i = {inner.top, inner.right, inner.bottom, inner.left};
    // Four quads, one per edge, join the outer and inner corners. Both arrays must list the
    // corners in the same order, and the modulo closes the ring from the left corner back to the
    // top.
    for (size_t k = 0; k < 4; ++k)
        canvas.Polygon({o[k], o[(k + 1) % 4], i[(k + 1) % 4], i[k]}, colour, alpha);
}

// --- colours ------------------------------------------------------------------------------------

uint16_t ShopColour(int32_t kind) { return Hsv(kind * 30 + 10, 45, 92); }
// The hue of ShopColour at higher saturation, so a sign stands out from its own wall.
uint16_t ShopSign(int32_t kind) { return Hsv(kind * 30 + 10, 85, 95); }
uint16_t FieldColour(int32_t kind) { return Hsv(kind * 51 + 200, 60, 85); }
uint16_t ServiceColour(int32_t service) { return Hsv(service * 60 + 40, 80, 95); }
uint16_t EventColour(int32_t event) { return Hsv(event * 60 + 280, 70, 90); }

const uint16_t kStone = Rgb(176, 164, 140);
const uint16_t kPlaster = Rgb(236, 228, 210);
const uint16_t kWood = Rgb(122, 84, 52);
const uint16_t kDark = Rgb(40, 34, 30);
const uint16_t kGold = Rgb(250, 210, 60);
const uint16_t kWhite = Rgb(250, 250, 250);

// --- ground tiles and marks -------------------------------------------------------------------

constexpr int32_t kTileWidth = 2 * kCellHalfWidth + 1;
// The extra pixel in both sizes gives the diamond a true middle column and row: 97 x 49 pixels
// with the centre at (48, 24).
constexpr int32_t kTileHeight = kCellHalfWidth + 1;
// The top corner of the cell's diamond, the same reference point that buildings use for their
// anchor.
const Vec kTileAnchor{kCellHalfWidth, 0};
const Vec kTileCentre{kCellHalfWidth, kCellHalfWidth / 2};

// Cobbled road: a darker rim, the stone and a few cobbles, slightly larger
// than the cell so neighbouring tiles leave no seam.
Canvas RoadCanvas()
{
    // One pixel more on each side makes room for the rim that reaches past the cell. Whatever is
    // drawn here shifts by (1, 1), and RoadTile shifts its anchor by the same amount.
    Canvas canvas(kTileWidth + 2, kTileHeight + 2);
    const Vec c = kTileCentre + Vec{1, 1};
    FlatDiamond(canvas, c, kCellHalfWidth + 0.8, Shade(kStone, 80));
    FlatDiamond(canvas, c, kCellHalfWidth - 4, kStone);
    for (int32_t u = -2; u <= 2; ++u) {
        for (int32_t v = -2; v <= 2; ++v) {
            // One step of u or v moves 13 pixels across and 6.5 down, so the rows of cobbles run
            // parallel to the tile's edges.
            const Vec at = c + Vec{(u - v) * 13.0, (u + v) * 6.5};
            // An odd negative sum leaves a remainder of -1, so the test is against 0 and the two
            // shades alternate on both sides of the centre.
            canvas.Ellipse(at, 5, 2.4, (u + v) % 2 == 0 ? Shade(kStone, 108) : Shade(kStone, 92));
        }
    }
    return canvas;
}

// Paints an emblem on a fresh road canvas. Emblem 1 is a disc and 2 a star; any other value leaves
// plain road and ignores the colour, as BuildGroundSet does with 0.
Sprite RoadTile(Tag id, int32_t emblem, uint16_t colour)
{
    Canvas canvas = RoadCanvas();
    const Vec c = kTileCentre + Vec{1, 1};
    if (emblem == 1) {  // a service: a coloured disc in a white ring
        canvas.Ellipse(c, 17, 8.5, kWhite);
        canvas.Ellipse(c, 13, 6.5, colour);
        canvas.Ellipse(c + Vec{-3, -2}, 4, 2, Shade(colour, 130));
    } else if (emblem == 2) {  // an event: a four-pointed star
        canvas.Polygon({c + Vec{0, -11}, c + Vec{5, -2}, c + Vec{22, 0}, c + Vec{5, 2}, c + Vec{0, 11}, c + Vec{-5, 2},
                        c + Vec{-22, 0}, c + Vec{-5, -2}},
                       kDark);
        canvas.Polygon({c + Vec{0, -8}, c + Vec{18, 0}, c + Vec{0, 8}, c + Vec{-18, 0}}, colour);
    }
    // The added (1, 1) undoes the shift of the larger road canvas, so the cell's top corner still
    // lands on (400, 300).
    return TileSprite(canvas, id, kTileAnchor + Vec{1, 1});
}

// Builds a see-through cell marker: fill and outline are alpha values on the scale where
// FlatDiamond's default is 32. The half width is 42, six less than the cell, so a margin of ground
// shows around the mark.
Sprite Mark(Tag id, uint16_t colour, int32_t fill, int32_t outline)
{
    Canvas canvas(kTileWidth, kTileHeight);
    FlatDiamond(canvas, kTileCentre, kCellHalfWidth - 6, colour, 0, fill);
    DiamondOutline(canvas, kTileCentre, kCellHalfWidth - 6, 2, colour, outline);
    return TileSprite(canvas, id, kTileAnchor);
}

// --- level badges -------------------------------------------------------------------------------

constexpr std::array<std::array<const char*, 5>, 6> kDigits = {{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
}};

// Indexed by level, as kDigits is. Both hold six entries, so a badge's level must lie in 0..5.
const std::array<uint16_t, 6> kBadgeColours = {Rgb(120, 120, 120), Rgb(176, 112, 60), Rgb(190, 196, 204),
                                               Rgb(236, 188, 40),  Rgb(60, 170, 110), Rgb(210, 40, 50)};

// A shield with the level's digit. Side 0 sits at the middle of a building's
// lower-left edge, side 1 at its lower-right edge (for a one-cell building;
// a taller one carries it lower).
Sprite Badge(int32_t level, int32_t side)
{
    Canvas canvas(16, 20);
    canvas.Polygon({{0, 0}, {16, 0}, {16, 13}, {8, 20}, {0, 13}}, kDark);
    // The inset of about 1.5 pixels leaves the dark shield beneath showing as a border. The digit
    // then uses 2 x 2 pixel dots and fills x 5..11 and y 3..13; level 2 has a pale shield, so its
    // digit is dark.
    canvas.Polygon({{1.5, 1.5}, {14.5, 1.5}, {14.5, 12.4}, {8, 18}, {1.5, 12.4}}, kBadgeColours[size_t(level)]);
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t col = 0; col < 3; ++col)
            if (kDigits[size_t(level)][size_t(row)][col] == '#')
                canvas.Rect(5 + 2 * col, 3 + 2 * row, 7 + 2 * col, 5 + 2 * row, level == 2 ? kDark : kWhite);
    // The badge is drawn 24 * depth rows - 24 pixels lower than a building:
    // placed for a one-cell building, its top-left corner lies this far from
    // the anchor, which puts its centre on the middle of that edge.
    const int32_t dx = side == 0 ? -32 : 16;
    // Worked through for side 0: the corner is at (368, 302), and half of the 16 x 20 badge brings
    // the centre to (376, 312). A one-cell footprint has its left corner at (352, 300) and its
    // bottom one at (400, 324), whose middle is that same point.
    const int32_t dy = 26;
    // The tag is built from the level digit and the side, so level 3 on side 1 gives the
    // characters b, v, 3, y.
    const Tag id = MakeTag('b', 'v', uint8_t('0' + level), side == 0 ? 'x' : 'y');
    return canvas.ToSprite(id, 400 + dx, 300 - kDepthRow + dy);
}

// --- houses ---------------------------------------------------------------------------------------

// Canvases for one-cell and two-by-two buildings, with the anchor (the top
// corner of the footprint) and the footprint's centre.
struct BuildingCanvas {
    // The canvas is tall above the anchor because walls and roofs rise from the footprint; the
    // anchor and depthRows must match its size, or Finish misplaces the building.
    Canvas canvas;
    Vec anchor;
    Vec centre;
    int32_t depthRows;
};

// A cell's footprint spans x 8..104 and y 118..166 here, which leaves 8 pixels at the sides and 4
// below.
BuildingCanvas OneCell() { return {Canvas(112, 170), {56, 118}, {56, 118 + 24}, 1}; }
// The footprint has half width 96 and spans y 160..256, so its centre lies 48 below the anchor.
BuildingCanvas TwoCells() { return {Canvas(212, 270), {106, 160}, {106, 160 + 48}, 2}; }

Sprite Finish(const BuildingCanvas& b, Tag id) { return BuildingSprite(b.canvas, id, b.anchor, b.depthRows); }

// Paints a walled city from back to front, its walls and keep growing with the level. The variable
// top holds the height reached so far, and later parts stack on it. At level 5 the walls are 18
// high and the keep adds 39, giving 57; the second tier brings it to 83, and a roof of 26 puts the
// peak at 109.
Sprite City(int32_t level, uint16_t roof)
{
    BuildingCanvas b = TwoCells();
    Canvas& canvas = b.canvas;
    const Vec c = b.centre;
    const double wallHeight = 8 + 2 * level;
    FlatDiamond(canvas, c, 92, Shade(kStone, 90));
    Block(canvas, c, 80, 0, wallHeight, kStone, Shade(kStone, 112));
    FlatDiamond(canvas, c, 70, Rgb(150, 138, 112), wallHeight);
    const Diamond corners = Around(c, 80);
    // Towers appear from level 2 on. The roof is 3 wider than the tower's half width of 9, so its
    // eaves hang over.
    const auto tower = [&](Vec at) {
        if (level < 2)
            return;
        Block(canvas, at, 9, 0, wallHeight + 10, kPlaster, kPlaster);
        Roof(canvas, at, 12, wallHeight + 10, 10, roof);
    };
    // The far tower goes in before the keep so that the keep can cover it.
    tower(corners.top);
    // The keep: one tier, a second from level 3, a gilded tip at level 5.
    const double keepHalf = 26 + 3 * level;
    const double keepHeight = 14 + 5 * level;
    Block(canvas, c, keepHalf, wallHeight, keepHeight, kPlaster, kPlaster);
    WallPatch(canvas, Around(c, keepHalf).left, Around(c, keepHalf).bottom, 0.4, 0.6, wallHeight,
              wallHeight + keepHeight * 0.5, kDark);
    double top = wallHeight + keepHeight;
    if (level >= 3) {
        Roof(canvas, c, keepHalf + 5, top, 8, roof);
        Block(canvas, c, keepHalf * 0.6, top + 4, 12 + 2 * level, kPlaster, kPlaster);
        // The second tier starts 4 above the old top, sunk into the lower roof, and is 12 + 2 *
        // level high; the sum of both is added here.
        top += 16 + 2 * level;
    }
    const double rise = 16 + 2 * level;
    Roof(canvas, c, (level >= 3 ? keepHalf * 0.6 : keepHalf) + 6, top, rise, roof);
    if (level == 5)
        canvas.Polygon({Up(c, top + rise + 7), Up(c + Vec{4, 0}, top + rise), Up(c, top + rise - 4),
                        Up(c + Vec{-4, 0}, top + rise)},
                       kGold);
    // These towers stand beside or in front of the keep, so they are painted after it, with the
    // nearest one last.
    tower(corners.left);
    tower(corners.right);
    tower(corners.bottom);
    return Finish(b, CityImage(level));
}

// Builds a shop of stage 0..2, larger with the stage, and returns the canvas so that both Shop and
// OneCellHouse can use it. At stage 2 the walls are 28 high, the upper storey raises top to 43,
// and the last roof of 18 ends at 61.
BuildingCanvas ShopCanvas(int32_t kind, int32_t stage, uint16_t roof)
{
    BuildingCanvas b = OneCell();
    Canvas& canvas = b.canvas;
    const Vec c = b.centre;
    const double half = 26 + 3 * stage;
    const double height = 16 + 6 * stage;
    Block(canvas, c, half, 0, height, ShopColour(kind), ShopColour(kind));
    const Diamond foot = Around(c, half);
    WallPatch(canvas, foot.left, foot.bottom, 0.45, 0.7, 0, height * 0.6, kWood);        // door
    WallPatch(canvas, foot.bottom, foot.right, 0.2, 0.8, height * 0.55, height * 0.9,    // sign
              ShopSign(kind));
    double top = height;
    if (stage == 2) {
        Roof(canvas, c, half + 4, top, 6, roof);
        Block(canvas, c, half - 8, top + 3, 12, ShopColour(kind), ShopColour(kind));
        // The upper storey starts 3 above the eaves and is 12 high, which makes 15.
        top += 15;
    }
    Roof(canvas, c, (stage == 2 ? half - 8 : half) + 5, top, 14 + 2 * stage, roof);
    return b;
}

Sprite Shop(int32_t kind, int32_t stage, uint16_t roof)
{
    // The image number is twice the stage: stages 0, 1 and 2 give 0, 2 and 4.
    return Finish(ShopCanvas(kind, stage, roof), ShopImage(kind, stage * 2));
}

// Builds a hall on a low stone platform, with an upper storey from stage 1 on. At stage 2 the hall
// is 26 high on a platform of 5, so top is 31; the upper storey brings it to 55 and the last roof
// to 71.
BuildingCanvas SpecialFieldCanvas(int32_t kind, int32_t stage, uint16_t roof)
{
    BuildingCanvas b = TwoCells();
    Canvas& canvas = b.canvas;
    const Vec c = b.centre;
    Block(canvas, c, 84, 0, 5, kStone, Shade(kStone, 115));
    const Diamond platform = Around(c, 70, 5);
    const auto banner = [&](Vec at) {
        canvas.Rect(int32_t(at.x), int32_t(at.y) - 34, int32_t(at.x) + 2, int32_t(at.y), kWood);
        canvas.Polygon({at + Vec{2, -34}, at + Vec{16, -30}, at + Vec{2, -24}}, FieldColour(kind));
    };
    // The far banner is painted before the hall, which may hide it; the other three follow after
    // the hall.
    banner(platform.top);
    const double half = 36 + 6 * stage;
    const double height = 16 + 5 * stage;
    Block(canvas, c, half, 5, height, FieldColour(kind), Shade(FieldColour(kind), 110));
    double top = 5 + height;
    Roof(canvas, c, half + 12, top, 10 + 2 * stage, roof);
    if (stage >= 1) {
        Block(canvas, c, half * 0.55, top + 6, 10 + 4 * stage, kPlaster, kPlaster);
        // The storey starts 6 above the eaves, inside the lower roof, and is 10 + 4 * stage high,
        // so top rises by the sum of the two.
        top += 16 + 4 * stage;
        Roof(canvas, c, half * 0.55 + 8, top, 12 + 2 * stage, roof);
    }
    banner(platform.left);
    banner(platform.right);
    banner(platform.bottom);
    return b;
}

Sprite SpecialField(int32_t kind, int32_t stage, uint16_t roof)
{
    return Finish(SpecialFieldCanvas(kind, stage, roof), FieldImage(kind, stage * 2));
}

BuildingCanvas EmptyLotCanvas(uint16_t marker)
{
    BuildingCanvas b = OneCell();
    Canvas& canvas = b.canvas;
    FlatDiamond(canvas, b.centre, 40, Rgb(150, 112, 72));
    FlatDiamond(canvas, b.centre, 30, Rgb(164, 126, 84));
    const Diamond corners = Around(b.centre, 36);
    // The posts run from the far corner to the near one, so a nearer post would cover a farther
    // one. Their caps carry the marker colour, which shows the owner.
    for (Vec at : {corners.top, corners.left, corners.right, corners.bottom}) {
        Block(canvas, at, 2.5, 0, 10, kWood, kWood);
        FlatDiamond(canvas, at, 3, marker, 10);
    }
    return b;
}

Sprite EmptyLot(uint16_t marker) { return Finish(EmptyLotCanvas(marker), kLotImage); }

Sprite Tree(int32_t variant)
{
    BuildingCanvas b = OneCell();
    Canvas& canvas = b.canvas;
    const uint16_t leaves = variant == 0 ? Rgb(46, 110, 52) : Rgb(70, 128, 44);
    for (const auto& [dx, dy, r] : {std::array<double, 3>{-16, 4, 14}, {14, -2, 13}, {0, 10, 16}}) {
        // Depth is halved to match the ground, where a footprint is half as high as it is wide.
        const Vec at = b.centre + Vec{dx, dy * 0.5};
        canvas.Ellipse(at + Vec{0, 3}, r * 0.7, r * 0.3, Rgb(30, 60, 30), 12);  // shadow
        Block(canvas, at, 2.5, 0, 12, kWood, kWood);
        // The crown reaches below the trunk's top at 12, so no gap shows: with r 16 its centre is
        // at 24.8 and its lower end at 8.8. The two smaller ellipses on top, shifted left, act as
        // highlights.
        canvas.Ellipse(Up(at, 12 + r * 0.8), r * 0.8, r, Shade(leaves, 80));
        canvas.Ellipse(Up(at + Vec{-2, 0}, 14 + r * 0.9), r * 0.55, r * 0.65, leaves);
        canvas.Ellipse(Up(at + Vec{-4, 0}, 16 + r), r * 0.25, r * 0.3, Shade(leaves, 130));
    }
    return Finish(b, TreeImage(variant));
}

// --- pieces ------------------------------------------------------------------------------------------

constexpr int32_t kPieceWidth = 34;
constexpr int32_t kPieceHeight = 52;
// The middle of the canvas's width, with room below for the shadow, whose centre is at y 48 and
// whose lower edge reaches 52, the canvas height.
const Vec kFoot{17, 47};
const Vec kTreasureFoot{15, 28};

// How the figure stands in one frame.
struct Pose {
    bool facingDown = true;  // toward the viewer (directions 0 and 1)
    bool mirrored = false;   // facing left on screen (directions 1 and 2)
    double stride = 0;       // -1..1: leg swing
    double bob = 0;          // body lift
    double look = 0;         // head turned sideways, -1..1
    double flag = 0;         // 0 flag shouldered, 1 raised high
    double fall = 0;         // 0 standing .. 1 lying
};

// The lord: shadow, legs, robe in the lord's colour, head and hat, and a
// banner pole in the same colour.
Sprite Figure(uint16_t colour, const Pose& pose)
{
    Canvas canvas(kPieceWidth, kPieceHeight);
    const double m = pose.mirrored ? -1 : 1;
    // Maps figure coordinates to the canvas: the feet are the origin, negative dy points up, and m
    // flips left and right. Shapes passed through it follow the pose; the shadow bypasses it and
    // stays on the ground when bob lifts the body.
    const auto at = [&](double dx, double dy) {
        // Lying down turns the figure about its feet toward its facing side.
        const double a = pose.fall * 1.45 * m;
        const double rx = dx * std::cos(a) - dy * std::sin(a);
        const double ry = dx * std::sin(a) + dy * std::cos(a);
        return kFoot + Vec{m * rx, ry - pose.bob};
    };
    canvas.Ellipse(kFoot + Vec{0, 1}, 11, 4, Rgb(20, 20, 20), 12);
    // Banner behind the body.
    const double poleTop = -38 - 8 * pose.flag;
    canvas.Polygon({at(-9, 0), at(-7.6, 0), at(-7.6, poleTop), at(-9, poleTop)}, kWood);
    canvas.Polygon({at(-7.6, poleTop), at(4, poleTop + 3), at(-7.6, poleTop + 9)}, colour);
    // Legs, swinging.
    for (double side : {-1.0, 1.0}) {
        // The swing takes the sign of the leg's side, and only the feet move. Stride 1 puts the
        // feet at -6 and 6, stride 0 at -3 and 3, and stride -1 brings both to 0.
        const double swing = 3 * pose.stride * side;
        canvas.Polygon({at(side * 3 - 1.8 + swing, 0), at(side * 3 + 1.8 + swing, 0), at(side * 2.5 + 1.6, -10),
                        at(side * 2.5 - 1.6, -10)},
                       kDark);
    }
    // Robe and belt.
    canvas.Polygon({at(-7, -8), at(7, -8), at(5, -26), at(-5, -26)}, colour);
    canvas.Polygon({at(-7, -8), at(0, -8), at(0, -26), at(-5, -26)}, Shade(colour, 82));
    canvas.Polygon({at(-6, -17), at(6, -17), at(6, -19), at(-6, -19)}, kGold);
    // Head: a face toward the viewer, hair from behind.
    const Vec head = at(pose.look * 1.5, -31);
    canvas.Ellipse(head, 5, 5.2, Rgb(236, 196, 156));
    if (pose.facingDown) {
        canvas.Ellipse(head + Vec{m * (1.8 + pose.look * 1.5), 0.5}, 0.9, 1.1, kDark);
        canvas.Ellipse(head + Vec{m * (-1.6 + pose.look * 1.5), 0.5}, 0.9, 1.1, kDark);
    } else {
        canvas.Ellipse(head + Vec{0, 0.5}, 4.6, 4.4, Rgb(50, 36, 28));
    }
    canvas.Polygon({head + Vec{-6, -2.5}, head + Vec{6, -2.5}, head + Vec{3.5, -7}, head + Vec{-3.5, -7}}, kDark);
    canvas.Ellipse(head + Vec{0, -8}, 2, 2, colour);
    // The tag and offsets stay zero because AddAnimationAction works out the final offsets from
    // kFoot.
    return canvas.ToSprite(0, 0, 0);
}

}  // namespace

// Appends one action with its frames to the animation's parallel tables. The new action and its
// sequence share one number, so actions and sequences must be equally long on entry and grow only
// together. Indices are 16 bit and wrap beyond 65535; an empty frame list gives an action with an
// empty step range.
void AddAnimationAction(Animation& animation, Tag action, const std::vector<Sprite>& frames, uint16_t hold,
                        uint16_t repeat, Vec anchor)
{
    const uint16_t number = uint16_t(animation.actions.size());
    // Taken before the loop adds steps. The sequence stores the range with its end excluded: the
    // first action of a lord has four frames and gets 0..4, the next with two frames gets 4..6.
    const uint16_t firstStep = uint16_t(animation.stepSprites.size());
    for (const Sprite& frame : frames) {
        animation.stepSprites.push_back(uint16_t(animation.sprites.size()));
        animation.stepHolds.push_back(hold);
        // Subtracting the anchor makes the foot the origin: a lord's frame with zero offsets ends
        // up at (-17, -47).
        animation.offsets.push_back({frame.offsetX - int32_t(anchor.x), frame.offsetY - int32_t(anchor.y)});
        animation.sprites.push_back(frame);
    }
    animation.actions.push_back({action, number, number});
    animation.sequences.push_back({repeat, 0, firstStep, uint16_t(firstStep + frames.size())});
}

// Steps the hue by 45 degrees, so lords 0..7 get eight distinct hues from 0 to 315; lord 8 would
// come round to the first again.
uint16_t LordColour(int32_t lord)
{
    return Hsv(lord * 45, 70, 85);
}

uint16_t OwnerColour(int32_t ownerCode)
{
    // Codes repeat after nine: 0 and 9 give the neutral colour, 1 and 10 both give lord 0. The
    // code must not be negative, since the remainder would be negative too and lead to a lord
    // below zero.
    const int32_t code = ownerCode % 9;
    return code == 0 ? Rgb(128, 116, 104) : LordColour(code - 1);
}

// Collects the plain road, the service tiles, the event tiles and four marks, in that order. The
// marks differ in colour and in the strength of fill and outline.
std::vector<Sprite> BuildGroundSet()
{
    std::vector<Sprite> set = {RoadTile(kRoadTile, 0, 0)};
    for (int32_t i = 0; i < kSampleServices; ++i)
        set.push_back(RoadTile(ServiceTile(i), 1, ServiceColour(i)));
    for (int32_t i = 0; i < kSampleEvents; ++i)
        set.push_back(RoadTile(EventTile(i), 2, EventColour(i)));
    set.push_back(Mark("mc01"_tag, Rgb(255, 230, 60), 18, 32));
    set.push_back(Mark("mc02"_tag, Rgb(150, 210, 255), 10, 20));
    set.push_back(Mark("mc03"_tag, Rgb(200, 160, 40), 8, 20));
    set.push_back(Mark("mc04"_tag, Rgb(120, 240, 120), 12, 26));
    return set;
}

// Returns twelve badges, the six levels of side 0 before those of side 1, so a badge's index is
// side * 6 + level.
std::vector<Sprite> BuildLevelBadges()
{
    std::vector<Sprite> set;
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t level = 0; level < 6; ++level)
            set.push_back(Badge(level, side));
    return set;
}

// Gives a smallest-stage, neutral-coloured building that fits one cell, and reports its footprint
// centre through footCentre. A negative kind is the empty lot, kinds below kSampleShopKinds are
// shops, and those from there on are special fields.
Canvas OneCellHouse(int32_t buildingKind, Vec& footCentre)
{
    const uint16_t roof = OwnerColour(0);
    if (buildingKind >= kSampleShopKinds) {
        const BuildingCanvas b = SpecialFieldCanvas(buildingKind - kSampleShopKinds, 0, roof);
        // The centre must shrink with the canvas: (106, 208) becomes (53, 104), and the
        // footprint's half width of 96 becomes 48, that of one cell.
        footCentre = b.centre * 0.5;
        return b.canvas.Halved();
    }
    const BuildingCanvas b = buildingKind < 0 ? EmptyLotCanvas(roof) : ShopCanvas(buildingKind, 0, roof);
    footCentre = b.centre;
    return b.canvas;
}

// Builds the house pictures with one owner's roof colour: six cities, then for each of three
// stages the shops followed by the fields, and last the empty lot.
std::vector<Sprite> BuildHouseSet(int32_t ownerCode)
{
    const uint16_t roof = OwnerColour(ownerCode);
    std::vector<Sprite> set;
    for (int32_t level = 0; level < 6; ++level)
        set.push_back(City(level, roof));
    for (int32_t stage = 0; stage < 3; ++stage) {
        for (int32_t kind = 0; kind < kSampleShopKinds; ++kind)
            set.push_back(Shop(kind, stage, roof));
        for (int32_t kind = 0; kind < kSampleFieldKinds; ++kind)
            set.push_back(SpecialField(kind, stage, roof));
    }
    set.push_back(EmptyLot(roof));
    // Trees take no owner colour, so only the neutral set carries them. The test uses the raw
    // code: 9 would get the neutral roofs but no trees.
    if (ownerCode == 0)
        for (int32_t variant = 0; variant < kTreeVariants; ++variant)
            set.push_back(Tree(variant));
    return set;
}

// Builds a lord's animation with five actions for each of four directions. A direction adds 15
// frames, so the whole piece has 20 actions and 60 sprites. The colour goes through OwnerColour
// with lord + 1, because code 0 means no owner, and thus matches the roofs of that lord's houses.
Animation BuildLordPiece(int32_t lord)
{
    const uint16_t colour = OwnerColour(lord + 1);
    Animation animation;
    animation.framesPerSecond = 10;
    for (int32_t direction = 0; direction < 4; ++direction) {
        Pose base;
        base.facingDown = direction <= 1;
        // With facingDown this gives down right, down left, up left and up right for directions 0
        // to 3.
        base.mirrored = direction == 1 || direction == 2;
        const auto frames = [&](auto change, int32_t count) {
            std::vector<Sprite> out;
            for (int32_t i = 0; i < count; ++i) {
                // Each frame starts from a fresh copy of the direction's pose, so changes do not
                // add up from frame to frame.
                Pose pose = base;
                change(pose, i);
                out.push_back(Figure(colour, pose));
            }
            return out;
        };
        const uint16_t first = uint16_t(animation.actions.size());
        // The stride runs 1, 0, -1, 0 and the body rises by one pixel on the frames between, which
        // closes the loop smoothly.
        AddAnimationAction(animation, "WALK"_tag, frames([](Pose& p, int32_t i) {
            p.stride = i == 0 ? 1 : (i == 2 ? -1 : 0);
            p.bob = i % 2;
        }, 4), 0, kRepeatForever, kFoot);
        AddAnimationAction(animation, "STOP"_tag, frames([](Pose& p, int32_t i) { p.bob = i * 0.6; }, 2), 4, 2, kFoot);
        AddAnimationAction(animation, "STP2"_tag, frames([](Pose& p, int32_t i) { p.look = i == 1 ? 1 : (i == 2 ? -1 : 0); }, 3),
                  5, 1, kFoot);
        AddAnimationAction(animation, "STP3"_tag, frames([](Pose& p, int32_t i) { p.flag = i == 1 ? 1 : 0.5 * i; }, 3), 3, 1,
                  kFoot);
        // The division must be in floating point: fall takes the values 0, 0.5 and 1, where whole
        // numbers would give 0, 0 and 1.
        AddAnimationAction(animation, "DEAD"_tag, frames([](Pose& p, int32_t i) { p.fall = i / 2.0; }, 3), 4, 1, kFoot);
        // Holds the range of this direction's actions with its end excluded: 0..5 for the first
        // direction, 5..10 for the second.
        animation.directions.push_back({0, first, uint16_t(animation.actions.size())});
    }
    return animation;
}

// Builds a four-frame floating treasure. Kinds 0 to 3 have pictures of their own, and any other
// kind is drawn as the chest.
Animation BuildTreasurePiece(int32_t kind)
{
    Animation animation;
    animation.framesPerSecond = 8;
    std::vector<Sprite> frames;
    for (int32_t frame = 0; frame < 4; ++frame) {
        Canvas canvas(30, 32);
        canvas.Ellipse(kTreasureFoot, 9, 3.5, Rgb(20, 20, 20), 12);
        // The lift runs 0, 2, 3, 2 over the frames, so the item floats up and down while its
        // shadow, drawn from kTreasureFoot, stays put.
        const Vec c = kTreasureFoot + Vec{0, -9.0 - (frame == 2 ? 3 : frame % 2 * 2)};
        switch (kind) {
        case 0:  // silver: an ingot
            canvas.Ellipse(c + Vec{0, 2}, 10, 5, Rgb(150, 156, 170));
            canvas.Ellipse(c, 6, 4, Rgb(214, 220, 232));
            break;
        case 1:  // food: a sack
            canvas.Ellipse(c + Vec{0, 2}, 8, 8, Rgb(196, 160, 96));
            canvas.Polygon({c + Vec{-3, -8}, c + Vec{3, -8}, c + Vec{2, -5}, c + Vec{-2, -5}}, kWood);
            break;
        case 2:  // fame: a star
            canvas.Polygon({c + Vec{0, -10}, c + Vec{3, -3}, c + Vec{10, -3}, c + Vec{4, 2}, c + Vec{6, 9},
                            c + Vec{0, 5}, c + Vec{-6, 9}, c + Vec{-4, 2}, c + Vec{-10, -3}, c + Vec{-3, -3}},
                           kGold);
            break;
        case 3:  // a card
            canvas.Polygon({c + Vec{-7, -9}, c + Vec{7, -9}, c + Vec{7, 9}, c + Vec{-7, 9}}, Rgb(190, 30, 40));
            canvas.Polygon({c + Vec{-5, -7}, c + Vec{5, -7}, c + Vec{5, 7}, c + Vec{-5, 7}}, kWhite);
            break;
        default:  // a chest
            Block(canvas, c + Vec{0, 6}, 10, 0, 9, kWood, Shade(kWood, 120));
            // These points are the corners of the chest's right wall, as Block places them for
            // half width 10, so the faint gold tints that wall alone.
            canvas.Polygon({Up(c + Vec{0, 11}, 0), Up(c + Vec{10, 6}, 0), Up(c + Vec{10, 6}, 9), Up(c + Vec{0, 11}, 9)},
                           kGold, 14);
            break;
        }
        if (frame == 2)
            canvas.Ellipse(c + Vec{5, -6}, 1.5, 1.5, kWhite);
        frames.push_back(canvas.ToSprite(0, 0, 0));
    }
    AddAnimationAction(animation, "STOP"_tag, frames, 0, kRepeatForever, kTreasureFoot);
    // A single direction covers action 0, the only one added.
    animation.directions.push_back({0, 0, 1});
    return animation;
}

}  // namespace content
