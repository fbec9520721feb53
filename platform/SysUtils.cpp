/*
 * Number and file-name helpers for the window code. StrToInt reads blanks, sign, hex mark and
 * digits in that order and throws EConvertError quoting the whole text. IntToStr fills a buffer
 * from its right end. The file-name functions treat only "/" as a folder separator.
 */
#include "platform/SysUtils.h"

#include <filesystem>
#include <iterator>

#include "platform/Exceptions.h"
#include "platform/Strings.h"

namespace {

[[noreturn]] void NotAnInteger(const std::u16string& s) {
    throw EConvertError(u"''" + s + u"'' is not a valid integer value");
}

} // namespace

int32_t StrToInt(const std::u16string& s) {
    const size_t n = s.size();
    size_t i = 0;
    // Only U+0020 is skipped, and only in front; a trailing blank fails the digit loop.
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && s[i] == u'$') {
        hex = true, i += 1;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true, i += 2;
    } else if (i < n && (s[i] == u'x' || s[i] == u'X')) {
        hex = true, i += 1;
    }
    if (i == n) NotAnInteger(s); // empty, blanks only, a sign or a mark alone

    // Unsigned arithmetic throughout: "-$80000000" and "-2147483648" must not overflow.
    uint32_t value = 0;
    if (hex) {
        int significant = 0;
        for (; i < n; ++i) {
            const int d = HexDigitValue(s[i]);
            if (d < 0) NotAnInteger(s);
            // Leading zeros do not count, so "$000000FF" passes while nine significant digits
            // fail.
            if (value != 0 || d != 0) ++significant;
            if (significant > 8) NotAnInteger(s);
            value = value * 16 + uint32_t(d);
        }
    } else {
        const uint32_t limit = negative ? 2147483648u : 2147483647u;
        for (; i < n; ++i) {
            if (s[i] < u'0' || s[i] > u'9') NotAnInteger(s);
            const uint32_t d = s[i] - u'0';
            // Checked before multiplying: for a positive text 2147483647 passes and 2147483648
            // fails, while a negative text may reach 2147483648.
            if (value > (limit - d) / 10) NotAnInteger(s);
            value = value * 10 + d;
        }
    }
    // Negates in unsigned arithmetic: 2147483648 becomes 0x80000000, which converts to
    // -2147483648.
    if (negative) value = 0u - value;
    return int32_t(value);
}

std::u16string IntToStr(int64_t v) {
    // Negating through uint64_t keeps INT64_MIN from overflowing; its 19 digits and the sign fit
    // the 21 slots.
    uint64_t magnitude = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    char16_t digits[21];
    char16_t* first = std::end(digits);
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (v < 0) *--first = u'-';
    return std::u16string(first, std::end(digits));
}

std::u16string Trim(const std::u16string& s) {
    return std::u16string(Trimmed(s));
}

bool IsBlank(std::u16string_view s) {
    return Trimmed(s).empty();
}

std::u16string UpperCase(const std::u16string& s) {
    std::u16string out = s;
    for (char16_t& c : out)
        c = UpCase(c);
    return out;
}

std::u16string ExpandFileName(const std::u16string& name) {
    std::error_code error;
    std::filesystem::path path(ToUtf8(name));
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When the absolute form cannot be found, the name is normalised as given and may stay
    // relative.
    if (error) absolute = path;
    return FromUtf8(absolute.lexically_normal().string());
}

std::u16string ExtractFileName(const std::u16string& name) {
    const size_t slash = name.rfind(u'/');
    return slash == std::u16string::npos ? name : name.substr(slash + 1);
}

std::u16string ExtractFileExt(const std::u16string& name) {
    const size_t dot = name.rfind(u'.');
    const size_t slash = name.rfind(u'/');
    // A dot in a folder name, as in "a.b/c", gives no extension.
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
    return name.substr(dot);
}

std::u16string WithExtension(const std::u16string& name, const std::u16string& ext) {
    return UpperCase(ExtractFileExt(name)) == UpperCase(ext) ? name : name + ext;
}
