// Spans of pixels of the narrow layout as the sprite draws paint them: opaque
// spans copied or mixed at one weight, alpha spans (colour, alpha pairs)
// blended. Each gives exactly what the pixel-by-pixel rule gives (Blend565
// for every pixel); they only do it several pixels at a time.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/sprite.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sprite_spans {

// Copies count (at least 1) pixels. Short spans, the most common in small
// sprites, are copied in a few overlapping moves instead of a library call.
inline void CopySpan(uint16_t* out, const uint16_t* src, uint32_t count)
{
    const auto move = [&](uint32_t at, auto block) {
        std::memcpy(&block, src + at, sizeof block);
        std::memcpy(out + at, &block, sizeof block);
    };
    struct Block16 {
        uint64_t a, b;
    };
    if (count < 8) {
        if (count >= 4) {
            move(0, uint64_t{});
            move(count - 4, uint64_t{});
        } else if (count >= 2) {
            move(0, uint32_t{});
            move(count - 2, uint32_t{});
        } else {
            out[0] = src[0];
        }
    } else if (count <= 16) {
        move(0, Block16{});
        move(count - 8, Block16{});
    } else if (count <= 32) {
        move(0, Block16{});
        move(8, Block16{});
        move(count - 16, Block16{});
        move(count - 8, Block16{});
    } else {
        std::memcpy(out, src, size_t(count) * sizeof(uint16_t));
    }
}

// Blends count alpha pixels of the narrow layout (colour, alpha word pairs)
// into out: out[i] = Blend565(out[i], colour i, alpha i).
inline void BlendSpanScalar(uint16_t* out, const uint16_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, src += 2)
        out[i] = Blend565(out[i], src[0], src[1]);
}

#if defined(__SSE2__)

// For alphas 0..32 the blend on the spread form is, channel by channel,
// d + floor((s - d) * a / 32), with nothing carried between channels; that
// fits 16-bit lanes. Alphas above 32 carry between channels on the spread
// form, so a group holding one is blended pixel by pixel.
struct Blend8 {
    __m128i result;
    bool exact;  // every alpha of the group was at most 32
};

inline __m128i MixChannel(__m128i d, __m128i s, __m128i a)
{
    return _mm_add_epi16(d, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), a), 5));
}

// Eight pixels d mixed with eight colours at eight alphas 0..32.
inline __m128i Mix565(__m128i d, __m128i colour, __m128i alpha)
{
    const __m128i five = _mm_set1_epi16(31), six = _mm_set1_epi16(63);
    const __m128i blue = MixChannel(_mm_and_si128(d, five), _mm_and_si128(colour, five), alpha);
    const __m128i green = MixChannel(_mm_and_si128(_mm_srli_epi16(d, 5), six),
                                     _mm_and_si128(_mm_srli_epi16(colour, 5), six), alpha);
    const __m128i red = MixChannel(_mm_srli_epi16(d, 11), _mm_srli_epi16(colour, 11), alpha);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}

inline Blend8 BlendGroup(__m128i d, __m128i pairsLow, __m128i pairsHigh)
{
    const __m128i colour = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(pairsLow, 16), 16),
                                           _mm_srai_epi32(_mm_slli_epi32(pairsHigh, 16), 16));
    const __m128i alpha = _mm_packs_epi32(_mm_srai_epi32(pairsLow, 16), _mm_srai_epi32(pairsHigh, 16));
    const __m128i over = _mm_subs_epu16(alpha, _mm_set1_epi16(32));
    const bool exact = _mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) == 0xFFFF;
    return {Mix565(d, colour, alpha), exact};
}

// Eight pixels from out + at, with their pairs from src + 2 * at.
inline Blend8 BlendEight(const uint16_t* out, const uint16_t* src, uint32_t at)
{
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + at));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * at + 8));
    return BlendGroup(d, low, high);
}

// Four pixels, in the low half of the result.
inline Blend8 BlendFour(const uint16_t* out, const uint16_t* src, uint32_t at)
{
    const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + at));
    const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * at));
    return BlendGroup(d, pairs, pairs);
}

inline void StoreEight(uint16_t* out, uint32_t at, const Blend8& b, const uint16_t* src)
{
    if (b.exact)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), b.result);
    else
        BlendSpanScalar(out + at, src + 2 * at, 8);
}

// Every pixel's result depends only on its own destination and source, so the
// last group, which may overlap the one before, is blended from the untouched
// destination first and stored last (where it holds an alpha above 32, only
// its pixels not yet written are blended, one by one).
inline void BlendSpan(uint16_t* out, const uint16_t* src, uint32_t count)
{
    if (count >= 8) {
        const Blend8 last = BlendEight(out, src, count - 8);
        uint32_t at = 0;
        for (; at + 8 < count; at += 8)
            StoreEight(out, at, BlendEight(out, src, at), src);
        if (last.exact)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 8), last.result);
        else
            BlendSpanScalar(out + at, src + 2 * at, count - at);
    } else if (count >= 4) {
        const Blend8 last = BlendFour(out, src, count - 4);
        const Blend8 first = BlendFour(out, src, 0);
        if (!first.exact || !last.exact) {
            BlendSpanScalar(out, src, count);
            return;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), first.result);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + count - 4), last.result);
    } else {
        BlendSpanScalar(out, src, count);
    }
}

// Mixes count (at least 8) opaque colours into out at one weight 0..32:
// out[i] = Blend565(out[i], src[i], weight). The last group is mixed first,
// as in BlendSpan.
inline void MixSpan(uint16_t* out, const uint16_t* src, uint32_t count, uint32_t weight)
{
    const __m128i alpha = _mm_set1_epi16(int16_t(weight));
    const auto mixEight = [&](uint32_t at) {
        return Mix565(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + at)),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at)), alpha);
    };
    const __m128i last = mixEight(count - 8);
    for (uint32_t at = 0; at + 8 < count; at += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), mixEight(at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 8), last);
}

#else

inline void BlendSpan(uint16_t* out, const uint16_t* src, uint32_t count) { BlendSpanScalar(out, src, count); }

inline void MixSpan(uint16_t* out, const uint16_t* src, uint32_t count, uint32_t weight)
{
    for (uint32_t i = 0; i < count; ++i)
        out[i] = Blend565(out[i], src[i], weight);
}

#endif

}  // namespace sprite_spans
