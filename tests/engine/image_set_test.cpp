// Sprite records and picture collections: reading, lookup, freeing, and the
// refusal of damaged data.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/bytes.h"
#include "content/sprite_writer.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "platform/platform.h"
#include "tests/engine/sprite_fixtures.h"
#include "tests/support/temp_dir.h"

using namespace sprite_test;

namespace {

void ExpectSameSprite(const Sprite& a, const Sprite& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.lineTable, b.lineTable);
    EXPECT_EQ(a.dataWords, b.dataWords);
    EXPECT_EQ(a.data, b.data);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetY, b.offsetY);
}

// The sizes are asserted first because a failed ASSERT leaves this helper, so the loop can't index
// past the end of `sprites`. It leaves only the helper: the calling test goes on.
void ExpectSameSet(const CImageSet& set, const std::vector<Sprite>& sprites)
{
    ASSERT_EQ(set.GetSize(), int32_t(sprites.size()));
    for (int32_t i = 0; i < set.GetSize(); ++i)
        ExpectSameSprite(set[i], sprites[size_t(i)]);
}

// The order matters to the callers: record 0 is the one whose bytes the damage tests patch, 1 and
// 2 are given the same id in the lookup test, and the empty record 3 covers a height and a word
// count of zero.
std::vector<Sprite> SampleSprites()
{
    std::vector<Sprite> sprites;
    sprites.push_back(MakeTestSprite(12, 5, 0, 1));
    sprites.push_back(MakeTestSprite(7, 9, 3, 2));
    sprites.push_back(EncodeSprite(MakeTestPicture(5, 4, 3), 2, "ICON"_tag, -7, 12));
    sprites.push_back(Sprite{});  // a record with no rows and no data
    sprites[0].id = "BACK"_tag;
    sprites[1].id = "武將"_tag;
    return sprites;
}

bool Read(const std::vector<uint8_t>& bytes, CImageSet& set)
{
    ByteReader in(bytes);
    return CSurface::ReadImageSet(in, set);
}

// Byte offsets within the first record of a collection written by
// PictureCollectionBytes.
constexpr size_t kFirstRecord = 4;
constexpr size_t kWidthAt = kFirstRecord + 2;
constexpr size_t kHeightAt = kFirstRecord + 6;
// A record's line table has one 32-bit entry per row and starts 10 bytes into the record, here at
// byte 14. What follows it moves with the height, so the data offsets are worked out in the test.
constexpr size_t kLineTableAt = kFirstRecord + 10;

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    // Lowest byte first: 0x40000000 puts 0x40 in the last of the four bytes.
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

TEST(ImageSet, ReadsEveryRecordAsWritten)
{
    const std::vector<Sprite> sprites = SampleSprites();
    CImageSet set;
    ASSERT_TRUE(Read(PictureCollectionBytes(sprites), set));
    ExpectSameSet(set, sprites);

    // `expected` starts as a copy of `drawn`, so a difference can come only from the two draws:
    // one of the sprite found by id in the loaded set, one of the source sprite.
    Block drawn(20, 12), expected = drawn;
    CSurface::DrawSprite(drawn.info, 3, 2, CSurface::FindSprite(set, "武將"_tag));
    CSurface::DrawSprite(expected.info, 3, 2, &sprites[1]);
    EXPECT_EQ(drawn.pixels, expected.pixels);
}

TEST(ImageSet, CountZeroLeavesAnEmptySet)
{
    CImageSet set;
    // The set is filled first, so that a count of zero has to remove sprites and not merely add
    // none.
    ASSERT_TRUE(Read(PictureCollectionBytes(SampleSprites()), set));
    ASSERT_TRUE(Read(PictureCollectionBytes({}), set));
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.begin(), set.end());
    EXPECT_EQ(CSurface::FindSprite(set, 0), nullptr);
}

