// Drawing a fight: the scene through a zooming camera, the units in
// pseudo-perspective (farther rows higher and smaller) and the battle HUD.
#include <algorithm>
#include <array>

#include "base/random.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/sprite_spans.h"
#include "engine/sprite_walk.h"
#include "game/item_record.h"
#include "game/card_images.h"
#include "game/picture_sets.h"
#include "game/player.h"
#include "game/warrior.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr int32_t kFieldHeight = 440;  // rows of the back buffer the battlefield takes

// Operations of the run walker that unpack a sprite into the block's planes.
struct ColourPlaneOp : sprite_walk::PixelOp {
    static constexpr bool kDrawsWideKinds = true;
    static constexpr bool kOpaqueIsCopy = true;
    uint16_t Opaque(uint16_t, uint16_t s) const { return s; }
    uint16_t Alpha(uint16_t, uint16_t s, uint32_t) const { return s; }
};
struct AlphaPlaneOp : sprite_walk::PixelOp {
    static constexpr bool kDrawsWideKinds = true;
    uint16_t Opaque(uint16_t, uint16_t) const { return 31; }
    uint16_t Alpha(uint16_t, uint16_t, uint32_t a) const { return uint16_t(a); }
};

// One pixel of a block drawn: alpha 0 leaves it, 31 puts the colour, any
// other blends the colour in at that weight.
inline void DrawBlockPixel(uint16_t& out, uint16_t colour, uint16_t alpha)
{
    if (alpha != 0)
        out = alpha == 31 ? colour : Blend565(out, colour, alpha);
}

// Pixels of a block row drawn through a column map.
void DrawBlockPixels(uint16_t* out, const uint16_t* colours, const uint16_t* alphas, const int32_t* columns,
                     size_t count)
{
    for (size_t i = 0; i < count; ++i)
        DrawBlockPixel(out[i], colours[columns[i]], alphas[columns[i]]);
}

// Pixels of a block row drawn 1:1.
void DrawRunPixels(uint16_t* out, const uint16_t* colours, const uint16_t* alphas, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        DrawBlockPixel(out[i], colours[i], alphas[i]);
}

#if defined(__SSE2__)
// Eight of a block row's values through a column map.
inline __m128i GatherEight(const uint16_t* values, const int32_t* c)
{
    __m128i v = _mm_cvtsi32_si128(values[c[0]]);
    v = _mm_insert_epi16(v, values[c[1]], 1);
    v = _mm_insert_epi16(v, values[c[2]], 2);
    v = _mm_insert_epi16(v, values[c[3]], 3);
    v = _mm_insert_epi16(v, values[c[4]], 4);
    v = _mm_insert_epi16(v, values[c[5]], 5);
    v = _mm_insert_epi16(v, values[c[6]], 6);
    return _mm_insert_epi16(v, values[c[7]], 7);
}

// Eight pixels drawn as DrawBlockPixel draws them, all mixed at once without
// a branch on their alphas (mixing at alpha 0 gives the pixel back; opaque
// lanes take the colour). False, with nothing drawn, where an alpha is above
// 32: those carry between channels and are drawn one by one.
inline bool DrawBlockEight(uint16_t* out, __m128i colour, __m128i alpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i solid = _mm_cmpeq_epi16(alpha, _mm_set1_epi16(31));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(alpha, _mm_set1_epi16(32)), zero)) != 0xFFFF)
        return false;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i mixed = sprite_spans::Mix565(d, colour, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_and_si128(solid, colour), _mm_andnot_si128(solid, mixed)));
    return true;
}
#endif

#if defined(__SSE2__)
// The first `lanes` (0..8) of eight set.
inline __m128i FirstLanes(size_t lanes)
{
    alignas(16) static constexpr uint16_t kLanes[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanes + 8 - lanes));
}

#endif

// The rows of a copy whose alphas are all 0..32 (opaque stored as 32, which
// mixes to the colour itself): every pixel is one mix, Blend565, done a
// group of lanes at a time where the surface row holds the whole group.
struct CopyRows {
    const SurfaceInfo* dst;
    const ScaledCopy* copy;
    int32_t x, y, left, right, top, bottom;
};

template <class Lanes>
inline void MixCopyRows(const CopyRows& job)
{
    const ScaledCopy::Row* rows = job.copy->rows.data();
    const uint16_t* pixels = job.copy->pixels.data();
    uint16_t* const surface = job.dst->pixels + job.x;
    const size_t stride = job.dst->width;
    const int32_t width = int32_t(job.dst->width) - job.x;
    const int32_t left = job.left - job.x, right = job.right - job.x;
    for (int32_t py = job.top; py < job.bottom; ++py) {
        const ScaledCopy::Row& row = rows[py - job.y];
        const int32_t from = std::max(row.first, left);
        const int32_t to = std::min(row.first + row.count, right);
        if (from >= to)
            continue;
        const size_t n = size_t(to - from);
        const uint16_t* colours = pixels + row.at + size_t(from - row.first);
        const uint16_t* alphas = colours + row.count;
        uint16_t* out = surface + size_t(py) * stride + from;
        const size_t room = size_t(width - from);
        size_t i = 0;
        for (; i < n && i + Lanes::kCount <= room; i += Lanes::kCount)
            Lanes::Mix(out + i, colours + i, alphas + i, std::min(n - i, Lanes::kCount));
        for (; i < n; ++i)
            out[i] = Blend565(out[i], colours[i], alphas[i]);
    }
}

#if defined(__SSE2__)
struct EightLanes {
    static constexpr size_t kCount = 8;
    static void Mix(uint16_t* out, const uint16_t* colours, const uint16_t* alphas, size_t lanes)
    {
        const __m128i alpha = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alphas)), FirstLanes(lanes));
        const __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sprite_spans::Mix565(d, colour, alpha));
    }
};
#else
struct EightLanes {
    static constexpr size_t kCount = 8;
    static void Mix(uint16_t* out, const uint16_t* colours, const uint16_t* alphas, size_t lanes)
    {
        for (size_t i = 0; i < lanes; ++i)
            out[i] = Blend565(out[i], colours[i], alphas[i]);
    }
};
#endif

void MixCopyRowsEight(const CopyRows& job) { MixCopyRows<EightLanes>(job); }

#if defined(__x86_64__) || defined(__i386__)
#define ZOV_WIDE_LANES 1
bool CanMixWide()
{
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
}

