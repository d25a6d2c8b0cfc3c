// The two scripts of a screen file: the initial script (label 0), a list of
// entries applied at load, and the rule script (label 1), blocks of entries
// applied when their trigger widget is activated. An entry is a letter (B a
// widget's state, R a scroll bar's relative move, T a label's visibility), a
// four-byte target and a number. Every scan stops at the end of the text.
#include <algorithm>

#include "base/big5.h"
#include "engine/menu_screen.h"

namespace {

constexpr bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr bool IsEntryLetter(uint8_t c) { return c == 'B' || c == 'R' || c == 'T'; }

uint8_t ByteAt(std::string_view text, size_t pos) { return pos < text.size() ? uint8_t(text[pos]) : 0; }

Tag EntryKind(uint8_t letter)
{
    switch (letter) {
    case 'B': return "按鈕"_tag;
    case 'R': return "捲軸"_tag;
    default: return "文字"_tag;
    }
}

// A decimal integer as the C library's atoi reads it (leading white space, a
// sign, digits; 32-bit wrap-around on overflow).
int32_t ParseInt(std::string_view text, size_t pos)
{
    while (pos < text.size() && (IsBlank(uint8_t(text[pos])) || text[pos] == '\v' || text[pos] == '\f'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    uint32_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10 + uint32_t(text[pos] - '0');
    return int32_t(negative ? 0u - value : value);
}

// Steps over one character: two bytes for a lead byte with its trail.
size_t NextChar(std::string_view text, size_t pos) { return pos + std::max<size_t>(big5::CharLen(text, pos), 1); }

}  // namespace

// Skips blanks and "//" comments; a comment runs to the next carriage return,
// which is skipped with the byte after it. Two-byte characters stay whole.
void SkipScriptBlanks(std::string_view text, size_t& pos, size_t length)
{
    length = std::min(length, text.size());
    while (pos < length) {
        if (IsBlank(uint8_t(text[pos]))) {
            ++pos;
        } else if (text[pos] == '/' && ByteAt(text, pos + 1) == '/') {
            while (pos < length && text[pos] != '\r')
                pos = NextChar(text, pos);
            pos = std::min(pos + 2, length);
        } else {
            return;
        }
    }
}

std::string CMenuScreen::ReadScriptToken(std::string_view text, size_t& pos)
{
    SkipScriptBlanks(text, pos, text.size());
    const size_t start = pos;
    while (pos < text.size()) {
        const uint8_t c = uint8_t(text[pos]);
        if (c == '}')
            break;
        if (pos > start && IsEntryLetter(c) && IsBlank(ByteAt(text, pos + 1)))
            break;
        pos = std::min(NextChar(text, pos), text.size());
    }
    return std::string(text.substr(start, pos - start));
}

// Walks the text byte by byte (a trail byte that reads as an entry letter
// starts an entry too); the number's further digits are walked as plain bytes.
void CMenuScreen::ParseRuleEntries(MenuRule& rule, std::string_view entryText)
{
    size_t pos = 0;
    while (pos < entryText.size()) {
        const uint8_t letter = uint8_t(entryText[pos]);
        if (!IsEntryLetter(letter)) {
            ++pos;
            continue;
        }
        ++pos;
        SkipScriptBlanks(entryText, pos, entryText.size());
        if (entryText.size() - pos < 4)
            return;
        const Tag target = TagFromBytes(entryText.substr(pos, 4));
        pos += 4;
        SkipScriptBlanks(entryText, pos, entryText.size());
        rule.entries.push_back(MenuRuleEntry{EntryKind(letter), target, ParseInt(entryText, pos)});
        ++pos;
    }
}

void CMenuScreen::ParseInitScript(std::string_view text)
{
    m_initEntries = MenuRule{};
    size_t pos = 0;
    while (pos < text.size()) {
        SkipScriptBlanks(text, pos, text.size());
        const std::string entryText = ReadScriptToken(text, pos);
        if (entryText.empty())
            break;
        ParseRuleEntries(m_initEntries, entryText);
    }
}

void CMenuScreen::ParseRuleBlock(MenuRule& rule, std::string_view text, size_t& pos)
{
    rule.trigger = TagFromBytes(text.substr(std::min(pos, text.size()), 4));
    if (!FindWidget(rule.trigger))
        return;
    rule.word = "判斷"_tag;
    pos = std::min(pos + 4, text.size());
    while (pos < text.size() && text[pos] != '{')
        pos = std::min(NextChar(text, pos), text.size());
    if (pos < text.size())
        ++pos;
    while (pos < text.size()) {
        const std::string entryText = ReadScriptToken(text, pos);
        if (entryText.empty()) {
            if (pos < text.size())
                ++pos;  // the "}"
            return;
        }
        ParseRuleEntries(rule, entryText);
    }
}

void CMenuScreen::ParseRuleScript(std::string_view text)
{
    FreeRules();
    size_t pos = 0;
    while (pos < text.size()) {
        SkipScriptBlanks(text, pos, text.size());
        if (pos >= text.size())
            break;
        MenuRule rule;
        ParseRuleBlock(rule, text, pos);
        m_rules.push_back(std::move(rule));
        pos = NextChar(text, pos);
    }
}

void CMenuScreen::ApplyRuleEntries(const MenuRule& rule)
{
    for (const MenuRuleEntry& entry : rule.entries) {
        if (entry.kind == "按鈕"_tag) {
            MenuWidget* widget = FindWidget(entry.target);
            if (!widget)
                continue;
            if (widget->kind != kWidgetToggle) {
                widget->state = entry.value;
            } else if (entry.value == kWidgetDisabled) {
                widget->state = kWidgetDisabled;
            } else {
                if (widget->state < kWidgetDisabled)
                    widget->value = entry.value;
                widget->state = kWidgetNormal;
            }
        } else if (entry.kind == "捲軸"_tag) {
            SetWidgetValue(entry.target, GetWidgetValue(entry.target) + entry.value);
        } else if (entry.kind == "文字"_tag) {
            ShowLabel(entry.target, entry.value);
        } else {
            return;
        }
    }
}

void CMenuScreen::ApplyRules(Tag name)
{
    if (name == 0)
        return;
    for (const MenuRule& rule : m_rules) {
        if (rule.trigger == name && FindWidget(name))
            ApplyRuleEntries(rule);
    }
}

void CMenuScreen::FreeRules() { m_rules.clear(); }
