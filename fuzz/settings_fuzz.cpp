// The options file: read, clamped, applied to the sound groups, written back.
#include "app/settings.h"
#include "base/bytes.h"
#include "fuzz/fuzz_support.h"

std::vector<FuzzSeed> FuzzSeeds()
{
    ByteWriter normal;
    for (int32_t v : {5000, 2500, 1, 3, 0, 1})
        normal.I32(v);
    ByteWriter wild;
    for (int32_t v : {-1, 99999, 7, -4, 2, int32_t(0x80000000)})
        wild.I32(v);
    wild.I32(12345);  // longer than the file
    return {{"normal", normal.Take()}, {"out-of-range", wild.Take()}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    fuzz::WriteInput("save\\sysSet.dat", data);
    LoadSystemSettings();
    SaveSystemSettings();
    LoadSystemSettings();
}
