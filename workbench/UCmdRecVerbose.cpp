// The verbose form: the model lists as tagged, tab-indented lines, written to
// fRec at its current position. Opening and closing the file is the caller's;
// nothing reads the form back. Items go out as they stand, unescaped.

#include <functional>
#include <vector>

#include "conversions/commonXE3.h"
#include "workbench/UCmdRec.h"
#include "workbench/UCmdRecSectionNames.h"

namespace {

void WriteTag(int depth, const std::u16string& text) {
    WriteLn(fRec, std::u16string(size_t(depth), u'\t') + text);
}

void WriteElement(int depth, const std::u16string& name, const std::u16string& text) {
    WriteTag(depth, u"<" + name + u">" + text + u"</" + name + u">");
}

// The next item of `line`, read through the unit's shared cursor and scratch item.
const std::u16string& NextItem(const std::u16string& line) {
    sSub = GetNextSubString(line, iFrom, FieldSep);
    return sSub;
}

// The block `block` at depth 2 with the groups of `line` from the cursor on:
// each group between `group` tags at depth 3 with its items as the elements
// `items` at depth 4; without a group tag, the items stand at depth 3.
void WriteGroupBlock(const std::u16string& line, const std::u16string& block, TWalk shape,
                     const std::u16string& group, const std::vector<std::u16string>& items) {
    const int depth = group.empty() ? 3 : 4;
    WriteTag(2, u"<" + block + u">");
    WalkGroups(line, iFrom, int(items.size()), shape, [&](const TItemViews& values) {
        if (!group.empty()) WriteTag(3, u"<" + group + u">");
        for (size_t k = 0; k < items.size(); ++k) {
            sSub = values[k];
            WriteElement(depth, items[k], sSub);
        }
        if (!group.empty()) WriteTag(3, u"</" + group + u">");
    });
    WriteTag(2, u"</" + block + u">");
}

// The list between `list` tags at depth 0, each entry between `entry` tags at
// depth 1, opening with its name line; `body` writes the rest of the entry.
void WriteList(const std::u16string& list, const TStringList& lines, const std::u16string& entry,
               const std::function<void(const std::u16string& line)>& body) {
    WriteTag(0, u"<" + list + u">");
    for (int i = 0; i < lines.Count(); ++i) {
        const std::u16string& line = lines[i];
        WriteTag(1, u"<" + entry + u">");
        iFrom = 1;
        WriteTag(2, NextItem(line));
        body(line);
        WriteTag(1, u"</" + entry + u">");
    }
    WriteTag(0, u"</" + list + u">");
}

} // namespace

void TfCmdRec::SaveCommandsVerbose() {
    WriteList(SectionName::Commands, slCmd, u"Command", [](const std::u16string& line) {
        WriteElement(2, u"CommandDescription", NextItem(line));
        // Field definitions always yield one group, but stop at a cursor of
        // -1 so that a last item without its separator cannot loop forever.
        WriteGroupBlock(line, u"Fields", TWalk::RepeatGroupBelowLength, u"Field",
                        {u"FieldName", u"Format", u"Size", u"FixedValue", u"FieldDescription"});
    });
    WriteList(SectionName::CommandResponses, slCmdResp, u"Command", [](const std::u16string& line) {
        WriteGroupBlock(line, u"Bytes", TWalk::Group, u"Byte",
                        {u"Format", u"FixedValue", u"MinValue", u"MaxValue"});
    });
}

void TfCmdRec::SaveRecordsVerbose() {
    SaveCommandsVerbose();
    WriteList(SectionName::Records, slRec, u"Record", [](const std::u16string& line) {
        WriteElement(2, u"RecordDescription", NextItem(line));
        WriteGroupBlock(line, u"FieldValues", TWalk::Group, u"", {u"FieldValue"});
    });
    WriteList(
        SectionName::RecordResponses, slRecResp, u"RecordResponse", [](const std::u16string& line) {
            WriteGroupBlock(line, u"FieldResponseValues", TWalk::Group, u"FieldResponseValue",
                            {u"Format", u"FixedValue", u"MinValue", u"MaxValue", u"ExpectedValue"});
        });
}
