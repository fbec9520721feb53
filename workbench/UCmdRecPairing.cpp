/*
 * Pairs a loaded record file's records with its expected responses and words any mismatch for the
 * user. ResponsePairing compares names by key where both lists have an entry, counts the responses
 * past the last record and gives each record lacking one a new response from NewResponses.
 * Sentence then joins these findings, with RecordNumbers shortening long lists. NewResponses
 * indexes the command response lines on its first call only.
 */
#include "workbench/UCmdRecPairing.h"

#include <algorithm>
#include <cstdint>

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRecNames.h"
#include "workbench/UCmdRecRecordResponses.h"

std::u16string RecordNumbers(const std::vector<int>& records) {
    constexpr size_t Few = 5;
    if (records.size() == 1) return u"record " + IntToStr(records[0]);
    const size_t shown = std::min(records.size(), Few);
    std::u16string list;
    for (size_t i = 0; i < shown; ++i) {
        // For {4, 5, 9}, shown is 3: i=1 adds ", " and i=2 adds " and ", giving "4, 5 and 9". Past
        // five, every separator is ", " because the tail supplies the " and N more".
        if (i > 0) list += i + 1 == shown && records.size() <= Few ? u" and " : u", ";
        list += IntToStr(records[i]);
    }
    if (records.size() <= Few) return u"records " + list;
    // For seven records, five are listed and the remaining 7 - 5 = 2 are counted.
    return IntToStr(int64_t(records.size())) + u" records (" + list + u" and " +
           IntToStr(int64_t(records.size() - Few)) + u" more)";
}

std::u16string NewRecResponse(const std::u16string& cmdResponse, const std::u16string& name) {
    int from = 1;
    const std::u16string own = ReadItems(cmdResponse, from, 1)[0];
    // GetCmdResp keeps an earlier line when none bears the name.
    if (!SameName(own, name)) return name + FieldSep;
    std::u16string line = own + FieldSep;
    // Each group of four items is one response byte. It is copied and followed by an empty fifth
    // item for the expected value.
    WalkGroups(cmdResponse, from, 4, TWalk::Group, [&line](const TItemViews& byte) {
        for (const auto& item : byte)
            (line += item) += FieldSep;
        line += FieldSep; // the expected value, empty
    });
    return line;
}

std::u16string NewResponses::For(std::u16string_view command) {
    if (!built_) {
        for (int i = 0; i < cmdResp_.Count(); ++i)
            first_.try_emplace(CommandKey(LeadingItem(cmdResp_[i])), i);
        built_ = true;
    }
    const std::u16string name(command);
    const auto it = first_.find(CommandKey(name));
    // An unknown command gets an empty line, which NewRecResponse turns into just the name.
    return NewRecResponse(it == first_.end() ? u"" : cmdResp_[it->second], name);
}

ResponsePairing::ResponsePairing(const TStringList& records, TStringList& responses,
                                 const TStringList& cmdResp) {
    const int n = records.Count();
    // Only the positions both lists have are compared, and only by the key of their leading items.
    for (int r = 1; r <= std::min(n, responses.Count()); ++r)
        if (!SameName(LeadingItem(responses[r - 1]), LeadingItem(records[r - 1])))
            otherCommand.push_back(r);
    // With 3 records and 5 responses, leftOut is 2 and the responses are cut to 3.
    leftOut = std::max(responses.Count() - n, 0);
    TRecordResponses paired(responses);
    paired.Truncate(std::min(n, responses.Count()));
    NewResponses made(cmdResp);
    // With 5 records and 3 responses, records 4 and 5 get made responses and are listed in none.
    for (int r = responses.Count() + 1; r <= n; ++r) {
        paired.Add(made.For(LeadingItem(records[r - 1])));
        none.push_back(r);
    }
}

std::u16string ResponsePairing::Sentence(const std::u16string& file) const {
    std::vector<std::u16string> parts;
    if (!otherCommand.empty())
        parts.push_back(RecordNumbers(otherCommand) +
                        (otherCommand.size() == 1 ? u" has" : u" have") +
                        u" an expected response for another command");
    if (!none.empty())
        parts.push_back(RecordNumbers(none) +
                        (none.size() == 1 ? u" had none and was given one made from its command"
                                          : u" had none and were given one made from their "
                                            u"command"));
    if (leftOut > 0)
        parts.push_back(IntToStr(leftOut) +
                        (leftOut == 1 ? u" expected response without a record was left out"
                                      : u" expected responses without a record were left out"));
    if (parts.empty()) return u"";
    std::u16string s =
        u"The file \"" + file + u"\" holds records and expected responses out of step: ";
    for (size_t i = 0; i < parts.size(); ++i)
        (s += i > 0 ? u"; " : u"") += parts[i];
    return s + u".";
}
