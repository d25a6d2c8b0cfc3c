// The talk screen: the talk file's reader, the choice of a line, the balloon
// over the speaker's piece and the voice's time, on written talk files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/big5.h"
#include "base/random.h"
#include "content/sample_special_roads.h"
#include "content/sample_sound.h"
#include "content/script_writer.h"
#include "content/sample_files.h"
#include "content/wave_writer.h"
#include "platform/headless/headless_audio.h"
#include "screens/town/talk_screen.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/town/shop_screen_fixture.h"

using namespace economy_test;
using content::TalkLineSpec;
using warrior_screen_test::LabelText;

namespace {

constexpr Tag kHappy = "喜事"_tag, kSad = "禍事"_tag;

std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }

// Group 0 and group 1 share a key; group 2 holds one line.
const TalkLineSpec kLines[] = {
    {kHappy, "a0", "甲||乙"}, {kHappy, "a1", "丙"}, {kHappy, "a2", "丁"},
    {kHappy, "b0", "戊"},     {kHappy, "b1", "己"}, {kHappy, "b2", "庚"},
    {kSad, "c0", "辛%d"},
};

class Talk : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        WriteTalk(kLines);
        StandOn(0, kCityA);
        plat::headless::ClearAudioLog();
    }
    void WriteTalk(std::span<const TalkLineSpec> lines, std::string_view file = "data\\talks\\wa00.csc")
    {
        ASSERT_TRUE(content::WriteSampleFile(m_dir.Path(), file, content::TalkFileBytes("~font c002~", lines)));
    }
    // A voice of `ms` for lord 0's line name.
    void WriteVoice(std::string_view path, uint32_t ms)
    {
        ASSERT_TRUE(content::WriteSampleWave(m_dir.Path(), path, content::SynthTone(440, ms, content::kSampleRate)));
    }
    size_t Plays() const
    {
        size_t plays = 0;
        for (const auto& event : plat::headless::AudioLog())
            plays += event.kind == plat::headless::AudioEvent::Kind::Play;
        return plays;
    }
    // One whole showing: the frames presented, the draws and the time taken.
    struct Shown {
        uint64_t frames, draws;
        uint32_t ms;
    };
    Shown Show(int32_t player, Tag key)
    {
        const uint64_t frames = plat::headless::FrameCount(), draws = g_random.Draws();
        const uint32_t start = plat::headless::Clock();
        CTalkScreen talk;
        talk.m_pGame = game.get();
        talk.Show(&m_dlg, player, key);
        return {plat::headless::FrameCount() - frames, g_random.Draws() - draws, plat::headless::Clock() - start};
    }
};

}  // namespace

TEST_F(Talk, TheReaderTakesWholeLinesUpToTheEndOffsetOrACellOfAnotherType)
{
    const std::vector<uint8_t> whole = content::TalkFileBytes("~font c002~", kLines);
    TalkFile file = ReadTalkFile(whole);
    EXPECT_EQ(file.prefix, "~font c002~");
    ASSERT_EQ(file.lines, 7);
    EXPECT_EQ(file.entries[0].key, kHappy);
    EXPECT_EQ(file.entries[0].voice, "a0");
    EXPECT_EQ(file.entries[0].text, B5("甲") + "\r\n" + B5("乙"));
    EXPECT_EQ(file.entries[6].text, B5("辛%d"));
    EXPECT_TRUE(file.entries[7].text.empty());

    // An end offset past the data reads what is there; one below 256 nothing;
    // a line cut short is dropped.
    std::vector<uint8_t> far = whole;
    far[0] = far[1] = far[2] = 0x7F;
    EXPECT_EQ(ReadTalkFile(far).lines, 7);
    std::vector<uint8_t> low = whole;
    low[0] = 255;
    low[1] = low[2] = low[3] = 0;
    EXPECT_EQ(ReadTalkFile(low).lines, 0);
    EXPECT_TRUE(ReadTalkFile(low).prefix.empty());
    std::vector<uint8_t> cut = whole;
    cut.resize(cut.size() - 3);
    EXPECT_EQ(ReadTalkFile(cut).lines, 6);

    // A text where the key should be ends the read.
    content::ScriptWriter s;
    s.Text("p");
    s.TagCell(kHappy);
    s.Text("v");
    s.Int(0);
    s.Text("t");
    s.Text("not a key");
    s.Text("v");
    s.Int(0);
    s.Text("t");
    EXPECT_EQ(ReadTalkFile(s.Finish()).lines, 1);
}

