// Animations: the whole and the streamed load, then every direction and
// action played for a few steps and drawn.
#include "content/animation_writer.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/seed_pictures.h"
#include "platform/headless/headless.h"

namespace {

// Four steps share three sprites, since sprite 1 is shown again on the way back. The sprites grow
// from 6 to 8 in their first size, and the offsets run from -2 to 0, so both differ between steps.
Animation SeedAnimation(uint16_t kind, uint16_t repeat)
{
    Animation animation;
    animation.framesPerSecond = 25;
    for (uint16_t k = 0; k < 3; ++k) {
        animation.sprites.push_back(fuzz::SeedSprite(6 + k, 5, kind, 0));
        animation.offsets.push_back({-3, int32_t(k) - 2});
    }
    animation.stepSprites = {0, 1, 2, 1};
    animation.stepHolds = {0, 1, 0, 2};
    animation.actions = {{"WALK"_tag, 0, 0}, {"STOP"_tag, 1, 0}};
    animation.sequences = {{repeat, 0, 0, 3}, {2, 0, 2, 4}};
    animation.directions = {{0, 0, 2}, {0, 1, 2}};
    return animation;
}

// Both loops run one past the end on purpose: with two directions, direction 2 is also set, and
// after the last action the player is asked for "NONE", a tag the seeds do not have.
void Play(CAnimPlayer& player, Animation& animation)
{
    const SurfaceInfo dst = fuzz::Canvas();
    player.Attach(&animation);
    for (uint16_t direction = 0; direction <= animation.directions.size(); ++direction) {
        player.SetDirection(direction);
        for (size_t action = 0; action <= animation.actions.size(); ++action) {
            player.SetAction(action < animation.actions.size() ? animation.actions[action].tag : "NONE"_tag);
            for (int step = 0; step < 6; ++step) {
                plat::headless::AdvanceClock(45);
                // There may be no sprite for this step, and then nothing is drawn.
                if (Sprite* sprite = player.GetSprite()) {
                    int32_t x = 0, y = 0;
                    player.GetOffset(x, y);
                    CSurface::DrawSprite(dst, 20 + x, 20 + y, sprite);
                }
                player.IsDone();
                if (step == 3)
                    player.Step();
            }
        }
    }
    // A second player takes over the state without an Attach of its own, while the animation is
    // still alive.
    CAnimPlayer other;
    other.CopyStateFrom(player);
    other.GetSprite();
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    return {{"narrow", AnimationBytes(SeedAnimation(0, 1))}, {"wide-forever", AnimationBytes(SeedAnimation(3, kRepeatForever))}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    fuzz::WriteInput("rla\\f.rla", data);
    for (bool streamed : {false, true}) {
        Animation animation;
        CAnimPlayer player;
        if (player.Load("rla\\f.rla", animation, streamed))
            Play(player, animation);
        // The stream is closed whether or not the load succeeded, and before the animation it was
        // loaded into is freed.
        player.CloseStream();
        CSurface::FreeAnimation(animation);
    }
}
