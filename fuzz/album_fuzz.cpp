// The card album file: read by the recorder, which adds an id to each
// category (and writes the file back) unless the file is damaged.
#include "base/bytes.h"
#include "fuzz/fuzz_support.h"
#include "screens/town/card_album.h"

std::vector<FuzzSeed> FuzzSeeds()
{
    ByteWriter album;
    for (uint32_t count : {2u, 0u, 1u, 3u, 0u}) {
        album.U32(count);
        for (uint32_t k = 0; k < count; ++k)
            album.U32(k * 7 + 1);
    }
    return {{"five-lists", album.Take()}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    fuzz::WriteInput("save\\showCard.dat", data);
    CCardAlbum album;
    for (Tag category : {kAlbumWarriors, kAlbumGoldCards, kAlbumStratagemCards, kAlbumShops, kAlbumCities, "none"_tag})
        album.RecordSeenCard(category, 8);
    album.RecordSeenCard(kAlbumWarriors, 1);
}
