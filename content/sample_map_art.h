// The pictures of the sample board: ground tiles and movement marks, level
// badges, houses in the nine owner colours, and the lord and treasure pieces.
//
// Placement on the board: a tile or building picture is anchored at the top
// corner of its place's top-left cell. The board shows that corner at window
// point (400, 264) + (projected corner - camera), and draws a tile at its
// draw offset + (projected corner - camera) - (0, 36), a building at its draw
// offset + (projected corner - camera) + (0, 24 * depth rows - 36). So a
// picture whose anchor lies at (x, y) of the picture carries the draw offset
// (400 - x, 300 - y) as a tile, and (400 - x, 300 - y - 24 * depth rows) as a
// building. Piece frames are anchored at the piece's foot point.
#pragma once

#include <cstdint>
#include <vector>

#include "base/tag.h"
#include "engine/animation.h"
#include "content/raster.h"
#include "engine/sprite.h"

namespace content {

inline constexpr int32_t kSampleShopKinds = 12;   // the first building kinds are shops
inline constexpr int32_t kSampleFieldKinds = 7;   // then the special fields' venues
inline constexpr int32_t kSampleServices = 6;     // field-road services
inline constexpr int32_t kSampleEvents = 6;       // special-road event families
inline constexpr int32_t kSampleLords = 8;
inline constexpr int32_t kSampleTreasureKinds = 5;

// Picture ids. Shops and special fields have one picture for each two levels.
inline constexpr Tag kRoadTile = "rd00"_tag;
constexpr Tag ServiceTile(int32_t service) { return MakeTag('r', 'f', '0', uint8_t('0' + service)); }
constexpr Tag EventTile(int32_t event) { return MakeTag('r', 's', '0', uint8_t('0' + event)); }
constexpr Tag CityImage(int32_t level) { return MakeTag('c', 't', '0', uint8_t('0' + level)); }
constexpr Tag ShopImage(int32_t kind, int32_t level) { return MakeTag('s', 'h', uint8_t('a' + kind), uint8_t('0' + level / 2)); }
constexpr Tag FieldImage(int32_t kind, int32_t level) { return MakeTag('v', 'n', uint8_t('a' + kind), uint8_t('0' + level / 2)); }
inline constexpr Tag kLotImage = "lot0"_tag;
constexpr Tag TreeImage(int32_t variant) { return MakeTag('t', 'r', 'e', uint8_t('0' + variant)); }
inline constexpr int32_t kTreeVariants = 2;

// Adds an action to one direction's list: one sequence of the frames, each
// held `hold` further ticks, played `repeat` times (kRepeatForever loops).
// A frame's draw offset is where its sprite's offset puts it from `anchor`.
void AddAnimationAction(Animation& animation, Tag action, const std::vector<Sprite>& frames, uint16_t hold,
                        uint16_t repeat, Vec anchor = {});

// Lord k's colour (0..7: red, amber, lime, green, cyan, blue, purple, pink),
// the same on his panels, flags, portraits, houses and piece.
uint16_t LordColour(int32_t lord);
// Roof colour of an owner code 0..8 (0 nobody, k lord k - 1); lord k's piece
// wears the colour of owner code k + 1.
uint16_t OwnerColour(int32_t ownerCode);

// "rlc\map\map.rlc": the road tiles and the movement marks "mc01".."mc04".
std::vector<Sprite> BuildGroundSet();
// "rlc\map\level.rlc": the badges "bv0x".."bv5x" and "bv0y".."bv5y".
std::vector<Sprite> BuildLevelBadges();
// "rlc\map\house<owner>.rlc": cities by level, shops and special fields by
// kind and level, the empty lot, all roofed in the owner's colour; set 0 also
// holds the trees.
std::vector<Sprite> BuildHouseSet(int32_t ownerCode);
// A place's building as the board shows it unowned and unraised, for the
// place pictures of the visit menus: building kind 0..18 (the shops, then the
// special fields' venues, whose two-by-two buildings are shown at half size)
// or -1 for the empty lot. `footCentre` receives the centre of its footprint
// on the canvas.
Canvas OneCellHouse(int32_t buildingKind, Vec& footCentre);

// A lord's piece: four directions, each with "WALK" (looping) and the
// standing actions "STOP", "STP2", "STP3" (each played through once or twice,
// so the idle choice comes round) and "DEAD".
Animation BuildLordPiece(int32_t lord);
// A treasure lying on the board (kinds: silver, food, fame, card, chest),
// bobbing in one looping action.
Animation BuildTreasurePiece(int32_t kind);

}  // namespace content
