#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "engine/surface.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace hl = plat::headless;

namespace {

class StagePresentations : public testing::Test {
protected:
    void SetUp() override
    {
        hl::Reset();
        g_surface.Create(800, 600, true, false);
        m_game.m_pMainDlg = m_dlg.get();
    }

    // Virtual milliseconds a call takes.
    template <class Call>
    uint32_t Duration(Call call)
    {
        const uint32_t start = hl::Clock();
        call();
        return hl::Clock() - start;
    }

    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
    CGame& m_game = m_dlg->m_game;
};

}  // namespace

TEST_F(StagePresentations, HoldsAtMessageSpeedZero)
{
    g_settings.messageSpeed = 0;
    // The two mission pages: 9 s and 15 s.
    const uint32_t mission = Duration([&] { m_game.RunMissionScreen("嚴烈"_tag); });
    EXPECT_GE(mission, 24000u);
    EXPECT_LT(mission, 24300u);

    // The story: 150 ms a character, whole Big5 characters only, a lone lead
    // byte at the end typed alone; then 9 s.
    const uint32_t empty = Duration([&] { m_game.ShowStageStory(); });
    EXPECT_GE(empty, 9000u);
    struct Case {
        std::string text;
        uint32_t characters;
    };
    const Case cases[] = {{"ab", 2}, {"\xA4\xA4\xA4\xE5", 2}, {"a\xA4\xA4\xA4", 3}};
    for (const Case& c : cases) {
        m_game.m_stageTexts[0] = c.text;
        const uint32_t took = Duration([&] { m_game.ShowStageStory(); });
        // Each character also takes a frame or two of the virtual clock.
        EXPECT_GE(took - empty, 150 * c.characters) << c.characters;
        EXPECT_LT(took - empty, 190 * c.characters) << c.characters;
    }
}

TEST_F(StagePresentations, AtSpeedThreeEveryHoldWaitsForAKey)
{
    g_settings.messageSpeed = 3;
    hl::After(5000, [] { hl::SetKeyDown(' ', true); });
    const uint32_t mission = Duration([&] { m_game.RunMissionScreen("嚴烈"_tag); });
    EXPECT_GE(mission, 5000u);
    EXPECT_LT(mission, 5300u);  // the held key runs through the second page

    // A key held all along runs through every character and the last hold.
    m_game.m_stageTexts[0] = "abcdef";
    const uint64_t frames = hl::FrameCount();
    Duration([&] { m_game.ShowStageStory(); });
    EXPECT_LT(hl::FrameCount() - frames, 60u);
    hl::SetKeyDown(' ', false);
}
