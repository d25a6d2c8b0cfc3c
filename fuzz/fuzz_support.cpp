/*
 * Drives a target's FuzzSeeds and FuzzOne from libFuzzer's two entry points. The first either
 * writes the seeds and exits, or sets up the folder, backend, back buffer and sound once for the
 * whole process. Each input then runs through FuzzOne, after which the backend's logs are cleared.
 * The canvas and the small font are static, so their storage outlives a single input.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "base/tag.h"
#include "content/font_writer.h"
#include "content/sample_files.h"
#include "engine/sound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Empty until EnterSandbox has made the folder; RemoveSandbox deletes nothing while it is empty.
fs::path g_sandbox;

void RemoveSandbox()
{
    std::error_code ec;
    if (!g_sandbox.empty()) {
        // Step out of the folder first, so that the process is not left in a deleted working
        // directory.
        fs::current_path(fs::temp_directory_path(ec), ec);
        fs::remove_all(g_sandbox, ec);
    }
}

void EnterSandbox()
{
    // Files are written and replaced (with fsync) on every input: a folder in
    // memory keeps that fast.
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    // A TMPDIR set by the user wins over the folder in memory.
    if (!std::getenv("TMPDIR") && access("/dev/shm", W_OK) == 0)
        base = "/dev/shm";
    std::string pattern = (base / "zov-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name from here on.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    g_sandbox = pattern;
    fs::current_path(g_sandbox);
    // Runs on a normal exit only; a process that aborts leaves its folder behind.
    std::atexit(RemoveSandbox);
    plat::headless::Reset();
    g_surface.Create(800, 600, false, false);
    g_sound.Create(nullptr);
}

// Returns the exit status of the process: 1 at the first seed that cannot be written, otherwise 0.
int WriteSeeds(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const FuzzSeed& seed : FuzzSeeds()) {
        std::ofstream out(dir / ("seed-" + seed.name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write the seed %s in %s\n", seed.name.c_str(), dir.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

void WriteInput(std::string_view gamePath, std::span<const uint8_t> bytes)
{
    content::WriteSampleFile(".", gamePath, bytes);
}

void RemoveInput(std::string_view gamePath) { plat::RemoveFile(gamePath); }

Parts SplitInput(std::span<const uint8_t> data)
{
    // Too short to hold a split point: the whole input becomes the first part.
    if (data.size() < 2)
        return {data, {}};
    // The split point is little-endian and clamped to what follows it. Bytes 05 00 with three more
    // behind them give min(5, 3) = 3, so the second part is empty.
    const size_t at = std::min<size_t>(size_t(data[0] | data[1] << 8), data.size() - 2);
    return {data.subspan(2, at), data.subspan(2 + at)};
}

std::vector<uint8_t> JoinParts(std::span<const uint8_t> first, std::span<const uint8_t> second)
{
    // The length has to fit the two leading bytes, so a longer first part is cut at 65535.
    const size_t at = std::min<size_t>(first.size(), 0xFFFF);
    std::vector<uint8_t> out(2 + at + second.size());
    out[0] = uint8_t(at);
    out[1] = uint8_t(at >> 8);
    std::copy_n(first.begin(), at, out.begin() + 2);
    std::copy(second.begin(), second.end(), out.begin() + 2 + ptrdiff_t(at));
    return out;
}

// Every call refills and returns the same block, so a new canvas wipes what was drawn on the last
// one.
SurfaceInfo Canvas()
{
    static std::vector<uint16_t> pixels(size_t(120) * 90);
    std::fill(pixels.begin(), pixels.end(), uint16_t(0x1234));
    return SurfaceInfo{120, 90, pixels.data()};
}

std::vector<uint8_t> SmallFaceBytes()
{
    FontFace face = MakeFontFace("c012"_tag, 6, 12, 12);
    std::vector<uint8_t> coverage(size_t(6) * 12);
    // Runs through values from 0 to 32; k = 5 gives 35 % 33 = 2.
    for (size_t k = 0; k < coverage.size(); ++k)
        coverage[k] = uint8_t((k * 7) % 33);
    for (uint16_t key = 'A'; key <= 'z'; ++key)
        AddGlyph(face, key, EncodeGlyph(6, 12, coverage));
    std::vector<uint8_t> wide(size_t(12) * 12, 32);
    for (uint16_t key : {CharKey(0xA4, 0xA4), CharKey(0xA4, 0xE5), kFullWidthSpaceKey})
        AddGlyph(face, key, EncodeGlyph(12, 12, wide));
    return FontFaceBytes(face);
}

FontTable& SmallFonts()
{
    // Built on the first call and kept until the process ends. That call writes the face file, so
    // it has to come after EnterSandbox.
    static FontTable* table = [] {
        auto* fonts = new FontTable(1);
        fonts->front().code = "c012"_tag;
        WriteInput("font\\small.fnt", SmallFaceBytes());
        fonts->front().font.LoadFace("font\\small.fnt");
        return fonts;
    }();
    return *table;
}

// Between inputs: the logs of the headless backend would grow without bound.
void ClearLogs()
{
    plat::headless::ClearAudioLog();
    plat::headless::ClearMessageBoxAndBeepLogs();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Handled before the sandbox is entered, so a relative folder is resolved against the caller's
    // directory.
    if (*argc >= 3 && std::strcmp((*argv)[1], "--write-seeds") == 0)
        std::exit(fuzz::WriteSeeds((*argv)[2]));
    fuzz::EnterSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzOne(std::span<const uint8_t>(data, size));
    fuzz::ClearLogs();
    return 0;
}
