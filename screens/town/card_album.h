// The card album: what this machine's player has met, recorded once per
// category in "save\showCard.dat". Only the recorder stands here so far; the
// album screen comes with the card screens.
#pragma once

#include <cstdint>
#include <vector>

#include "base/tag.h"

// Album categories, in the file's block order.
inline constexpr Tag kAlbumWarriors = "武將"_tag;
inline constexpr Tag kAlbumGoldCards = "報數"_tag;
inline constexpr Tag kAlbumStratagemCards = "計謀"_tag;
inline constexpr Tag kAlbumShops = "商店"_tag;
inline constexpr Tag kAlbumCities = "城池"_tag;
inline constexpr int32_t kAlbumCategoryCount = 5;

class CCardAlbum {
public:
    // Adds the id to the category's list in the album file when it is not
    // there yet. Any other category records nothing; an album file that is
    // damaged is left as it is and nothing is recorded.
    void RecordSeenCard(Tag category, uint32_t id);

private:
    // Reads the album file into the five lists; false when it is damaged.
    // A missing file gives empty lists.
    bool LoadAlbum();
    void Save() const;

    std::vector<uint32_t> m_lists[kAlbumCategoryCount];
};
