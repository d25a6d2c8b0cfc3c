/*
 * Loads animation files, whole or streamed, and plays them by walking tables of sprite numbers.
 * Load parses both kinds through the ReadAnimation template; a streamed load keeps the file open
 * and notes only where each sprite record starts. In playback GetSprite calls AdvanceTime, which
 * turns elapsed time into Step calls, and Step sets m_currentSprite from the range that
 * FindSequence returns. GetOffset uses that same number, so it belongs after GetSprite. A zero
 * m_lastTick asks for a step at once, which is how Attach and RestartSequence start afresh.
 */
#include "engine/animation.h"

#include <algorithm>
#include <limits>

#include "base/bytes.h"
#include "engine/surface.h"

namespace {

// Sprite counts in a file have 16 bits, so the highest index a loaded animation can have is 65534
// and this value lies outside its tables. The bounds tests in GetSprite and GetOffset therefore
// catch it without a case of their own.
constexpr uint16_t kNoSprite = 0xFFFF;
constexpr uint32_t kDefaultFramesPerSecond = 20;
// The smallest sprite record: kind, width, height, word count, id and offsets.
constexpr size_t kMinSpriteRecord = 2 + 4 + 4 + 4 + 4 + 4 + 4;
constexpr size_t kSpriteTrailer = 4 + 4 + 4;  // id and offsets

// Streamed frames are read into this one record, shared by every player.
Sprite g_streamFrame;
// Kept between frames so that its memory can be used again.
std::vector<uint8_t> g_streamRecord;
// Counted up before use, so the first streamed animation gets 1; 0 marks an animation read whole.
uint32_t g_lastStreamId = 0;

// Reads little-endian fields straight from an open file, as ByteReader does
// from memory: a short read or a skip past the end fails the reader.
class StreamReader {
public:
    explicit StreamReader(plat::ReadStream& stream) : m_stream(stream), m_size(stream.Size()) {}

    uint8_t U8() { return uint8_t(ReadLE(1)); }
    uint16_t U16() { return uint16_t(ReadLE(2)); }
    uint32_t U32() { return ReadLE(4); }
    int32_t I32() { return int32_t(ReadLE(4)); }
    bool Has(uint64_t count) const { return !m_failed && m_size - m_stream.Tell() >= count; }
    void Skip(uint64_t count)
    {
        // Has is tested first, so the seek stays inside the file. The failure sticks, which lets
        // callers read on and test Failed once at the end.
        if (!Has(count) || !m_stream.Seek(m_stream.Tell() + count))
            m_failed = true;
    }
    bool U16s(std::span<uint16_t> out)
    {
        std::vector<uint8_t> bytes(out.size_bytes());
        if (m_failed || m_stream.Read(bytes.data(), bytes.size()) != bytes.size()) {
            m_failed = true;
            return false;
        }
        ByteReader(bytes).U16s(out);
        return true;
    }
    uint64_t Pos() const { return m_stream.Tell(); }
    bool Failed() const { return m_failed; }

private:
    uint32_t ReadLE(size_t count)
    {
        uint8_t bytes[4] = {0, 0, 0, 0};
        // After a failure this and each later read give 0, and nothing more is taken from the
        // stream.
        if (m_failed || m_stream.Read(bytes, count) != count) {
            m_failed = true;
            return 0;
        }
        return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    }

