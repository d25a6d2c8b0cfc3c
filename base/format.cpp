/*
 * Expands printf-style directives from typed arguments without calling printf. SafeFormat copies
 * plain bytes, lets ParseSpec read each directive, and hands it with the next argument to
 * FormatOne, which picks the integer or text path; both end in Pad. Conversions that run out of
 * arguments are written raw and recorded in counters shared by all threads.
 */
#include "base/format.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "base/big5.h"

namespace {

constexpr int32_t kMaxField = 1024;  // cap on width and precision

std::atomic<uint64_t> g_missingArguments{0};
std::mutex g_lastMissingLock;
std::string g_lastMissing;

// The count and the text are updated separately, so another thread may briefly see the new count
// with the previous format.
void CountMissingArgument(std::string_view fmt)
{
    g_missingArguments.fetch_add(1, std::memory_order_relaxed);
    const std::lock_guard<std::mutex> hold(g_lastMissingLock);
    g_lastMissing.assign(fmt);
}

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alt = false;
    int32_t width = 0;
    int32_t precision = -1;  // -1: none given
    char conversion = 0;
};

// Reads decimal digits at fmt[pos], saturating at kMaxField.
int32_t ReadField(std::string_view fmt, size_t& pos)
{
    int32_t value = 0;
    while (pos < fmt.size() && fmt[pos] >= '0' && fmt[pos] <= '9') {
        // Capping after each digit keeps value * 10 + 9 at 10249 or less, so a long run of digits
        // cannot overflow. "99999" goes 9, 99, 999, 1024, 1024.
        value = std::min(kMaxField, value * 10 + (fmt[pos] - '0'));
        ++pos;
    }
    return value;
}

// Parses the directive after a '%' at fmt[pos]; on return pos is past the
// conversion character (or at the end when the directive is cut short).
Spec ParseSpec(std::string_view fmt, size_t& pos)
{
    Spec spec;
    // A leading '0' is taken here as a flag, so "%05d" yields zero padding and width 5.
    for (; pos < fmt.size(); ++pos) {
        char c = fmt[pos];
        if (c == '-') spec.left = true;
        else if (c == '+') spec.plus = true;
        else if (c == ' ') spec.space = true;
        else if (c == '0') spec.zero = true;
        else if (c == '#') spec.alt = true;
        else break;
    }
    spec.width = ReadField(fmt, pos);
    if (pos < fmt.size() && fmt[pos] == '.') {
        ++pos;
        // A '.' without digits gives precision 0, which differs from -1, no precision.
        spec.precision = ReadField(fmt, pos);
    }
    // At the end of the text conversion stays 0, which SafeFormat treats as unknown.
    if (pos < fmt.size())
        spec.conversion = fmt[pos++];
    return spec;
}

