#include "screens/town/card_album.h"

#include <algorithm>

#include "base/bytes.h"
#include "platform/platform.h"

namespace {

constexpr const char* kAlbumFile = "save\\showCard.dat";
constexpr Tag kCategories[kAlbumCategoryCount] = {kAlbumWarriors, kAlbumGoldCards, kAlbumStratagemCards,
                                                  kAlbumShops, kAlbumCities};

}  // namespace

bool CCardAlbum::LoadAlbum()
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kAlbumFile, data))
        return true;
    ByteReader in(data);
    for (std::vector<uint32_t>& list : m_lists) {
        uint32_t count = in.U32();
        if (!in.Has(size_t(count) * 4))
            return false;
        list.resize(count);
        for (uint32_t& id : list)
            id = in.U32();
    }
    return in.Ok();
}

void CCardAlbum::Save() const
{
    ByteWriter out;
    for (const std::vector<uint32_t>& list : m_lists) {
        out.U32(uint32_t(list.size()));
        for (uint32_t id : list)
            out.U32(id);
    }
    plat::WriteFileReplace(kAlbumFile, out.Data());
}

void CCardAlbum::RecordSeenCard(Tag category, uint32_t id)
{
    const Tag* found = std::find(std::begin(kCategories), std::end(kCategories), category);
    if (found != std::end(kCategories) && LoadAlbum()) {
        std::vector<uint32_t>& list = m_lists[found - std::begin(kCategories)];
        if (std::find(list.begin(), list.end(), id) == list.end()) {
            list.push_back(id);
            Save();
        }
    }
    for (std::vector<uint32_t>& list : m_lists)
        list.clear();
}

// The album screen stands in until the card screens are built.
void CCardAlbum::Load(CMainDlg*) {}
void CCardAlbum::Run() {}
void CCardAlbum::Unload() {}
