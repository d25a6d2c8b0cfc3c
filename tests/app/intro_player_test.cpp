// The intro: its scripts, the pan within the background, the animation with
// its hold, a key that cuts it short, and the logo's wait for its sound.
#include "app/intro_player.h"

#include <algorithm>

#include "app/settings.h"
#include "content/animation_writer.h"
#include "content/script_writer.h"
#include "content/wave_writer.h"
#include "front_end_fixtures.h"

namespace {

using namespace front_end_test;
namespace hl = plat::headless;

constexpr uint16_t kBackground = 0x0003;
constexpr int32_t kAnimationSteps = 8;

// Frame k of the animation is a 10 x 10 block of colour 0xF800 + k (full red, a fade never reaches it early) at the screen's centre.
uint16_t FrameColour(int32_t k) { return uint16_t(0xF800 + k); }

std::vector<uint8_t> WaveOf(uint32_t ms)
{
    return content::WaveFileBytes(content::PcmFormat(1, 8000, 16),
                                  content::Pcm16Bytes(content::SynthTone(440, ms, 8000)));
}

class IntroTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Animation animation;
        animation.framesPerSecond = 10;
        for (int32_t k = 0; k < kAnimationSteps; ++k) {
            animation.sprites.push_back(SolidSprite(0, 10, 10, FrameColour(k)));
            animation.offsets.push_back({-5, -5});
            animation.stepSprites.push_back(uint16_t(k));
            animation.stepHolds.push_back(0);
        }
        animation.actions.push_back({"PLAY"_tag, 0, 0});
        animation.sequences.push_back({1, 0, 0, uint16_t(kAnimationSteps)});
        animation.directions.push_back({0, 0, 1});
        WriteGameFile("rla\\start.rla", AnimationBytes(animation));
        WriteGameFile("rlc\\bg.rlc", PictureCollectionBytes(std::vector{SolidSprite("背景"_tag, 1600, 2, kBackground)}));
        WriteGameFile("rlc\\vaku.rlc", PictureCollectionBytes(std::vector{SolidSprite("圖層"_tag, 10, 10, 0x00FF)}));
        WriteGameFile("sound\\ani\\a.wav", WaveOf(100));
        WriteGameFile("sound\\ani\\vakulogo.wav", WaveOf(2000));
        content::ScriptWriter sounds;
        sounds.Int(7);
        sounds.Text("sound\\ani\\a.wav");
        sounds.Int(8);
        sounds.Text("sound\\ani\\missing.wav");
        WriteGameFile("sound\\aSound.csc", sounds.Finish());
    }

    static void WriteSteps(std::initializer_list<IntroStep> rows)
    {
        content::ScriptWriter steps;
        for (const IntroStep& row : rows) {
            steps.Int(row.step);
            steps.Values2(row.x, row.y);
            steps.Int(row.speed);
            steps.Int(row.soundId);
        }
        WriteGameFile("data\\ani.csc", steps.Finish());
    }

    // Times the sound's voice was played.
    static size_t Plays(const SoundRecord& sound)
    {
        return size_t(std::count(hl::AudioLog().begin(), hl::AudioLog().end(),
                                 hl::AudioEvent{hl::AudioEvent::Kind::Play, sound.m_voice, 0}));
    }

    CIntroPlayer m_intro;
};

TEST_F(IntroTest, ReadsItsScripts)
{
    std::vector<IntroStep> none;
    LoadIntroSteps(none);
    EXPECT_TRUE(none.empty());

    WriteSteps({{0, 3, -1, -1, 7}, {12, -2, -400, 5, 0}});
    std::vector<IntroStep> steps;
    LoadIntroSteps(steps);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].step, 0);
    EXPECT_EQ(steps[0].speed, 3);
    EXPECT_EQ(steps[0].x, -1);
    EXPECT_EQ(steps[0].y, -1);
    EXPECT_EQ(steps[0].soundId, 7);
    EXPECT_EQ(steps[1].step, 12);
    EXPECT_EQ(steps[1].speed, -2);
    EXPECT_EQ(steps[1].x, -400);
    EXPECT_EQ(steps[1].y, 5);

    // A sound that does not load keeps its row, with id 0.
    std::vector<EffectEntry> sounds;
    LoadIntroSounds(sounds);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].id, 7u);
    EXPECT_TRUE(sounds[0].sound.IsLoaded());
    EXPECT_EQ(sounds[1].id, 0u);
}

TEST_F(IntroTest, ThePanStaysWithinTheBackground)
{
    m_intro.Load(&m_dlg);
    // Without a row for step 0 the background's right edge starts on the screen's right edge.
    EXPECT_EQ(m_intro.m_nPanX, 800 - 1600);

    for (int32_t speed : {50, -50, 50}) {
        m_intro.m_steps = {{0, speed, -1, -1, 0}};
        for (int32_t i = 0; i < 40; ++i) {
            m_intro.Step();
            ASSERT_GE(m_intro.m_nPanX, -800);
            ASSERT_LE(m_intro.m_nPanX, 0);
        }
        EXPECT_EQ(m_intro.m_nPanX, speed > 0 ? 0 : -800);
    }

    // A row with a position sets it; one with -1, -1 changes only the speed, and plays its sound.
    m_intro.m_steps = {{0, 4, -300, 9, 0}};
    m_intro.Step();
    EXPECT_EQ(m_intro.m_nPanX, -296);
    EXPECT_EQ(m_intro.m_nPanY, 9);
    m_intro.m_steps = {{0, -6, -1, -1, 7}};
    m_intro.Step();
    EXPECT_EQ(m_intro.m_nPanX, -302);
    EXPECT_EQ(m_intro.m_nPanY, 9);
    EXPECT_EQ(m_intro.m_nPanSpeed, -6);
    EXPECT_EQ(Plays(m_intro.m_sounds[0].sound), 1u);
}

