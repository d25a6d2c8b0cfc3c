// Picture collections read from their files.
#include "base/bytes.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "platform/platform.h"

// Loads the whole file into memory before parsing; 0 when it does not open or ReadImageSet refuses
// it, else 1.
int32_t CSurface::LoadImageSet(CImageSet& set, std::string_view fileName)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(fileName, bytes))
        return 0;
    ByteReader in(bytes);
    return ReadImageSet(in, set) ? 1 : 0;
}