TEST_F(Talk, OnlyTheFirstGroupOfAKeyIsPickedWithOneDrawAndEmptyGroupsNeverMatch)
{
    CTalkScreen talk;
    talk.m_nCharacter = 0;
    talk.LoadTalk();
    ASSERT_EQ(talk.m_nLines, 7);
    for (Tag key : {Tag(0), "被謀"_tag, "奇遇"_tag}) {
        const uint64_t draws = g_random.Draws();
        EXPECT_EQ(talk.PickEntry(key), nullptr) << key;
        EXPECT_EQ(g_random.Draws(), draws) << key;
    }
    std::set<const TalkEntry*> picked;
    for (int32_t i = 0; i < 60; ++i) {
        const uint64_t draws = g_random.Draws();
        picked.insert(talk.PickEntry(kHappy));
        EXPECT_EQ(g_random.Draws(), draws + 1);
    }
    EXPECT_EQ(picked, (std::set<const TalkEntry*>{&talk.m_entries[0], &talk.m_entries[1], &talk.m_entries[2]}));
    // A partly filled group: its empty lines can be picked too.
    std::set<const TalkEntry*> partial;
    for (int32_t i = 0; i < 60; ++i)
        partial.insert(talk.PickEntry(kSad));
    EXPECT_EQ(partial, (std::set<const TalkEntry*>{&talk.m_entries[6], &talk.m_entries[7], &talk.m_entries[8]}));
}

TEST_F(Talk, WithoutAPlayerOrATalkFileNothingIsShownOrDrawn)
{
    // Player 3 does not exist; player 1's lord has no file; player 0 with a
    // key none of his groups carries.
    for (auto [player, key] : {std::pair{3, kHappy}, std::pair{1, kHappy}, std::pair{0, "被謀"_tag}}) {
        const Shown shown = Show(player, key);
        EXPECT_EQ(shown.frames, 0u) << player;
        EXPECT_EQ(shown.draws, 0u) << player;
    }
    EXPECT_EQ(Plays(), 0u);
}

TEST_F(Talk, TheBalloonStandsAboveAndLeftOfThePieceWithThePrefixedLine)
{
    CTalkScreen talk;
    talk.m_pGame = game.get();
    talk.Load(&m_dlg, 0, kSad);
    ASSERT_NE(talk.m_pEntry, nullptr);
    const BoardPiece* piece = g_board.FindPiece(0);
    const ScreenPoint view = g_board.MapToViewPoint(piece->mapX, piece->mapY);
    // The sample balloon: at the file's origin, 260 x 84.
    EXPECT_EQ(talk.m_originX, view.x - 260 - 25);
    EXPECT_EQ(talk.m_originY, view.y - 84 - 70);
    EXPECT_EQ(talk.FindWidget("賭賽"_tag)->state, kWidgetNormal);
    talk.CMenuScreen::Unload();
    // "說話" is the line as text: a format in it stays as written.
    for (uint32_t seed = 1; seed < 50; ++seed) {
        GameSrand(seed);
        CTalkScreen line;
        line.m_pGame = game.get();
        line.Load(&m_dlg, 0, kSad);
        const bool first = line.m_pEntry == &line.m_entries[6];
        if (first)
            EXPECT_EQ(LabelText(line, "說話"_tag), B5("辛%d"));
        line.CMenuScreen::Unload();
        if (first)
            break;
    }
}

