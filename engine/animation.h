// Animations (sprites with steps, sequences, directions and Tag-named actions)
// and the playback cursor that picks the sprite to draw for the current time.
// A player never owns its animation: whoever loads an animation frees it with
// CSurface::FreeAnimation.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "engine/sprite.h"
#include "platform/platform.h"

struct AnimOffset {
    int32_t x = 0;
    int32_t y = 0;
};

struct AnimDirection {
    uint16_t unused = 0;
    uint16_t firstAction = 0;
    uint16_t endAction = 0;  // exclusive
};

struct AnimAction {
    Tag tag = 0;
    uint16_t first = 0;
    uint16_t second = 0;
};

inline constexpr uint16_t kRepeatForever = 0xFFFF;

struct AnimSequence {
    uint16_t repeat = 0;  // plays; kRepeatForever loops
    uint16_t unused = 0;
    uint16_t firstStep = 0;
    uint16_t endStep = 0;  // exclusive
};

struct Animation {
    uint32_t value = 0;  // from the file, not used
    // Read whole: every sprite with its runs. Streamed: width and height only,
    // no runs, and the record's place in the file in dataWords.
    std::vector<Sprite> sprites;
    std::vector<AnimOffset> offsets;  // draw offset of each sprite
    std::vector<uint16_t> stepSprites;
    std::vector<uint16_t> stepHolds;  // further ticks a step stays
    std::vector<AnimDirection> directions;
    std::vector<AnimAction> actions;
    std::vector<AnimSequence> sequences;
    uint8_t flag = 0;  // from the file; the battles read it as the additive-blend flag
    uint8_t framesPerSecond = 0;  // a file value 0 is stored as 20; 0 here plays at 20
    // Non-zero for a streamed animation: the frames are read from the file held
    // by the player whose stream carries the same number.
    uint32_t streamId = 0;
};

class CAnimPlayer {
public:
    // Reads an animation file into out: 1, or 0 when it does not open or is
    // damaged (out untouched). Streamed, only the frames' places are kept and
    // the open file stays in this player, which alone reads frames from it.
    int32_t Load(std::string_view fileName, Animation& out, bool streamed);
    // Closes the file of a streamed animation this player loaded.
    void CloseStream();

    // Binds an animation (null unbinds) and starts its first action from the top.
    void Attach(Animation* animation);
    // Takes over another player's whole playback state (animation, direction,
    // action, step, hold and repeat counters, timing, playing flag), so that
    // this player goes on where the other stands. The stream is not shared:
    // frames of a streamed animation are still read only by the player that
    // loaded it.
    void CopyStateFrom(const CAnimPlayer& other);
    void SetAction(Tag action);
    void SetDirection(uint16_t direction);

    // The sprite to draw now, advancing time first; null when none. A streamed
    // frame is read into one record shared by every player; it is valid until
    // the next streamed frame is read, and the caller may free it with
    // CSurface::FreeSprite once drawn. Only the player that loaded a streamed
    // animation reads its frames: any other player attached to it gets null.
    Sprite* GetSprite();
    // The same on a clock of the caller's own (a fight plays its units'
    // animations on its frames, not on real time).
    Sprite* GetSprite(uint32_t now);
    // The current sprite's draw offset; (0, 0) without one.
    void GetOffset(int32_t& x, int32_t& y) const;
    bool IsDone() const;
    void Step();
    // Restarts the timing from now: the next step falls one frame period later.
    void RestartTiming() { m_lastTick = plat::GetTickCount(); }

    const Animation* GetAnimation() const { return m_animation; }
    Tag GetAction() const { return m_action; }
    uint16_t GetDirection() const { return m_direction; }
    uint16_t GetStepPosition() const { return m_stepPosition; }
    uint16_t GetCurrentSprite() const { return m_currentSprite; }
    uint32_t GetStepsTaken() const { return m_stepsTaken; }
    // The end step (exclusive) of the sequence of the present action and
    // direction; 0 without an animation.
    uint16_t GetSequenceEnd() const { return m_animation ? FindSequence().end : 0; }

private:
    struct StepSpan {
        uint16_t first = 0;
        uint16_t end = 0;  // equal to first for a sequence without steps
        uint16_t repeat = 0;
    };

    StepSpan FindSequence() const;
    void RestartSequence(const StepSpan& span);
    void AdvanceTime(uint32_t now);
    Sprite* ReadStreamedFrame(const Sprite& placeholder);

    uint32_t m_stepsTaken = 0;
    uint32_t m_lastTick = 0;  // 0: timing restarts at the next GetSprite
    plat::ReadStream m_stream;
    uint32_t m_streamId = 0;  // the streamed animation m_stream belongs to
    uint16_t m_direction = 0;
    bool m_playing = false;
    Tag m_action = 0;
    uint16_t m_stepPosition = 0;
    uint16_t m_currentSprite = 0;
    uint16_t m_holdCounter = 0;
    uint16_t m_repeatCounter = 0;
    Animation* m_animation = nullptr;
};
