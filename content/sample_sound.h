// The sample data set's sounds and start-up tables: synthesised effects and
// music loops, "sound\effect.csc", "font\font.csc" (the faces themselves come
// from sample_fonts.h), "data\script\placeAI.CSC" and the chat overlay's
// screen "menu\m033.menu".
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/tag.h"

namespace content {

struct SampleEffect {
    Tag id;
    std::string_view wavePath;
};

// Every effect id the program plays, with its wave file. The generic ids
// "移入" (the mouse moves onto a widget) and "按下" (a click) serve the
// screen files' widgets.
inline constexpr SampleEffect kSampleEffects[] = {
    {"聊天"_tag, "sound\\chat.wav"},    {"移入"_tag, "sound\\hover.wav"},
    {"按下"_tag, "sound\\click.wav"},   {"報00"_tag, "sound\\ann0.wav"},
    {"報01"_tag, "sound\\ann1.wav"},    {"報02"_tag, "sound\\ann2.wav"},
    {"cr01"_tag, "sound\\tick.wav"},    {"走路"_tag, "sound\\step.wav"},
    {"介面"_tag, "sound\\blip.wav"},    {"m1b0"_tag, "sound\\arrive.wav"},
    {"吃寶"_tag, "sound\\treasure.wav"}, {"店升"_tag, "sound\\upgrade.wav"},
    {"店改"_tag, "sound\\rebuild.wav"}, {"店買"_tag, "sound\\buy.wav"},
    {"飛入"_tag, "sound\\flyin.wav"},   {"地買"_tag, "sound\\land.wav"},
    {"店蓋"_tag, "sound\\build.wav"},  {"開獎"_tag, "sound\\draw.wav"},
    {"下注"_tag, "sound\\bet.wav"},    {"骰子"_tag, "sound\\shake.wav"},
    {"結果"_tag, "sound\\result.wav"}, {"中獎"_tag, "sound\\won.wav"},
    {"豬h0"_tag, "sound\\crowd0.wav"}, {"豬h1"_tag, "sound\\crowd1.wav"},
    {"豬h2"_tag, "sound\\crowd2.wav"}, {"豬r0"_tag, "sound\\cheer0.wav"},
    {"豬r1"_tag, "sound\\cheer1.wav"}, {"豬r2"_tag, "sound\\cheer2.wav"},
    {"一般"_tag, "sound\\event.wav"},   {"喜事"_tag, "sound\\good.wav"},
    {"禍事"_tag, "sound\\bad.wav"},     {"奇遇"_tag, "sound\\find.wav"},
    {"抉擇"_tag, "sound\\choice.wav"},
};

// The music tracks the program names: "music\MuNN.wav".
inline constexpr std::string_view kSampleMusic[] = {
    "music\\Mu00.wav", "music\\Mu01.wav", "music\\Mu10.wav", "music\\Mu11.wav", "music\\Mu20.wav",
    "music\\Mu21.wav", "music\\Mu22.wav", "music\\Mu23.wav", "music\\Mu24.wav", "music\\Mu25.wav",
    "music\\Mu30.wav", "music\\Mu40.wav", "music\\Mu41.wav", "music\\Mu42.wav", "music\\Mu50.wav",
    "music\\Mu51.wav", "music\\Mu52.wav", "music\\Mu60.wav", "music\\Mu61.wav", "music\\Mu70.wav",
};

// The sample set's sounds are mono, 16-bit, at this rate.
inline constexpr uint32_t kSampleRate = 22050;

// Sounds played one after another.
std::vector<int16_t> JoinSounds(std::initializer_list<std::vector<int16_t>> parts);
// Writes samples as a wave file of the sample set's format below root.
bool WriteSampleWave(const std::filesystem::path& root, std::string_view path, const std::vector<int16_t>& samples);

// Writes the sounds, music and tables above below root. False when a file
// cannot be written.
bool WriteSampleSoundsAndTables(const std::filesystem::path& root);

}  // namespace content
