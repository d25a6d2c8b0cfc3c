// The game's one random generator (every rule draws from it, in a fixed order,
// so machines in a network game stay in step) and the presentation-only
// tick-sum source.
#pragma once

#include <cstdint>

class CGameRandom {
public:
    void Seed(uint32_t seed) { m_state = seed; }
    uint32_t State() const { return m_state; }
    // state = state * 214013 + 2531011; result (state >> 16) & 0x7FFF.
    int32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        ++m_draws;
        return int32_t((m_state >> 16) & 0x7FFF);
    }
    // Number of values drawn since start (tests compare it).
    uint64_t Draws() const { return m_draws; }
    void ResetDrawCount() { m_draws = 0; }

private:
    uint32_t m_state = 1;
    uint64_t m_draws = 0;
};

extern CGameRandom g_random;

// Draws one value of the game's generator (the original's rand()).
inline int32_t GameRand() { return g_random.Next(); }
inline void GameSrand(uint32_t seed) { g_random.Seed(seed); }

// Presentation-only source: each use adds the tick count to a running sum and
// takes the magnitude of the sum modulo the range. Never touches g_random.
class CTickRandom {
public:
    // Adds tickCount (the caller's GetTickCount) to the sum; returns
    // |sum| mod range, or 0 when range <= 0.
    int32_t Next(int32_t range, uint32_t tickCount);
    int32_t Sum() const { return m_sum; }
    void SetSum(int32_t sum) { m_sum = sum; }

private:
    int32_t m_sum = 0;
};

extern CTickRandom g_tickRandom;
