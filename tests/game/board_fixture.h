// Small boards for the board tests: solid-colour pictures, map definitions,
// picture sets and map files written into the test's data folder.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/animation_writer.h"
#include "content/map_writer.h"
#include "content/sample_files.h"
#include "content/sprite_writer.h"
#include "game/board.h"
#include "tests/support/temp_dir.h"

namespace board_test {

// A w x h rectangle of one colour, every pixel solid.
inline Sprite SolidSprite(Tag id, uint32_t w, uint32_t h, uint16_t colour, int32_t offsetX = 0, int32_t offsetY = 0)
{
    PlainPicture picture{w, h, std::vector<uint16_t>(size_t(w) * h, colour), {}};
    return EncodeSprite(picture, 0, id, offsetX, offsetY);
}

// An animation of one looping action "AUTO" showing one solid frame with the
// given draw offset.
inline Animation OneFrameAnimation(Tag id, uint32_t w, uint32_t h, uint16_t colour, int32_t offsetX = 0,
                                   int32_t offsetY = 0)
{
    Animation animation;
    animation.sprites.push_back(SolidSprite(id, w, h, colour));
    animation.offsets.push_back({offsetX, offsetY});
    animation.stepSprites = {0};
    animation.stepHolds = {0};
    animation.actions.push_back({"AUTO"_tag, 0, 0});
    animation.sequences.push_back({kRepeatForever, 0, 0, 1});
    animation.directions.push_back({0, 0, 1});
    return animation;
}

// A lord piece's animation: four directions with one single-step action each
// of "WALK", "STOP", "STP2" and "STP3": every sequence has ended as soon as it
// starts.
inline Animation LordAnimation()
{
    Animation animation;
    animation.sprites.push_back({});
    animation.offsets.push_back({});
    animation.stepSprites = {0};
    animation.stepHolds = {0};
    animation.sequences.push_back({1, 0, 0, 1});
    for (uint16_t d = 0; d < 4; ++d) {
        const uint16_t first = uint16_t(animation.actions.size());
        for (Tag action : {"WALK"_tag, "STOP"_tag, "STP2"_tag, "STP3"_tag})  // each plays sequence 0
            animation.actions.push_back({action, 0, uint16_t(animation.actions.size())});
        animation.directions.push_back({0, first, uint16_t(first + 4)});
    }
    return animation;
}

inline void WriteGameFile(std::string_view gamePath, const std::vector<uint8_t>& bytes)
{
    content::WriteSampleFile(".", gamePath, bytes);
}

inline void WritePictureSet(std::string_view gamePath, const std::vector<Sprite>& sprites)
{
    WriteGameFile(gamePath, PictureCollectionBytes(sprites));
}

// Six level entries of a (kind, sub-kind): level L shows images (base + L,
// base + 0x100 + L), named "L<level>".
inline void AddLevelDefs(std::vector<MapDef>& defs, Tag kind, Tag subKind, Tag imageBase, int32_t useMapSet = 0,
                         int32_t levels = kMaxPlaceLevel + 1)
{
    for (int32_t level = 0; level < levels; ++level) {
        MapDef def;
        def.kind = kind;
        def.subKind = subKind;
        def.useMapSet = useMapSet;
        def.image[0] = imageBase + Tag(level);
        def.image[1] = imageBase + 0x100 + Tag(level);
        def.name = "L" + std::to_string(level);
        defs.push_back(def);
    }
}

inline Place MakePlace(Tag kind, Tag subKind, int32_t x, int32_t y, int32_t size = 1)
{
    Place place = content::BlankPlace(kind, subKind, x, y, size);
    place.homeX = x;
    place.homeY = y;
    return place;
}

}  // namespace board_test
