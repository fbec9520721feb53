#pragma once
// Text is UTF-16 code units throughout the logic; these convert at the edges
// (exception messages, test output).

#include <string>

std::string ToUtf8(const std::u16string& s);
std::u16string FromUtf8(const std::string& s);