    // Not owned: the stream must outlive the reader. Load moves it into the player only after
    // parsing is over.
    plat::ReadStream& m_stream;
    uint64_t m_size;
    bool m_failed = false;
};

// Notes where the record starts and keeps its size; skips its runs.
bool SkipStreamedSprite(StreamReader& in, Sprite& sprite)
{
    const uint64_t start = in.Pos();
    // The position goes into the 32-bit dataWords, so a record that starts beyond that range
    // cannot be noted.
    if (start > std::numeric_limits<uint32_t>::max())
        return false;
    in.U16();  // kind
    sprite.width = in.U32();
    sprite.height = in.U32();
    // The line table takes 4 bytes a row and the runs 2 bytes a word. With height 10 and 100 words
    // the record has 10 + 40 + 4 + 200 + 12 = 266 bytes. Widening to 64 bits before multiplying
    // keeps a huge height or word count from wrapping to a short skip.
    in.Skip(uint64_t(sprite.height) * 4);
    const uint32_t words = in.U32();
    in.Skip(uint64_t(words) * 2 + kSpriteTrailer);
    sprite.dataWords = uint32_t(start);
    return !in.Failed();
}

bool ReadWholeSprite(ByteReader& in, Sprite& sprite) { return CSurface::ReadSprite(in, sprite); }

// count records of recordSize bytes are still in the file.
template <class Reader>
bool HasRecords(const Reader& in, size_t count, size_t recordSize)
{
    // Callers ask this before they resize a table, so a damaged count cannot claim memory for
    // records the file is too short to hold.
    return in.Has(uint64_t(count) * recordSize);
}

template <class Reader>
bool ReadU16Table(Reader& in, std::vector<uint16_t>& table, size_t count)
{
    if (!HasRecords(in, count, 2))
        return false;
    table.resize(count);
    return in.U16s(table);
}

template <class Reader>
bool ReadTables(Reader& in, Animation& out)
{
    if (!HasRecords(in, out.sprites.size(), 8))
        return false;
    out.offsets.resize(out.sprites.size());
    for (AnimOffset& offset : out.offsets) {
        offset.x = in.I32();
        offset.y = in.I32();
    }
    const uint16_t stepCount = in.U16();
    // One count serves both tables: entry i of the first is the sprite of step i, entry i of the
    // second its hold.
    if (!ReadU16Table(in, out.stepSprites, stepCount) || !ReadU16Table(in, out.stepHolds, stepCount))
        return false;
    const uint16_t directionCount = in.U16();
    if (!HasRecords(in, directionCount, 6))
        return false;
    out.directions.resize(directionCount);
    // Braces evaluate their items from left to right, so the fields are read in file order.
    // Function arguments in parentheses would not promise that.
    for (AnimDirection& direction : out.directions)
        direction = {in.U16(), in.U16(), in.U16()};
    const uint16_t actionCount = in.U16();
    if (!HasRecords(in, actionCount, 8))
        return false;
    out.actions.resize(actionCount);
    for (AnimAction& action : out.actions)
        action = {in.U32(), in.U16(), in.U16()};
    const uint16_t sequenceCount = in.U16();
    if (!HasRecords(in, sequenceCount, 8))
        return false;
    out.sequences.resize(sequenceCount);
    for (AnimSequence& sequence : out.sequences)
        sequence = {in.U16(), in.U16(), in.U16(), in.U16()};
    out.flag = in.U8();
    const uint8_t framesPerSecond = in.U8();
    out.framesPerSecond = framesPerSecond != 0 ? framesPerSecond : uint8_t(kDefaultFramesPerSecond);
    return !in.Failed();
}

// Reads an animation file's fields; readSprite reads or skips one sprite record.
template <class Reader, class ReadSprite>
bool ReadAnimation(Reader& in, Animation& out, ReadSprite readSprite)
{
    out.value = in.U32();
    const uint16_t spriteCount = in.U16();
    // The records vary in length, so the test uses the smallest one, of 26 bytes: 1000 sprites
    // need at least 26000 bytes still to come.
    if (in.Failed() || !HasRecords(in, spriteCount, kMinSpriteRecord))
        return false;
    out.sprites.resize(spriteCount);
    for (Sprite& sprite : out.sprites) {
        if (!readSprite(in, sprite))
            return false;
    }
    return ReadTables(in, out);
}

// Appends count bytes of the stream to out; false on a short read.
bool AppendFromStream(plat::ReadStream& stream, uint64_t count, std::vector<uint8_t>& out)
{
    // Tell is capped at the size so that the subtraction cannot wrap, and a count beyond the bytes
    // left is refused before out grows.
    if (count > stream.Size() - std::min(stream.Size(), stream.Tell()))
        return false;
    const size_t at = out.size();
    out.resize(at + size_t(count));
    return stream.Read(out.data() + at, size_t(count)) == count;
}

uint32_t ReadLE32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// The bytes of the sprite record that starts at the stream's position.
bool ReadSpriteRecord(plat::ReadStream& stream, std::vector<uint8_t>& out)
{
    out.clear();
    // The record does not begin with its length, so it is read in three parts: the height gives
    // the size of the line table, and the word count after that table gives the size of the rest.
    if (!AppendFromStream(stream, 10, out))  // kind, width, height
        return false;
    const uint32_t height = ReadLE32(out, 6);
    if (!AppendFromStream(stream, uint64_t(height) * 4 + 4, out))  // line table, word count
        return false;
    const uint32_t words = ReadLE32(out, out.size() - 4);
    return AppendFromStream(stream, uint64_t(words) * 2 + kSpriteTrailer, out);
}

}  // namespace