std::string Digits(uint32_t value, uint32_t base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    // The body runs at least once, so 0 gives "0". Digits come out lowest first and are reversed
    // below.
    do {
        s.push_back(digits[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(s.begin(), s.end());
    return s;
}

// Pads body to the width: spaces on the left (or right with '-'), or zeros
// between the prefix (sign, "0x") and the digits.
void Pad(std::string& out, const Spec& spec, std::string_view prefix, std::string_view body, bool zeroPad)
{
    size_t length = prefix.size() + body.size();
    // Compared before subtracting, since an unsigned difference would wrap when the text is wider
    // than the field.
    size_t fill = size_t(spec.width) > length ? size_t(spec.width) - length : 0;
    if (!spec.left && !zeroPad)
        out.append(fill, ' ');
    out.append(prefix);
    // Zeros go after the prefix: -5 in a zero-padded width of 4 becomes "-005". With '-' the zero
    // flag has no effect.
    if (!spec.left && zeroPad)
        out.append(fill, '0');
    out.append(body);
    if (spec.left)
        out.append(fill, ' ');
}

void FormatInteger(std::string& out, const Spec& spec, int32_t value)
{
    bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    bool hex = spec.conversion == 'x' || spec.conversion == 'X';
    std::string_view prefix;
    // For %u and %x the bits are taken as unsigned, so -1 prints as 4294967295 or ffffffff.
    uint32_t magnitude = uint32_t(value);
    if (isSigned) {
        if (value < 0) {
            prefix = "-";
            // Negated as unsigned, because the lowest int32_t has no positive counterpart; it
            // gives 2147483648.
            magnitude = 0u - uint32_t(value);
        } else if (spec.plus) {
            prefix = "+";
        } else if (spec.space) {
            prefix = " ";
        }
    } else if (hex && spec.alt && value != 0) {
        prefix = spec.conversion == 'X' ? "0X" : "0x";
    }
    std::string body = Digits(magnitude, hex ? 16 : 10, spec.conversion == 'X');
    // Precision 0 prints no digits for the value 0, though a sign and the padding remain.
    if (spec.precision == 0 && magnitude == 0)
        body.clear();
    if (spec.precision > 0 && body.size() < size_t(spec.precision))
        body.insert(0, size_t(spec.precision) - body.size(), '0');
    // A given precision switches zero padding off: "%05.3d" of 7 gives two spaces and "007".
    Pad(out, spec, prefix, body, spec.zero && spec.precision < 0);
}

void FormatText(std::string& out, const Spec& spec, std::string_view text)
{
    if (spec.precision >= 0)
        text = text.substr(0, big5::ClampToCharBoundary(text, size_t(spec.precision)));
    Pad(out, spec, {}, text, false);
}

// FormatOne sends whatever is not 's' or 'c' to FormatInteger, so a letter added here needs
// handling there as well.
bool IsConversion(char c)
{
    return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'c' || c == 's';
}

void FormatOne(std::string& out, const Spec& spec, const FormatArg& arg)
{
    switch (spec.conversion) {
    case 's':
        if (arg.IsText())
            FormatText(out, spec, arg.Text());
        else
            FormatText(out, spec, std::to_string(arg.Int()));
        break;
    case 'c': {
        char c = char(arg.Int());
        // The view points at the local c, which is enough because FormatText copies it into out
        // before returning.
        FormatText(out, spec, c == 0 ? std::string_view() : std::string_view(&c, 1));
        break;
    }
    default:
        FormatInteger(out, spec, arg.Int());
        break;
    }
}

}  // namespace

std::string SafeFormat(std::string_view fmt, std::span<const FormatArg> args)
{
    std::string out;
    size_t next = 0;
    for (size_t pos = 0; pos < fmt.size();) {
        // Bytes can be scanned singly: a Big5 trail byte is 0x40 or higher, so it is never '%'
        // (0x25).
        if (fmt[pos] != '%') {
            out.push_back(fmt[pos++]);
            continue;
        }
        size_t start = pos++;
        Spec spec = ParseSpec(fmt, pos);
        // Flags and width are dropped here: "%5%" prints a single '%', and no argument is used.
        if (spec.conversion == '%') {
            out.push_back('%');
        } else if (IsConversion(spec.conversion) && next < args.size()) {
            // next advances only here, so a directive copied raw does not shift the arguments of
            // later ones.
            FormatOne(out, spec, args[next++]);
        } else {
            // Unknown, cut short or without an argument: shown as written.
            if (IsConversion(spec.conversion))
                CountMissingArgument(fmt);
            // start is at the '%' and pos past the directive, so the copy is exact. Only known
            // conversions are counted as missing an argument.
            out.append(fmt.substr(start, pos - start));
        }
    }
    return out;
}

std::string SafeFormat(std::string_view fmt, std::initializer_list<FormatArg> args)
{
    // The span borrows the list's array, which lives until the caller's full expression ends.
    return SafeFormat(fmt, std::span<const FormatArg>(args.begin(), args.size()));
}

uint64_t FormatMissingArguments()
{
    return g_missingArguments.load(std::memory_order_relaxed);
}

void ResetFormatMissingArguments()
{
    g_missingArguments.store(0, std::memory_order_relaxed);
    const std::lock_guard<std::mutex> hold(g_lastMissingLock);
    g_lastMissing.clear();
}

std::string LastFormatMissingArgument()
{
    // The returned copy is made while the lock is still held.
    const std::lock_guard<std::mutex> hold(g_lastMissingLock);
    return g_lastMissing;
}
