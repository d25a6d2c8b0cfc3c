// The defeat scene: the lord's files, one draw for the music, and a held key
// that waits for the whole defeat before it ends the scene.
#include <gtest/gtest.h>

#include "app/defeat_screen.h"
#include "base/random.h"
#include "content/animation_writer.h"
#include "content/sprite_writer.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/game/game_screen_fixture.h"

namespace economy_test {
namespace {

// "AAAA": ten steps played once at 20 frames a second; "BBBB": one step looping.
Animation DefeatAnimation()
{
    Animation a;
    a.sprites.push_back(EncodeSprite(PlainPicture{2, 2, std::vector<uint16_t>(4, 0xFFFF), {}}, 0));
    a.offsets.push_back({});
    a.stepSprites.assign(11, 0);
    a.stepHolds.assign(11, 0);
    a.directions = {{0, 0, 2}};
    a.actions = {{"AAAA"_tag, 0, 0}, {"BBBB"_tag, 1, 1}};
    a.sequences = {{1, 0, 0, 10}, {kRepeatForever, 0, 10, 11}};
    a.framesPerSecond = 20;
    return a;
}

using DefeatScreen = GameScreens;

TEST_F(DefeatScreen, TheLordsSceneWholeThenAKeyEndsIt)
{
    EXPECT_EQ(CDefeatScreen::SceneName(3), "wa03");
    menu_test::WriteGameFile("rla\\lose\\wa03.rla", AnimationBytes(DefeatAnimation()));
    m_dlg.m_game.m_nPlayerCount = 1;
    m_dlg.m_game.m_players[0].m_pLord = &g_warriors[3];
    m_dlg.m_game.m_players[0].m_control = kControlLocal;

    CDefeatScreen screen;
    const uint64_t draws = g_random.Draws();
    screen.Load(&m_dlg);
    EXPECT_EQ(g_random.Draws(), draws + 1);  // the music list of one file still draws
    EXPECT_EQ(screen.m_anim.sprites.size(), 1u);
    EXPECT_EQ(g_inputController, "隱藏"_tag);

    plat::headless::SetKeyDown('A', true);
    const uint32_t start = plat::headless::Clock();
    screen.Run();
    // Ten steps of 50 ms: the held key skipped nothing of the defeat.
    EXPECT_GE(plat::headless::Clock() - start, 450u);
    plat::headless::SetKeyDown('A', false);
    screen.Close();
    EXPECT_EQ(g_inputController, 0u);
}

}  // namespace
}  // namespace economy_test
