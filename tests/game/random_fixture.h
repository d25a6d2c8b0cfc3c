// Seeds for tests of random rules: the first seed from which the game's
// generator gives draws that satisfy a test, found by replaying it.
#pragma once

#include <cstdint>
#include <functional>

#include "base/random.h"

namespace random_test {

// Seeds the game's generator with the first seed for which `wanted` holds of
// a replay, and resets its draw count. Returns the seed.
inline uint32_t SeedWhere(const std::function<bool(CGameRandom&)>& wanted)
{
    for (uint32_t seed = 1;; ++seed) {
        CGameRandom replay;
        replay.Seed(seed);
        if (wanted(replay)) {
            GameSrand(seed);
            g_random.ResetDrawCount();
            return seed;
        }
    }
}

// Seeds so that the next draws modulo `mod` are the given values in order.
inline uint32_t SeedForDraws(std::initializer_list<std::pair<int32_t, int32_t>> drawsAndMods)
{
    return SeedWhere([&](CGameRandom& r) {
        for (auto [value, mod] : drawsAndMods)
            if (r.Next() % mod != value)
                return false;
        return true;
    });
}

// A copy of the generator as it stands now, to foresee its next draws.
inline CGameRandom Foresee()
{
    CGameRandom copy;
    copy.Seed(g_random.State());
    return copy;
}

}  // namespace random_test
