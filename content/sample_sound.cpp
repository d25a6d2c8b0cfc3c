#include "content/sample_sound.h"

#include <algorithm>
#include <vector>

#include "content/menu_writer.h"
#include "content/sample_files.h"
#include "content/sample_fonts.h"
#include "content/script_writer.h"
#include "content/sprite_writer.h"
#include "content/wave_writer.h"

namespace content {

namespace {

constexpr uint32_t kRate = kSampleRate;

std::vector<int16_t> Tone(float frequency, uint32_t ms) { return SynthTone(frequency, ms, kRate, 0.4f); }
std::vector<int16_t> Noise(uint32_t ms, uint32_t seed) { return SynthNoiseBurst(ms, kRate, seed, 0.5f); }

// The sound of each sample effect, in the order of kSampleEffects.
std::vector<std::vector<int16_t>> EffectSounds()
{
    return {
        JoinSounds({Tone(880, 90), Tone(1320, 140)}),            // chat
        Tone(1760, 25),                                          // hover
        JoinSounds({Noise(15, 1), Tone(990, 40)}),               // click
        JoinSounds({Tone(523, 120), Tone(659, 120), Tone(784, 200)}),  // announcement, first frame
        Tone(784, 150),                                          // announcement, later frames
        Noise(400, 2),                                           // the logo's shake
        Noise(30, 3),                                            // a tick
        Noise(80, 4),                                            // a footstep
        Tone(660, 60),                                           // a blip
        JoinSounds({Tone(587, 100), Tone(880, 160)}),            // arrival
        JoinSounds({Tone(784, 80), Tone(988, 80), Tone(1175, 80), Tone(1568, 200)}),  // treasure
        JoinSounds({Tone(440, 100), Tone(554, 100), Tone(659, 220)}),  // upgrade
        JoinSounds({Tone(659, 100), Tone(554, 100), Tone(659, 180)}),  // rebuild
        JoinSounds({Noise(40, 5), Tone(1047, 90), Tone(1319, 160)}),  // purchase
        JoinSounds({Noise(60, 6), Tone(1175, 40), Tone(1568, 60)}),   // a screen flying in
        JoinSounds({Noise(30, 7), Tone(784, 90), Tone(1047, 160)}),   // a plot bought
        JoinSounds({Noise(90, 8), Tone(523, 80), Tone(784, 200)}),    // a shop built
        JoinSounds({Noise(120, 7), Tone(523, 90), Tone(784, 90), Tone(1047, 260)}),  // the lottery's drawing
        JoinSounds({Noise(20, 9), Tone(1175, 50)}),                   // a bet placed
        Noise(300, 10),                                               // the dice shaken
        JoinSounds({Noise(50, 11), Tone(659, 140)}),                  // the dice landed
        JoinSounds({Tone(784, 90), Tone(1047, 90), Tone(1319, 240)}),  // a win
        Noise(500, 12), Noise(450, 13), Noise(550, 14),               // the crowd waiting
        JoinSounds({Noise(200, 15), Tone(440, 100)}),                 // the crowd cheering
        JoinSounds({Noise(250, 16), Tone(494, 100)}),
        JoinSounds({Noise(220, 17), Tone(523, 100)}),
        JoinSounds({Tone(587, 120), Tone(698, 160)}),                 // a special road's event
        JoinSounds({Tone(659, 90), Tone(784, 90), Tone(1047, 220)}),  // a good event
        JoinSounds({Tone(392, 160), Tone(311, 260)}),                 // a bad event
        JoinSounds({Noise(40, 9), Tone(1319, 80), Tone(1760, 160)}),  // a find
        JoinSounds({Tone(523, 100), Tone(587, 100), Tone(523, 160)}), // a question
    };
}

// A loop of eight beats for track k: a pentatonic melody walked by a small
// generator seeded with k, over a two-note bass, each track in its own key
// and tempo.
std::vector<int16_t> MusicLoop(uint32_t k)
{
    static constexpr float kSteps[] = {1.0f, 1.125f, 1.25f, 1.5f, 1.6667f, 2.0f};
    const float root = 196.0f * (1.0f + 0.0595f * float(k % 12));
    uint32_t state = k * 2654435761u + 1;
    std::vector<Note> melody;
    uint32_t beats = 0;
    while (beats < 8) {
        state = state * 1103515245u + 12345u;
        uint32_t length = 1 + (state >> 28) % 2;
        length = std::min(length, 8 - beats);
        melody.push_back({2.0f * root * kSteps[(state >> 16) % 6], length});
        beats += length;
    }
    const Note bass[] = {{root / 2, 4}, {root * 0.75f, 4}};
    return SynthMusicLoop(melody, bass, 150 + 10 * (k % 5), kRate);
}

// A table of rows of two cells: an id and a file path.
template <class Row, size_t N>
std::vector<uint8_t> IdPathTable(const Row (&rows)[N], Tag Row::*id, std::string_view Row::*path)
{
    ScriptWriter s;
    for (const Row& row : rows) {
        s.TagCell(row.*id);
        s.Text(row.*path);
    }
    return s.Finish();
}

// Column 0 names the row; the route finder reads columns 1 to 3.
std::vector<uint8_t> PlaceWeights()
{
    static constexpr int32_t kRows[15][3] = {
        {50, 0, 0},   {0, 20, 0},  {0, 0, 40},  // cities: nobody's, own, another's
        {30, 10, 20}, {10, 25, 5}, {5, 15, 10},  // special fields
        {25, 10, 15}, {8, 20, 5},  {3, 12, 6},   // shops
        {15, 0, 0},   {12, 0, 0},  {8, 0, 0},    // special roads
        {10, 0, 0},   {6, 0, 0},   {4, 0, 0},    // field roads
    };
    ScriptWriter s;
    for (int32_t r = 0; r < 15; ++r) {
        s.Int(r);
        for (int32_t v : kRows[r])
            s.Int(v);
    }
    return s.Finish();
}

// A w x h picture of one colour: solid, or at an alpha of 0..32.
Sprite Panel(Tag id, uint32_t width, uint32_t height, uint16_t colour, uint8_t coverage, int32_t x, int32_t y)
{
    PlainPicture picture{width, height, std::vector<uint16_t>(size_t(width) * height, colour),
                         std::vector<uint8_t>(size_t(width) * height, coverage)};
    return EncodeSprite(picture, 0, id, x, y);
}

// The chat overlay: a dimmed frame with the typing box "EDIT" along the
// bottom (shown only while typing) and the format of a chat line, "TX00",
// whose position puts the five lines above the box.
std::vector<uint8_t> ChatScreen()
{
    constexpr Tag kFrame = "CF00"_tag;
    constexpr Tag kBox = "CB00"_tag;
    MenuFileData menu;
    menu.backgroundId = kFrame;
    MenuWidget box = MakeMenuWidget("EDIT"_tag, kWidgetEdit, 0, 0, kBox);
    box.editTextColour = 0xFFFFFF;
    box.editBackgroundColour = 0x402010;
    menu.widgets.push_back(box);
    // Hidden: the overlay draws it once per line; the screen never draws it.
    menu.labels.push_back(
        {"TX00"_tag, 0, 0, std::string("~font c002~~frgb 255,240,160~~srgb 1,1,1~~spos 1,1~~tpos 12,404~%s")});
    menu.sprites.push_back(Panel(kFrame, 620, 36, 0x2104, 20, 6, 556));
    menu.sprites.push_back(Panel(kBox, 600, 24, 0x0000, kPixelSolid, 16, 562));
    return MenuFileBytes(menu);
}

}  // namespace

std::vector<int16_t> JoinSounds(std::initializer_list<std::vector<int16_t>> parts)
{
    std::vector<int16_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

bool WriteSampleWave(const std::filesystem::path& root, std::string_view path, const std::vector<int16_t>& samples)
{
    return WriteSampleFile(root, path, WaveFileBytes(PcmFormat(1, kSampleRate, 16), Pcm16Bytes(samples)));
}

bool WriteSampleSoundsAndTables(const std::filesystem::path& root)
{
    const std::vector<std::vector<int16_t>> effects = EffectSounds();
    if (effects.size() != std::size(kSampleEffects))
        return false;
    for (size_t i = 0; i < effects.size(); ++i)
        if (!WriteSampleWave(root, kSampleEffects[i].wavePath, effects[i]))
            return false;
    for (uint32_t k = 0; k < std::size(kSampleMusic); ++k)
        if (!WriteSampleWave(root, kSampleMusic[k], MusicLoop(k)))
            return false;
    return WriteSampleFile(root, "sound\\effect.csc",
                           IdPathTable(kSampleEffects, &SampleEffect::id, &SampleEffect::wavePath)) &&
           WriteSampleFile(root, "font\\font.csc", IdPathTable(kSampleFonts, &SampleFont::code, &SampleFont::facePath)) &&
           WriteSampleFile(root, "data\\script\\placeAI.CSC", PlaceWeights()) &&
           WriteSampleFile(root, "menu\\m033.menu", ChatScreen());
}

}  // namespace content