// Sixteen lanes: most unit rows are one group.
struct SixteenLanes {
    static constexpr size_t kCount = 16;
    __attribute__((target("avx2"))) static __m256i MixChannel(__m256i d, __m256i s, __m256i a)
    {
        return _mm256_add_epi16(d, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), a), 5));
    }
    __attribute__((target("avx2"))) static void Mix(uint16_t* out, const uint16_t* colours, const uint16_t* alphas,
                                                     size_t lanes)
    {
        alignas(32) static constexpr uint16_t kLanes[32] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                            0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        const __m256i keep = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + 16 - lanes));
        const __m256i a = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(alphas)), keep);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        const __m256i five = _mm256_set1_epi16(31), six = _mm256_set1_epi16(63);
        const __m256i blue = MixChannel(_mm256_and_si256(d, five), _mm256_and_si256(s, five), a);
        const __m256i green = MixChannel(_mm256_and_si256(_mm256_srli_epi16(d, 5), six),
                                         _mm256_and_si256(_mm256_srli_epi16(s, 5), six), a);
        const __m256i red = MixChannel(_mm256_srli_epi16(d, 11), _mm256_srli_epi16(s, 11), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                            _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(red, 11), _mm256_slli_epi16(green, 5)), blue));
    }
};

__attribute__((target("avx2"), flatten)) void MixCopyRowsSixteen(const CopyRows& job)
{
    MixCopyRows<SixteenLanes>(job);
}
#endif

// A column map as byte shuffles: each group of eight drawn columns whose
// source columns lie within sixteen pixels reads those sixteen and shuffles
// them into place (where the processor has the shuffle); a group spread wider
// (a view shrunk more than about 2:1) is read pixel by pixel.
struct ShuffleGroup {
    alignas(16) uint8_t low[16];   // bytes taken from the window's first eight pixels
    alignas(16) uint8_t high[16];  // and from its last eight
    int32_t start;                 // the window's first column, -1 read pixel by pixel
};

#if defined(__x86_64__) || defined(__i386__)
#define ZOV_ROW_SHUFFLE 1
bool CanShuffle()
{
    static const bool can = __builtin_cpu_supports("ssse3");
    return can;
}

// columns.size() / 8 groups of a row sourceWidth (at least 16) wide.
void PlanShuffles(const int32_t* columns, size_t groupCount, int32_t sourceWidth, ShuffleGroup* groups)
{
    for (size_t g = 0; g < groupCount; ++g) {
        const int32_t* c = columns + 8 * g;
        ShuffleGroup& group = groups[g];
        group.start = std::min(c[0], sourceWidth - 16);
        if (c[7] - group.start > 15 || c[0] < 0) {
            group.start = -1;
            continue;
        }
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t offset = c[k] - group.start;
            const bool low = offset < 8;
            const uint8_t byte = uint8_t(2 * (offset & 7));
            group.low[2 * k] = low ? byte : 0x80;
            group.low[2 * k + 1] = low ? uint8_t(byte + 1) : 0x80;
            group.high[2 * k] = low ? 0x80 : byte;
            group.high[2 * k + 1] = low ? 0x80 : uint8_t(byte + 1);
        }
    }
}

__attribute__((target("ssse3"))) void ShuffleRow(const uint16_t* src, const ShuffleGroup* groups, size_t groupCount,
                                                 const int32_t* columns, uint16_t* out)
{
    for (size_t g = 0; g < groupCount; ++g, out += 8) {
        const ShuffleGroup& group = groups[g];
        if (group.start < 0) {
            for (size_t k = 0; k < 8; ++k)
                out[k] = src[columns[8 * g + k]];
            continue;
        }
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + group.start));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + group.start + 8));
        const __m128i pixels =
            _mm_or_si128(_mm_shuffle_epi8(low, _mm_load_si128(reinterpret_cast<const __m128i*>(group.low))),
                         _mm_shuffle_epi8(high, _mm_load_si128(reinterpret_cast<const __m128i*>(group.high))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
    }
}
#endif

// The fight animation files of a side's figure kind: 0 takes the first number.
std::string FightAnimationPath(const char* format, int32_t figureZero, int32_t figureOther, const CWarrior* warrior)
{
    const int32_t number = warrior && FigureKindOf(*warrior) != 0 ? figureOther : figureZero;
    return SafeFormat(format, {number});
}

}  // namespace

bool g_wideFightLanes = true;

bool CompareUnitsForDrawing(const FightUnit& a, const FightUnit& b)
{
    if (a.IsArrow() != b.IsArrow())
        return !a.IsArrow();
    if ((a.hp < 0) != (b.hp < 0))
        return a.hp < 0;
    return a.y < b.y;
}

FightUnitSize CFightEngine::GetMaxSpriteSize(const Animation& animation)
{
    FightUnitSize size{Tag(animation.value), 0, 0};
    for (const Sprite& sprite : animation.sprites) {
        size.width = std::max(size.width, int32_t(sprite.width));
        size.height = std::max(size.height, int32_t(sprite.height));
    }
    return size;
}

// --- loading what a drawn fight shows -------------------------------------------------

void CFightEngine::LoadScene()
{
    const int32_t number = GameRand() % 5;
    CImageSet pictures;
    ++m_sceneLoads;
    m_scene.clear();
    m_sceneWidth = m_sceneHeight = 0;
    if (CSurface::LoadImageSet(pictures, SafeFormat("rlc\\fight\\scene%0#2i.RLC", {number}))) {
        if (const Sprite* back = CSurface::FindSprite(pictures, "back"_tag)) {
            m_sceneWidth = int32_t(back->width);
            m_sceneHeight = int32_t(back->height);
            m_scene.assign(size_t(back->width) * back->height, 0);
            const SurfaceInfo scene{back->width, back->height, m_scene.data()};
            CSurface::DrawSprite(scene, 0, 0, back);
        }
    }
    CSurface::FreeImageSet(pictures);
    m_view[0] = m_view[1] = 0;
    m_view[2] = m_sceneWidth;
    m_view[3] = m_sceneHeight;
}

