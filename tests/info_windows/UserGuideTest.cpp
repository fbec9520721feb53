// The user guide as the help window shows it: its headings, and the worked
// examples at its end, whose record strings must be what the editor generates.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "conversions/commonXE3.h"
#include "platform/Strings.h"
#include "platform/SysUtils.h"

namespace {

// The memo's text from the help window's form description.
std::string GuideText() {
    std::ifstream in(TAMSOLIN_SOURCE_DIR "/info_windows/uHelp.ui");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string ui = ss.str();
    const std::string property = "<property name=\"plainText\">";
    size_t p = ui.find(property);
    if (p == std::string::npos) return {};
    size_t begin = ui.find('>', ui.find("<string", p)) + 1;
    size_t end = ui.find("</string>", begin);
    std::string escaped = ui.substr(begin, end - begin), text;
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '&') {
            text += escaped[i];
            continue;
        }
        size_t semi = escaped.find(';', i);
        std::string entity = escaped.substr(i + 1, semi - i - 1);
        if (entity == "lt")
            text += '<';
        else if (entity == "gt")
            text += '>';
        else if (entity == "amp")
            text += '&';
        else if (entity == "quot")
            text += '"';
        else if (entity == "apos")
            text += '\'';
        else if (entity.size() > 1 && entity[0] == '#')
            text += char(std::stoi(entity.substr(1)));
        i = semi;
    }
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1)
        parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
}

TEST(UserGuide, HasItsTitleAndHeadingsInOrderEachOnALineOfItsOwn) {
    const std::vector<std::string> headings{
        "Tamsolin.",
        "Here's how it works.",
        "Creating a command.",
        "On Format and Size.",
        "Back to example 1:",
        "Creating a record.",
        "Back to example 1:",
        "Commands revisited.",
        "Saving your work.",
        "Command definitions:",
        "Command responses:",
        "Record definitions:",
        "Record responses:",
        "Record response strings:",
        "Record response descriptions:",
        "Record strings:",
        "Saving and loading Command and Record files.",
        "Loading files into the USB HID tools:",
        "Examples on Format and Size.",
    };
    const std::vector<std::string> lines = Lines(GuideText());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Tamsolin.");
    size_t at = 0;
    for (const std::string& h : headings) {
        size_t found = at;
        while (found < lines.size() && lines[found] != h)
            ++found;
        if (found == lines.size()) {
            ADD_FAILURE() << "heading missing or out of order: " << h;
            continue;
        }
        at = found + 1;
    }
}

// The examples of the last section, read from their tab-separated layout:
// a field table, then "Record N:" lines of Name "value" pairs, each followed
// by a "Record string:" line with the expected output in quotes.
struct Field {
    std::string name, format;
    int size;
    std::string fixed;
};
struct Record {
    std::vector<std::string> values; // in field order
    std::string expected;
};
struct Examples {
    std::vector<Field> fields;
    std::vector<Record> records;
};

Examples ReadExamples(const std::vector<std::string>& lines) {
    Examples ex;
    size_t i = 0;
    while (i < lines.size() && lines[i] != "Examples on Format and Size.")
        ++i;
    while (i < lines.size() && lines[i] != "Name\tFormat\tSize\tFixed value")
        ++i;
    for (++i; i < lines.size() && !lines[i].empty(); ++i) {
        std::vector<std::string> cells = Split(lines[i], '\t');
        if (cells.size() != 4) return {};
        ex.fields.push_back({cells[0], cells[1], std::stoi(cells[2]), cells[3]});
    }
    for (; i < lines.size(); ++i) {
        if (lines[i].rfind("Record ", 0) == 0 && lines[i].find(":\t") != std::string::npos &&
            lines[i].rfind("Record string:", 0) != 0) {
            Record r;
            std::string rest = lines[i].substr(lines[i].find(":\t") + 2);
            for (const Field& f : ex.fields) {
                std::string key = f.name + " \"";
                size_t at = rest.find(key);
                if (at == std::string::npos) return {};
                size_t end = rest.find('"', at + key.size());
                r.values.push_back(rest.substr(at + key.size(), end - at - key.size()));
            }
            ex.records.push_back(r);
        } else if (lines[i].rfind("Record string:\t\"", 0) == 0 && !ex.records.empty()) {
            std::string q = lines[i].substr(std::string("Record string:\t\"").size());
            ex.records.back().expected = q.substr(0, q.rfind('"'));
        }
    }
    return ex;
}

// One field's piece of a record string, by the rules the guide explains in
// "On Format and Size."; nullopt when the value does not pass its field's check.
std::optional<std::u16string> Piece(const Field& f, const std::u16string& value) {
    const std::u16string format = UpperCase(FromUtf8(f.format));
    if (format == u"ASCII") {
        if (int(value.size()) > f.size) return std::nullopt;
        return value + std::u16string(f.size - value.size(), u' ');
    }
    if (format == u"HEXADECIMAL") {
        if (!IsStringHex(value)) return std::nullopt;
        int bytes = int(NormalizeHexString(value).size() - 1) / 2;
        if (bytes > f.size) return std::nullopt;
        std::u16string out = value;
        for (int b = bytes; b < f.size; ++b)
            out += u"00";
        return out;
    }
    if (format == u"BINARY") {
        uint32_t v = 0;
        std::u16string bin, hex;
        if (!ParseBin(value, v, bin, hex) || v > 255) return std::nullopt;
        return bin;
    }
    if (format == u"DECIMAL") {
        const char16_t letter = f.size == 1 ? u'#' : f.size == 2 ? u'W' : u'D';
        int32_t v = 0;
        try {
            v = StrToInt(value);
        } catch (...) {
            return std::nullopt;
        }
        if (value.find_first_not_of(u"+-0123456789") != std::u16string::npos) return std::nullopt;
        const int64_t low = f.size == 1 ? -128 : f.size == 2 ? -32768 : INT32_MIN;
        const int64_t high = f.size == 1 ? 255 : f.size == 2 ? 65535 : INT32_MAX;
        if (v < low || v > high) return std::nullopt;
        return u"[" + std::u16string(1, letter) + IntToStr(v) + u"]";
    }
    return std::nullopt;
}

TEST(UserGuide, ExamplesShowTheRecordStringsTheEditorGenerates) {
    const Examples ex = ReadExamples(Lines(GuideText()));
    ASSERT_EQ(ex.fields.size(), 5u);
    ASSERT_EQ(ex.records.size(), 2u);

    int total = 0;
    for (const Field& f : ex.fields)
        total += f.size;
    EXPECT_LE(total, 64);

    for (size_t r = 0; r < ex.records.size(); ++r) {
        SCOPED_TRACE("record " + std::to_string(r + 1));
        std::u16string generated;
        for (size_t k = 0; k < ex.fields.size(); ++k) {
            const Field& f = ex.fields[k];
            // A fixed value takes the place of whatever the record holds.
            std::u16string value = FromUtf8(f.fixed.empty() ? ex.records[r].values[k] : f.fixed);
            std::optional<std::u16string> piece = Piece(f, value);
            ASSERT_TRUE(piece) << f.name << " \"" << ToUtf8(value) << "\" fails its check";
            generated += *piece;
        }
        EXPECT_EQ(ToUtf8(generated), ex.records[r].expected);
    }

    // The second record tries to give a value to a field that has a fixed one.
    bool overridden = false;
    for (size_t k = 0; k < ex.fields.size(); ++k)
        overridden |= !ex.fields[k].fixed.empty() && !ex.records[1].values[k].empty() &&
                      ex.records[1].values[k] != ex.fields[k].fixed;
    EXPECT_TRUE(overridden);
}

} // namespace
