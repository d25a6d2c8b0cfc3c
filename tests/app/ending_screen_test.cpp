// The ending: award winners, the script's lines, and the waits of its pages,
// typed characters and slide at the message speeds.
#include <gtest/gtest.h>

#include "app/ending_screen.h"
#include "content/script_writer.h"
#include "tests/game/game_screen_fixture.h"

namespace economy_test {
namespace {

class Ending : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        m_dlg.m_game.m_players[0].m_pLord = &g_warriors[3];
        g_warriors[3].m_nOwner = 3;
        g_warriors[50].m_nOwner = 3;
    }
    uint32_t Duration(const std::function<void()>& call)
    {
        const uint32_t start = plat::headless::Clock();
        call();
        return plat::headless::Clock() - start;
    }
};

TEST_F(Ending, AwardsGoToTheFirstBestAndTheLordWinsWithNothing)
{
    auto duels = [](const CWarrior& w) { return w.m_record[0]; };
    auto politics = [](const CWarrior& w) { return w.GetPolitics(); };
    EXPECT_EQ(CEndingScreen::FindAwardWinner(3, duels), 3);  // no duel won: the lord with 0
    g_warriors[50].m_base[kPolitics] = 70;
    g_warriors[3].m_base[kPolitics] = 70;
    EXPECT_EQ(CEndingScreen::FindAwardWinner(3, politics), 3);  // a tie keeps the lower id
    g_warriors[50].m_base[kPolitics] = 71;
    EXPECT_EQ(CEndingScreen::FindAwardWinner(3, politics), 50);
    EXPECT_EQ(CEndingScreen::FindAwardWinner(6, politics), -1);  // no warrior of his
}

TEST_F(Ending, LinesBreakAtDoubleBarsAndTypeAtTheMessageSpeed)
{
    content::ScriptWriter script;
    script.Int(1);
    script.Text("~font c004~");
    script.Text("ab||c");
    const std::vector<uint8_t> bytes = script.Finish();
    CEndingScreen ending;
    ending.m_pMainDlg = &m_dlg;
    ending.ParseEndScript(bytes);
    EXPECT_EQ(ending.m_lines[0].m_strText, "ab\r\nc");
    EXPECT_EQ(ending.m_lines[0].m_strPrefix, "~font c004~");
    EXPECT_EQ(ending.LordNumber(), 3);

    ending.m_lines[1].m_strText = "xyz";
    g_settings.messageSpeed = 2;
    const uint32_t fast = Duration([&] { ending.TypeLine(1); });
    g_settings.messageSpeed = 0;
    const uint32_t slow = Duration([&] { ending.TypeLine(1); });
    EXPECT_GE(fast, 3 * 200u);
    EXPECT_LT(fast, 3 * 600u);
    EXPECT_GE(slow, 3 * 600u);
}

TEST_F(Ending, TheWholeSequenceWaitsItsPagesAndEnds)
{
    CEndingScreen ending;
    ending.Load(&m_dlg);
    g_settings.messageSpeed = 2;
    // Twenty pages plus one per warrior of the roll, and 48 slide steps.
    const uint32_t took = Duration([&] { ending.PlayScenes(); });
    EXPECT_GE(took, 22 * 3000u + 48 * 15u);
    EXPECT_LT(took, 30 * 3000u);  // the rest: transitions and frames
    EXPECT_EQ(g_inputController, "隱藏"_tag);
    ending.Unload();
}

}  // namespace
}  // namespace economy_test