void CFightEngine::LoadAnimations()
{
    struct Entry {
        Tag kind;
        std::string path;
    };
    std::vector<Entry> entries = {
        {kUnitLeftGeneral, FightAnimationPath("rla\\fight\\fw0%i.rla", 0, 2, m_warriors[0])},
        {kUnitRightGeneral, FightAnimationPath("rla\\fight\\fw0%i.rla", 1, 3, m_warriors[1])},
        {kUnitArrow, "rla\\fight\\bow0.rla"},
    };
    if (m_army) {
        entries.push_back({kUnitSoldier00, FightAnimationPath("rla\\fight\\fs0%i.rla", 2, 4, m_warriors[0])});
        entries.push_back({kUnitSoldier01, FightAnimationPath("rla\\fight\\fs0%i.rla", 3, 4, m_warriors[0])});
        entries.push_back({kUnitSoldier02, FightAnimationPath("rla\\fight\\fs0%i.rla", 0, 5, m_warriors[1])});
        entries.push_back({kUnitSoldier03, FightAnimationPath("rla\\fight\\fs0%i.rla", 1, 5, m_warriors[1])});
    }
    // Units point into this array: it is filled whole before any unit exists.
    m_animations.reserve(m_animations.size() + entries.size());
    for (const Entry& entry : entries) {
        Animation animation;
        CAnimPlayer loader;
        if (!loader.Load(entry.path, animation, false))
            continue;
        animation.value = entry.kind;
        m_unitSizes.push_back(GetMaxSpriteSize(animation));
        m_animations.push_back(std::move(animation));
    }
}

// --- projection and camera ------------------------------------------------------------

FightPoint CFightEngine::Project(int32_t x, int32_t y) const
{
    const int32_t d = std::max(m_sceneHeight - y, 1);
    return {x * 800 / d + m_sceneWidth / 2, y * 800 / (4 * d) + 150};
}

void CFightEngine::UpdateCamera()
{
    const int32_t W = m_sceneWidth, H = m_sceneHeight;
    if (!m_display || W == 0 || H == 0)
        return;
    if (m_units.empty()) {
        m_view[0] = 0, m_view[1] = 0, m_view[2] = W, m_view[3] = H;
        return;
    }
    int32_t l = W, r = 0;
    for (const FightUnit& unit : m_units) {
        if (unit.kind != kUnitLeftGeneral && unit.kind != kUnitRightGeneral)
            continue;
        const int32_t px = Project(unit.x, unit.y).x;
        l = std::min(l, px);
        r = std::max(r, px);
    }
    l -= 100;
    r += 100;
    const int32_t w = std::max(r - l, 800);
    const int32_t h = std::max(std::min(H * w / W, H), 440);
    const int32_t wide = W * h / H;
    const int32_t cx = l + (r - l) / 2;
    m_view[0] = cx - wide / 2;
    m_view[1] = 0;
    m_view[2] = cx + wide / 2;
    m_view[3] = h;
    if (m_view[0] < 0) {
        m_view[0] = 0;
        m_view[3] = (m_view[2] - 0) * H / W;
    }
    if (m_view[2] > W) {
        m_view[2] = W;
        m_view[3] = (m_view[2] - m_view[0]) * H / W;
    }
}

FightPoint CFightEngine::GetSideCentre(int32_t side) const
{
    bool any = false;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const FightUnit& unit : m_units) {
        if (unit.side != side)
            continue;
        if (!any) {
            minX = maxX = unit.x;
            minY = maxY = unit.y;
            any = true;
        }
        minX = std::min(minX, unit.x), maxX = std::max(maxX, unit.x);
        minY = std::min(minY, unit.y), maxY = std::max(maxY, unit.y);
    }
    if (!any)
        return {-1, -1};
    return {minX + (maxX - minX) / 2, minY + (maxY - minY) / 2};
}

// --- the battlefield ----------------------------------------------------------------------

namespace {

// Every other pixel of src, count of them: src holds 2 * count - 1.
void EveryOther(const uint16_t* src, uint16_t* out, size_t count)
{
    size_t x = 0;
#if defined(__SSE2__)
    // Sixteen read, their even ones packed into eight (sign-extended first,
    // so that the signed pack keeps them whole); the last pair read only
    // while it lies within the 2 * count - 1.
    for (; x + 8 < count; x += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * x + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16),
                                         _mm_srai_epi32(_mm_slli_epi32(high, 16), 16)));
    }
#endif
    for (; x < count; ++x)
        out[x] = src[2 * x];
}

// The scene as the view shows it on the battlefield's rows: the column map
// and the way a row is made from it, worked out once a frame, then rows drawn
// a band at a time.
class FieldRows {
public:
    FieldRows(const std::vector<uint16_t>& scene, int32_t sceneWidth, int32_t sceneHeight, const int32_t* view,
              const SurfaceInfo& dst)
        : m_scene(scene), m_sceneWidth(sceneWidth), m_sceneHeight(sceneHeight), m_top(view[1])
    {
        m_height = std::min<int32_t>(kFieldHeight, int32_t(dst.height));
        m_width = std::min<int32_t>(800, int32_t(dst.width));
        const int32_t srcW = view[2] - view[0];
        const int32_t srcH = view[3] - view[1];
        if (m_width <= 0 || m_height <= 0 || CSurface::WritesUnseen(dst)) {
            m_height = 0;
            return;
        }
        m_blank = scene.empty() || srcW <= 0 || srcH <= 0;
        if (m_blank)
            return;
        const int32_t stepX = (srcW << 8) / 800;
        m_stepY = (srcH << 8) / kFieldHeight;
        // The scene column of each screen column, clamped once for the frame.
        for (int32_t x = 0, fx = 0; x < m_width; ++x, fx += stepX)
            m_columns[size_t(x)] = std::clamp(view[0] + (fx >> 8), 0, sceneWidth - 1);
        // Columns that advance one by one (a 1:1 view) make every row a plain
        // copy; two by two (2:1), a copy of every other pixel.
        const auto advanceBy = [&](int32_t stride) {
            for (int32_t x = 0; x < m_width; ++x)
                if (m_columns[size_t(x)] != m_columns[0] + x * stride)
                    return false;
            return true;
        };
        m_stride = advanceBy(1) ? 1 : advanceBy(2) ? 2 : 0;
        // Any other view: shuffled eight columns at a time where it can be.
#if defined(ZOV_ROW_SHUFFLE)
        if (m_stride == 0 && sceneWidth >= 16 && CanShuffle()) {
            m_shuffled = size_t(m_width) / 8;
            PlanShuffles(m_columns.data(), m_shuffled, sceneWidth, m_groups.data());
        }
#endif
    }