TEST_F(IntroTest, PlaysTheAnimationToItsEndThenHolds)
{
    WriteSteps({{0, 0, -500, 0, 0}});
    struct Seen {
        uint32_t clock;
        uint16_t centre;
        Tag controller;
    };
    auto seen = Record<Seen>([] { return Seen{hl::Clock(), Pixel(400, 300), g_inputController}; });
    m_intro.Load(&m_dlg);
    m_intro.Run();
    const uint32_t end = hl::Clock();
    m_intro.Close();
    EXPECT_EQ(g_inputController, 0u);
    EXPECT_EQ(g_currentMusic, "music\\Mu00.wav");

    // Every frame of the animation in order (the first draw steps once, past
    // frame 0), over the background where the row put it.
    std::vector<uint16_t> frames;
    uint32_t lastShown = 0;
    for (const Seen& s : *seen) {
        EXPECT_EQ(s.controller, "隱藏"_tag);
        const bool animation = s.centre >= FrameColour(0) && s.centre < FrameColour(kAnimationSteps);
        if (animation && (frames.empty() || frames.back() != s.centre)) {
            frames.push_back(s.centre);
            lastShown = s.clock;
        }
    }
    ASSERT_EQ(frames.size(), size_t(kAnimationSteps - 1));
    for (int32_t k = 1; k < kAnimationSteps; ++k)
        EXPECT_EQ(frames[size_t(k - 1)], FrameColour(k));
    EXPECT_EQ(Pixel(0, 0), kBackground);
    // The last picture is held (3 - message speed) x 500 ms.
    EXPECT_GE(end - lastShown, uint32_t(3 - g_settings.messageSpeed) * 500);
}

TEST_F(IntroTest, AHeldKeyStopsAtTheFirstFrameAndCloseWaitsForItsRelease)
{
    hl::KeyDown(plat::VK_SPACE);
    auto centre = Record<uint16_t>([] { return Pixel(400, 300); });
    m_intro.Load(&m_dlg);
    m_intro.Run();
    EXPECT_LE(m_intro.m_player.GetStepsTaken(), 2u);
    // After the fade into the first picture: the loop's one frame and the hold's one frame.
    const auto firstExact = std::find_if(centre->begin(), centre->end(),
                                         [](uint16_t c) { return c >= FrameColour(0) && c < FrameColour(kAnimationSteps); });
    ASSERT_NE(firstExact, centre->end());
    EXPECT_LE(centre->end() - firstExact, 3);

    const uint32_t released = hl::Clock() + 300;
    hl::After(300, [] { hl::KeyUp(plat::VK_SPACE); });
    m_intro.Close();
    EXPECT_GE(hl::Clock(), released);
    EXPECT_EQ(IsAnyKeyDown(), 0);
}

TEST_F(IntroTest, TheLogoWaitLastsForItsSoundAndEndsWithoutADevice)
{
    m_intro.Load(&m_dlg);
    uint32_t start = hl::Clock();
    m_intro.ShowLogo();
    EXPECT_GE(hl::Clock() - start, 2000u);
    m_intro.Close();

    PlayBackgroundMusic("", true);
    g_sound.Release();
    hl::SetAudioDeviceMissing(true);
    g_sound.Create(nullptr);
    CIntroPlayer silent;
    silent.Load(&m_dlg);
    start = hl::Clock();
    silent.ShowLogo();
    EXPECT_LT(hl::Clock() - start, 2000u);
    silent.Close();
}

// A damaged logo sound whose rate says 100 Hz plays for minutes: the logo
// stays presented, and a close request ends the wait.
TEST_F(IntroTest, TheLogoWaitEndsOnTheQuitFlag)
{
    const std::vector<uint8_t> tenMinutes(60000, 0x80);
    WriteGameFile("sound\\ani\\vakulogo.wav", content::WaveFileBytes(content::PcmFormat(1, 100, 8), tenMinutes));
    m_intro.Load(&m_dlg);
    const uint32_t start = hl::Clock();
    const uint64_t closeAt = hl::FrameCount() + 40;
    hl::AtFrame(closeAt, [] { hl::Close(); });
    m_intro.ShowLogo();
    EXPECT_EQ(g_quitFlag, 1u);
    EXPECT_GE(hl::FrameCount(), closeAt);
    EXPECT_LT(hl::Clock() - start, 60000u);
    EXPECT_EQ(hl::LastFramePixel(5, 5), 0x00FF);  // the logo is on screen
    m_intro.Close();
}

}  // namespace
