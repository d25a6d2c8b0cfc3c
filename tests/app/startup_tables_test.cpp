/*
 * Feeds small hand-made files to the dialog's loaders for place weights, sound effects and fonts,
 * and checks what arrives in the global tables. The cases cover where a walk through the cells
 * stops, what a row with a missing file leaves behind, and what a second load or a missing table
 * does. The tables are global and outlast a test, so what one test loads can still be there when
 * the next begins.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "app/startup_tables.h"
#include "content/font_writer.h"
#include "content/script_writer.h"
#include "content/wave_writer.h"
#include "engine/font.h"
#include "engine/frame.h"
#include "engine/menu_screen.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A failed ASSERT leaves only this helper, and the calling test goes on without the file.
void Write(std::string_view gamePath, const std::vector<uint8_t>& bytes)
{
    ASSERT_TRUE(plat::WriteFileReplace(gamePath, bytes));
}

// A face file with the given line height and no glyphs.
std::vector<uint8_t> FaceFile(int32_t lineHeight) { return FontFaceBytes(MakeFontFace(0, 8, 16, lineHeight)); }

// m_dir is declared before m_dlg, so the directory is set up before the dialog and removed after
// it.
class StartupTables : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        for (const char* dir : {"sound", "font", "data/script"})
            fs::create_directories(dir);
        ASSERT_EQ(g_sound.Create(nullptr), 1);
    }
    void TearDown() override
    {
        // The hook is global, so one left set would go on taking messages in later tests.
        g_cellPumpHook = nullptr;
        g_sound.Release();
    }

    // Place weights of `rows` rows: field k of row r holds r * 10 + k.
    static void WritePlaceWeights(size_t rows)
    {
        content::ScriptWriter s;
        for (size_t r = 0; r < rows; ++r)
            for (int32_t k = 0; k < 4; ++k)
                s.Int(int32_t(r) * 10 + k);
        Write("data\\script\\placeAI.CSC", s.Finish());
    }

    static int32_t Weight(int32_t row, int32_t field) { return g_placeAiTable[row][field]; }

    TempDataDir m_dir;
    CMainDlg m_dlg;
};

}  // namespace

// The loader calls the hook once for each cell it reads, and each call takes one message from the
// queue.
TEST_F(StartupTables, PlaceWeightsTakeOneWindowMessagePerCell)
{
    g_cellPumpHook = [] { PumpFrameMessage(nullptr); };
    WritePlaceWeights(3);  // 12 cells
    // More messages than cells: 20 posted less 12 taken leaves the 8 counted below.
    for (int k = 0; k < 20; ++k)
        plat::PostMessage({plat::WM_KEYUP, uint32_t('A' + k), 0, 0});
    m_dlg.LoadPlaceAiTable();
    int32_t left = 0;
    // Passing true removes each message as it is read, so the loop ends when the queue is empty.
    for (plat::Message m; plat::PeekMessage(m, true);)
        ++left;
    EXPECT_EQ(left, 8);
    EXPECT_EQ(Weight(2, 3), 23);
}

TEST_F(StartupTables, PlaceWeightsKeepFifteenRows)
{
    // Five rows more than the table holds. The last one kept is row 14, whose field 3 is 14 * 10 +
    // 3 = 143.
    WritePlaceWeights(20);
    m_dlg.LoadPlaceAiTable();
    EXPECT_EQ(Weight(0, 0), 0);
    EXPECT_EQ(Weight(7, 2), 72);
    EXPECT_EQ(Weight(14, 3), 143);
}

TEST_F(StartupTables, PlaceWeightsRepeatTheNumberBeforeATextAndStopAtOtherCells)
{
    // Cells fill the fields in order, four to a row. 5, 6 and the two repeats of 6 make row 0; -7
    // and its repeat begin row 1, where the colour cell ends the walk.
    content::ScriptWriter s;
    s.Int(5);
    s.TagCell(6);
    s.Text("文字"_b5);   // repeats 6
    s.Words2(1, 2);     // a skipped value: repeats 6
    s.Int(-7);
    s.Cell(kCellInt);   // a number without a value keeps -7
    s.Colour(1, 2, 3);  // ends the walk
    s.Int(99);
    Write("data\\script\\placeAI.CSC", s.Finish());
    m_dlg.LoadPlaceAiTable();
    // The two fields that were not reached must be 0, neither the 99 after the colour cell nor
    // what an earlier load put there.
    const int32_t expected[2][4] = {{5, 6, 6, 6}, {-7, -7, 0, 0}};
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t f = 0; f < 4; ++f)
            EXPECT_EQ(Weight(r, f), expected[r][f]) << r << "," << f;
}

TEST_F(StartupTables, EffectRowsShareIdsAndAFailedWaveGivesIdZero)
{
    Write("sound\\click.wav",
          content::WaveFileBytes(content::PcmFormat(1, 8000, 8), std::vector<uint8_t>(16, 128)));
    content::ScriptWriter s;
    // The first two rows share an id and, as paths ignore case, also a wave file. The third names
    // a file that isn't there.
    for (auto [id, path] : {std::pair{"聊天"_tag, "sound\\click.wav"}, {"聊天"_tag, "sound\\Click.WAV"},
                            {"按鈕"_tag, "sound\\missing.wav"}}) {
        s.TagCell(id);
        s.Text(path);
    }
    Write("sound\\effect.csc", s.Finish());
    m_dlg.LoadSoundEffects();
    // The row whose wave failed keeps its place in the table, with id 0, so the rows after such a
    // failure would not move up.
    ASSERT_EQ(g_effects.size(), 3u);
    EXPECT_EQ(g_effects[0].id, "聊天"_tag);
    EXPECT_EQ(g_effects[1].id, "聊天"_tag);
    EXPECT_TRUE(g_effects[0].sound.IsLoaded());
    EXPECT_TRUE(g_effects[1].sound.IsLoaded());
    EXPECT_EQ(g_effects[2].id, 0u);
    EXPECT_FALSE(g_effects[2].sound.IsLoaded());
    // Loading the wave also leaves a .snd file beside it.
    EXPECT_TRUE(plat::FileExists("sound\\click.snd"));

    // One effect id plays every row that has it, at the effect volume.
    g_settings.effectVolume = 2000;
    CMenuScreen screen;
    screen.Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    // Empties the log, so that the events gathered below come from PlayEffect alone.
    plat::headless::ClearAudioLog();
    screen.PlayEffect("聊天"_tag);
    std::vector<plat::VoiceId> played;
    for (const auto& e : plat::headless::AudioLog())
        if (e.kind == plat::headless::AudioEvent::Kind::Play)
            played.push_back(e.voice);
    EXPECT_EQ(played, (std::vector<plat::VoiceId>{g_effects[0].sound.m_voice, g_effects[1].sound.m_voice}));
    // The effect volume less 5000: 2000 gives -3000.
    EXPECT_EQ(plat::headless::FindVoice(played[0])->volume, -3000);

    // Read again (the next game of a run), the table replaces the first.
    m_dlg.LoadSoundEffects();
    EXPECT_EQ(g_effects.size(), 3u);
    // Two voices, as the missing wave has none. Had the second load not freed those of the first,
    // there would be four.
    EXPECT_EQ(plat::headless::VoiceCount(), 2u);

    m_dlg.FreeSoundEffects();
    EXPECT_TRUE(g_effects.empty());
    EXPECT_EQ(plat::headless::VoiceCount(), 0u);
}

TEST_F(StartupTables, AMissingFileLeavesATableAsItWas)
{
    // Entries put in by hand, as no table file has been written: whatever remains after the loads
    // was not touched by them.
    g_effects.resize(1);
    g_placeAiTable[0][0] = 42;
    m_dlg.LoadSoundEffects();
    m_dlg.LoadPlaceAiTable();
    EXPECT_EQ(g_effects.size(), 1u);
    EXPECT_EQ(g_placeAiTable[0][0], 42);
    g_fonts.resize(2);
    m_dlg.LoadFontTable();  // the font table alone is emptied
    EXPECT_TRUE(g_fonts.empty());
}

TEST_F(StartupTables, FontsAreLoadedInFileOrder)
{
    // The two faces differ in line height, so the 16 found below shows that the second entry got
    // its own file.
    Write("font\\f12.fnt", FaceFile(12));
    Write("font\\f16.fnt", FaceFile(16));
    content::ScriptWriter s;
    for (auto [code, path] : {std::pair{"c001"_tag, "font\\f12.fnt"}, {"c002"_tag, "font\\F16.FNT"},
                              {"c003"_tag, "font\\none.fnt"}}) {
        s.TagCell(code);
        s.Text(path);
    }
    s.TagCell("c004"_tag);  // a code without its face file: not a pair
    Write("font\\font.csc", s.Finish());
    m_dlg.LoadFontTable();
    // A code with a missing face file still gets an entry, one without a current face, while the
    // lone code at the end adds none.
    ASSERT_EQ(g_fonts.size(), 3u);
    EXPECT_EQ(g_fonts[0].code, "c001"_tag);
    ASSERT_NE(g_fonts[1].font.CurrentFace(), nullptr);
    EXPECT_EQ(g_fonts[1].font.CurrentFace()->lineHeight, 16);
    EXPECT_EQ(g_fonts[2].code, "c003"_tag);
    EXPECT_EQ(g_fonts[2].font.CurrentFace(), nullptr);
    // FindFont returns the address of the font inside the table, so the pointer is good only until
    // the table is emptied or loaded again.
    EXPECT_EQ(FindFont(g_fonts, "c002"_tag), &g_fonts[1].font);

    m_dlg.FreeFontTable();
    EXPECT_TRUE(g_fonts.empty());
}

TEST_F(StartupTables, EffectAndFontTablesEndAtAnIdThatIsNotATagCell)
{
    Write("sound\\a.wav", content::WaveFileBytes(content::PcmFormat(1, 8000, 8), std::vector<uint8_t>(16, 128)));
    Write("font\\a.fnt", FaceFile(12));
    // Both tables get the same three rows, because both are walked as pairs of a tag cell and a
    // path.
    for (auto [table, path] : {std::pair{"sound\\effect.csc", "sound\\a.wav"}, {"font\\font.csc", "font\\a.fnt"}}) {
        content::ScriptWriter s;
        s.TagCell("c001"_tag);
        s.Text(path);
        // The value is that of a tag but the cell's type is not, and the type decides. The valid
        // "c003" row after it shows that the walk stops here and doesn't just skip a row.
        s.Int(int32_t("c002"_tag));  // an integer cell: the walk ends here
        s.Text(path);
        s.TagCell("c003"_tag);
        s.Text(path);
        Write(table, s.Finish());
    }
    m_dlg.LoadSoundEffects();
    m_dlg.LoadFontTable();
    ASSERT_EQ(g_effects.size(), 1u);
    EXPECT_EQ(g_effects[0].id, "c001"_tag);
    ASSERT_EQ(g_fonts.size(), 1u);
    EXPECT_EQ(g_fonts[0].code, "c001"_tag);
    m_dlg.FreeSoundEffects();
    m_dlg.FreeFontTable();
}