    int32_t Height() const { return m_height; }

    // Rows [from, to) of the battlefield.
    void Draw(const SurfaceInfo& dst, int32_t from, int32_t to) const
    {
        to = std::min(to, m_height);
        if (m_blank) {
            for (int32_t y = from; y < to; ++y)
                std::fill_n(dst.Row(uint32_t(y)), m_width, uint16_t(0));
            return;
        }
        int32_t lastRow = -1;
        for (int32_t y = from; y < to; ++y) {
            const int32_t sy = SceneRow(y);
            uint16_t* out = dst.Row(uint32_t(y));
            if (sy == lastRow) {  // a magnified view repeats rows
                std::copy_n(out - dst.width, m_width, out);
                continue;
            }
            lastRow = sy;
            const uint16_t* src = m_scene.data() + size_t(sy) * size_t(m_sceneWidth);
            // The scene does not stay in the caches between frames: the next
            // row's part is asked for while this one is drawn.
            const uint16_t* next = m_scene.data() + size_t(SceneRow(y + 1)) * size_t(m_sceneWidth);
            for (int32_t column = m_columns[0]; column <= m_columns[size_t(m_width) - 1]; column += 32)
                __builtin_prefetch(next + column);
            if (m_stride == 1) {
                std::copy_n(src + m_columns[0], m_width, out);
            } else if (m_stride == 2) {
                EveryOther(src + m_columns[0], out, size_t(m_width));
            } else {
#if defined(ZOV_ROW_SHUFFLE)
                if (m_shuffled != 0)
                    ShuffleRow(src, m_groups.data(), m_shuffled, m_columns.data(), out);
#endif
                for (int32_t x = int32_t(8 * m_shuffled); x < m_width; ++x)
                    out[x] = src[m_columns[size_t(x)]];
            }
        }
    }

private:
    int32_t SceneRow(int32_t y) const { return std::clamp(m_top + ((y * m_stepY) >> 8), 0, m_sceneHeight - 1); }

    const std::vector<uint16_t>& m_scene;
    int32_t m_sceneWidth, m_sceneHeight, m_top;
    int32_t m_width = 0, m_height = 0, m_stepY = 0, m_stride = 0;
    bool m_blank = false;
    std::array<int32_t, 800> m_columns;
    size_t m_shuffled = 0;
#if defined(ZOV_ROW_SHUFFLE)
    std::array<ShuffleGroup, 100> m_groups;
#endif
};

}  // namespace

void CFightEngine::DrawFrame()
{
    if (!m_display)
        return;
    SurfaceInfo dst{};
    if (!g_surface.GetInfo(dst) || !dst.pixels)
        return;
    // The drawing order, CompareUnitsForDrawing's, through one key a unit:
    // arrows last, the fallen first, then by depth, and among equals the
    // units' own order (what a stable sort keeps).
    m_drawKeys.clear();
    for (size_t i = 0; i < m_units.size(); ++i) {
        const FightUnit& unit = m_units[i];
        m_drawKeys.push_back(uint64_t(unit.IsArrow()) << 63 | uint64_t(unit.hp >= 0) << 62 |
                             uint64_t(uint32_t(unit.y) ^ 0x80000000u) << 30 | i);
    }
    std::sort(m_drawKeys.begin(), m_drawKeys.end());
    m_drawOrder.clear();
    for (const uint64_t key : m_drawKeys)
        m_drawOrder.push_back(&m_units[size_t(key & ((1u << 30) - 1))]);
    // Copies that passed their bound last frame are dropped before any unit
    // of this one is placed: those placed keep theirs until they are drawn.
    if (m_dropCopies)
        DropCopies();
    // Units placed first; then the copies made at the sizes that pay (a size
    // one unit wants for one frame is scaled as drawn: a copy costs more).
    ++m_drawnFrames;
    m_unitDraws.clear();
    m_drawBlocks.clear();
    for (FightUnit* unit : m_drawOrder) {
        FightUnitDraw draw;
        if (PlaceUnit(dst, *unit, false, draw, true)) {
            m_unitDraws.push_back(draw);
            m_drawBlocks.push_back(const_cast<ScaledBlock*>(draw.block));
        }
    }
    for (size_t i = 0; i < m_unitDraws.size(); ++i) {
        FightUnitDraw& draw = m_unitDraws[i];
        ScaledBlock& block = *m_drawBlocks[i];
        if (!draw.wantsCopy || !block.CopyPays(draw.width, draw.height, m_drawnFrames))
            continue;
        const auto found = std::find_if(block.copies.begin(), block.copies.end(), [&](const ScaledBlock::Copy& c) {
            return c.width == draw.width && c.height == draw.height && c.generation == m_copyGeneration;
        });
        if (found != block.copies.end())
            draw.copy = int32_t(found->index);
        else
            MakeCopy(block, false, draw);
    }
    // The battlefield a band of rows at a time, the scene and then every unit
    // over it, so that the band stays in the caches while the units are drawn
    // on it. Each pixel still takes the scene and the units in their order.
    const FieldRows field(m_scene, m_sceneWidth, m_sceneHeight, m_view, dst);
    // A view that stood still since the last frame shows the same rows: the
    // second such frame keeps them, the ones after copy them back.
    const FieldKey key{{m_view[0], m_view[1], m_view[2], m_view[3]}, m_sceneLoads, dst.width, uint32_t(field.Height())};
    const size_t fieldWidth = std::min<size_t>(800, dst.width);
    bool keep = false, kept = false;
    if (!(key == m_fieldKey)) {
        m_fieldKey = key;
        m_fieldKept = false;
    } else if (m_fieldKept) {
        kept = true;
    } else {
        keep = true;
        m_fieldRows.resize(fieldWidth * size_t(field.Height()));
    }
    constexpr int32_t kBand = 64;
    for (int32_t top = 0; top < field.Height(); top += kBand) {
        const int32_t bottom = std::min(top + kBand, field.Height());
        for (int32_t y = top; y < bottom && kept; ++y)
            std::copy_n(m_fieldRows.data() + size_t(y) * fieldWidth, fieldWidth, dst.Row(uint32_t(y)));
        if (!kept)
            field.Draw(dst, top, bottom);
        for (int32_t y = top; y < bottom && keep; ++y)
            std::copy_n(dst.Row(uint32_t(y)), fieldWidth, m_fieldRows.data() + size_t(y) * fieldWidth);
        m_bandDraws.clear();
        for (const FightUnitDraw& draw : m_unitDraws)
            if (draw.y < bottom && draw.y + draw.height > top)
                m_bandDraws.push_back(&draw);
        // The copies are out of the caches by now: the rows of the units a
        // few ahead are asked for, and the pixels of those next but one.
        constexpr size_t kRowsAhead = 4, kPixelsAhead = 2;
        for (size_t i = 0; i < std::min(kRowsAhead, m_bandDraws.size()); ++i)
            PrefetchPlaced(*m_bandDraws[i], top, bottom, false);
        for (size_t i = 0; i < m_bandDraws.size(); ++i) {
            if (i + kRowsAhead < m_bandDraws.size())
                PrefetchPlaced(*m_bandDraws[i + kRowsAhead], top, bottom, false);
            if (i + kPixelsAhead < m_bandDraws.size())
                PrefetchPlaced(*m_bandDraws[i + kPixelsAhead], top, bottom, true);
            DrawPlaced(dst, *m_bandDraws[i], top, bottom);
        }
    }
    m_fieldKept = m_fieldKept || keep;
    DrawHud(dst);
    if (plat::GetAsyncKeyState(plat::VK_SNAPSHOT) & 0x8000) {
        CSurface::SaveBMP(dst, SafeFormat("cap%0#4i.bmp", {plat::GetTickCount()}));
        while ((plat::GetAsyncKeyState(plat::VK_SNAPSHOT) & 0x8000) && !g_quitFlag) {
            PumpFrameMessage(nullptr);
            plat::Sleep(1);
        }
    }
}