TEST(ImageSet, FindSpriteTakesTheFirstOfAnIdAndNullWhenNone)
{
    std::vector<Sprite> sprites = SampleSprites();
    // Records 1 and 2 now share an id, and the lookup must return the address of the lower index,
    // inside the set itself and not a copy.
    sprites[2].id = "武將"_tag;
    CImageSet set;
    EXPECT_EQ(CSurface::FindSprite(set, "武將"_tag), nullptr);
    ASSERT_TRUE(Read(PictureCollectionBytes(sprites), set));
    EXPECT_EQ(CSurface::FindSprite(set, "武將"_tag), &set[1]);
    EXPECT_EQ(CSurface::FindSprite(std::as_const(set), "BACK"_tag), &set[0]);
    EXPECT_EQ(CSurface::FindSprite(set, "NONE"_tag), nullptr);
}

TEST(ImageSet, FreeingEmptiesSpritesAndSets)
{
    CImageSet set;
    ASSERT_TRUE(Read(PictureCollectionBytes(SampleSprites()), set));
    // Freeing one sprite resets it in place to a default Sprite; the set keeps the slot, so set[0]
    // can still be read. Freeing a set that is already empty is allowed.
    CSurface::FreeSprite(set[0]);
    ExpectSameSprite(set[0], Sprite{});
    CSurface::FreeImageSet(set);
    EXPECT_TRUE(set.IsEmpty());
    CSurface::FreeImageSet(set);
    EXPECT_TRUE(set.IsEmpty());
}

// A damaged collection is refused and the set keeps what it had.
TEST(ImageSet, RefusesDamagedDataAndKeepsTheSet)
{
    const std::vector<Sprite> kept = SampleSprites();
    const std::vector<uint8_t> good = PictureCollectionBytes(kept);
    const Sprite& first = kept[0];
    // With a first sprite 5 rows high the word count is at 14 + 4 * 5 = 34 and the run data starts
    // at 38, in 16-bit words.
    const size_t dataCountAt = kLineTableAt + 4 * size_t(first.height);
    const size_t dataAt = dataCountAt + 4;
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    // Each entry breaks one rule and leaves the other fields as written. The line-table case
    // patches the third row's entry (4 bytes each, so + 8) to dataWords, the first index past the
    // data. Width 11 is one less than the first sprite's 12, so a run across the whole row no
    // longer fits.
    const Damage damages[] = {
        {"count beyond the file", [](auto& b) { PutU32(b, 0, 0xFFFFFFFF); }},
        {"one record more than written", [&](auto& b) { PutU32(b, 0, uint32_t(kept.size() + 1)); }},
        {"height beyond the file", [](auto& b) { PutU32(b, kHeightAt, 0x40000000); }},
        {"word count beyond the file", [&](auto& b) { PutU32(b, dataCountAt, 0x7FFFFFFF); }},
        {"line-table entry beyond the data", [&](auto& b) { PutU32(b, kLineTableAt + 8, first.dataWords); }},
        {"narrower than a run", [](auto& b) { PutU32(b, kWidthAt, 11); }},
        {"run start beyond the width", [&](auto& b) { b[dataAt] = 1; }},  // row 0: x0 1, whole width long
        {"run longer than the data",
         [](auto& b) {
             Sprite wide;
             // The width of 65535 leaves room for the announced run, so the refusal has to come
             // from the missing pixels and not from the width check. The header 0x7FFF stands for
             // 32768 pixels, so it holds the length less one.
             wide.width = 0xFFFF;
             wide.height = 1;
             wide.lineTable = {0};
             wide.data = {0, 0x7FFF, 1, 2, 3, kRunEnd};  // 32768 pixels announced, 3 given
             b = PictureCollectionBytes({&wide, 1});
         }},
        {"row without an end mark", [&](auto& b) {
             // The last word, the last row's end mark, becomes x0 0 of a run without a header.
             b[dataAt + 2 * (first.dataWords - 1)] = 0;
             b[dataAt + 2 * (first.dataWords - 1) + 1] = 0;
         }},
    };
    for (const Damage& damage : damages) {
        std::vector<uint8_t> bad = good;
        damage.apply(bad);
        CImageSet set;
        // The set holds good sprites before the damaged read, so a reader that changed it before
        // finding the damage would fail the comparison below.
        ASSERT_TRUE(Read(good, set));
        EXPECT_FALSE(Read(bad, set)) << damage.what;
        ExpectSameSet(set, kept);
    }
    // Tries every proper prefix, from no bytes at all to all but the last one, so a cut inside any
    // field of any record must be refused. The full size is left out because it is the valid
    // collection.
    for (size_t size = 0; size < good.size(); ++size) {
        CImageSet set;
        ASSERT_TRUE(Read(good, set));
        const std::vector<uint8_t> cut(good.begin(), good.begin() + ptrdiff_t(size));
        EXPECT_FALSE(Read(cut, set)) << "cut at " << size;
        ExpectSameSet(set, kept);
    }
}

