// The licence table "data\item\I_Perm.csc" read by the licence screen's own
// cell walk, then its prices summed as the screen does.
#include "content/sample_places.h"
#include "fuzz/fuzz_support.h"
#include "screens/manage/licence_screen.h"

std::vector<FuzzSeed> FuzzSeeds()
{
    return {{"I_Perm.csc", content::SampleLicenceTable()}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    CLicenceScreen screen;
    screen.ReadLicences(data);
    int64_t total = 0;
    for (int32_t kind = 0; kind < kShopKindCount; ++kind)
        total += screen.Price(kind) + int64_t(screen.m_licences[kind].m_name.size());
    (void)total;
}