void CFightEngine::DrawBackground(const SurfaceInfo& dst) const
{
    const FieldRows field(m_scene, m_sceneWidth, m_sceneHeight, m_view, dst);
    field.Draw(dst, 0, field.Height());
}

void CFightEngine::DecodeSprite(const Sprite& sprite, int32_t w, int32_t h, ScaledBlock& out)
{
    out.width = w;
    out.height = h;
    out.copies.clear();
    out.wants.clear();
    out.colour.assign(size_t(w) * size_t(h), 0);
    out.alpha.assign(size_t(w) * size_t(h), 0);
    const SurfaceInfo colour{uint32_t(w), uint32_t(h), out.colour.data()};
    const SurfaceInfo alpha{uint32_t(w), uint32_t(h), out.alpha.data()};
    sprite_walk::DrawRuns(colour, 0, 0, &sprite, ColourPlaneOp{});
    sprite_walk::DrawRuns(alpha, 0, 0, &sprite, AlphaPlaneOp{});
    out.MeasureRows();
}

void ScaledBlock::MeasureRows()
{
    rows.assign(size_t(std::max(height, 0)), {0, 0});
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* line = alpha.data() + size_t(y) * size_t(width);
        int32_t first = 0, end = width;
        while (first < end && line[first] == 0)
            ++first;
        while (end > first && line[end - 1] == 0)
            --end;
        rows[size_t(y)] = {first, end};
    }
}

void CFightEngine::ScaleBlock(const ScaledBlock& block, int32_t dw, int32_t dh, ScaledCopy& out)
{
    out.width = std::max(dw, 0);
    out.height = std::max(dh, 0);
    out.rows.assign(size_t(out.height), {});
    out.pixels.clear();
    out.mixable = true;
    if (out.width != 0 && out.height != 0 && block.width > 0 && block.height > 0) {
        const int32_t stepX = (block.width << 8) / dw;
        const int32_t stepY = (block.height << 8) / dh;
        // The block column of each column and the first column of each block
        // column: a block row's measured part maps onto the copy's row.
        thread_local std::vector<int32_t> columns, firstColumn;
        columns.resize(size_t(dw));
        for (int32_t i = 0; i < dw; ++i)
            columns[size_t(i)] = std::min((i * stepX) >> 8, block.width - 1);
        firstColumn.resize(size_t(block.width) + 1);
        for (int32_t column = 0, i = 0; column <= block.width; ++column) {
            while (i < dw && columns[size_t(i)] < column)
                ++i;
            firstColumn[size_t(column)] = i;
        }
        // The rows first (repeated ones share their pixels), then the pixels
        // at once into storage sized for them all.
        int32_t lastSource = -1;
        size_t total = 0;
        for (int32_t r = 0; r < dh; ++r) {
            const int32_t sy = std::min((r * stepY) >> 8, block.height - 1);
            if (sy == lastSource) {  // magnified: the row again
                out.rows[size_t(r)] = out.rows[size_t(r) - 1];
                continue;
            }
            lastSource = sy;
            const auto [first, end] = block.rows.empty() ? std::pair{0, block.width} : block.rows[size_t(sy)];
            const int32_t a = firstColumn[size_t(first)], count = std::max(firstColumn[size_t(end)] - a, 0);
            out.rows[size_t(r)] = {a, count, uint32_t(total)};
            total += 2 * size_t(count);
        }
        out.pixels.assign(total + 16, 0);
        uint16_t widest = 0;
        lastSource = -1;
        for (int32_t r = 0; r < dh; ++r) {
            const int32_t sy = std::min((r * stepY) >> 8, block.height - 1);
            if (sy == lastSource)
                continue;
            lastSource = sy;
            const ScaledCopy::Row& row = out.rows[size_t(r)];
            const uint16_t* colours = block.colour.data() + size_t(sy) * size_t(block.width);
            const uint16_t* alphas = block.alpha.data() + size_t(sy) * size_t(block.width);
            const int32_t* map = columns.data() + row.first;
            uint16_t* outColours = out.pixels.data() + row.at;
            uint16_t* outAlphas = outColours + row.count;
            for (int32_t i = 0; i < row.count; ++i) {
                const uint16_t alpha = alphas[map[i]];
                outColours[i] = colours[map[i]];
                outAlphas[i] = uint16_t(alpha + (alpha == 31));
                widest = std::max(widest, alpha);
            }
        }
        out.mixable = widest <= 32;
        return;
    }
    out.pixels.resize(out.pixels.size() + 16, 0);
}