int32_t CAnimPlayer::Load(std::string_view fileName, Animation& out, bool streamed)
{
    // Comes first, so a failed load also leaves this player without a stream.
    CloseStream();
    Animation loaded;
    if (!streamed) {
        std::vector<uint8_t> bytes;
        if (!plat::ReadFile(fileName, bytes))
            return 0;
        ByteReader in(bytes);
        if (!ReadAnimation(in, loaded, ReadWholeSprite))
            return 0;
    } else {
        plat::ReadStream stream;
        if (!stream.Open(fileName))
            return 0;
        StreamReader in(stream);
        if (!ReadAnimation(in, loaded, SkipStreamedSprite))
            return 0;
        // Each streamed load takes a new number. Once this player has opened another file, an
        // animation it streamed earlier no longer matches m_streamId and cannot read frames from
        // the wrong file.
        loaded.streamId = ++g_lastStreamId;
        m_stream = std::move(stream);
        m_streamId = loaded.streamId;
    }
    out = std::move(loaded);
    return 1;
}

void CAnimPlayer::CloseStream()
{
    m_stream.Close();
    m_streamId = 0;
}

void CAnimPlayer::Attach(Animation* animation)
{
    m_animation = animation;
    // Unbinding leaves the other fields as they were; GetSprite, Step and IsDone test the pointer
    // before using them.
    if (!animation)
        return;
    m_direction = 0;
    // This is the first entry of the whole action table. If direction 0 lacks that tag,
    // FindSequence falls back to the direction's own first action.
    m_action = animation->actions.empty() ? 0 : animation->actions[0].tag;
    m_stepPosition = 0;
    m_currentSprite = 0;
    m_holdCounter = 0;
    m_repeatCounter = 0;
    m_stepsTaken = 0;
    m_playing = true;
    m_lastTick = 0;
}

void CAnimPlayer::CopyStateFrom(const CAnimPlayer& other)
{
    m_stepsTaken = other.m_stepsTaken;
    m_lastTick = other.m_lastTick;
    m_direction = other.m_direction;
    m_playing = other.m_playing;
    m_action = other.m_action;
    m_stepPosition = other.m_stepPosition;
    m_currentSprite = other.m_currentSprite;
    m_holdCounter = other.m_holdCounter;
    m_repeatCounter = other.m_repeatCounter;
    // Only the pointer is copied: both players now play the same Animation, which must outlive
    // their use of it.
    m_animation = other.m_animation;
}