// Randomly damaged collections are refused or, when still well formed, drawn
// in every way inside their data (the sanitizer build checks the reads).
TEST(ImageSet, DrawsOrRefusesRandomlyDamagedData)
{
    const std::vector<uint8_t> good = PictureCollectionBytes(SampleSprites());
    // The fixed seed keeps the sequence of damage the same from run to run, so a failing round can
    // be repeated.
    TestRandom random(99);
    int32_t accepted = 0;
    for (int32_t round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bad = good;
        // One to four bytes are changed per round. The XOR value is never 0, so each step really
        // alters its byte.
        for (uint32_t flips = 1 + random.Next(4); flips > 0; --flips)
            bad[random.Next(uint32_t(bad.size()))] ^= uint8_t(1 + random.Next(255));
        CImageSet set;
        if (!Read(bad, set))
            continue;
        ++accepted;
        Block block(24, 16);
        for (const Sprite& sprite : set) {
            // The positions put sprites partly off the left and top edges, at the origin and near
            // the lower right, so clipping is exercised together with the altered data.
            for (int32_t x : {-5, 0, 9}) {
                CSurface::DrawSprite(block.info, x, x, &sprite);
                CSurface::DrawSpriteGrey(block.info, x, 1, &sprite);
                CSurface::DrawSpriteSilhouette(block.info, x, 2, &sprite, 0x1234);
                CSurface::DrawSpriteAdditive(block.info, x, 3, &sprite);
                CSurface::DrawSpriteDarkened(block.info, x, 4, &sprite, 12);
                CSurface::DrawSpriteAlpha(block.info, x, 5, &sprite, 22);
                CSurface::DrawSpritePart(block.info, x, -1, &sprite, Rect{1, 1, 6, 6});
            }
        }
    }
    // Without an accepted round the drawing calls above would never have run and the test would
    // prove nothing.
    EXPECT_GT(accepted, 0);
}

TEST(LoadImageSet, ReplacesTheSetOnlyWhenAFileIsRead)
{
    TempDataDir dir;
    std::filesystem::create_directories(dir.Path() / "rlc" / "Card");
    const std::vector<Sprite> first = SampleSprites();
    // Takes records 1 and 2, so its size and contents both differ from `first` and a load that
    // changed nothing would show.
    const std::vector<Sprite> second(first.begin() + 1, first.begin() + 3);
    std::vector<uint8_t> damaged = PictureCollectionBytes(first);
    damaged.pop_back();
    ASSERT_TRUE(plat::WriteFileReplace("rlc\\Card\\card.RLC", PictureCollectionBytes(first)));
    ASSERT_TRUE(plat::WriteFileReplace("rlc\\Card\\second.rlc", PictureCollectionBytes(second)));
    ASSERT_TRUE(plat::WriteFileReplace("rlc\\Card\\damaged.rlc", damaged));

    CImageSet set;
    // The path differs in letter case from the file written above, in the folders, the name and
    // the extension, and must still find it.
    EXPECT_EQ(CSurface::LoadImageSet(set, "RLC\\card\\CARD.rlc"), 1);
    ExpectSameSet(set, first);
    // Both failures, a missing file and one short by its last byte, return 0 and must leave the
    // sprites of the earlier load in place.
    EXPECT_EQ(CSurface::LoadImageSet(set, "rlc\\Card\\missing.rlc"), 0);
    ExpectSameSet(set, first);
    EXPECT_EQ(CSurface::LoadImageSet(set, "rlc\\Card\\damaged.rlc"), 0);
    ExpectSameSet(set, first);
    // A new load replaces the sprites held before (and frees them).
    EXPECT_EQ(CSurface::LoadImageSet(set, "rlc\\Card\\second.rlc"), 1);
    ExpectSameSet(set, second);
}