void CFightEngine::DrawCopy(const SurfaceInfo& dst, const ScaledCopy& copy, int32_t x, int32_t y, int32_t rowFrom,
                            int32_t rowTo)
{
    if (CSurface::WritesUnseen(dst))
        return;
    const int32_t left = std::max(x, 0);
    const int32_t top = std::max({y, 0, rowFrom});
    const int32_t right = std::min<int64_t>(int64_t(x) + copy.width, int32_t(dst.width));
    const int32_t bottom = std::min<int64_t>({int64_t(y) + copy.height, int64_t(rowTo), kFieldHeight, int64_t(dst.height)});
    if (copy.mixable) {
        const CopyRows job{&dst, &copy, x, y, left, right, top, bottom};
#if defined(ZOV_WIDE_LANES)
        if (CanMixWide() && g_wideFightLanes)
            return MixCopyRowsSixteen(job);
#endif
        return MixCopyRowsEight(job);
    }
    for (int32_t py = top; py < bottom; ++py) {
        const ScaledCopy::Row& row = copy.rows[size_t(py - y)];
        const int32_t from = std::max(row.first, left - x);
        const int32_t to = std::min(row.first + row.count, right - x);
        if (from >= to)
            continue;
        const size_t n = size_t(to - from);
        const uint16_t* colours = copy.pixels.data() + row.at + size_t(from - row.first);
        const uint16_t* alphas = colours + row.count;
        uint16_t* out = dst.Row(uint32_t(py)) + x + from;
        size_t i = 0;
#if defined(__SSE2__)
        // Eight at a time: lanes past the row's part are cleared, so drawn as
        // they are, as long as the surface row holds them.
        const size_t room = size_t(int32_t(dst.width) - x - from);
        for (; i < n && i + 8 <= room; i += 8) {
            const __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
            const __m128i alpha = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alphas + i)),
                                                FirstLanes(std::min<size_t>(n - i, 8)));
            if (!DrawBlockEight(out + i, colour, alpha))
                DrawRunPixels(out + i, colours + i, alphas + i, std::min<size_t>(n - i, 8));
        }
#endif
        if (i < n)
            DrawRunPixels(out + i, colours + i, alphas + i, n - i);
    }
}

void CFightEngine::DrawScaled(const SurfaceInfo& dst, const ScaledBlock& block, int32_t x, int32_t y, int32_t dw,
                              int32_t dh, int32_t rowFrom, int32_t rowTo)
{
    if (dw <= 0 || dh <= 0 || block.width <= 0 || block.height <= 0 || CSurface::WritesUnseen(dst))
        return;
    const int32_t stepX = (block.width << 8) / dw;
    const int32_t stepY = (block.height << 8) / dh;
    const int32_t left = std::max(x, 0);
    const int32_t top = std::max({y, 0, rowFrom});
    const int32_t right = std::min<int64_t>(int64_t(x) + dw, int32_t(dst.width));
    const int32_t bottom = std::min<int64_t>({int64_t(y) + dh, int64_t(rowTo), kFieldHeight, int64_t(dst.height)});
    if (left >= right || top >= bottom)
        return;
    // The block column of each drawn column, and the first drawn column of
    // each block column, once for the rectangle. The map runs on for seven
    // more columns so that the last eight of a row can be read whole.
    thread_local std::vector<int32_t> columns, firstDrawn;
    const size_t count = size_t(right - left);
    columns.resize(count + 7);
    for (int32_t px = left; px < right; ++px)
        columns[size_t(px - left)] = std::min(((px - x) * stepX) >> 8, block.width - 1);
    std::fill(columns.begin() + ptrdiff_t(count), columns.end(), columns[count - 1]);
    firstDrawn.resize(size_t(block.width) + 1);
    for (size_t column = 0, i = 0; column <= size_t(block.width); ++column) {
        while (i < count && columns[i] < int32_t(column))
            ++i;
        firstDrawn[column] = int32_t(i);
    }
    for (int32_t py = top; py < bottom; ++py) {
        const int32_t sy = std::min(((py - y) * stepY) >> 8, block.height - 1);
        const uint16_t* colours = block.colour.data() + size_t(sy) * size_t(block.width);
        const uint16_t* alphas = block.alpha.data() + size_t(sy) * size_t(block.width);
        // Only the drawn columns that fall inside the row's visible part.
        const auto [first, end] = block.rows.empty() ? std::pair{0, block.width} : block.rows[size_t(sy)];
        const size_t at = size_t(firstDrawn[size_t(first)]);
        const size_t n = size_t(firstDrawn[size_t(end)]) - at;
        uint16_t* out = dst.Row(uint32_t(py)) + left + at;
        const int32_t* map = columns.data() + at;
        size_t i = 0;
#if defined(__SSE2__)
        // Lanes past the row's end are cleared, so drawn as they are, as long
        // as the surface row holds them.
        const size_t room = size_t(dst.width) - size_t(left) - at;
        for (; i < n && i + 8 <= room; i += 8) {
            const size_t lanes = std::min<size_t>(n - i, 8);
            const __m128i keep = FirstLanes(lanes);
            const __m128i alpha = _mm_and_si128(GatherEight(alphas, map + i), keep);
            if (!DrawBlockEight(out + i, GatherEight(colours, map + i), alpha))
                DrawBlockPixels(out + i, colours, alphas, map + i, lanes);
        }
#endif
        if (i < n)
            DrawBlockPixels(out + i, colours, alphas, map + i, n - i);
    }
}

