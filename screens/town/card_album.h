// The card album: what this machine's player has met, recorded once per
// category in "save\showCard.dat" (warriors, gold cards, stratagem cards,
// shops and venues, cities). As a screen, opened from the system menu, it
// shows the collected pictures fifteen to a page with a tab per category;
// as a recorder, game code builds one on its stack and records one id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tag.h"
#include "engine/sprite.h"
#include "engine/menu_screen.h"

// Album categories, in the file's block order.
inline constexpr Tag kAlbumWarriors = "武將"_tag;
inline constexpr Tag kAlbumGoldCards = "報數"_tag;
inline constexpr Tag kAlbumStratagemCards = "計謀"_tag;
inline constexpr Tag kAlbumShops = "商店"_tag;
inline constexpr Tag kAlbumCities = "城池"_tag;
inline constexpr int32_t kAlbumCategoryCount = 5;
inline constexpr int32_t kAlbumPageCells = 15;

class CMainDlg;

// A row of "data\script\WARRIORNAME.CSC".
struct WarriorNameEntry {
    int32_t number = 0;
    Tag picture = 0;
    std::string name;
};

class CCardAlbum : public CMenuScreen {
public:
    // The screen: "menu\m04b.menu", the four picture collections and the
    // album, on the warriors' first page. A damaged album file shows empty.
    void Load(CMainDlg* mainDlg);
    // Browsing until a right click (or the window closes).
    void Run();
    void Unload();
    // Background, widgets, the page's pictures, labels.
    void Draw(const SurfaceInfo& dst);

    // Adds the id to the category's list in the album file when it is not
    // there yet. Any other category records nothing; an album file that is
    // damaged is left as it is and nothing is recorded.
    void RecordSeenCard(Tag category, uint32_t id);

    void LoadWarriorNames();
    // The name of the first row with this picture Tag; empty when none.
    std::string WarriorName(Tag id) const;
    // Pages of a category, 15 ids a page, at least 1; the shops' list first
    // loses its empty plots ("空地").
    int32_t PageCount(Tag category);
    // "武名" (the warriors' page only) and "頁次".
    void FillLabels(Tag category);
    void DrawPage(const SurfaceInfo& dst, Tag category);
    // The list of a category; null for another Tag.
    std::vector<uint32_t>* List(Tag category);

    std::array<WarriorNameEntry, 200> m_names;
    std::vector<uint32_t> m_lists[kAlbumCategoryCount];
    CImageSet m_warriorCards;  // "Rlc\Card\warrcard.RLC"
    CImageSet m_goldCards;     // "Rlc\Card\cardg.RLC"
    CImageSet m_stratagemCards;  // "Rlc\Card\cards.RLC"
    CImageSet m_houses;        // "Rlc\Card\house.RLC"
    int32_t m_nPageCount = 1;
    int32_t m_nPage = 0;
    Tag m_category = kAlbumWarriors;
    CMainDlg* m_pMainDlg = nullptr;

private:
    // Reads the album file into the five lists; false when it is damaged.
    // A missing file gives empty lists.
    bool LoadAlbum();
    void Save() const;
    const CImageSet* PicturesOf(Tag category) const;
};
