#pragma once
// How a record load pairs the records of a file with its expected responses:
// record r keeps entry r-1 of them, a record without one gets a new record's,
// and those after the last record are left out. Where the file did not pair
// them one by one, a sentence says so.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/TStringList.h"

// A new record's expected response: that of the command response line when it
// bears the name, with every expected value empty.
std::u16string NewRecResponse(const std::u16string& cmdResponse, const std::u16string& name);

// New records' expected responses, as NewRecord makes them, for the commands
// of `cmdResp`, each found by its name once.
class NewResponses {
public:
    explicit NewResponses(const TStringList& cmdResp) : cmdResp_(cmdResp) {}
    std::u16string For(std::u16string_view command);

private:
    const TStringList& cmdResp_;
    std::unordered_map<std::u16string, int> first_;
    bool built_ = false;
};

struct ResponsePairing {
    std::vector<int> otherCommand; // records whose expected response names another command
    std::vector<int> none;         // records without one
    int leftOut = 0;               // expected responses after the last record

    // Cuts `responses` to the records' count or extends it with new records'
    // ones, so that it holds one per entry of `records`.
    ResponsePairing(const TStringList& records, TStringList& responses, const TStringList& cmdResp);

    // One sentence for the user, or empty when the file paired them all.
    std::u16string Sentence(const std::u16string& file) const;
};

// The record numbers of the sentence, the first five of a longer list shown:
// "record 4", "records 4, 5 and 9", "7 records (1, 2, 3, 4, 5 and 2 more)".
std::u16string RecordNumbers(const std::vector<int>& records);
