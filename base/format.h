// A safe formatter for printf-style texts that come from data files (labels,
// tips, card and item texts, file names). Arguments are typed; %d %i %u %x %X
// %c %s %% with flags (- + space 0 #), width and precision ('*' is not taken
// from the arguments). A conversion whose argument is missing or of the wrong
// kind prints harmlessly; inserted text is never read again as a format.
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
    FormatArg(std::string_view s) : m_value(s) {}
    FormatArg(const std::string& s) : m_value(std::string_view(s)) {}
    FormatArg(const char* s) : m_value(std::string_view(s ? s : "")) {}

    bool IsText() const { return std::holds_alternative<std::string_view>(m_value); }
    int32_t Int() const { return IsText() ? 0 : std::get<int32_t>(m_value); }
    std::string_view Text() const { return IsText() ? std::get<std::string_view>(m_value) : std::string_view(); }

private:
    std::variant<int32_t, std::string_view> m_value;
};

// Formats fmt with args. A numeric conversion given a text, or %s given a
// number, prints the argument in the conversion's own kind where it can
// (%s of a number prints its decimal digits; %d of a text prints 0).
std::string SafeFormat(std::string_view fmt, std::span<const FormatArg> args);
std::string SafeFormat(std::string_view fmt, std::initializer_list<FormatArg> args);