bool CFightEngine::PlaceUnit(const SurfaceInfo& dst, FightUnit& u, bool dropAtOnce, FightUnitDraw& out, bool findOnly)
{
    const Sprite* sprite = u.cursor.GetSprite(m_fightClock);
    if (!sprite)
        return false;
    const FightUnitSize size = GetUnitSize(u.kind);
    const int32_t w = size.width, h = size.height;
    const int32_t viewW = m_view[2] - m_view[0];
    const int32_t viewH = m_view[3] - m_view[1];
    if (w <= 0 || h <= 0 || viewW <= 0 || viewH <= 0)
        return false;
    ScaledBlock& block = BlockOf(sprite);
    if (block.width != w || block.height != h)
        DecodeSprite(*sprite, w, h, block);
    const FightPoint p = Project(u.x, u.y);
    int32_t ox = 0, oy = 0;
    u.cursor.GetOffset(ox, oy);
    const int32_t sx = ((p.x - m_view[0]) * 800 + viewW / 2) / viewW;
    const int32_t sy = (p.y * kFieldHeight + viewH / 2) / viewH;
    const int32_t wp = Project(w, u.y).x - Project(0, 0).x;
    const int32_t sw = (wp * 800 + viewW / 2) / viewW;
    const int32_t sh = (h * sw + w / 2) / w;
    const int32_t sox = (ox * sw + w / 2) / w;
    const int32_t soy = (oy * sh + h / 2) / h;
    const int32_t x = sx + sox, y = sy + soy - m_view[1];
    if (sw <= 0 || sh <= 0 || x >= int32_t(dst.width) || x + int64_t(sw) <= 0 || y >= kFieldHeight || y + int64_t(sh) <= 0)
        return false;
    out = {&block, -1, x, y, sw, sh};
    // Units of one frame at one size (a rank of one formation) share a copy
    // of the frame scaled whole; a unit drawn huge (at the camera) is scaled
    // as it is drawn.
    constexpr int64_t kLargestCopy = 512 * 512;
    if (int64_t(sw) * sh > kLargestCopy)
        return true;
    // The copy serves drawing alone: none is made for a frame nobody sees.
    if (CSurface::WritesUnseen(dst))
        return false;
    const auto sameSize = [&](const ScaledBlock::Copy& c) {
        return c.width == sw && c.height == sh && c.generation == m_copyGeneration;
    };
    const auto found = std::find_if(block.copies.begin(), block.copies.end(), sameSize);
    if (found != block.copies.end()) {
        out.copy = int32_t(found->index);
    } else if (findOnly) {
        out.wantsCopy = true;
        block.AddWant(sw, sh, m_drawnFrames);
    } else {
        MakeCopy(block, dropAtOnce, out);
    }
    return true;
}

void CFightEngine::MakeCopy(ScaledBlock& block, bool dropAtOnce, FightUnitDraw& draw)
{
    constexpr int64_t kCopiesLimit = 1 << 21;
    const int32_t sw = draw.width, sh = draw.height;
    if (m_scaledCopyPixels + int64_t(sw) * sh > kCopiesLimit) {
        // Copies placed earlier this frame are still to be drawn: past the
        // bound the unit is scaled as drawn, and the copies dropped before
        // the next frame.
        if (!dropAtOnce) {
            m_dropCopies = true;
            return;
        }
        DropCopies();
    }
    const uint32_t index = m_copyCount++;
    if (index == m_copyPool.size())
        m_copyPool.emplace_back();
    ScaleBlock(block, sw, sh, m_copyPool[index]);
    m_scaledCopyPixels += int64_t(sw) * sh;
    std::erase_if(block.copies, [&](const ScaledBlock::Copy& c) { return c.generation != m_copyGeneration; });
    block.copies.push_back({sw, sh, index, m_copyGeneration});
    draw.copy = int32_t(index);
}

void ScaledBlock::AddWant(int32_t w, int32_t h, uint32_t frame)
{
    for (Want& want : wants) {
        if (want.width != w || want.height != h)
            continue;
        if (want.frame == frame) {
            ++want.count;
        } else {
            want.lasting = want.frame + 1 == frame;
            want.frame = frame;
            want.count = 1;
        }
        return;
    }
    std::erase_if(wants, [&](const Want& want) { return want.frame + 1 < frame; });
    wants.push_back({w, h, frame, 1, false});
}

bool ScaledBlock::CopyPays(int32_t w, int32_t h, uint32_t frame) const
{
    for (const Want& want : wants)
        if (want.width == w && want.height == h && want.frame == frame)
            return want.count >= 2 || want.lasting;
    return true;
}

ScaledBlock& CFightEngine::BlockOf(const Sprite* sprite)
{
    const auto slotOf = [&](const Sprite* key) {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32) &
               (m_blockSlots.size() - 1);
    };
    if (2 * (m_blocks.size() + 1) > m_blockSlots.size()) {
        std::vector<std::pair<const Sprite*, uint32_t>> old(std::max<size_t>(64, 2 * m_blockSlots.size()));
        old.swap(m_blockSlots);
        for (const auto& entry : old) {
            if (!entry.first)
                continue;
            size_t at = slotOf(entry.first);
            while (m_blockSlots[at].first)
                at = (at + 1) & (m_blockSlots.size() - 1);
            m_blockSlots[at] = entry;
        }
    }
    for (size_t at = slotOf(sprite);; at = (at + 1) & (m_blockSlots.size() - 1)) {
        std::pair<const Sprite*, uint32_t>& slot = m_blockSlots[at];
        if (slot.first == sprite)
            return m_blocks[slot.second];
        if (!slot.first) {
            slot = {sprite, uint32_t(m_blocks.size())};
            return m_blocks.emplace_back();
        }
    }
}

void CFightEngine::DropCopies()
{
    m_copyCount = 0;
    m_scaledCopyPixels = 0;
    ++m_copyGeneration;
    m_dropCopies = false;
}

void CFightEngine::DrawPlaced(const SurfaceInfo& dst, const FightUnitDraw& draw, int32_t rowFrom, int32_t rowTo) const
{
    if (draw.copy < 0)
        DrawScaled(dst, *draw.block, draw.x, draw.y, draw.width, draw.height, rowFrom, rowTo);
    else
        DrawCopy(dst, m_copyPool[size_t(draw.copy)], draw.x, draw.y, rowFrom, rowTo);
}

void CFightEngine::PrefetchPlaced(const FightUnitDraw& draw, int32_t rowFrom, int32_t rowTo, bool pixels) const
{
    if (draw.copy < 0)
        return;
    const ScaledCopy& copy = m_copyPool[size_t(draw.copy)];
    const int32_t first = std::clamp(rowFrom - draw.y, 0, copy.height);
    const int32_t end = std::clamp(rowTo - draw.y, first, copy.height);
    if (first == end)
        return;
    if (!pixels) {
        const char* from = reinterpret_cast<const char*>(copy.rows.data() + first);
        const char* to = reinterpret_cast<const char*>(copy.rows.data() + end);
        for (const char* at = from; at < to; at += 64)
            __builtin_prefetch(at);
        return;
    }
    const ScaledCopy::Row& last = copy.rows[size_t(end - 1)];
    const char* from = reinterpret_cast<const char*>(copy.pixels.data() + copy.rows[size_t(first)].at);
    const char* to = reinterpret_cast<const char*>(copy.pixels.data() + last.at + 2 * size_t(last.count));
    for (const char* at = from; at < to && at < from + 64 * 64; at += 64)
        __builtin_prefetch(at);
}