// The current action's sequence in the current direction, its steps bounded
// by the step table. An action the direction lacks plays the direction's
// first action's sequence.
CAnimPlayer::StepSpan CAnimPlayer::FindSequence() const
{
    const Animation& animation = *m_animation;
    if (animation.directions.empty())
        return {};
    const AnimDirection& direction =
        animation.directions[m_direction < animation.directions.size() ? m_direction : 0];
    size_t sequence = direction.firstAction;
    const size_t endAction = std::min<size_t>(direction.endAction, animation.actions.size());
    for (size_t i = direction.firstAction; i < endAction; ++i) {
        const AnimAction& action = animation.actions[i];
        if (action.tag == m_action) {
            // An action normally plays the sequence with its own index. When second equals that
            // index, first names the sequence instead: action 5 with second 5 and first 2 plays
            // sequence 2, but with second 4 it plays sequence 5.
            sequence = action.second == i ? action.first : i;
            break;
        }
    }
    if (sequence >= animation.sequences.size())
        return {};
    const AnimSequence& found = animation.sequences[sequence];
    const size_t stepCount = std::min(animation.stepSprites.size(), animation.stepHolds.size());
    // Both ends are cut to the shorter step table and end is kept from falling below first, so a
    // damaged range gives an empty span and not a wrapped length. With 10 steps, a range of 8 to
    // 20 becomes 8 to 10.
    const uint16_t first = uint16_t(std::min<size_t>(found.firstStep, stepCount));
    const uint16_t end = uint16_t(std::max<size_t>(first, std::min<size_t>(found.endStep, stepCount)));
    return {first, end, found.repeat};
}

void CAnimPlayer::RestartSequence(const StepSpan& span)
{
    m_stepPosition = 0;
    m_holdCounter = 0;
    m_repeatCounter = 0;
    m_currentSprite = span.first < span.end ? m_animation->stepSprites[span.first] : kNoSprite;
    m_lastTick = 0;
}

void CAnimPlayer::SetAction(Tag action)
{
    // Setting the action already playing does nothing, so a caller may repeat it each frame
    // without restarting the sequence.
    if (!m_animation || action == m_action)
        return;
    m_action = action;
    RestartSequence(FindSequence());
}

void CAnimPlayer::SetDirection(uint16_t direction)
{
    if (!m_animation || direction == m_direction)
        return;
    m_direction = direction < m_animation->directions.size() ? direction : 0;
    const StepSpan span = FindSequence();
    // Turning keeps the phase: the test is on the current sprite number.
    if (m_currentSprite < span.end)
        m_lastTick = 0;
    else
        RestartSequence(span);
}

void CAnimPlayer::Step()
{
    if (!m_animation)
        return;
    ++m_stepsTaken;
    const StepSpan span = FindSequence();
    if (span.first == span.end) {  // no steps: nothing to show, nothing wraps
        m_stepPosition = 0;
        m_holdCounter = 0;
        m_currentSprite = kNoSprite;
        return;
    }
    const uint16_t length = span.end - span.first;
    // A position kept from a longer sequence (turning keeps the phase) starts
    // over; at the length itself too, so no step past the sequence is shown.
    if (m_stepPosition >= length)
        m_stepPosition = 0;
    // A step with hold 2 uses up two calls raising the counter to 2, and the third call moves on.
    if (m_holdCounter < m_animation->stepHolds[span.first + m_stepPosition]) {
        ++m_holdCounter;
    } else {
        ++m_stepPosition;
        m_holdCounter = 0;
    }
    if (m_stepPosition == length) {
        // The position has just run off the end of the sequence. With repeat 3 the counter goes to
        // 1 and then 2, starting two more plays, and the third play ends it. Repeat 0 and 1 both
        // play once.
        if (span.repeat == kRepeatForever) {
            m_stepPosition = 0;
            m_holdCounter = 0;
        } else if (span.repeat > m_repeatCounter + 1) {
            ++m_repeatCounter;
            m_stepPosition = 0;
            m_holdCounter = 0;
        } else {
            // Stays on the last step with a zero hold count, the state IsDone looks for.
            m_stepPosition = length - 1;
        }
    }
    m_currentSprite = m_animation->stepSprites[span.first + m_stepPosition];
}

bool CAnimPlayer::IsDone() const
{
    if (!m_animation)
        return true;
    const StepSpan span = FindSequence();
    // Nothing to play counts as done, so a caller waiting for the end is not held up.
    if (span.first == span.end)
        return true;
    return m_holdCounter == 0 && m_stepPosition == span.end - span.first - 1;
}

