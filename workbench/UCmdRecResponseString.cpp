#include "workbench/UCmdRecResponseString.h"

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"

namespace {

// An Ascii value counts by its first character's code; any other value by the
// number its own mark gives it, or not at all when it is blank or no number.
void AppendValue(std::u16string& out, bool ascii, std::u16string_view value) {
    if (value.empty()) return;
    if (ascii) {
        out += IntToStr(value[0]);
        return;
    }
    if (IsBlank(value)) return;
    int32_t i = 0;
    if (IsStringNumeric(value, i)) out += IntToStr(i);
}

} // namespace

std::u16string RecordResponseString(const std::u16string& line) {
    int count = 0;
    std::u16string out;
    int from = 1;
    GetNextSubString(line, from, FieldSep); // the command name
    WalkGroups(line, from, 5, TWalk::Group, [&](const TItemViews& group) {
        // Only the first letter of the format word counts, upper-cased.
        const bool ascii = !group[0].empty() && UpCase(group[0][0]) == u'A';
        ++count;
        for (int k = 1; k <= 4; ++k) {
            out += u'#';
            AppendValue(out, ascii, group[size_t(k)]);
        }
        out += u';';
    });
    if (!out.empty()) out.pop_back();
    return IntToStr(count) + out;
}
