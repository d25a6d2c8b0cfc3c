// Sprite records, picture collections and the plain sprite draw.
#include "engine/sprite.h"

#include <algorithm>

#include "base/bytes.h"
#include "engine/sprite_walk.h"
#include "engine/surface.h"

namespace {

// kind, width, height, word count, id, offset x, offset y: a record with no
// rows and no data.
constexpr size_t kMinSpriteRecordBytes = 2 + 4 + 4 + 4 + 4 + 4 + 4;

// Reads count 16- or 32-bit values as one block; a count the rest of the
// input cannot hold fails before anything is allocated.
template <class T>
bool ReadValues(ByteReader& in, uint32_t count, std::vector<T>& out)
{
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    if (!in.Has(size_t(count) * sizeof(T))) {
        in.Fail();
        return false;
    }
    out.resize(count);
    if constexpr (sizeof(T) == 4)
        return in.U32s(out);
    else
        return in.U16s(out);
}

// Every row's runs lie within the data (x0, header, pixels and the end mark)
// and within the sprite's width, so that any draw stays inside the data and
// inside the sprite's columns. A run once checked is known good for every row
// that reaches it, so shared runs are walked once.
bool RowsFitSprite(const Sprite& sprite)
{
    const size_t words = sprite.data.size();
    if (words == 0)
        return true;  // never drawn
    std::vector<bool> checked(words, false);
    for (uint32_t first : sprite.lineTable) {
        if (first == kEmptyRow)
            continue;
        for (size_t at = first;;) {
            if (at >= words)
                return false;
            if (checked[at])
                break;
            checked[at] = true;
            const uint16_t x0 = sprite.data[at];
            if (x0 == kRunEnd)
                break;
            if (at + 1 >= words)
                return false;
            const uint16_t header = sprite.data[at + 1];
            const uint32_t length = (header & kRunLengthMask) + 1u;
            if (uint64_t(x0) + length > sprite.width)
                return false;
            const uint32_t pixelWords = (header & kAlphaRun) ? AlphaPixelWords(sprite.kind)
                                                             : OpaquePixelWords(sprite.kind);
            at += 2 + size_t(length) * pixelWords;
            if (at > words)
                return false;
        }
    }
    return true;
}

}  // namespace

bool CSurface::ReadSprite(ByteReader& in, Sprite& out)
{
    Sprite sprite;
    sprite.kind = in.U16();
    sprite.width = in.U32();
    sprite.height = in.U32();
    if (!ReadValues(in, sprite.height, sprite.lineTable))
        return false;
    sprite.dataWords = in.U32();
    if (!ReadValues(in, sprite.dataWords, sprite.data))
        return false;
    sprite.id = in.U32();
    sprite.offsetX = in.I32();
    sprite.offsetY = in.I32();
    if (in.Failed() || !RowsFitSprite(sprite)) {
        in.Fail();
        return false;
    }
    out = std::move(sprite);
    return true;
}

bool CSurface::ReadImageSet(ByteReader& in, CImageSet& set)
{
    const uint32_t count = in.U32();
    if (in.Failed() || count > in.Remaining() / kMinSpriteRecordBytes) {
        in.Fail();
        return false;
    }
    std::vector<Sprite> sprites(count);
    for (Sprite& sprite : sprites) {
        if (!ReadSprite(in, sprite))
            return false;
    }
    set.Assign(std::move(sprites));
    return true;
}

Sprite* CSurface::FindSprite(CImageSet& set, uint32_t id)
{
    return const_cast<Sprite*>(FindSprite(std::as_const(set), id));
}

const Sprite* CSurface::FindSprite(const CImageSet& set, uint32_t id)
{
    const auto found = std::find_if(set.begin(), set.end(), [id](const Sprite& s) { return s.id == id; });
    return found == set.end() ? nullptr : &*found;
}

void CSurface::DrawSprite(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite)
{
    sprite_walk::DrawRuns(dst, x, y, sprite, sprite_walk::CopyOp{});
}

void CSurface::FreeSprite(Sprite& sprite)
{
    sprite = Sprite{};
}

void CSurface::FreeImageSet(CImageSet& set)
{
    set.Assign({});
}
