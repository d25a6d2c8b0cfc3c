// Screen files for the screen-engine tests: solid sprites, a small font, and
// a fixture that writes a screen file (and override) and loads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/font_writer.h"
#include "content/wave_writer.h"
#include "content/menu_writer.h"
#include "content/sprite_writer.h"
#include "engine/font.h"
#include "engine/menu_screen.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace menu_test {

// A w x h sprite of one colour; clear pixels where `clear` says so.
inline Sprite SolidSprite(Tag id, uint32_t width, uint32_t height, uint16_t colour, int32_t offsetX = 0,
                          int32_t offsetY = 0, uint16_t kind = 0,
                          std::function<bool(uint32_t, uint32_t)> clear = nullptr)
{
    PlainPicture picture{width, height, std::vector<uint16_t>(size_t(width) * height, colour),
                         std::vector<uint8_t>(size_t(width) * height, kPixelSolid)};
    if (clear) {
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                if (clear(x, y))
                    picture.coverage[size_t(y) * width + x] = kPixelClear;
    }
    return EncodeSprite(picture, kind, id, offsetX, offsetY);
}

// Writes bytes to a game path, making its folder.
inline void WriteGameFile(const std::string& gamePath, const std::vector<uint8_t>& bytes)
{
    std::string native = gamePath;
    for (char& c : native)
        if (c == '\\')
            c = '/';
    std::filesystem::create_directories(std::filesystem::path(native).parent_path());
    ASSERT_TRUE(plat::WriteFileReplace(gamePath, bytes));
}

// A font "TEST" whose glyphs 'A' and 'B' are 4 x 8 blocks fully covered,
// line height 8, in the table as its only entry.
inline void LoadTestFont()
{
    FontFace face = MakeFontFace("TEST"_tag, 4, 8, 8);
    const std::vector<uint8_t> block(4 * 8, 32);
    AddGlyph(face, 'A', EncodeGlyph(4, 8, block));
    AddGlyph(face, 'B', EncodeGlyph(4, 8, block));
    WriteGameFile("font\\test.fnt", FontFaceBytes(face));
    g_fonts.clear();
    g_fonts.emplace_back();
    g_fonts.back().code = "TEST"_tag;
    ASSERT_NE(g_fonts.back().font.LoadFace("font\\test.fnt"), 0u);
}

// Opens the sound device and fills the effect table with one short sound per id, in order.
inline void LoadTestEffects(std::initializer_list<Tag> ids)
{
    ASSERT_EQ(g_sound.Create(nullptr), 1);
    const std::vector<uint8_t> pcm(64, 0x10);
    WriteGameFile("sound\\a.wav", content::WaveFileBytes(content::PcmFormat(1, 8000, 16), pcm));
    for (Tag id : ids) {
        EffectEntry& row = g_effects.emplace_back();
        row.id = id;
        ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &row.sound), 1);
    }
    plat::headless::ClearAudioLog();
}

inline void FreeTestEffects()
{
    g_effects.clear();
    g_sound.Release();
}

struct PlayedEffect {
    Tag id;  // of the effect-table row whose voice played
    int32_t volume;
    bool operator==(const PlayedEffect&) const = default;
};

// The effects played since the audio log was last cleared, with their volumes.
inline std::vector<PlayedEffect> PlayedEffects()
{
    using Kind = plat::headless::AudioEvent::Kind;
    std::vector<PlayedEffect> played;
    int32_t volume = 0;
    for (const auto& e : plat::headless::AudioLog()) {
        if (e.kind == Kind::SetVolume)
            volume = e.value;
        if (e.kind != Kind::Play)
            continue;
        for (const EffectEntry& row : g_effects)
            if (row.sound.m_voice == e.voice)
                played.push_back({row.id, volume});
    }
    return played;
}

class ScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        m_screen.Init(nullptr, &g_surface, &g_sound, &g_effects, &g_fonts);
    }

    // Writes the screen file (and the override, when given) and loads the screen file.
    int32_t Load(const content::MenuFileData& menu, const content::MenuFileData* override = nullptr,
                 const std::string& path = "menu\\test.menu")
    {
        WriteGameFile(path, content::MenuFileBytes(menu));
        if (override) {
            std::string overridePath = path.substr(0, path.size() - 5) + ".mset";
            WriteGameFile(overridePath, content::MenuOverrideBytes(*override));
        }
        return m_screen.LoadMenuFile(path);
    }

    TempDataDir m_dir;
    CMenuScreen m_screen;
};

}  // namespace menu_test
