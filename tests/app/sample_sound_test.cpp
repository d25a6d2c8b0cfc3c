/*
 * Writes the sample set's sounds and tables to a temporary directory, reads them with the dialog's
 * own loaders and compares the result with the sample set's constants. The sound device is created
 * before anything is loaded, and the tables are freed before it is released.
 */
#include <gtest/gtest.h>

#include "app/main_dlg.h"
#include "app/startup_tables.h"
#include "content/sample_sound.h"
#include "engine/font.h"
#include "engine/sound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/support/temp_dir.h"

TEST(SampleSounds, EveryEffectAndTrackLoadsAndTheTablesRead)
{
    TempDataDir dir;
    plat::headless::Reset();
    ASSERT_TRUE(content::WriteSampleSoundsAndTables(dir.Path()));
    ASSERT_EQ(g_sound.Create(nullptr), 1);
    CMainDlg dlg;
    dlg.LoadSoundEffects();
    dlg.LoadFontTable();
    dlg.LoadPlaceAiTable();

    // The counts must agree before the loop, which uses one index for both tables.
    ASSERT_EQ(g_effects.size(), std::size(content::kSampleEffects));
    for (size_t i = 0; i < g_effects.size(); ++i) {
        EXPECT_EQ(g_effects[i].id, content::kSampleEffects[i].id) << i;
        EXPECT_TRUE(g_effects[i].sound.IsLoaded()) << i;
    }
    EXPECT_GE(g_fonts.size(), 4u);
    // Row 14 is the last of the fifteen rows the table keeps, so the sample reaches its end.
    EXPECT_EQ(g_placeAiTable[14][0], 14);
    EXPECT_EQ(g_placeAiTable[0][1], 50);

    for (std::string_view track : content::kSampleMusic) {
        PlayBackgroundMusic(track, true);
        EXPECT_TRUE(g_musicSound.IsLoaded()) << track;
    }
    PlayBackgroundMusic("", true);
    dlg.FreeSoundEffects();
    dlg.FreeFontTable();
    g_sound.Release();
}
