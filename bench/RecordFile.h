#pragma once
// Record files for the benchmarks, made as a user makes them: commands of all
// four formats with sizes 1 to 12, fixed values and expected response bytes;
// records created from them by the main window's own record creation, their
// values typed into the record grid and their expected values into the
// response pane; the file written by File > Records > Save. So it checks
// without an error and loads back.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversions/commonXE3.h"
#include "platform/Strings.h"
#include "platform/SysUtils.h"
#include "testing/ScriptedUi.h"
#include "workbench/UCmdRec.h"

namespace record_file {

struct Field {
    const char16_t* name;
    const char16_t* format;
    int size;
    const char16_t* fixed = u"";
};
struct Byte {
    const char16_t* format;
    const char16_t* fixed = u"";
    const char16_t* min = u"";
    const char16_t* max = u"";
};
struct Command {
    const char16_t* name;
    const char16_t* description;
    std::vector<Field> fields;
    std::vector<Byte> bytes;
};

inline std::vector<Command> Commands() {
    std::vector<Command> commands = {
        {u"SetLed",
         u"Set a led",
         {{u"Command", u"Ascii", 3, u"LED"},
          {u"Led", u"Ascii", 1},
          {u"Color", u"Ascii", 1},
          {u"Pwm", u"Decimal", 1}},
         {{u"Decimal"}, {u"Hexadecimal", u"$06"}}},
        {u"WriteBlock",
         u"Write a block of memory",
         {{u"Tag", u"Hexadecimal", 1, u"$A5"},
          {u"Address", u"Hexadecimal", 4},
          {u"Data", u"Hexadecimal", 12},
          {u"Length", u"Decimal", 2},
          {u"Flags", u"Binary", 1}},
         {{u"Hexadecimal", u"$00"}}},
        {u"ReadSensor",
         u"",
         {{u"Channel", u"Decimal", 1},
          {u"Gain", u"Binary", 1},
          {u"Label", u"Ascii", 12},
          {u"Offset", u"Decimal", 4},
          {u"Scale", u"Decimal", 2}},
         {{u"Decimal", u"", u"0", u"100"}, {u"Decimal"}, {u"Ascii"}, {u"Binary"}}},
        {u"Ping", u"Is the device there", {}, {{u"Decimal"}}},
        {u"Motor",
         u"Turn the motor",
         {{u"Dir", u"Binary", 1},
          {u"Speed", u"Decimal", 2},
          {u"Steps", u"Decimal", 4},
          {u"Name", u"Ascii", 8},
          {u"Ramp", u"Hexadecimal", 2}},
         {{u"Decimal"}, {u"Decimal", u"", u"1", u"9"}, {u"Hexadecimal"}}},
        {u"Display",
         u"Show a line of text",
         {{u"Line", u"Decimal", 1}, {u"Text", u"Ascii", 12}, {u"Color", u"Hexadecimal", 3}},
         {}},
        {u"Reset", u"Start again", {{u"Magic", u"Hexadecimal", 2, u"$DEAD"}}, {{u"Decimal", u"0"}}},
    };
    // One command of sixteen fields with every format and every size up to 12.
    Command configure{u"Configure", u"Set every option", {{u"Mode", u"Ascii", 2, u"CF"}}, {}};
    const char16_t* formats[] = {u"Ascii", u"Hexadecimal", u"Decimal", u"Binary"};
    const int decimalSizes[] = {1, 2, 4};
    static const std::u16string names[] = {u"O1",  u"O2",  u"O3",  u"O4",  u"O5",
                                           u"O6",  u"O7",  u"O8",  u"O9",  u"O10",
                                           u"O11", u"O12", u"O13", u"O14", u"O15"};
    for (int k = 0; k < 15; ++k) {
        const char16_t* format = formats[k % 4];
        int size = 1 + (k * 5) % 12;
        if (k % 4 == 2) size = decimalSizes[k % 3];
        if (k % 4 == 3) size = 1;
        configure.fields.push_back({names[k].c_str(), format, size});
    }
    commands.push_back(configure);
    return commands;
}

// A small deterministic sequence, so that every run writes the same file.
class Sequence {
public:
    uint32_t Next(uint32_t below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(state_ >> 33) % below;
    }

private:
    uint64_t state_ = 42;
};

// A value that passes the check of its format and size. Letters are lower
// case, so that no value holds a section header's name.
inline std::u16string Value(Sequence& s, const std::u16string& format, int size) {
    static const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz0123456789 \u00e9";
    static const std::u16string hex = u"0123456789ABCDEF";
    std::u16string v;
    if (format == u"Ascii") {
        const uint32_t n = 1 + s.Next(uint32_t(size));
        for (uint32_t i = 0; i < n; ++i)
            v += letters[s.Next(uint32_t(letters.size()))];
    } else if (format == u"Hexadecimal") {
        v = s.Next(4) ? u"$" : u"0x";
        const uint32_t digits = 2 * (1 + s.Next(uint32_t(size)));
        for (uint32_t i = 0; i < digits; ++i)
            v += hex[s.Next(16)];
    } else if (format == u"Decimal") {
        const int64_t range = size == 1 ? 384 : size == 2 ? 98304 : 4294967296LL;
        const int64_t low = size == 1 ? -128 : size == 2 ? -32768 : -2147483648LL;
        const int64_t n =
            low + int64_t((uint64_t(s.Next(65536)) << 16 | s.Next(65536)) % uint64_t(range));
        v = IntToStr(int32_t(n));
    } else {
        v = s.Next(2) ? u"%" : u"";
        for (int i = 0; i < 8; ++i)
            v += s.Next(2) ? u'1' : u'0';
    }
    return v;
}

// An expected value that fits one byte of the format.
inline std::u16string Expected(Sequence& s, const std::u16string& format) {
    if (format == u"Ascii") return std::u16string(1, char16_t(u'a' + s.Next(26)));
    if (format == u"Binary") return Value(s, format, 1);
    if (format == u"Hexadecimal") return u"$" + IntToStr(int32_t(10 + s.Next(90)));
    return IntToStr(int32_t(s.Next(256)));
}

inline std::u16string Items(const std::vector<std::u16string>& items) {
    std::u16string line;
    for (const auto& i : items)
        line += i + FieldSep;
    return line;
}

// Puts the commands into a main window as the command dialog hands them over.
inline void AddCommands(TfCmdRec& main, const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        std::vector<std::u16string> def{c.name, c.description};
        for (const Field& f : c.fields)
            def.insert(def.end(), {f.name, f.format, IntToStr(f.size), f.fixed, u""});
        std::vector<std::u16string> resp{c.name};
        for (const Byte& b : c.bytes)
            resp.insert(resp.end(), {b.format, b.fixed, b.min, b.max});
        const int row = main.slCmd.Count() + 1;
        main.slCmd.Add(Items(def));
        main.slCmdResp.Add(Items(resp));
        main.sgCmd.SetCells(1, row, c.name);
        main.sgCmd.SetCells(2, row, c.description);
        main.sgCmd.SetRowCount(row + 2);
    }
}

