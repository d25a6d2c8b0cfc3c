// What every fuzz target shares. A target is one file that defines the two
// functions below; fuzz_support.cpp turns them into a libFuzzer target (or,
// built without libFuzzer, a program that runs inputs once), and the build
// makes a program fuzz_<name> of every fuzz/<name>_fuzz.cpp.
//
// The target runs in a private temporary folder that is its working directory
// (the game's data root), on the headless backend, with the sound device open
// and an 800x600 back buffer in g_surface. `fuzz_<name> --write-seeds DIR`
// writes the target's seeds into DIR and exits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font.h"
#include "engine/surface.h"

struct FuzzSeed {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The target's seeds, written with the content writers.
std::vector<FuzzSeed> FuzzSeeds();
// Runs one input: loads it, then exercises what the loaded data drives.
void FuzzOne(std::span<const uint8_t> data);

namespace fuzz {

// Writes bytes to a game path of the working folder (folders made as needed).
void WriteInput(std::string_view gamePath, std::span<const uint8_t> bytes);
void RemoveInput(std::string_view gamePath);

// Cuts the input in two at a point named by its first two bytes; the split
// seeds of FuzzSeeds() are made with JoinParts.
struct Parts {
    std::span<const uint8_t> first;
    std::span<const uint8_t> second;
};
Parts SplitInput(std::span<const uint8_t> data);
std::vector<uint8_t> JoinParts(std::span<const uint8_t> first, std::span<const uint8_t> second);

// A small pixel block to draw into, cleared, with the places every target
// draws a picture at: inside, across each edge and outside.
SurfaceInfo Canvas();
inline constexpr int32_t kDrawPositions[][2] = {{10, 8}, {-7, -5}, {100, 70}, {-500, 20}, {40, 900}};

// A font table of one small face (code "c012") with glyphs for ASCII letters
// and a few Big5 characters, for targets that draw text.
FontTable& SmallFonts();
std::vector<uint8_t> SmallFaceBytes();

// Input bytes as text.
inline std::string_view AsText(std::span<const uint8_t> data)
{
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}
inline std::vector<uint8_t> TextBytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace fuzz