TEST_F(Talk, TheVoiceHoldsTheBalloonForItsLengthAfterTheKeysAreLetGo)
{
    WriteVoice("sound\\wa00\\a0.wav", 600);
    WriteVoice("sound\\wa00\\a1.wav", 600);
    WriteVoice("sound\\wa00\\a2.wav", 600);
    Shown shown = Show(0, kHappy);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_EQ(shown.draws, 1u);
    EXPECT_EQ(shown.frames, 1u);
    EXPECT_GE(shown.ms, 600u);
    EXPECT_LT(shown.ms, 700u);

    // A key held when the line opens: the voice waits for its release.
    plat::headless::SetKeyDown(' ', true);
    plat::headless::After(400, [] { plat::headless::SetKeyDown(' ', false); });
    shown = Show(0, kHappy);
    EXPECT_EQ(Plays(), 2u);
    EXPECT_GE(shown.ms, 1000u);
    EXPECT_LT(shown.ms, 1100u);

    // A key during the voice ends it.
    plat::headless::After(200, [] { plat::headless::SetKeyDown(' ', true); });
    shown = Show(0, kHappy);
    EXPECT_LT(shown.ms, 300u);
    plat::headless::SetKeyDown(' ', false);

    // Voice off: one frame.
    g_settings.voice = 0;
    shown = Show(0, kHappy);
    EXPECT_EQ(Plays(), 3u);
    EXPECT_EQ(shown.frames, 1u);
    EXPECT_LT(shown.ms, 100u);
}

TEST_F(Talk, AVoiceNameLeavingTheSoundFolderIsNotOpened)
{
    const TalkLineSpec lines[] = {{kHappy, "..\\x", "a"}, {kHappy, "..\\x", "b"}, {kHappy, "..\\x", "c"}};
    WriteTalk(lines);
    WriteVoice("sound\\x.wav", 600);
    const Shown shown = Show(0, kHappy);
    EXPECT_EQ(Plays(), 0u);
    EXPECT_EQ(shown.frames, 1u);
}

TEST_F(Talk, AKeyHeldUntilTheWindowClosesEndsTheWait)
{
    plat::headless::SetKeyDown(' ', true);
    plat::headless::After(300, [] { plat::headless::Close(); });
    const Shown shown = Show(0, kHappy);
    EXPECT_EQ(g_quitFlag, 1u);
    EXPECT_LT(shown.ms, 400u);
    g_quitFlag = 0;
}

TEST_F(Talk, TheSampleLordsSpeakUnderEveryEventClassAndAsVictims)
{
    ASSERT_TRUE(content::WriteSampleSpecialRoads(m_dir.Path()));
    g_settings.voice = 1;
    for (Tag key : {"喜事"_tag, "禍事"_tag, "奇遇"_tag, "抉擇"_tag, "----"_tag, "被謀"_tag}) {
        CTalkScreen talk;
        talk.m_pGame = game.get();
        talk.Load(&m_dlg, 0, key);
        ASSERT_NE(talk.m_pEntry, nullptr) << key;
        EXPECT_EQ(talk.m_pEntry->key, key);
        talk.CMenuScreen::Unload();
    }
    // The victim's line of a stratagem, shown with its voice, and a picture of it.
    StandOn(0, kCityB);
    game->CenterViewOnPlayer(&game->m_players[0]);
    plat::headless::SetFrameCapture(true);
    const Shown shown = Show(0, "被謀"_tag);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_GE(shown.ms, 400u);
    CaptureFrame("talk_balloon.png");
}

TEST_F(Talk, TheBalloonFollowsThePieceWhenTheViewIsCentredOnIt)
{
    g_board.CenterOn(0, 0);
    StandOn(0, kCityB);
    CTalkScreen talk;
    talk.m_pGame = game.get();
    talk.Load(&m_dlg, 0, kSad);
    g_settings.voice = 0;
    talk.Run();
    const BoardPiece* piece = g_board.FindPiece(0);
    const ScreenPoint view = g_board.MapToViewPoint(piece->mapX, piece->mapY);
    EXPECT_EQ(talk.m_originX, view.x - 260 - 25);
    EXPECT_EQ(talk.m_originY, view.y - 84 - 70);
    talk.CMenuScreen::Unload();
}