void CFightEngine::DrawUnit(const SurfaceInfo& dst, FightUnit& u)
{
    FightUnitDraw draw;
    if (PlaceUnit(dst, u, true, draw))
        DrawPlaced(dst, draw, 0, kFieldHeight);
}

// --- the HUD ----------------------------------------------------------------------------------

void CFightEngine::DrawHud(const SurfaceInfo& dst)
{
    m_hud.Draw(dst);
    int32_t mouseX = 0, mouseY = 0;
    plat::GetCursorPos(mouseX, mouseY);
    const auto drawImage = [&](Tag id) {
        if (const Sprite* image = m_hud.FindImage(id))
            CSurface::DrawSprite(dst, image->offsetX, image->offsetY, image);
    };
    const auto digitTag = [](const char* letters, int32_t digit, char last) {
        return MakeTag(uint8_t(letters[0]), uint8_t(letters[1]), uint8_t('0' + digit), uint8_t(last));
    };

    // Banners.
    if (m_army) {
        drawImage(m_result == kFightRightWins ? "敗l0"_tag : digitTag("ar", m_orderOrFormation[0], '0'));
        drawImage(m_result == kFightLeftWins ? "敗r0"_tag : digitTag("ar", m_orderOrFormation[1], '1'));
    } else {
        drawImage("單l0"_tag);
        drawImage("單r0"_tag);
    }

    // Portraits under their anchors.
    for (int32_t side = 0; side < 2; ++side) {
        const Sprite* anchor = m_hud.FindImage(side == 0 ? "pl00"_tag : "pr00"_tag);
        if (!anchor || !m_warriors[side])
            continue;
        if (const Sprite* portrait = CSurface::FindSprite(g_warriorPictures, m_warriors[side]->m_portrait))
            CSurface::DrawSprite(dst, anchor->offsetX + int32_t(anchor->width) / 2 + portrait->offsetX - 400,
                                 anchor->offsetY + int32_t(anchor->height) + portrait->offsetY - 300, portrait);
    }

    // Card icons of a side that has no pick waiting; the large picture of the
    // last icon pointed at.
    const Sprite* large = nullptr;
    Rect largeAt{};
    for (int32_t n = 0; n < 2 * kGoldCardSlots; ++n) {
        const int32_t side = n / kGoldCardSlots;
        if (m_picks[side] != kNoPick || !m_goldCards[side])
            continue;
        const CCardRecord& card = m_goldCards[side][n % kGoldCardSlots];
        const Tag widget = MakeTag(uint8_t("小00"_tag), uint8_t("小00"_tag >> 8), uint8_t('0' + n / 10), uint8_t('0' + n % 10));
        if (!m_hud.FindWidget(widget) || !CanUseCard(side, card))
            continue;
        const Rect rect = m_hud.GetWidgetRect(widget);
        const bool pointed = mouseX >= rect.left && mouseX < rect.right && mouseY >= rect.top && mouseY < rect.bottom;
        const Tag icon = MakeTag('i', 'h', uint8_t(card.m_id >> 16), uint8_t(card.m_id >> 24));
        if (const Sprite* sprite = CSurface::FindSprite(g_goldCardImages, icon))
            CSurface::DrawSprite(dst, rect.left, rect.top - (pointed ? 10 : 0), sprite);
        if (pointed) {
            large = CSurface::FindSprite(g_goldCardImages, card.m_id);
            largeAt = m_hud.GetWidgetRect(side == 0 ? "大00"_tag : "大01"_tag);
        }
    }
    if (large)
        CSurface::DrawSprite(dst, largeAt.left, largeAt.top, large);

    // Gauges: the frame blinks while full.
    const uint32_t now = plat::GetTickCount();
    if (m_blinkTick == 0)
        m_blinkTick = now;
    for (int32_t side = 0; side < 2; ++side) {
        const char* letters = side == 0 ? "tl" : "tr";
        const bool full = (m_gauge[side] & ~0xFF) == kGaugeFull;
        drawImage(MakeTag(uint8_t(letters[0]), uint8_t(letters[1]), '0', full && now - m_blinkTick > 100 ? '1' : '0'));
        if (now - m_blinkTick > 200)
            m_blinkTick = now;
        if (const Sprite* bar = m_hud.FindImage(MakeTag(uint8_t(letters[0]), uint8_t(letters[1]), '0', '2'))) {
            const int32_t shown = (m_gauge[side] >> 8) * int32_t(bar->width) / 200;
            if (shown > 0)
                CSurface::DrawSpritePart(dst, bar->offsetX, bar->offsetY, bar, Rect{0, 0, shown, int32_t(bar->height)});
        }
    }

    // Life bars and the life label.
    int32_t life[2] = {};
    for (int32_t side = 0; side < 2; ++side) {
        const FightUnit* general = GeneralOf(side);
        if (!general)
            continue;
        life[side] = general->hp;
        if (const Sprite* bar = m_hud.FindImage(side == 0 ? "生00"_tag : "生01"_tag)) {
            const int32_t shown = general->hp * int32_t(bar->width) / 200;
            if (shown > 0)
                CSurface::DrawSpritePart(dst, bar->offsetX, bar->offsetY, bar, Rect{0, 0, shown, int32_t(bar->height)});
        }
    }
    m_hud.FormatLabel("生命"_tag, life[0], life[1]);

    // Taunt balloons.
    for (int32_t side = 0; side < 2; ++side) {
        if (m_balloon[side].Runs().empty())
            continue;
        const Sprite* balloon = m_hud.FindImage(side == 0 ? "對l0"_tag : "對r0"_tag);
        if (balloon) {
            CSurface::DrawSprite(dst, balloon->offsetX, balloon->offsetY, balloon);
            m_balloon[side].SetPen(balloon->offsetX + 16, balloon->offsetY + 14);
        }
        m_balloon[side].Draw(dst);
    }
    if (m_army)
        m_hud.FormatLabel("士兵"_tag, m_troops[0] ? *m_troops[0] : 0, m_troops[1] ? *m_troops[1] : 0);
}
