#include "workbench/UCmdRecResponseString.h"

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"

namespace {

// An Ascii value counts by its first character's code; any other value by the
// number its own mark gives it, or not at all when it is blank or no number.
std::u16string RenderValue(const std::u16string& format, const std::u16string& value) {
    if (value.empty()) return {};
    if (format.starts_with(u'A')) return IntToStr(value[0]);
    if (Trim(value).empty()) return {};
    int32_t i = 0;
    return IsStringNumeric(value, i) ? IntToStr(i) : std::u16string();
}

} // namespace

std::u16string RecordResponseString(const std::u16string& line) {
    int count = 0;
    std::u16string out;
    int from = 1;
    ReadItems(line, from, 1); // the command name
    WalkGroups(line, from, 5, TWalk::Group, [&](const TItems& group) {
        const std::u16string format = UpperCase(group[0]);
        ++count;
        for (int k = 1; k <= 4; ++k)
            out += u"#" + RenderValue(format, group[k]);
        out += u";";
    });
    if (!out.empty()) out.pop_back();
    return IntToStr(count) + out;
}
