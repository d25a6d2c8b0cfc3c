/*
 * Holds the shared generators and draws from the running tick sum.
 */
#include "base/random.h"

CGameRandom g_random;
CTickRandom g_tickRandom;

int32_t CTickRandom::Next(int32_t range, uint32_t tickCount)
{
    m_sum += int32_t(tickCount);
    if (range <= 0)
        return 0;
    // Widened because INT32_MIN has no 32-bit magnitude.
    int64_t magnitude = m_sum < 0 ? -int64_t(m_sum) : int64_t(m_sum);
    return int32_t(magnitude % range);
}
