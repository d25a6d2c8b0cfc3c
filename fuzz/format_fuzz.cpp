// The safe formatter: formats from the input with a mixed argument list, each
// argument a number or a text (also cut from the input) as the input says.
#include "base/format.h"
#include "fuzz/fuzz_support.h"

std::vector<FuzzSeed> FuzzSeeds()
{
    return {{"numbers", fuzz::JoinParts(fuzz::TextBytes("%d|%-5i|%+u|% 08x|%#X|%c|%%|%.3d|%0#4i"),
                                        std::vector<uint8_t>{0x00, 0x05, 0x01, 0xFF, 0x80, 0x41})},
            {"texts", fuzz::JoinParts(fuzz::TextBytes("%s %10.4s %-3s %.1s %d%"),
                                      fuzz::TextBytes("\x01\x02\xA4\xA4\xA4\xE5 abc"))}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    const fuzz::Parts parts = fuzz::SplitInput(data);
    // Each byte of the second part makes one argument: odd bytes a text (a
    // stretch of the second part), even bytes a number built from them.
    std::vector<FormatArg> args;
    const std::string_view pool = fuzz::AsText(parts.second);
    for (size_t k = 0; k < parts.second.size() && args.size() < 16; ++k) {
        const uint8_t b = parts.second[k];
        if (b & 1)
            args.emplace_back(pool.substr(k, b >> 3));
        else
            args.emplace_back(int32_t(uint32_t(b) * 0x01010101u ^ uint32_t(k << 28)));
    }
    const std::string_view format = fuzz::AsText(parts.first);
    SafeFormat(format, args);
    SafeFormat(format, std::span<const FormatArg>());
}
