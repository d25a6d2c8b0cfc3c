/*
 * Flattens an animation into one byte stream in a fixed order: leading value, sprites, one offset
 * pair per sprite, steps, directions, actions, sequences, then two closing bytes. Offsets reuse
 * the sprite count and holds reuse the step count, so both must come out at exactly that length.
 */
#include "content/animation_writer.h"

#include "content/sprite_writer.h"

void WriteAnimation(ByteWriter& out, const Animation& animation)
{
    out.U32(animation.value);
    out.U16(uint16_t(animation.sprites.size()));
    for (const Sprite& sprite : animation.sprites)
        WriteSprite(out, sprite);
    for (size_t i = 0; i < animation.sprites.size(); ++i) {
        // A short offsets list is padded and a long one cut: 3 sprites with 1 offset still give 3
        // pairs, which keeps the later fields in place.
        const AnimOffset offset = i < animation.offsets.size() ? animation.offsets[i] : AnimOffset{};
        out.I32(offset.x);
        out.I32(offset.y);
    }
    out.U16(uint16_t(animation.stepSprites.size()));
    for (uint16_t sprite : animation.stepSprites)
        out.U16(sprite);
    // Holds follow as a second run after all the step sprites, not interleaved with them.
    for (size_t i = 0; i < animation.stepSprites.size(); ++i)
        out.U16(i < animation.stepHolds.size() ? animation.stepHolds[i] : 0);
    out.U16(uint16_t(animation.directions.size()));
    for (const AnimDirection& direction : animation.directions) {
        out.U16(direction.unused);
        out.U16(direction.firstAction);
        out.U16(direction.endAction);
    }
    out.U16(uint16_t(animation.actions.size()));
    for (const AnimAction& action : animation.actions) {
        out.U32(action.tag);
        out.U16(action.first);
        out.U16(action.second);
    }
    out.U16(uint16_t(animation.sequences.size()));
    for (const AnimSequence& sequence : animation.sequences) {
        out.U16(sequence.repeat);
        out.U16(sequence.unused);
        out.U16(sequence.firstStep);
        out.U16(sequence.endStep);
    }
    out.U8(animation.flag);
    out.U8(animation.framesPerSecond);
}

std::vector<uint8_t> AnimationBytes(const Animation& animation)
{
    ByteWriter out;
    WriteAnimation(out, animation);
    return out.Take();
}