// Writes a record file of `records` records to `path`.
inline void Write(const std::string& path, int records) {
    ScriptedUi ui;
    Application.SetUi(&ui);
    auto main = std::make_unique<TfCmdRec>();
    const std::vector<Command> commands = Commands();
    AddCommands(*main, commands);

    Sequence s;
    // As during a double-click on a command: the record grid's click waits.
    bLoading = true;
    for (int r = 1; r <= records; ++r) {
        const Command& c = commands[s.Next(uint32_t(commands.size()))];
        main->NewRecord(c.name);
        const int row = main->sgRecH.Row();
        if (s.Next(8)) main->sgRecH.SetCells(2, row, u"record " + IntToStr(r));
        for (size_t f = 0; f < c.fields.size(); ++f)
            if (!*c.fields[f].fixed)
                main->sgRecH.SetCells(int(f) + 3, row,
                                      Value(s, c.fields[f].format, c.fields[f].size));
        // Expected values go where the byte has no fixed, min or max value.
        bool typed = false;
        for (size_t b = 0; b < c.bytes.size(); ++b) {
            const Byte& byte = c.bytes[b];
            if (*byte.fixed || *byte.min || *byte.max || s.Next(3) == 0) continue;
            main->sgRecResp.SetCells(5, int(b) + 1, Expected(s, byte.format));
            typed = true;
        }
        if (typed) main->spbRRSaveClick();
    }
    bLoading = false;

    sFNRec = FromUtf8(path);
    main->RecSaveClick();
    main.reset();
    Application.SetUi(nullptr);
    if (!ui.asked.empty())
        throw std::runtime_error("the record file was not written: " + ToUtf8(ui.asked[0].text));
}

} // namespace record_file
