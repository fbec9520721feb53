#pragma once
// The record response string that a record file carries for the companion
// terminal tools: the number of response bytes of a record response line,
// then per byte its fixed, minimum, maximum and expected value as numbers.

#include <string>

// "2#5###;##1#10#" for two bytes: each part is "#" fixed "#" min "#" max "#"
// expect, the parts joined by ";"; a line without bytes gives "0".
std::u16string RecordResponseString(const std::u16string& line);
