/*
 * Keeps five lists of met ids in one album file and shows them as pages of pictures. As a
 * recorder, RecordSeenCard reads the whole file, appends an id that is new, writes everything back
 * and empties the lists. As a screen, Load fills the lists and picture sets, then Run draws a
 * frame, takes input and updates page and category until it ends, and Unload releases them. Both
 * uses share m_lists, so recording through an album that is being shown would empty its pages.
 */
#include "screens/town/card_album.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "base/format.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "engine/surface.h"
#include "platform/platform.h"

namespace {

constexpr const char* kAlbumFile = "save\\showCard.dat";
// The position here is also the index into m_lists and kCategoryTotals, the case number in
// PicturesOf and the block order in the file. Reordering it alone would show old files under the
// wrong tabs.
constexpr Tag kCategories[kAlbumCategoryCount] = {kAlbumWarriors, kAlbumGoldCards, kAlbumStratagemCards,
                                                  kAlbumShops, kAlbumCities};
// How many entries exist in each category; only shown.
constexpr int32_t kCategoryTotals[kAlbumCategoryCount] = {200, 35, 30, 19, 6};
constexpr Tag kEmptyLot = "空地"_tag;
constexpr Tag kWarriorFrame = "卡片"_tag;
constexpr int32_t kRightButton = 2;

int32_t CategoryIndex(Tag category)
{
    const Tag* found = std::find(std::begin(kCategories), std::end(kCategories), category);
    return found != std::end(kCategories) ? int32_t(found - std::begin(kCategories)) : -1;
}

}  // namespace

// The file is five blocks, each a 32-bit count followed by that many 32-bit ids. On failure the
// blocks read so far stay in m_lists, so callers must not use them.
bool CCardAlbum::LoadAlbum()
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kAlbumFile, data))
        return true;
    ByteReader in(data);
    for (std::vector<uint32_t>& list : m_lists) {
        uint32_t count = in.U32();
        // Checked before the resize, so that a damaged count cannot ask for a huge list: a count
        // of 1000 needs 4000 more bytes.
        if (!in.Has(size_t(count) * 4))
            return false;
        list.resize(count);
        for (uint32_t& id : list)
            id = in.U32();
    }
    return in.Ok();
}

// Writes all five lists, empty ones as a bare count of 0, because LoadAlbum expects every block.
// The lists must hold the loaded album first, or the file loses what they lack.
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
    std::vector<uint32_t>* list = List(category);
    // A failed load stops here, before Save could replace the damaged file with the partial lists.
    if (list && LoadAlbum()) {
        if (std::find(list->begin(), list->end(), id) == list->end()) {
            list->push_back(id);
            Save();
        }
    }
    for (std::vector<uint32_t>& each : m_lists)
        each.clear();
}

std::vector<uint32_t>* CCardAlbum::List(Tag category)
{
    const int32_t index = CategoryIndex(category);
    return index >= 0 ? &m_lists[index] : nullptr;
}

// --- the screen --------------------------------------------------------------------------------

void CCardAlbum::LoadWarriorNames()
{
    // Rows the file does not supply keep an empty name, also when the file is missing.
    m_names.fill(WarriorNameEntry{});
    std::vector<uint8_t> data;
    if (!plat::ReadFile("data\\script\\WARRIORNAME.CSC", data))
        return;
    WalkScriptRows(data, m_names.size(), [&](size_t pos, size_t row) {
        WarriorNameEntry& entry = m_names[row];
        uint32_t picture = 0;
        const size_t next = ReadScriptFields(data, pos, {entry.number, picture, entry.name});
        entry.picture = picture;
        return next;
    });
}

std::string CCardAlbum::WarriorName(Tag id) const
{
    for (const WarriorNameEntry& entry : m_names)
        if (entry.picture == id)
            return entry.name;
    return {};
}

const CImageSet* CCardAlbum::PicturesOf(Tag category) const
{
    switch (CategoryIndex(category)) {
    case 0: return &m_warriorCards;
    case 1: return &m_goldCards;
    case 2: return &m_stratagemCards;
    // Shops and cities take their pictures from the same set.
    case 3:
    case 4: return &m_houses;
    default: return nullptr;
    }
}

void CCardAlbum::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    OpenProgramScreen(*this, mainDlg, "menu\\m04b.menu");
    CSurface::LoadImageSet(m_warriorCards, "Rlc\\Card\\warrcard.RLC");
    CSurface::LoadImageSet(m_goldCards, "Rlc\\Card\\cardg.RLC");
    CSurface::LoadImageSet(m_stratagemCards, "Rlc\\Card\\cards.RLC");
    CSurface::LoadImageSet(m_houses, "Rlc\\Card\\house.RLC");
    LoadWarriorNames();
    // A damaged file shows nothing rather than part of it; the file stays.
    if (!LoadAlbum())
        for (std::vector<uint32_t>& list : m_lists)
            list.clear();
    // The order matters: PageCount may shorten the shops' list, and FillLabels prints the page
    // number and page count set here.
    m_nPage = 0;
    m_category = kAlbumWarriors;
    m_nPageCount = PageCount(m_category);
    FillLabels(m_category);
}

