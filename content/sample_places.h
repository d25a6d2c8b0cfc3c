// The sample screens of the place visits, the city and its affairs, the
// build screen, recruiting and licences, and the licence table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace content {

// Every visit panel has its way out ("離開", or "繳錢" on a keeper's demand)
// at this spot, so a scripted run can always leave.
inline constexpr int32_t kVisitLeaveX = 600, kVisitLeaveY = 400;

bool WriteSamplePlaceScreens(const std::filesystem::path& root);
// "data\item\I_Perm.csc": a licence a row (12 rows of 10 values), its price the sixth.
std::vector<uint8_t> SampleLicenceTable();

}  // namespace content
