// The records file and its defaults, scoring a game into its row.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_dlg.h"
#include "app/records_screen.h"
#include "base/bytes.h"
#include "content/sample_data_set.h"
#include "content/script_writer.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace {

class RecordsFile : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("save");
        std::filesystem::create_directories("data/script");
        CGame& game = m_dlg->m_game;
        game.m_players[0].m_pLord = &g_warriors[2];
        g_warriors[2].m_strName = "L";
        game.m_nYear = 190;
        game.m_nMonth = game.m_nDeadlineMonth = 1;
        game.m_nThird = game.m_nDeadlineThird = 0;
        game.m_nDeadlineYear = 191;  // 36 thirds left
        game.m_nStageLength = 36;
        game.m_players[0].m_nRatingPoints = 0;
    }
    // A game whose score is `score` (36 of 36 thirds left: the rating itself).
    void Score(int32_t score)
    {
        CPlayer& player = m_dlg->m_game.m_players[0];
        player.m_nRatingPoints = 0;
        player.m_nRatingPoints = score - player.GetRating();
    }
    static void WriteDefaults(std::initializer_list<int32_t> numbers)
    {
        content::ScriptWriter list;
        for (int32_t number : numbers) {
            list.Int(number);
            list.Text("R" + std::to_string(number));
            list.Int(1000 - number);
            for (int32_t c : {10, 11, 13, 14})
                list.Int(c);
        }
        const std::vector<uint8_t> bytes = list.Finish();
        ASSERT_TRUE(plat::WriteFileReplace("data\\script\\list.csc", bytes));
    }

    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
};

TEST_F(RecordsFile, DefaultsFillTheRecordOfThePreviousRowsNumber)
{
    WriteDefaults({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    CRecordsScreen records;
    records.ReadDefaults();
    for (int32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(records.m_records[k].m_strName, "R" + std::to_string(k + 1)) << k;
        EXPECT_EQ(records.m_records[k].m_nScore, 1000 - (k + 1));
    }
    // Counters kept in the file's order: stage counters 3, 4, 0, 1.
    EXPECT_EQ(records.m_records[0].m_counters[0], 13);
    EXPECT_EQ(records.m_records[0].m_counters[2], 10);
    EXPECT_TRUE(records.m_records[10].m_strName.empty());  // the walk ended at row 10

    // A negative row number names no record.
    WriteDefaults({-3, 5});
    CRecordsScreen other;
    other.ReadDefaults();
    EXPECT_EQ(other.m_records[0].m_strName, "R-3");
    for (int32_t k = 1; k < kChartRows; ++k)
        EXPECT_TRUE(other.m_records[k].m_strName.empty()) << k;
}

TEST_F(RecordsFile, AGameKeepsOneRowAndAPoorResultIsNotShown)
{
    WriteDefaults({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    m_dlg->m_dwStartTick = 777;
    Score(995);  // between R5 (995) and R6 (994): after R5, equal scores keep their order
    CRecordsScreen records;
    EXPECT_EQ(records.AddResult(m_dlg.get()), 5);
    // A later win of the same game updates its row, also as read from the file.
    Score(5000);
    CRecordsScreen again;
    EXPECT_EQ(again.AddResult(m_dlg.get()), 0);
    EXPECT_EQ(again.m_records[0].m_strName, "L");
    int32_t rowsOfTheGame = 0;
    for (const ChartRecord& record : again.m_records)
        rowsOfTheGame += record.m_nStartTick == 777 ? 1 : 0;
    EXPECT_EQ(rowsOfTheGame, 1);

    // Another game worse than the ten shown lands in the spare row.
    m_dlg->m_dwStartTick = 888;
    Score(1);
    CRecordsScreen poor;
    EXPECT_EQ(poor.AddResult(m_dlg.get()), 10);
    CRecordsScreen read;
    read.LoadRecords();
    EXPECT_EQ(read.m_records[10].m_nStartTick, 888u);

    // A stage without length scores 0.
    m_dlg->m_game.m_nStageLength = 0;
    m_dlg->m_dwStartTick = 999;
    CRecordsScreen zero;
    zero.AddResult(m_dlg.get());
    EXPECT_EQ(zero.m_records[10].m_nScore, 0);
}

TEST_F(RecordsFile, ReadingStopsAtAForeignOrCutRow)
{
    CRecordsScreen records;
    for (ChartRecord& record : records.m_records)
        record.m_strName = "old";
    ByteWriter file;
    file.U32("V102"_tag);
    file.LenString("A");
    file.Zeros(7 * 4);
    file.U32("V102"_tag);
    file.U32(1000);  // a name longer than the file
    file.Bytes(std::string_view("B"));
    records.ReadRecords(file.Data());
    EXPECT_EQ(records.m_records[0].m_strName, "A");
    EXPECT_EQ(records.m_records[1].m_strName, "old");

    ByteWriter foreign;
    foreign.U32("V101"_tag);
    foreign.LenString("C");
    foreign.Zeros(7 * 4);
    records.ReadRecords(foreign.Data());
    EXPECT_EQ(records.m_records[0].m_strName, "A");

    // Written and read back whole.
    CRecordsScreen copy;
    copy.ReadRecords(records.RecordBytes());
    for (int32_t k = 0; k < kChartRows; ++k)
        EXPECT_EQ(copy.m_records[k].m_strName, records.m_records[k].m_strName);
}

}  // namespace
