/*
 * Checks the album of seen cards at two levels: recording ids into the file under save, and
 * browsing that file on the album screen. The recording tests use a bare CCardAlbum in a temporary
 * data directory and read the result back as lists or raw bytes. The screen tests write an album
 * file first, because Load takes the lists from it, then inspect or Run the screen and Unload it.
 * A damaged file is tried at both levels and has to keep its bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "screens/town/card_album.h"
#include "tests/support/album_file.h"
#include "tests/support/temp_dir.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/support/screen_driver.h"
#include "tests/town/card_screen_fixture.h"

TEST(CardAlbum, RecordsEachIdOncePerCategory)
{
    TempDataDir dir;
    std::filesystem::create_directory("save");
    CCardAlbum album;
    album.RecordSeenCard(kAlbumCities, "c001"_tag);
    album.RecordSeenCard(kAlbumWarriors, "w010"_tag);
    // The repeat must leave a single c001 in the city list.
    album.RecordSeenCard(kAlbumCities, "c001"_tag);
    // The id is itself a category tag; it has to land in the shop list as an ordinary id and not
    // be taken for a category.
    album.RecordSeenCard(kAlbumShops, kAlbumCities);
    // This category has no list, so the id must vanish: lists 1 and 2 stay empty and the other
    // three hold just their own card.
    album.RecordSeenCard("其他"_tag, "x000"_tag);
    AlbumLists lists;
    ASSERT_TRUE(ReadAlbumFile(lists));
    EXPECT_EQ(lists[0], (std::vector<uint32_t>{"w010"_tag}));
    EXPECT_EQ(lists[3], (std::vector<uint32_t>{kAlbumCities}));
    EXPECT_EQ(lists[4], (std::vector<uint32_t>{"c001"_tag}));
    EXPECT_TRUE(lists[1].empty() && lists[2].empty());
}

TEST(CardAlbum, ADamagedFileIsLeftAlone)
{
    TempDataDir dir;
    std::filesystem::create_directory("save");
    // One block claims far more ids than the file holds.
    const std::vector<uint8_t> damaged = {1, 0, 0, 0, 'a', 'b', 'c', 'd', 0xFF, 0xFF, 0xFF, 0x7F};
    // The first block is sound, count 1 and id "abcd", so a reader gets past it before meeting the
    // count 0x7FFFFFFF with no ids behind it.
    ASSERT_TRUE(plat::WriteFileReplace("save\\showCard.dat", damaged));
    CCardAlbum album;
    album.RecordSeenCard(kAlbumWarriors, "w001"_tag);
    std::vector<uint8_t> after;
    ASSERT_TRUE(plat::ReadFile("save\\showCard.dat", after));
    // Comparing bytes shows that w001 was not added and that the file was neither repaired nor cut
    // short.
    EXPECT_EQ(after, damaged);
}

TEST(CardAlbum, NoSaveFolderLosesTheRecordingQuietly)
{
    TempDataDir dir;
    CCardAlbum album;
    album.RecordSeenCard(kAlbumWarriors, "w001"_tag);
    AlbumLists lists;
    EXPECT_FALSE(ReadAlbumFile(lists));
}

// --- the album screen on the sample data ---------------------------------------------------------

namespace {

using namespace economy_test;

class AlbumScreen : public CardScreens {
protected:
    // An album file of the five lists.
    static void WriteAlbum(const AlbumLists& lists)
    {
        ByteWriter out;
        for (const std::vector<uint32_t>& list : lists) {
            out.U32(uint32_t(list.size()));
            for (uint32_t id : list)
                out.U32(id);
        }
        ASSERT_TRUE(plat::WriteFileReplace("save\\showCard.dat", out.Data()));
    }
    // Ids run from w000 upwards, so 15 becomes "w015". Three digits limit count to 1000.
    static std::vector<uint32_t> Warriors(int32_t count)
    {
        std::vector<uint32_t> ids;
        for (int32_t id = 0; id < count; ++id)
            ids.push_back(MakeTag('w', uint8_t('0' + id / 100), uint8_t('0' + id / 10 % 10), uint8_t('0' + id % 10)));
        return ids;
    }
    std::string PageText() { return warrior_screen_test::LabelText(album, "頁次"_tag); }

    CCardAlbum album;
};

}  // namespace

TEST_F(AlbumScreen, PagesCountFifteenIdsAndLeaveEmptyPlotsOut)
{
    // The pages are the counted ids divided by 15, rounded up, and at least 1: 16 gives 2, 31
    // gives 3, none gives 1. The shop row writes three ids but counts one, since 空地 marks an empty
    // plot. The 31 equal cities all count, so reading does not drop repeats.
    const struct {
        const char* what;
        Tag category;
        size_t list;
        std::vector<uint32_t> ids;
        int32_t pages, counted;
    } cases[] = {
        {"15 warriors", kAlbumWarriors, 0, Warriors(15), 1, 15},
        {"16 warriors", kAlbumWarriors, 0, Warriors(16), 2, 16},
        {"no warrior", kAlbumWarriors, 0, {}, 1, 0},
        {"shops with empty plots", kAlbumShops, 3, {"空地"_tag, "卡片"_tag, "空地"_tag}, 1, 1},
        {"31 cities", kAlbumCities, 4, std::vector<uint32_t>(31, "村寨"_tag), 3, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumLists lists;
        lists[c.list] = c.ids;
        WriteAlbum(lists);
        album.Load(&m_dlg);
        // Run is not called here, so the category and page count that the labels depend on are set
        // by hand before FillLabels.
        album.m_category = c.category;
        album.m_nPageCount = album.PageCount(c.category);
        EXPECT_EQ(album.m_nPageCount, c.pages);
        EXPECT_EQ(int32_t(album.List(c.category)->size()), c.counted);
        album.FillLabels(c.category);
        // The leading space keeps a count from matching the tail of a longer number, such as 5 in
        // 15.
        EXPECT_NE(PageText().find(" " + std::to_string(c.counted) + " /"), std::string::npos) << PageText();
        EXPECT_NE(PageText().find("1 / " + std::to_string(c.pages)), std::string::npos) << PageText();
        album.Unload();
    }
}

TEST_F(AlbumScreen, BrowsingStopsAtBothEndsAndNamesTheWarriors)
{
    AlbumLists lists;
    lists[0] = Warriors(16);
    lists[0][1] = "w999"_tag;  // not in the name file
    lists[2] = {"sc03"_tag, "sc04"_tag};
    WriteAlbum(lists);
    album.Load(&m_dlg);
    EXPECT_FALSE(album.WarriorName(lists[0][0]).empty());
    EXPECT_TRUE(album.WarriorName("w999"_tag).empty());
    EXPECT_NE(CSurface::FindSprite(album.m_stratagemCards, "sc03"_tag), nullptr);
    std::vector<std::pair<int32_t, Tag>> seen;  // page and category after each click
    // Clicks are only lined up here; they play out in the frames of Run.
    auto click = [&](Tag widget, int button = 1) {
        screen_driver::ClickWidget(widget, button, &album);
    };
    // Next twice (the second on the last page), previous twice (the second
    // on the first), then the stratagem tab, then a right click ends it.
    for (Tag widget : {"下頁"_tag, "下頁"_tag, "上頁"_tag, "上頁"_tag, "計謀"_tag})
        click(widget);
    click("位00"_tag, 2);
    // A state is noted only when it differs from the last one, so the second click on 下頁 and the
    // second on 上頁 leave no entry. Five left clicks thus give four states: page 0, page 1, page 0,
    // then the stratagem tab.
    plat::headless::EveryFrame([&] {
        if (seen.empty() || seen.back() != std::make_pair(album.m_nPage, album.m_category))
            seen.push_back({album.m_nPage, album.m_category});
        if (album.m_nPage == 1 && album.m_category == kAlbumWarriors)
            CaptureFrame("card_album_page2.png");
        if (plat::headless::FrameCount() == 4000)
            plat::headless::Close();
    });
    album.Run();
    // Zero means that the right click ended Run, not the Close at frame 4000.
    EXPECT_EQ(g_quitFlag, 0u);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, Tag>>{{0, kAlbumWarriors}, {1, kAlbumWarriors},
                                                          {0, kAlbumWarriors}, {0, kAlbumStratagemCards}}));
    EXPECT_EQ(album.FindLabel("武名"_tag)->visible, 0);
    CaptureFrame("card_album_stratagems.png");
    album.Unload();

    // The first page names its warriors; the unknown one gets an empty name.
    album.Load(&m_dlg);
    const std::string names = warrior_screen_test::LabelText(album, "武名"_tag);
    EXPECT_NE(names.find(album.WarriorName(lists[0][0])), std::string::npos);
    // Index 2 comes after the unknown w999, so this shows that a missing name does not cut off
    // those behind it.
    EXPECT_NE(names.find(album.WarriorName(lists[0][2])), std::string::npos);
    album.Unload();
}

TEST_F(AlbumScreen, ADamagedFileShowsEmptyListsAndStaysAsItWas)
{
    // Count 2 takes w001 and 0x7FFFFFFF as its ids, and the file ends there, without the counts of
    // the other four lists.
    const std::vector<uint8_t> damaged = {2, 0, 0, 0, 'w', '0', '0', '1', 0xFF, 0xFF, 0xFF, 0x7F};
    ASSERT_TRUE(plat::WriteFileReplace("save\\showCard.dat", damaged));
    album.Load(&m_dlg);
    // Even the first list must be empty, though its own block is complete: a file that fails part
    // way gives no cards at all.
    for (const std::vector<uint32_t>& list : album.m_lists)
        EXPECT_TRUE(list.empty());
    EXPECT_EQ(album.m_nPageCount, 1);
    screen_driver::ClickWidget("下頁"_tag, 1, &album);
    screen_driver::ClickWidget("位00"_tag, 2, &album);
    album.Run();
    album.Unload();
    std::vector<uint8_t> after;
    ASSERT_TRUE(plat::ReadFile("save\\showCard.dat", after));
    // Covers the whole visit: Load, Run and Unload must none of them write the file.
    EXPECT_EQ(after, damaged);
}
