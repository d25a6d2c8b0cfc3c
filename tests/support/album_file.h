// Reads the card-album file "save\showCard.dat" of the working directory
// into its five id lists, for tests of the code that records cards.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "platform/platform.h"

using AlbumLists = std::array<std::vector<uint32_t>, 5>;

// False when there is no album file or it is not five whole blocks.
inline bool ReadAlbumFile(AlbumLists& lists)
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile("save\\showCard.dat", data))
        return false;
    ByteReader in(data);
    for (std::vector<uint32_t>& list : lists) {
        list.assign(in.U32(), 0);
        for (uint32_t& id : list)
            id = in.U32();
    }
    return in.Ok() && in.Remaining() == 0;
}
