/*
 * Exercises the animation player: loading a file whole or streamed, choosing an action and a
 * direction, stepping, and handing out the sprite to draw. MakeAnimation supplies small tables
 * that are followed from direction to action to sequence to step to sprite, and the expected
 * numbers come from walking that chain. Step moves a player one tick at once, while GetSprite
 * takes the steps that are due by the headless clock. A player works on the attached animation
 * itself, so a test can change the tables after Attach, and it is the test that frees the
 * animation at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "content/animation_writer.h"
#include "content/sprite_writer.h"
#include "engine/animation.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "sprite_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using sprite_test::Block;

// A 2 x 2 sprite of one colour.
Sprite SolidSprite(uint16_t colour)
{
    return EncodeSprite(PlainPicture{2, 2, std::vector<uint16_t>(4, colour), {}}, 0);
}

// Sprites 0..5 (colour = number + 1) and sprite 6 of width 0. Direction 0 has
//   "LOOP" (action 0, its second number 0 redirects to sequence 0): sprites 0, 1, 2, looping;
//   "TRIP" (action 1): sprites 3, 4, three plays;
//   "HOLD" (action 2): sprite 5 held for two further ticks, looping;
//   "EMPT" (action 3): a sequence without steps.
// Direction 1 has "LOOP" (action 4, sequence 4): sprites 5, 0, looping.
Animation MakeAnimation(uint8_t framesPerSecond = 20)
{
    // The six sprites have distinct colours and distinct offsets, so a mixed-up index shows in
    // either. Sprite 3, for example, has colour 4 and offset (30, -3).
    Animation a;
    for (uint16_t i = 0; i < 6; ++i) {
        a.sprites.push_back(SolidSprite(uint16_t(i + 1)));
        a.offsets.push_back({int32_t(i) * 10, -int32_t(i)});
    }
    a.sprites.push_back(Sprite{});  // width 0
    a.offsets.push_back({});
    // Sequences name ranges of these eight steps: 0 to 2, 3 to 4, 5 alone, and 6 to 7 for
    // direction 1. Sprite 5 stands at steps 5 and 6, so a step number must not be taken for a
    // sprite number.
    a.stepSprites = {0, 1, 2, 3, 4, 5, 5, 0};
    a.stepHolds = {0, 0, 0, 0, 0, 2, 0, 0};
    // The last two numbers are the first action and the end, which is one past the last: direction
    // 0 owns actions 0 to 3, direction 1 only action 4.
    a.directions = {{0, 0, 4}, {0, 4, 5}};
    // The second number decides which sequence plays. HOLD is action 2 with second number 2, so
    // its first number, 2, is the sequence. TRIP is action 1 with second number 9, so its own
    // number, 1, is used and the 7 is ignored. The last LOOP is action 4 and reaches sequence 4
    // the same way.
    a.actions = {{"LOOP"_tag, 0, 0}, {"TRIP"_tag, 7, 9}, {"HOLD"_tag, 2, 2}, {"EMPT"_tag, 3, 3},
                 {"LOOP"_tag, 9, 9}};
    // The first number is the repeat count and the last two are the first step and the end step,
    // the end excluded. That is why {1, 0, 6, 6} holds no step at all.
    a.sequences = {{kRepeatForever, 0, 0, 3}, {3, 0, 3, 5}, {kRepeatForever, 0, 5, 6}, {1, 0, 6, 6},
                   {kRepeatForever, 0, 6, 8}};
    a.flag = 1;
    a.framesPerSecond = framesPerSecond;
    return a;
}

class Animations : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetReadStep(0);
        // The timing tests set absolute times such as 1120 and 1149, which mean something only
        // against this start at 1000.
        plat::headless::SetClock(1000);
    }

    // Writes the animation as a file and returns its game path.
    std::string Write(const Animation& animation, const std::string& name = "anim.rla")
    {
        // A failed write is reported with EXPECT_TRUE because gtest's ASSERT macros need a
        // function that returns void. The test then goes on and fails at its own Load.
        const std::vector<uint8_t> bytes = AnimationBytes(animation);
        EXPECT_TRUE(plat::WriteFileReplace(name, bytes));
        return name;
    }

    // The sprites shown by `count` single steps from the attach.
    static std::vector<uint16_t> Steps(CAnimPlayer& player, int count)
    {
        // The sprite is noted after each step, so the one already showing before the first step is
        // not in the list. LOOP stands on sprite 0 at the attach and its list starts with 1.
        std::vector<uint16_t> shown;
        for (int i = 0; i < count; ++i) {
            player.Step();
            shown.push_back(player.GetCurrentSprite());
        }
        return shown;
    }

    TempDataDir m_dir;
};

// Compares the encoded data and line table as well as the size, so a streamed sprite whose pixels
// have not been read yet does not pass for the whole one.
bool SameSprite(const Sprite& a, const Sprite& b)
{
    return a.width == b.width && a.height == b.height && a.kind == b.kind && a.lineTable == b.lineTable &&
           a.data == b.data && a.id == b.id && a.offsetX == b.offsetX && a.offsetY == b.offsetY;
}

}  // namespace

TEST_F(Animations, LoadReadsEveryFieldAndAZeroFrameRatePlaysAtTwenty)
{
    // A rate of 0 goes into the file and must come back as 20, the only field here that is
    // expected to differ from what was written.
    Animation written = MakeAnimation(0);
    written.value = 0x12345678;
    CAnimPlayer player;
    Animation read;
    ASSERT_EQ(player.Load(Write(written), read, false), 1);
    EXPECT_EQ(read.value, 0x12345678u);
    ASSERT_EQ(read.sprites.size(), written.sprites.size());
    for (size_t i = 0; i < read.sprites.size(); ++i)
        EXPECT_TRUE(SameSprite(read.sprites[i], written.sprites[i])) << i;
    EXPECT_EQ(read.offsets[3].x, 30);
    EXPECT_EQ(read.offsets[3].y, -3);
    EXPECT_EQ(read.stepSprites, written.stepSprites);
    EXPECT_EQ(read.stepHolds, written.stepHolds);
    EXPECT_EQ(read.directions.size(), 2u);
    EXPECT_EQ(read.actions[1].tag, "TRIP"_tag);
    EXPECT_EQ(read.sequences[1].repeat, 3);
    EXPECT_EQ(read.flag, 1);  // kept for the battles' additive blend
    EXPECT_EQ(read.framesPerSecond, 20);
    // Loaded whole, the animation has no stream. The streamed load further down is expected to
    // give a number other than 0.
    EXPECT_EQ(read.streamId, 0u);
    CSurface::FreeAnimation(read);
    CSurface::FreeAnimation(written);
}

TEST_F(Animations, TimingStepsByWholePeriodsAndCarriesTheRest)
{
    // At 20 frames a second one period is 50 ms.
    Animation a = MakeAnimation(20);
    CAnimPlayer player;
    player.Attach(&a);
    ASSERT_NE(player.GetSprite(), nullptr);  // the first call steps at once
    EXPECT_EQ(player.GetStepsTaken(), 1u);
    plat::headless::SetClock(1120);
    player.GetSprite();
    EXPECT_EQ(player.GetStepsTaken(), 3u);  // 120 ms at 20 a second: two steps, 20 ms carried
    // The last step counted as taken at 1100, not at 1120, so 1149 is 49 ms later and still one
    // short of a period. At 1150 the fourth step is due.
    plat::headless::SetClock(1149);
    player.GetSprite();
    EXPECT_EQ(player.GetStepsTaken(), 3u);
    plat::headless::SetClock(1150);
    player.GetSprite();
    EXPECT_EQ(player.GetStepsTaken(), 4u);
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, SequencesLoopRepeatHoldAndStand)
{
    Animation a = MakeAnimation();
    CAnimPlayer player;
    player.Attach(&a);
    EXPECT_EQ(player.GetAction(), "LOOP"_tag);
    // The attach shows sprite 0, so seven steps give 1, 2, then back to 0, with no end to the
    // loop.
    EXPECT_EQ(Steps(player, 7), (std::vector<uint16_t>{1, 2, 0, 1, 2, 0, 1}));

    player.SetAction("HOLD"_tag);
    EXPECT_EQ(player.GetCurrentSprite(), 5);
    // HOLD has a single step, so neither waiting out its hold nor looping back to it can change
    // the sprite.
    EXPECT_EQ(Steps(player, 4), (std::vector<uint16_t>{5, 5, 5, 5}));

    // Three plays, then it stands on its last step; started again, three more.
    for (int round = 0; round < 2; ++round) {
        player.SetAction("TRIP"_tag);
        EXPECT_EQ(player.GetCurrentSprite(), 3);
        EXPECT_FALSE(player.IsDone());
        // With the 3 already showing, the plays are 3 4, 3 4 and 3 4. The fifth step reaches the
        // last 4 and the remaining three steps stay there.
        EXPECT_EQ(Steps(player, 8), (std::vector<uint16_t>{4, 3, 4, 3, 4, 4, 4, 4})) << round;
        EXPECT_TRUE(player.IsDone());
        // Setting an action that is already set does nothing, so without this change to LOOP the
        // second round would find TRIP still standing on its end.
        player.SetAction("LOOP"_tag);
    }
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, IsDoneAsSoonAsTheLastStepIsReached)
{
    Animation a = MakeAnimation();
    // One play over steps 3, 4 and 5. The end moves from 5 to 6 to take in step 5, which has a
    // hold of 2, so that the last step lasts longer than one tick.
    a.sequences[1] = {1, 0, 3, 6};  // sprites 3, 4, 5; the last held two ticks
    CAnimPlayer player;
    player.Attach(&a);
    player.SetAction("TRIP"_tag);
    player.Step();
    EXPECT_FALSE(player.IsDone());
    player.Step();
    EXPECT_EQ(player.GetCurrentSprite(), 5);
    EXPECT_TRUE(player.IsDone());  // before the step's hold time has passed
    // This tick belongs to the hold of the last step, and IsDone answers no again. A caller that
    // waits for the end of such a sequence cannot count on the answer staying true from one tick
    // to the next.
    player.Step();
    EXPECT_FALSE(player.IsDone());
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, SettingTheSameActionChangesNothing)
{
    Animation a = MakeAnimation();
    CAnimPlayer player;
    player.Attach(&a);
    // The first call steps at once at 1000 and the second step falls due at 1050, which leaves the
    // player exactly at the start of a period.
    player.GetSprite();
    plat::headless::SetClock(1050);
    player.GetSprite();
    const uint16_t position = player.GetStepPosition();
    ASSERT_EQ(player.GetStepsTaken(), 2u);
    player.SetAction("LOOP"_tag);
    EXPECT_EQ(player.GetStepPosition(), position);
    // Only 20 ms of the 50 have passed. Had SetAction restarted the clock, the next GetSprite
    // would step at once, as a first call does, and the count would be 3.
    plat::headless::SetClock(1070);
    player.GetSprite();
    EXPECT_EQ(player.GetStepsTaken(), 2u);  // the clock was not restarted
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, ActionLookup)
{
    Animation a = MakeAnimation();
    CAnimPlayer player;
    player.Attach(&a);
    struct Case {
        uint16_t direction;
        Tag action;
        uint16_t firstSprite;
    };
    const Case cases[] = {
        {0, "HOLD"_tag, 5},  // second number equals the action's number: its first number
        {0, "TRIP"_tag, 3},  // otherwise the action's own number
        {0, "NONE"_tag, 0},  // missing: the direction's first action number
        {1, "LOOP"_tag, 5},
        {1, "HOLD"_tag, 5},  // direction 1 lacks it: sequence 4
        {5, "TRIP"_tag, 3},  // a direction past the count is direction 0
    };
    for (const Case& c : cases) {
        player.Attach(&a);
        // A tag that no direction has. It makes the SetAction below a real change even for LOOP,
        // which is already the action after an attach and would otherwise be skipped without a
        // lookup.
        player.SetAction("----"_tag);
        player.SetDirection(c.direction);
        player.SetAction(c.action);
        EXPECT_EQ(player.GetCurrentSprite(), c.firstSprite) << TagToString(c.action) << " " << c.direction;
    }
    player.Attach(&a);
    // The number is replaced when it is set, so GetDirection gives back 0 and not the 7 that was
    // asked for.
    player.SetDirection(7);
    EXPECT_EQ(player.GetDirection(), 0);
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, TurningKeepsThePhaseWhenTheSpriteNumberIsBelowTheNewEnd)
{
    Animation a = MakeAnimation();
    CAnimPlayer player;
    player.Attach(&a);
    player.Step();  // LOOP: sprite 1, position 1
    player.SetDirection(1);  // sequence 4 ends at step 8; sprite 1 < 8: the phase stays
    EXPECT_EQ(player.GetStepPosition(), 1);
    // Position 1 of the new sequence is step 7, which is sprite 0, yet the old sprite 1 stays on
    // show. The new direction's sprites appear with the next step.
    EXPECT_EQ(player.GetCurrentSprite(), 1);
    player.Step();
    EXPECT_EQ(player.GetCurrentSprite(), 5);  // past the last of the two steps: back to the first

    a.sequences[0].endStep = 2;
    // Attaching again starts over at position 0. Of the two steps below, the first goes to
    // position 1, sprite 0, and the second wraps to position 0, sprite 5.
    player.Attach(&a);
    player.SetDirection(1);
    player.Step();
    player.Step();  // direction 1: sprites 0, 5: sprite 5
    player.SetDirection(0);  // sprite 5 is not below step end 2: the sequence restarts
    EXPECT_EQ(player.GetStepPosition(), 0);
    EXPECT_EQ(player.GetCurrentSprite(), 0);
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, ACopiedStateGoesOnWhereTheOtherPlayerStands)
{
    Animation a = MakeAnimation();
    CAnimPlayer first, second;
    first.Attach(&a);
    first.SetDirection(1);
    first.SetDirection(0);
    first.SetAction("TRIP"_tag);
    // TRIP moves from sprite 3 to sprite 4 here. The single step after it wraps to sprite 3, which
    // uses up one of the three plays before the copy is taken.
    first.GetSprite();  // steps at once and starts the clock
    first.Step();       // the first of three plays is over
    second.CopyStateFrom(first);
    EXPECT_EQ(second.GetAnimation(), &a);
    EXPECT_EQ(second.GetAction(), "TRIP"_tag);
    EXPECT_EQ(second.GetStepPosition(), first.GetStepPosition());
    EXPECT_EQ(second.GetCurrentSprite(), first.GetCurrentSprite());
    // The last period began at 1000, so 120 ms hold two steps: sprite 4, then sprite 3 again, with
    // the second play over.
    plat::headless::SetClock(1120);  // timing carries over: two steps for both
    EXPECT_EQ(second.GetSprite(), first.GetSprite());
    EXPECT_EQ(second.GetStepsTaken(), first.GetStepsTaken());
    // The repeat counter came along: both stand on the last step together.
    EXPECT_EQ(Steps(second, 5), Steps(first, 5));
    EXPECT_TRUE(second.IsDone());

    // Copying from the loader of a streamed animation does not share its file.
    const std::string path = Write(a);
    CAnimPlayer loader, copy;
    Animation streamed;
    ASSERT_EQ(loader.Load(path, streamed, true), 1);
    loader.Attach(&streamed);
    copy.CopyStateFrom(loader);
    // The copy has the animation but not the open file, so it gets no sprite, and the loader must
    // still be able to read after the copy was made.
    EXPECT_EQ(copy.GetSprite(), nullptr);
    EXPECT_NE(loader.GetSprite(), nullptr);
    CSurface::FreeAnimation(streamed);
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, PlayerWithoutAnimationIsHarmless)
{
    CAnimPlayer player;
    EXPECT_EQ(player.GetSprite(), nullptr);
    player.SetAction("LOOP"_tag);
    player.SetDirection(1);
    player.Step();
    // Starting from 5 shows that GetOffset writes zeros when there is no animation, rather than
    // leaving the caller's values alone.
    int32_t x = 5, y = 5;
    player.GetOffset(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(player.IsDone());
    player.Attach(nullptr);
    EXPECT_EQ(player.GetSprite(), nullptr);
}

TEST_F(Animations, NoSpriteForEmptySequencesWidthZeroAndNumbersOutOfRange)
{
    Animation a = MakeAnimation();
    CAnimPlayer player;
    player.Attach(&a);
    player.SetAction("EMPT"_tag);
    EXPECT_EQ(player.GetSprite(), nullptr);
    EXPECT_TRUE(player.IsDone());
    player.Step();
    // With no steps there is no end to wrap at, and the position has to stay 0 instead of running
    // on.
    EXPECT_EQ(player.GetStepPosition(), 0);  // nothing wraps

    // The table is changed while the player is attached. HOLD plays step 5, so it now leads to the
    // sprite of width 0.
    a.stepSprites[5] = 6;  // width 0
    player.SetAction("HOLD"_tag);
    EXPECT_EQ(player.GetSprite(), nullptr);
    a.stepSprites[5] = 40;  // past the sprites
    // HOLD is already set, and setting it again would be ignored. Going through LOOP makes the
    // player look up the changed step.
    player.SetAction("LOOP"_tag);
    player.SetAction("HOLD"_tag);
    EXPECT_EQ(player.GetSprite(), nullptr);
    int32_t x = 1, y = 1;
    // There is no offset 40 either, so the answer is zero and not whatever lies past the table.
    player.GetOffset(x, y);
    EXPECT_EQ(x, 0);
    CSurface::FreeAnimation(a);
}

TEST_F(Animations, TableIndicesFromTheFileAreBounded)
{
    // Each damage would index past a table; every step must stay inside.
    const std::function<void(Animation&)> damages[] = {
        [](Animation& a) { a.directions[0].endAction = 60; },
        [](Animation& a) { a.directions[0].firstAction = 50; a.directions[0].endAction = 60; },
        [](Animation& a) { a.actions[1].first = 90; a.actions[1].second = 1; },
        [](Animation& a) { a.actions[1].second = 40; a.sequences.resize(1); },
        [](Animation& a) { a.sequences[1].firstStep = 6; a.sequences[1].endStep = 99; },
        [](Animation& a) { a.sequences[1].firstStep = 300; a.sequences[1].endStep = 2; },
        [](Animation& a) { a.sequences[1].endStep = 1; },  // ends before it starts
        [](Animation& a) { a.stepHolds.resize(4); },
        [](Animation& a) { a.directions.clear(); },
        [](Animation& a) { a.offsets.clear(); },
    };
    // Names the damage in a failure message, as the functions have no names of their own.
    int index = 0;
    for (const auto& damage : damages) {
        // Built anew for each damage, so that one fault cannot hide or cause another.
        Animation a = MakeAnimation();
        damage(a);
        CAnimPlayer player;
        player.Attach(&a);
        // TRIP leads through action 1 and sequence 1, the entries that several damages change. The
        // two turns then repeat the lookup through both directions.
        player.SetAction("TRIP"_tag);
        player.SetDirection(1);
        player.SetDirection(0);
        // An intact TRIP is over after five steps, so twelve rounds also cover standing at the
        // end.
        for (int i = 0; i < 12; ++i) {
            player.Step();
            player.IsDone();
            int32_t x, y;
            player.GetOffset(x, y);
            // 60 ms is more than one period, so GetSprite moves the player by itself as well, in
            // addition to the explicit Step.
            plat::headless::AdvanceClock(60);
            const Sprite* sprite = player.GetSprite();
            // Either answer will do for damaged tables: no sprite, or one that can be drawn. What
            // must not come out is a sprite of width 0.
            EXPECT_TRUE(sprite == nullptr || sprite->width != 0) << index;
        }
        CSurface::FreeAnimation(a);
        ++index;
    }
}

TEST_F(Animations, DamagedFilesAreRefusedAndTheAnimationUntouched)
{
    Animation written = MakeAnimation();
    const std::vector<uint8_t> bytes = AnimationBytes(written);
    CSurface::FreeAnimation(written);
    // A filled animation, not an empty one, so that a refused load which had already cleared or
    // replaced part of it would show in the counts of 7 and 8.
    Animation kept = MakeAnimation();
    // The lengths run from an empty file to one that lacks just its last byte, and each is tried
    // with both ways of loading.
    const size_t cuts[] = {0, 3, 5, 30, bytes.size() / 2, bytes.size() - 3, bytes.size() - 1};
    for (size_t cut : cuts) {
        ASSERT_TRUE(plat::WriteFileReplace("cut.rla", std::span(bytes.data(), cut)));
        for (bool streamed : {false, true}) {
            CAnimPlayer player;
            EXPECT_EQ(player.Load("cut.rla", kept, streamed), 0) << cut << " " << streamed;
            EXPECT_EQ(kept.sprites.size(), 7u);
            EXPECT_EQ(kept.stepSprites.size(), 8u);
        }
    }
    // A sprite count far beyond the file.
    std::vector<uint8_t> huge = bytes;
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    ASSERT_TRUE(plat::WriteFileReplace("huge.rla", huge));
    CAnimPlayer player;
    EXPECT_EQ(player.Load("huge.rla", kept, false), 0);
    EXPECT_EQ(player.Load("huge.rla", kept, true), 0);
    EXPECT_EQ(player.Load("missing.rla", kept, false), 0);
    EXPECT_EQ(kept.sprites.size(), 7u);
    CSurface::FreeAnimation(kept);
}

TEST_F(Animations, StreamedAndWholeLoadsGiveTheSameFrames)
{
    Animation written = MakeAnimation();
    // Sprites of different sizes with varied content replace two of the plain ones, so that
    // reading from a wrong place in the file would not go unnoticed.
    written.sprites[1] = sprite_test::MakeTestSprite(9, 7, 0, 3);
    written.sprites[2] = sprite_test::MakeTestSprite(11, 5, 4, 8);
    const std::string path = Write(written);

    CAnimPlayer wholePlayer, streamPlayer;
    Animation whole, streamed;
    ASSERT_EQ(wholePlayer.Load(path, whole, false), 1);
    ASSERT_EQ(streamPlayer.Load(path, streamed, true), 1);
    EXPECT_NE(streamed.streamId, 0u);
    // A streamed load gives the sizes at once but leaves the pixels in the file. They are read
    // when GetSprite hands the frame out.
    EXPECT_TRUE(streamed.sprites[1].data.empty());
    EXPECT_EQ(streamed.sprites[1].width, 9u);
    wholePlayer.Attach(&whole);
    streamPlayer.Attach(&streamed);
    for (Tag action : {"LOOP"_tag, "TRIP"_tag, "HOLD"_tag}) {
        wholePlayer.SetAction(action);
        streamPlayer.SetAction(action);
        for (int i = 0; i < 8; ++i) {
            // Exactly one period, so both players take one step a round and stay on the same
            // frame.
            plat::headless::AdvanceClock(50);
            const Sprite* a = wholePlayer.GetSprite();
            Sprite* b = streamPlayer.GetSprite();
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(SameSprite(*a, *b)) << TagToString(action) << " " << i;
            // Every second frame is freed and the others are left loaded, which covers a following
            // read in both states. The whole animation's sprite must not be freed here, as the
            // loop comes back to it.
            if (i % 2 == 1)
                CSurface::FreeSprite(*b);  // callers free the frame once drawn; the next read must not mind
        }
    }
    streamPlayer.CloseStream();
    EXPECT_EQ(streamPlayer.GetSprite(), nullptr);
    CSurface::FreeAnimation(whole);
    CSurface::FreeAnimation(streamed);
    CSurface::FreeAnimation(written);
}

TEST_F(Animations, TwoStreamedAnimationsDrawnInOneFrame)
{
    Animation first = MakeAnimation();
    Animation second = MakeAnimation();
    for (Sprite& sprite : second.sprites) {
        // Entry 2 of the encoded data holds the colour, so colour 2 becomes 0x102. The sprite of
        // width 0 has no data to read and is left as it is.
        if (sprite.width != 0)
            sprite = SolidSprite(uint16_t(0x100 + sprite.data[2]));
    }
    CAnimPlayer playerA, playerB;
    Animation a, b;
    ASSERT_EQ(playerA.Load(Write(first, "a.rla"), a, true), 1);
    ASSERT_EQ(playerB.Load(Write(second, "b.rla"), b, true), 1);
    playerA.Attach(&a);
    playerB.Attach(&b);
    for (int frame = 0; frame < 6; ++frame) {
        plat::headless::AdvanceClock(50);
        Block screen(8, 2);
        // The first GetSprite steps at once, so frame 0 shows sprite 1 with colour 2, and frame 2
        // is back at sprite 0 with colour 1.
        const uint16_t expectA = uint16_t(1 + (frame + 1) % 3);
        Sprite* sprite = playerA.GetSprite();
        ASSERT_NE(sprite, nullptr);
        CSurface::DrawSprite(screen.info, 0, 0, sprite);
        // The first frame is freed before the second player reads its own, and its pixels are
        // checked only after both are drawn.
        CSurface::FreeSprite(*sprite);
        sprite = playerB.GetSprite();
        ASSERT_NE(sprite, nullptr);
        CSurface::DrawSprite(screen.info, 4, 0, sprite);
        EXPECT_EQ(screen.pixels[0], expectA) << frame;
        EXPECT_EQ(screen.pixels[4], 0x100 + expectA) << frame;
    }
    // A player that did not load the stream gets nothing from it.
    CAnimPlayer other;
    other.Attach(&a);
    EXPECT_EQ(other.GetSprite(), nullptr);
    // Nor does the loader once the animation is freed and its place reused.
    CSurface::FreeAnimation(a);
    CAnimPlayer reloader;
    // The new stream goes into the same Animation object, so its address is no proof that playerA
    // loaded it. Attaching again must not give playerA access to the reloader's file.
    ASSERT_EQ(reloader.Load("b.rla", a, true), 1);
    playerA.Attach(&a);
    EXPECT_EQ(playerA.GetSprite(), nullptr);
    CSurface::FreeAnimation(a);
    CSurface::FreeAnimation(b);
    CSurface::FreeAnimation(first);
    CSurface::FreeAnimation(second);
}

TEST_F(Animations, FreeingZeroesTheRecordAndEmptiesTheArray)
{
    std::vector<Animation> array;
    array.push_back(MakeAnimation());
    array.push_back(MakeAnimation());
    Animation& a = array[0];
    CSurface::FreeAnimation(a);
    EXPECT_TRUE(a.sprites.empty());
    EXPECT_TRUE(a.sequences.empty());
    EXPECT_EQ(a.framesPerSecond, 0);
    EXPECT_EQ(a.flag, 0);
    // The first entry has already been freed, so freeing must be harmless when repeated. The
    // reference a points into the array and must not be used after this call.
    CSurface::FreeAnimationArray(array);
    EXPECT_TRUE(array.empty());
}
