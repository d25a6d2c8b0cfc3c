// A safe formatter for printf-style texts that come from data files (labels,
// tips, card and item texts, file names). Arguments are typed; inserted text
// is never read again as a format.
//
// Directives: %d %i %u %x %X %c %s and %%, with the flags - + space 0 #, a
// width and a precision (both capped at 1024; '*' is not supported). The rules
// for the harmless cases:
// - a directive that is unknown, cut short (a lone '%' at the end), or has no
//   argument left is copied to the output as written and uses no argument;
// - a numeric conversion (and %c) of a text argument formats the value 0;
//   %c of 0 prints nothing;
// - %s of a number prints its decimal digits;
// - %.Ns cuts the text to N bytes without splitting a Big5 character;
// - '#' adds "0x"/"0X" to a non-zero %x/%X and is ignored elsewhere, so
//   "%0#4i" of 5 gives "0005".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class FormatArg {
public:
    FormatArg(int32_t v) : m_value(v) {}
    FormatArg(uint32_t v) : m_value(int32_t(v)) {}
    FormatArg(int64_t v) : m_value(int32_t(v)) {}
    FormatArg(uint64_t v) : m_value(int32_t(v)) {}
    FormatArg(std::string_view s) : m_value(s) {}
    FormatArg(const std::string& s) : m_value(std::string_view(s)) {}
    FormatArg(const char* s) : m_value(std::string_view(s ? s : "")) {}

    bool IsText() const { return std::holds_alternative<std::string_view>(m_value); }
    int32_t Int() const { return IsText() ? 0 : std::get<int32_t>(m_value); }
    std::string_view Text() const { return IsText() ? std::get<std::string_view>(m_value) : std::string_view(); }

private:
    std::variant<int32_t, std::string_view> m_value;
};

// Formats fmt with args by the rules above.
std::string SafeFormat(std::string_view fmt, std::span<const FormatArg> args);
std::string SafeFormat(std::string_view fmt, std::initializer_list<FormatArg> args);

// How many known conversions (%d, %s, ...) found no argument left since the
// last reset, over every thread: each one shows raw on screen, a fault of the
// text or of its caller. Tests read it around what they run.
uint64_t FormatMissingArguments();
void ResetFormatMissingArguments();
// The format of the last such conversion (empty after a reset), for a test's message.
std::string LastFormatMissingArgument();
