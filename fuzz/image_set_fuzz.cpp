// Picture collections: the load, then every way a sprite is drawn, clipped.
#include "fuzz/fuzz_support.h"
#include "fuzz/seed_pictures.h"

// The two filled collections cover kinds 0 to 3 between them, and the third holds no sprites at
// all.
std::vector<FuzzSeed> FuzzSeeds()
{
    using fuzz::SeedSprite;
    std::vector<Sprite> narrow = {SeedSprite(12, 9, 0, "aa00"_tag), SeedSprite(1, 1, 1, "aa01"_tag, 3, -2)};
    std::vector<Sprite> wide = {SeedSprite(9, 6, 3, "bb00"_tag), SeedSprite(20, 3, 2, "bb01"_tag)};
    return {{"narrow", PictureCollectionBytes(narrow)},
            {"wide", PictureCollectionBytes(wide)},
            {"empty", PictureCollectionBytes(std::vector<Sprite>{})}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    fuzz::WriteInput("rlc\\f.rlc", data);
    CImageSet set;
    if (!CSurface::LoadImageSet(set, "rlc\\f.rlc"))
        return;
    const SurfaceInfo dst = fuzz::Canvas();
    for (const Sprite& sprite : set) {
        for (const auto& [x, y] : fuzz::kDrawPositions) {
            CSurface::DrawSprite(dst, x, y, &sprite);
            CSurface::DrawSpriteGrey(dst, x, y, &sprite);
            CSurface::DrawSpriteSilhouette(dst, x, y, &sprite, 0x07E0);
            CSurface::DrawSpriteAdditive(dst, x, y, &sprite);
            CSurface::DrawSpriteDarkened(dst, x, y, &sprite, 12);
            for (uint32_t opacity : {0u, 9u, 31u})
                CSurface::DrawSpriteAlpha(dst, x, y, &sprite, opacity);
            // The first part starts inside the sprite but its 40 exceeds both sides of every seed
            // sprite; the second starts at negative coordinates and reaches far beyond them, so
            // the part itself needs clipping as well as the position.
            CSurface::DrawSpritePart(dst, x, y, &sprite, Rect{2, 1, 7, 40});
            CSurface::DrawSpritePart(dst, x, y, &sprite, Rect{-3, -3, 2000, 2000});
        }
    }
    // Found in the "narrow" seed, not in "wide" or "empty", so the seeds take the search both
    // ways.
    CSurface::FindSprite(set, "aa01"_tag);
    // Comes last because the loop draws from sprites held in the set.
    CSurface::FreeImageSet(set);
}
