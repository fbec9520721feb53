#pragma once
// Model lines and value text, shared by the main window and the command
// dialog. A model line is a row of items, each followed by FieldSep; readers
// take it apart with GetNextSubString and one of the walks below. The value
// tests decide whether typed text is hexadecimal, binary or decimal value
// text and convert it. Nothing here shows a message or throws: every
// operation returns a verdict and the caller words the failure.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Ends every item of a model line, the last one included. There is no
// escape: a U+00FF typed into an item splits it for every reader.
inline const std::u16string FieldSep = u"\u00FF";

// True when `s` holds the separator, which no typed text may hold.
inline bool HoldsFieldSep(const std::u16string& s) {
    return s.find(FieldSep[0]) != std::u16string::npos;
}
// The sentence that refuses such a text.
inline const std::u16string FieldSepRefused = u"The character \"\u00FF\" cannot be used";

// Marks the current row in column 0 of the command grid, the record grid and
// the dialog's field grid.
inline const std::u16string RowMarker = u"\u00BA";

// Returns the item of `s` that starts at the 1-based cursor `from` and moves
// the cursor just past its separator. The cursor becomes -1 when the item ran
// to the end of the line, or when it stood outside the line (then the result
// is empty).
std::u16string GetNextSubString(const std::u16string& s, int& from, const std::u16string& sep);

// The item of `line` that holds position `at` (from 0): the text between the
// separators before and after it.
std::u16string_view ItemAt(std::u16string_view line, size_t at);

// How a reader goes on after the leading items of a line. A group is always
// read whole; items missing at the end of the line read as empty text.
enum class TWalk {
    // The first group is read unconditionally; further ones while the cursor
    // is not -1 and below the line's length. With groups of one item from
    // cursor 1 this is the item walk.
    Item,
    // Each group, the first included, while the cursor is not -1 and below the
    // line's length: a line that ends after its leading items has no group.
    Group,
    // As Group, but before the first group only "below the length" is tested,
    // so a line used up early still yields one empty group (the response pane).
    GroupFirstLengthOnly,
    // The first group unconditionally, further ones while the cursor is not -1
    // and at most the length: a final empty item starts one more group.
    RepeatGroup,
    // As RepeatGroup, but going on only below the length (the verbose command
    // writer). The same test as Item.
    RepeatGroupBelowLength,
};

using TItems = std::vector<std::u16string>;

// Reads `count` items unconditionally from the cursor as it stands; a reader
// sets the cursor to 1 before the first item of a line.
TItems ReadItems(const std::u16string& line, int& from, int count);

// Reads groups of `groupSize` items from the cursor as it stands (after the
// leading items) in the given shape, calling `onGroup` for each. The items
// are views into `line`, good until the callback returns.
using TItemViews = std::vector<std::u16string_view>;
void WalkGroups(const std::u16string& line, int& from, int groupSize, TWalk shape,
                const std::function<void(const TItemViews& group)>& onGroup);

// The item walk: sets the cursor to 1 and reads every item of the line, but
// not a final empty item nor a final one-character item without separator,
// as views into `line` in place of what `items` held.
void WalkItems(const std::u16string& line, int& from, TItemViews& items);

// Set by MyHexToBin: True when it converted its text, False when it refused
// it, unchanged for blank text. IsStringNumeric and IsUStringNumeric read it
// as their verdict on hexadecimal text.
extern bool bNum;

// Hexadecimal text with its mark ("$" or "0X" in either case, at the start)
// to its 32-bit pattern; more than 8 digits wrap. A refused text gives 0.
uint32_t MyHexToBin(std::u16string_view sHex);

// "$" and an even number of characters: a leading "0X" dropped, every "$"
// deleted, a "0" put in front of an odd count. Tests and trims nothing.
std::u16string NormalizeHexString(const std::u16string& s);
// The length of NormalizeHexString(s), without making it.
size_t NormalizedHexLength(const std::u16string& s);

// A hex mark and otherwise only hex digits in either case, any count of them.
bool IsStringHex(const std::u16string& s);

// Hexadecimal, binary ("%", "B", "b") or decimal text with an optional "-",
// wrapping modulo 2^32. Blank text is True and leaves `i` unwritten.
bool IsStringNumeric(std::u16string_view s, int32_t& i);

// The unsigned form of IsStringNumeric: no sign; blank text is True with
// `i` = 4294967295. ParseBin reads every digit group with it.
bool IsUStringNumeric(std::u16string_view s, uint32_t& i);

// "$" and exactly 8 upper-case hex digits.
std::u16string BinToHex(uint32_t i);

// Binary digit groups separated by single blanks, each with an optional mark
// and padded on the left to whole bytes. Stops at the first empty or wrong
// group, keeping what the groups before it gave; True when one was taken.
// `iOut` is the value of the last group taken; only the first 64 groups count.
// `sBinOut` gets the padded digits of every group taken and `sHexOut` their
// values as BinToHex gives them, each when it is given.
bool ParseBin(const std::u16string& s, uint32_t& iOut, std::u16string* sBinOut = nullptr,
              std::u16string* sHexOut = nullptr);

// How a field's fixed value stands against its field's format and size, read
// as the command dialog reads it when it accepts a command: Ascii by its
// length; hexadecimal normalised, so that it needs no mark; decimal by
// StrToInt, its 32 bits taken as unsigned; binary by ParseBin, the last group
// at most 255. An empty value and a format word other than the four fit.
enum class TFixedFit { Fits, NotValid, DoesNotFit };
TFixedFit TestFixedValue(const std::u16string& sFormat, int32_t iSize,
                         const std::u16string& sFixed);