void CCardAlbum::Unload()
{
    for (std::vector<uint32_t>& list : m_lists)
        list.clear();
    CSurface::FreeImageSet(m_warriorCards);
    CSurface::FreeImageSet(m_goldCards);
    CSurface::FreeImageSet(m_stratagemCards);
    CSurface::FreeImageSet(m_houses);
    CMenuScreen::Unload();
}

// Changes the list it counts, though only in memory. It has to run before a category is labelled
// or drawn, so that both see the shortened list.
int32_t CCardAlbum::PageCount(Tag category)
{
    std::vector<uint32_t>* list = List(category);
    if (!list)
        return 1;
    if (category == kAlbumShops)
        std::erase(*list, uint32_t(kEmptyLot));
    const int32_t n = int32_t(list->size());
    // Rounds up: 15 ids give 29 / 15 = 1 page, 16 give 30 / 15 = 2. An empty list still has one
    // page, so "頁次" never reads page 1 of 0.
    return n == 0 ? 1 : (n + kAlbumPageCells - 1) / kAlbumPageCells;
}

void CCardAlbum::FillLabels(Tag category)
{
    std::vector<uint32_t>* list = List(category);
    const int32_t count = list ? int32_t(list->size()) : 0;
    if (category == kAlbumWarriors) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < kAlbumPageCells; ++i) {
            // On page 1 the cells stand for entries 15 to 29. Cells past the end get an empty
            // string, so the label always receives fifteen arguments.
            const int32_t k = m_nPage * kAlbumPageCells + i;
            names.push_back(k < count ? WarriorName((*list)[size_t(k)]) : std::string());
        }
        const std::vector<FormatArg> args(names.begin(), names.end());
        FormatLabel("武名"_tag, std::span<const FormatArg>(args));
        ShowLabel("武名"_tag, 1);
    } else {
        ShowLabel("武名"_tag, 0);
    }
    const int32_t index = CategoryIndex(category);
    // The page is counted from 0 inside and from 1 on the label.
    FormatLabel("頁次"_tag, count, index >= 0 ? kCategoryTotals[index] : 0, m_nPage + 1, m_nPageCount);
}

void CCardAlbum::DrawPage(const SurfaceInfo& dst, Tag category)
{
    const std::vector<uint32_t>* list = List(category);
    const CImageSet* pictures = PicturesOf(category);
    if (!list || !pictures)
        return;
    // The frame is a sprite of the warriors' own set; the other categories are drawn without one.
    const Sprite* frame = category == kAlbumWarriors ? CSurface::FindSprite(*pictures, kWarriorFrame) : nullptr;
    for (int32_t i = 0; i < kAlbumPageCells; ++i) {
        const size_t k = size_t(m_nPage * kAlbumPageCells + i);
        if (k >= list->size())
            break;
        const Rect cell = GetWidgetRect(NumberedTag("位00"_tag, i));
        const Sprite* picture = CSurface::FindSprite(*pictures, (*list)[k]);
        if (category != kAlbumWarriors) {
            if (picture)
                CSurface::DrawSprite(dst, cell.left, cell.top, picture);
            continue;
        }
        // A warrior's card: the frame, then his picture placed in it by the
        // two pictures' own offsets.
        if (frame)
            CSurface::DrawSprite(dst, cell.left, cell.top, frame);
        // With the cell at x 100, a frame offset of 10 and a picture offset of 14, the picture is
        // drawn at 100 - 10 + 14 = 104. A missing frame counts as offset 0.
        const int32_t frameX = frame ? frame->offsetX : 0, frameY = frame ? frame->offsetY : 0;
        if (picture)
            CSurface::DrawSprite(dst, cell.left - frameX + picture->offsetX, cell.top - frameY + picture->offsetY,
                                 picture);
    }
}

void CCardAlbum::Draw(const SurfaceInfo& dst)
{
    DrawBackground(dst);
    DrawWidgets(dst);
    DrawPage(dst, m_category);
    // Drawn last, so that the text lies over the pictures.
    DrawLabels(dst);
}

void CCardAlbum::Run()
{
    // Cleared first, since a right click left from an earlier showing would end the loop before
    // its first frame.
    m_buttons = 0;
    while (m_buttons != kRightButton && !g_quitFlag) {
        Draw(g_surface.Info());
        EndFrame();
        PumpFrameMessage(nullptr);
        const Tag widget = Poll();
        if (widget == 0)
            continue;
        if (CategoryIndex(widget) >= 0) {
            // Back to the first page, as the new category may have fewer pages than the old one.
            m_nPage = 0;
            m_category = widget;
            m_nPageCount = PageCount(widget);
        } else if (widget == "下頁"_tag) {
            // The page stays within 0 to m_nPageCount - 1: with 3 pages, "下頁" on page index 2 does
            // nothing.
            if (m_nPage < m_nPageCount - 1)
                ++m_nPage;
        } else if (widget == "上頁"_tag) {
            if (m_nPage > 0)
                --m_nPage;
        }
        // Reached only when a widget was hit, so the labels are not rebuilt on idle frames.
        FillLabels(m_category);
    }
}
