#include <gtest/gtest.h>

#include <vector>

#include "base/bytes.h"
#include "base/tag.h"

TEST(ByteWriter, LittleEndianFieldsRoundTrip)
{
    ByteWriter w;
    w.U32(0x4B4C4157);
    EXPECT_EQ(w.Data(), (std::vector<uint8_t>{0x57, 0x41, 0x4C, 0x4B}));
    w.U16(0x3456);
    w.I32(-2);
    w.F32(1.5f);
    w.LenString("abc");
    w.FixedString("武將名"_b5, 6);  // all 6 bytes would leave no terminator
    w.PatchU32(0, 0x01020304);
    w.PatchU32(w.Size() - 2, 7);  // no four bytes there: ignored

    ByteReader r(w.Data());
    EXPECT_EQ(r.U32(), 0x01020304u);
    EXPECT_EQ(r.U16(), 0x3456);
    EXPECT_EQ(r.I32(), -2);
    EXPECT_EQ(r.F32(), 1.5f);
    EXPECT_EQ(r.LenString(), "abc");
    EXPECT_EQ(r.FixedString(6), std::string("武將"_b5));  // cut before the split character
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_TRUE(r.Ok());
}

TEST(ByteReader, ShortReadsFailWithoutPassingTheEnd)
{
    const std::vector<uint8_t> data = {1, 2, 3};
    ByteReader r(data);
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Pos(), 2u);
    EXPECT_EQ(r.U8(), 0);  // failed stays failed
    EXPECT_EQ(r.Remaining(), 0u);

    ByteReader skip(data);
    skip.Skip(4);
    EXPECT_TRUE(skip.Failed());
    EXPECT_EQ(skip.Pos(), 0u);

    ByteReader seek(data);
    seek.Seek(3);
    EXPECT_TRUE(seek.Ok());
    seek.Seek(4);
    EXPECT_TRUE(seek.Failed());

    ByteReader bytes(data);
    EXPECT_EQ(bytes.Bytes(4), "");
    EXPECT_TRUE(bytes.Failed());
}

TEST(ByteReader, LenStringChecksTheLengthFirst)
{
    ByteWriter w;
    w.U32(0xFFFFFFF0);  // a length far beyond the data: must not allocate it
    w.Bytes("abcd");
    ByteReader r(w.Data());
    EXPECT_EQ(r.LenString(), "");
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Pos(), 0u);

    ByteWriter exact;
    exact.U32(4);
    exact.Bytes("abc");
    ByteReader shortByOne(exact.Data());
    EXPECT_EQ(shortByOne.LenString(), "");
    EXPECT_TRUE(shortByOne.Failed());
}

// Runs of values read as one block: the same values as one at a time, from
// an odd position too; a run one byte short fails whole, leaving the output
// and the position as they were.
TEST(ByteReader, RunsOfValuesReadAsOneBlock)
{
    ByteWriter w;
    w.U8(9);
    for (uint16_t v : {0x0102, 0xFFFF, 0x8000})
        w.U16(v);
    for (uint32_t v : {0x01020304u, 0xFFFFFFFEu})
        w.U32(v);
    ByteReader r(w.Data());
    EXPECT_EQ(r.U8(), 9);
    std::vector<uint16_t> words(3);
    std::vector<uint32_t> longs(2);
    EXPECT_TRUE(r.U16s(words));
    EXPECT_TRUE(r.U32s(longs));
    EXPECT_EQ(words, (std::vector<uint16_t>{0x0102, 0xFFFF, 0x8000}));
    EXPECT_EQ(longs, (std::vector<uint32_t>{0x01020304u, 0xFFFFFFFEu}));
    EXPECT_TRUE(r.U16s({}));  // an empty run reads nothing
    EXPECT_EQ(r.Remaining(), 0u);

    ByteReader shortRun(std::span(w.Data()).first(1 + 6 + 7));
    shortRun.Skip(7);
    std::vector<uint32_t> kept = {5, 6};
    EXPECT_FALSE(shortRun.U32s(kept));
    EXPECT_TRUE(shortRun.Failed());
    EXPECT_EQ(shortRun.Pos(), 7u);
    EXPECT_EQ(kept, (std::vector<uint32_t>{5, 6}));
    EXPECT_FALSE(shortRun.U16s(words));  // failed stays failed
}