// Steps as many times as whole frame periods have passed since the last step;
// the remainder carries over to the next call.
void CAnimPlayer::AdvanceTime(uint32_t now)
{
    if (m_lastTick == 0) {
        Step();
        m_lastTick = now;
        return;
    }
    // An Animation that is empty or was cleared by FreeAnimation has rate 0, which must not reach
    // the division below.
    const uint32_t rate = m_animation->framesPerSecond != 0 ? m_animation->framesPerSecond : kDefaultFramesPerSecond;
    // At 20 frames a second, 120 ms give 2400 / 1000 = 2 steps; m_lastTick moves on by 2 x 50 ms
    // and 20 ms remain for the next call. The unsigned difference stays right when the tick
    // counter wraps.
    const uint32_t steps = ((now - m_lastTick) * rate) / 1000;
    for (uint32_t i = 0; i < steps; ++i) {
        Step();
        m_lastTick += 1000 / rate;
    }
}

Sprite* CAnimPlayer::GetSprite()
{
    return GetSprite(plat::GetTickCount());
}

Sprite* CAnimPlayer::GetSprite(uint32_t now)
{
    if (!m_animation || !m_playing)
        return nullptr;
    // Time moves on before the sprite is looked up, so playback keeps pace even when this call
    // returns null.
    AdvanceTime(now);
    Animation& animation = *m_animation;
    if (m_currentSprite >= animation.sprites.size())
        return nullptr;
    Sprite& sprite = animation.sprites[m_currentSprite];
    if (animation.streamId == 0)
        return sprite.width != 0 ? &sprite : nullptr;
    // Only the player that loaded a streamed animation holds its file.
    if (animation.streamId != m_streamId || !m_stream.IsOpen())
        return nullptr;
    return ReadStreamedFrame(sprite);
}

Sprite* CAnimPlayer::ReadStreamedFrame(const Sprite& placeholder)
{
    // Frees the frame read before, whichever player read it. Frames are not cached: each call
    // reads the record from the file again.
    CSurface::FreeSprite(g_streamFrame);
    if (!m_stream.Seek(placeholder.dataWords) || !ReadSpriteRecord(m_stream, g_streamRecord))
        return nullptr;
    ByteReader in(g_streamRecord);
    return CSurface::ReadSprite(in, g_streamFrame) ? &g_streamFrame : nullptr;
}

void CAnimPlayer::GetOffset(int32_t& x, int32_t& y) const
{
    x = 0;
    y = 0;
    if (!m_animation || m_currentSprite >= m_animation->offsets.size())
        return;
    x = m_animation->offsets[m_currentSprite].x;
    y = m_animation->offsets[m_currentSprite].y;
}

void CSurface::FreeAnimation(Animation& animation)
{
    for (Sprite& sprite : animation.sprites)
        FreeSprite(sprite);
    // Resets the tables and streamId too. A player still attached then finds no sprites and
    // returns null, as long as the Animation object itself lives.
    animation = Animation{};
}

void CSurface::DrawEffectFrame(const SurfaceInfo& dst, CAnimPlayer& player, const Animation& animation, int32_t x,
                               int32_t y)
{
    // Must come before GetOffset: it may step to another sprite, and the offset has to belong to
    // the sprite drawn.
    Sprite* sprite = player.GetSprite();
    if (!sprite)
        return;
    int32_t ox = 0, oy = 0;
    player.GetOffset(ox, oy);
    if (animation.flag)
        DrawSpriteAdditive(dst, x + ox, y + oy, sprite);
    else
        DrawSprite(dst, x + ox, y + oy, sprite);
    FreeSprite(*sprite);
}

void CSurface::FreeAnimationArray(std::vector<Animation>& animations)
{
    for (Animation& animation : animations)
        FreeAnimation(animation);
    animations.clear();
    animations.shrink_to_fit();
}
