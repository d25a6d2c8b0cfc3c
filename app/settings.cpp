#include "app/settings.h"

#include <algorithm>
#include <iterator>

#include "base/bytes.h"
#include "engine/sound.h"
#include "platform/platform.h"

namespace {

constexpr const char* kSettingsPath = "save\\sysSet.dat";

// The fields in file order, with their ranges.
struct Field {
    int32_t SystemSettings::*member;
    int32_t low;
    int32_t high;
};

constexpr Field kFields[] = {
    {&SystemSettings::musicVolume, 0, 5000},
    {&SystemSettings::effectVolume, 0, 5000},
    {&SystemSettings::gameSpeed, 0, 2},
    {&SystemSettings::messageSpeed, 0, 3},
    {&SystemSettings::voice, 0, 1},
    {&SystemSettings::showComputerBattles, 0, 1},
};

// A speed out of range would make waits negative or index past the frame
// lengths, so each field is clamped; a short file gives the defaults.
SystemSettings ReadSettingsFile()
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(kSettingsPath, bytes) || bytes.size() < std::size(kFields) * 4)
        return {};
    SystemSettings s;
    ByteReader r(bytes);
    for (const Field& f : kFields)
        s.*f.member = std::clamp(r.I32(), f.low, f.high);
    return s;
}

}  // namespace

void LoadSystemSettings()
{
    g_settings = ReadSettingsFile();
    g_sound.SetGroupVolume(DeviceVolume(g_settings.musicVolume), 1);
    g_sound.SetGroupVolume(DeviceVolume(g_settings.effectVolume), 0);
}

void SaveSystemSettings()
{
    ByteWriter w;
    for (const Field& f : kFields)
        w.I32(g_settings.*f.member);
    plat::WriteFileReplace(kSettingsPath, w.Data());
}
