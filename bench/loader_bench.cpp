// Loader speed on the sample data set: its largest picture collection, font
// face, animation and screen file beside a memcpy of the same bytes (the
// floor), in bytes a second. The picture collection and the face are read
// from memory; the animation and the screen file are loaded from their files
// as the game loads them (the screen with its scripts and labels).
//
// BM_Compare times a read and the memcpy in turn within every round, so the
// ratio comes from one run under one load; on a shared machine pin it to one
// core and repeat, e.g.
//   taskset -c 5 build/loader_bench --benchmark_filter=Compare --benchmark_repetitions=7
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "content/sample_data_set.h"
#include "engine/animation.h"
#include "engine/font.h"
#include "engine/menu_screen.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace {

enum FileKind { kPictures, kFace, kAnimation, kScreen, kKindCount };

constexpr const char* kExtensions[kKindCount] = {".rlc", ".fnt", ".rla", ".menu"};

struct SampleFile {
    std::string gamePath;  // relative, with backslashes, as the game names it
    std::vector<uint8_t> bytes;
};

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The sample set, written once into a temporary folder that stays the
// working directory, and the largest file of each kind in it.
class SampleSet {
public:
    static SampleSet& Get()
    {
        static SampleSet set;
        return set;
    }

    bool Ok() const { return m_ok; }
    const SampleFile& File(FileKind kind) const { return m_files[kind]; }

private:
    SampleSet()
    {
        plat::headless::Reset();
        if (!content::WriteSampleDataSet(m_dir.Path()))
            return;
        std::uintmax_t largest[kKindCount] = {};
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path())) {
            if (!entry.is_regular_file())
                continue;
            const std::string extension = Lower(entry.path().extension().string());
            for (int kind = 0; kind < kKindCount; ++kind) {
                if (extension != kExtensions[kind] || entry.file_size() < largest[kind])
                    continue;
                std::string path = entry.path().lexically_relative(m_dir.Path()).string();
                std::replace(path.begin(), path.end(), '/', '\\');
                // Of equal sizes the first name, so every run reads the same file.
                if (entry.file_size() > largest[kind] || path < m_files[kind].gamePath) {
                    largest[kind] = entry.file_size();
                    m_files[kind].gamePath = path;
                }
            }
        }
        m_ok = true;
        for (SampleFile& file : m_files)
            m_ok = m_ok && !file.gamePath.empty() && plat::ReadFile(file.gamePath, file.bytes);
    }

    TempDataDir m_dir;
    SampleFile m_files[kKindCount];
    bool m_ok = false;
};

// One read of the file of the given kind; false when it does not read.
bool ReadOnce(FileKind kind, const SampleFile& file)
{
    ByteReader in(file.bytes);
    switch (kind) {
    case kPictures: {
        CImageSet set;
        return CSurface::ReadImageSet(in, set);
    }
    case kFace: {
        FontFace face;
        return ReadFace(in, face);
    }
    case kAnimation: {
        Animation animation;
        CAnimPlayer player;
        return player.Load(file.gamePath, animation, false) != 0;
    }
    case kScreen: {
        CMenuScreen screen;
        screen.Init(nullptr, &g_surface, nullptr, nullptr, &g_fonts);
        const bool ok = screen.LoadMenuFile(file.gamePath) != 0;
        screen.Unload();
        return ok;
    }
    default:
        return false;
    }
}

const SampleFile* Prepare(benchmark::State& state, FileKind kind)
{
    SampleSet& set = SampleSet::Get();
    if (!set.Ok() || !ReadOnce(kind, set.File(kind))) {
        state.SkipWithError("cannot write or read the sample data set");
        return nullptr;
    }
    state.SetLabel(set.File(kind).gamePath);
    return &set.File(kind);
}

void BM_Read(benchmark::State& state)
{
    const FileKind kind = FileKind(state.range(0));
    const SampleFile* file = Prepare(state, kind);
    if (!file)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadOnce(kind, *file));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file->bytes.size()));
}

void BM_Memcpy(benchmark::State& state)
{
    const SampleFile* file = Prepare(state, FileKind(state.range(0)));
    if (!file)
        return;
    std::vector<uint8_t> copy(file->bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file->bytes.data(), copy.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file->bytes.size()));
}

// The read and the memcpy in turn; "ratio" is read time over memcpy time.
void BM_Compare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const FileKind kind = FileKind(state.range(0));
    const SampleFile* file = Prepare(state, kind);
    if (!file)
        return;
    std::vector<uint8_t> copy(file->bytes.size());
    Clock::duration read{}, copied{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ReadOnce(kind, *file));
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), file->bytes.data(), copy.size());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        read += t1 - t0;
        copied += t2 - t1;
    }
    state.counters["ratio"] = double(read.count()) / double(std::max<Clock::rep>(copied.count(), 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file->bytes.size()));
}

void Kinds(benchmark::internal::Benchmark* b)
{
    b->ArgName("kind");
    for (int kind = 0; kind < kKindCount; ++kind)
        b->Arg(kind);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Read)->Apply(Kinds);
BENCHMARK(BM_Memcpy)->Apply(Kinds);
BENCHMARK(BM_Compare)->Apply(Kinds);

}  // namespace

BENCHMARK_MAIN();
