#include <gtest/gtest.h>

#include <filesystem>

#include "screens/town/card_album.h"
#include "tests/support/album_file.h"
#include "tests/support/temp_dir.h"

TEST(CardAlbum, RecordsEachIdOncePerCategory)
{
    TempDataDir dir;
    std::filesystem::create_directory("save");
    CCardAlbum album;
    album.RecordSeenCard(kAlbumCities, "c001"_tag);
    album.RecordSeenCard(kAlbumWarriors, "w010"_tag);
    album.RecordSeenCard(kAlbumCities, "c001"_tag);
    album.RecordSeenCard(kAlbumShops, kAlbumCities);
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
    ASSERT_TRUE(plat::WriteFileReplace("save\\showCard.dat", damaged));
    CCardAlbum album;
    album.RecordSeenCard(kAlbumWarriors, "w001"_tag);
    std::vector<uint8_t> after;
    ASSERT_TRUE(plat::ReadFile("save\\showCard.dat", after));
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
