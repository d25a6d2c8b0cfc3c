/*
 * Draws the mouse cursor from a character grid and computed dots, renders the bitmap font faces
 * from Unifont, and writes both below the root. Pictures are built as parallel colour and coverage
 * arrays, encoded to sprites and strung into looping actions that refer to them by index, so the
 * order of appending matters. Rendered faces stay in a process-wide map behind a mutex, and later
 * calls just write them out again.
 */
#include "content/sample_fonts.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "content/animation_writer.h"
#include "content/font_writer.h"
#include "content/sample_files.h"
#include "content/sprite_writer.h"
#include "content/unifont_faces.h"
#include "engine/surface.h"

namespace content {

namespace {

// The arrow: X outline, . fill, space clear. The tip is the top-left pixel.
constexpr std::array<std::string_view, 19> kArrow = {
    "X           ",
    "XX          ",
    "X.X         ",
    "X..X        ",
    "X...X       ",
    "X....X      ",
    "X.....X     ",
    "X......X    ",
    "X.......X   ",
    "X........X  ",
    "X.........X ",
    "X......XXXXX",
    "X...X..X    ",
    "X..XX..X    ",
    "X.X  X..X   ",
    "XX   X..X   ",
    "X     X..X  ",
    "      X..X  ",
    "       XX   ",
};

constexpr uint16_t kOutline = RGBTo565(24, 24, 40);
constexpr uint16_t kFill = RGBTo565(255, 255, 255);
constexpr uint16_t kGlint = RGBTo565(255, 214, 64);
constexpr uint16_t kPressed = RGBTo565(255, 160, 40);
constexpr uint16_t kRingDot = RGBTo565(96, 112, 160);
constexpr uint16_t kRingLead = RGBTo565(255, 230, 90);

constexpr int32_t kGlintFrames = 6;
constexpr int32_t kGlintRows = 3;
constexpr int32_t kRingFrames = 8;
constexpr int32_t kRingSize = 24;

// The arrow with fill rows glintFirst .. glintFirst + kGlintRows - 1 in the glint colour.
Sprite ArrowSprite(uint16_t fill, int32_t glintFirst)
{
    PlainPicture picture;
    picture.width = uint32_t(kArrow[0].size());
    picture.height = uint32_t(kArrow.size());
    for (int32_t y = 0; y < int32_t(kArrow.size()); ++y) {
        const bool glint = y >= glintFirst && y < glintFirst + kGlintRows;
        for (char c : kArrow[size_t(y)]) {
            picture.colours.push_back(c == 'X' ? kOutline : glint ? kGlint : fill);
            picture.coverage.push_back(c == ' ' ? kPixelClear : kPixelSolid);
        }
    }
    return EncodeSprite(picture, 0);
}

// Eight dots on a ring, dot `lead` bright; edges anti-aliased by 4 x 4 samples.
Sprite RingSprite(int32_t lead)
{
    static constexpr std::array<std::array<int32_t, 2>, kRingFrames> kDots{{
        {12, 4}, {18, 6}, {20, 12}, {18, 18}, {12, 20}, {6, 18}, {4, 12}, {6, 6},
    }};
    PlainPicture picture;
    picture.width = kRingSize;
    picture.height = kRingSize;
    picture.colours.assign(kRingSize * kRingSize, 0);
    picture.coverage.assign(kRingSize * kRingSize, kPixelClear);
    for (int32_t d = 0; d < kRingFrames; ++d) {
        const auto [cx, cy] = kDots[size_t(d)];
        // The 8 x 8 box holds a dot of radius 3. Centres run from 4 to 20, so the box stays within
        // pixels 0 to 23 and needs no bounds test.
        for (int32_t y = cy - 4; y < cy + 4; ++y) {
            for (int32_t x = cx - 4; x < cx + 4; ++x) {
                int32_t inside = 0;  // samples within radius 3, in quarter pixels
                for (int32_t sy = 0; sy < 4; ++sy) {
                    for (int32_t sx = 0; sx < 4; ++sx) {
                        // Distances are in eighths of a pixel, which puts the sample centres on
                        // whole numbers; the radius of 3 pixels becomes 24.
                        const int32_t dx = (x * 4 + sx) * 2 + 1 - cx * 8;
                        const int32_t dy = (y * 4 + sy) * 2 + 1 - cy * 8;
                        inside += dx * dx + dy * dy <= 24 * 24;
                    }
                }
                // Neighbouring boxes overlap, so writing untouched pixels would erase part of the
                // dot drawn before.
                if (inside == 0)
                    continue;
                const size_t at = size_t(y) * kRingSize + size_t(x);
                picture.colours[at] = d == lead ? kRingLead : kRingDot;
                // Partly covered pixels get 2 to 30, two for each of the 16 samples inside.
                picture.coverage[at] = inside == 16 ? kPixelSolid : uint8_t(inside * 2);
            }
        }
    }
    return EncodeSprite(picture, 0);
}

// Adds a looping sequence of the given sprites, each held for `hold` further ticks.
void AddLoop(Animation& animation, Tag action, uint16_t firstSprite, uint16_t count, uint16_t hold)
{
    const uint16_t number = uint16_t(animation.actions.size());
    const uint16_t firstStep = uint16_t(animation.stepSprites.size());
    for (uint16_t i = 0; i < count; ++i) {
        animation.stepSprites.push_back(uint16_t(firstSprite + i));
        animation.stepHolds.push_back(hold);
    }
    animation.actions.push_back({action, number, number});
    // The end step is exclusive: six sprites starting at step 0 give the range 0 to 6.
    animation.sequences.push_back({kRepeatForever, 0, firstStep, uint16_t(firstStep + count)});
}

}  // namespace

Animation BuildCursorAnimation()
{
    Animation animation;
    animation.framesPerSecond = 20;
    for (int32_t k = 0; k < kGlintFrames; ++k) {
        // The bands start at rows 1, 4, 7, 10, 13 and 16, which covers rows 1 to 18 of the 19; row
        // 0 is outline alone.
        animation.sprites.push_back(ArrowSprite(kFill, 1 + k * kGlintRows));
        animation.offsets.push_back({0, 0});
    }
    // A first row of -3 puts the band above the picture, so the pressed arrow shows no glint.
    animation.sprites.push_back(ArrowSprite(kPressed, -kGlintRows));
    animation.offsets.push_back({0, 0});
    for (int32_t k = 0; k < kRingFrames; ++k) {
        animation.sprites.push_back(RingSprite(k));
        animation.offsets.push_back({-kRingSize / 2, -kRingSize / 2});
    }
    // Sprite numbers follow the order of appending above: 0 to 5 glint, 6 pressed, 7 to 14 ring.
    AddLoop(animation, "CR00"_tag, 0, kGlintFrames, 1);
    AddLoop(animation, "CR01"_tag, kGlintFrames, 1, 0);
    AddLoop(animation, "AUTO"_tag, kGlintFrames + 1, kRingFrames, 1);
    // Taken after the loops are added, since the direction spans all actions present now.
    animation.directions.push_back({0, 0, uint16_t(animation.actions.size())});
    return animation;
}

bool WriteSampleCursorAndFonts(const std::filesystem::path& root)
{
    if (!WriteSampleFile(root, kCursorAnimationPath, AnimationBytes(BuildCursorAnimation())))
        return false;
    // The faces take seconds to render and never change: rendered once a
    // process (test runs write the sample set many times).
    static std::mutex mutex;
    // The keys are views of the literals in kSampleFonts, which live as long as the process.
    static std::map<std::string_view, std::vector<uint8_t>> faces;
    const std::lock_guard lock(mutex);
    if (faces.empty()) {
        UnifontGlyphs unifont;
        // A failed load leaves the map empty, so the next call tries again.
        if (!unifont.Load(kUnifontHexFile))
            return false;
        // Fonts that share a face file render it once: "c002" and "c003" both name face16, so five
        // fonts give four faces.
        for (const SampleFont& font : kSampleFonts)
            if (!faces.contains(font.facePath))
                faces.emplace(font.facePath, FontFaceBytes(BuildUnifontFace(unifont, font.size, font.code)));
    }
    for (const auto& [path, bytes] : faces)
        if (!WriteSampleFile(root, path, bytes))
            return false;
    return true;
}

}  // namespace content
