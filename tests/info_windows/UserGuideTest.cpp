// The user guide as the help window shows it: its headings, and the worked
// examples at its end, whose record strings must be what the editor generates.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "platform/Strings.h"
#include "testing/ScriptedUi.h"
#include "workbench/UCmdRec.h"

namespace {

// The memo's text from the help window's form description.
std::string GuideText() {
    // TAMSOLIN_SOURCE_DIR is a string literal joined to the path at compile time. If the file
    // cannot be read, ui stays empty and the property search returns an empty text.
    std::ifstream in(TAMSOLIN_SOURCE_DIR "/info_windows/uHelp.ui");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string ui = ss.str();
    const std::string property = "<property name=\"plainText\">";
    size_t p = ui.find(property);
    if (p == std::string::npos) return {};
    // Skips the opening <string tag, attributes included, up to its closing '>'; the text then
    // runs to the next </string>.
    size_t begin = ui.find('>', ui.find("<string", p)) + 1;
    size_t end = ui.find("</string>", begin);
    std::string escaped = ui.substr(begin, end - begin), text;
    // Decodes the five named XML entities and decimal character references such as &#10;, which
    // becomes a newline; any other entity is dropped.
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
        // Jumps to the ';', so the loop's ++i resumes just after the entity.
        i = semi;
    }
    return text;
}

// std::getline splits on '\n' only, so a trailing newline adds no empty last line and any '\r'
// stays in its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Keeps empty parts and always returns at least one: "a\t\tb" gives a, an empty part and b, and an
// empty string gives one empty part.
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
    // Each heading is searched for after the previous match, so order matters and the repeated
    // "Back to example 1:" must occur twice. A missing heading leaves at unchanged, so the later
    // headings are still found.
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

// A command of the guide as a field table: "Name\tFormat\tSize\tFixed value"
// and, in its first examples, "\tDescription".
struct Field {
    // The description cell that some tables add is not kept.
    std::string name, format, size, fixed;
};

// The field table that starts at the first header line after line `from`.
std::vector<Field> ReadFields(const std::vector<std::string>& lines, size_t from) {
    std::vector<Field> fields;
    size_t i = from;
    // rfind(..., 0) == 0 tests for a prefix. Without a header, i ends past the last line and the
    // table is empty.
    while (i < lines.size() && lines[i].rfind("Name\tFormat\tSize\tFixed value", 0) != 0)
        ++i;
    // The table ends at the first empty line or the first line without a tab.
    for (++i; i < lines.size() && !lines[i].empty() && lines[i].find('\t') != std::string::npos;
         ++i) {
        std::vector<std::string> cells = Split(lines[i], '\t');
        // A row with fewer than four cells empties the whole result, so the callers' size checks
        // fail instead of reading a partial table.
        if (cells.size() < 4) return {};
        fields.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return fields;
}

// Returns lines.size() when the line is not found. Passing that back as from also yields
// lines.size(), so chained searches stay at not found.
size_t Find(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return lines.size();
}

// A main window holding one command of the guide, to which records are added
// as the user would type them.
struct Editor {
    ScriptedUi ui;
    std::unique_ptr<TfCmdRec> main;

    Editor(const std::string& command, const std::string& description,
           const std::vector<Field>& fields) {
        // The scripted UI is installed before the window is built, and the destructor clears it
        // again.
        Application.SetUi(&ui);
        main = std::make_unique<TfCmdRec>();
        // The stored line is the name, the description and, for each field, its name, format,
        // size, fixed value and an empty item, each followed by FieldSep. For example, Ping with
        // field Led, Ascii, 1 and no fixed value gives Ping, empty, Led, Ascii, 1, empty, empty.
        std::u16string line = FromUtf8(command) + FieldSep + FromUtf8(description) + FieldSep;
        for (const Field& f : fields)
            for (const std::string& item : {f.name, f.format, f.size, f.fixed, std::string()})
                line += FromUtf8(item) + FieldSep;
        main->slCmd.Add(line);
        main->slCmdResp.Add(FromUtf8(command) + FieldSep);
        main->sgCmd.SetCells(1, 1, FromUtf8(command));
        main->sgCmd.SetCells(2, 1, FromUtf8(description));
        main->sgCmd.SetRowCount(3);
    }
    ~Editor() { Application.SetUi(nullptr); }

    // Appends a record: its description, then one value per field.
    void AddRecord(const std::string& description, const std::vector<std::string>& values) {
        TfCmdRec& m = *main;
        // Row 0 of the record grid is the header, so the first record lands on row 1, and the grid
        // grows by one row when the next row is missing.
        const int row = m.slRecResp.Count() + 1;
        if (row >= m.sgRecH.RowCount()) m.sgRecH.SetRowCount(row + 1);
        int from = 1;
        // Reads the first FieldSep-separated item of the stored command line, which the
        // constructor made the command's name.
        const std::u16string command = GetNextSubString(m.slCmd[0], from, FieldSep);
        m.sgRecH.SetCells(1, row, command);
        m.sgRecH.SetCells(2, row, FromUtf8(description));
        // Columns 1 and 2 hold the command and the description, so value k goes to column k + 3.
        for (size_t k = 0; k < values.size(); ++k)
            m.sgRecH.SetCells(int(k) + 3, row, FromUtf8(values[k]));
        // One response entry per record keeps slRecResp.Count() equal to the number of records
        // added, and the next call uses that count for its row.
        m.slRecResp.Add(command + FieldSep);
    }

    static std::vector<std::string> Generated(const TStringList& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i)
            out.push_back(ToUtf8(list[i]));
        return out;
    }
    std::vector<std::string> Run() {
        main->Generate();
        // Any message shown during Generate counts as a failed record check.
        EXPECT_TRUE(ui.Texts(ScriptedUi::Kind::Message).empty()) << "the record check failed";
        return Generated(main->slGen);
    }
};

// The text between the quotes that follow `key` in `line`.
std::string Quoted(const std::string& line, const std::string& key) {
    size_t at = line.find(key + " \"");
    // A missing key yields a marker value rather than an error.
    if (at == std::string::npos) return "\x01missing";
    // Skips the key, its space and the opening quote: for Led "1" and the key Led, the result is
    // 1.
    at += key.size() + 2;
    return line.substr(at, line.find('"', at) - at);
}

TEST(UserGuide, ExamplesOnFormatAndSizeShowTheRecordStringsTheEditorGenerates) {
    const std::vector<std::string> lines = Lines(GuideText());
    const size_t section = Find(lines, "Examples on Format and Size.");
    const std::vector<Field> fields = ReadFields(lines, section);
    ASSERT_EQ(fields.size(), 5u);
    int total = 0;
    for (const Field& f : fields)
        total += std::stoi(f.size);
    // The sizes of the example's five fields must add up to at most 64.
    EXPECT_LE(total, 64);

    // "Record N:\tName "value", ..." followed by "Record string:\t"expected"".
    Editor editor("Demo", "", fields);
    std::vector<std::string> expected;
    std::vector<std::vector<std::string>> typed;
    for (size_t i = section; i < lines.size(); ++i) {
        // Record string lines also start with "Record " and hold ":\t", so they must be tested
        // first or they would be read as typed records.
        if (lines[i].rfind("Record string:\t\"", 0) == 0) {
            const std::string q = lines[i].substr(std::string("Record string:\t\"").size());
            // rfind drops only the closing quote and keeps any inner quotes.
            expected.push_back(q.substr(0, q.rfind('"')));
        } else if (lines[i].rfind("Record ", 0) == 0 && lines[i].find(":\t") != std::string::npos) {
            std::vector<std::string> values;
            for (const Field& f : fields)
                values.push_back(Quoted(lines[i], f.name));
            typed.push_back(values);
            editor.AddRecord("", values);
        }
    }
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(editor.Run(), expected);

    // The second record gives a value to the field that has a fixed one, and
    // the fixed value takes its place in the record too.
    const size_t end = fields.size() - 1;
    ASSERT_FALSE(fields[end].fixed.empty());
    EXPECT_NE(typed[1][end], fields[end].fixed);
    EXPECT_EQ(ToUtf8(editor.main->sgRecH.Cells(int(end) + 3, 2)), fields[end].fixed);
}

TEST(UserGuide, TheTwoExamplesShowTheRecordStringsAndDescriptionTheEditorGenerates) {
    const std::vector<std::string> lines = Lines(GuideText());
    const size_t creating = Find(lines, "Creating a command.");

    // Example 1: the RGB command, its three records and their record strings.
    Editor rgb("RGB", "Set a led", ReadFields(lines, creating));
    // Searching from "Creating a record." finds the second "Back to example 1:", and the record
    // table is searched for after it.
    const size_t back = Find(lines, "Back to example 1:", Find(lines, "Creating a record."));
    const size_t table = Find(lines, "Command\tDescription\tCommand\tLed\tColor\tPWM", back);
    ASSERT_LT(table, lines.size());
    // Rows are read while they start with "RGB" and a tab; cell 1 is the description and the cells
    // from 2 on are the values.
    for (size_t i = table + 1; i < lines.size() && lines[i].rfind("RGB\t", 0) == 0; ++i) {
        std::vector<std::string> cells = Split(lines[i], '\t');
        ASSERT_EQ(cells.size(), 6u);
        rgb.AddRecord(cells[1], {cells.begin() + 2, cells.end()});
    }
    const std::string strings =
        "Their record strings are RGB1R[#255], RGB2G[#255] and RGB3B[#255].";
    ASSERT_LT(Find(lines, strings, table), lines.size());
    EXPECT_EQ(rgb.Run(), (std::vector<std::string>{"RGB1R[#255]", "RGB2G[#255]", "RGB3B[#255]"}));
    const std::string description = "RGB, Set a led: Led 1 red";
    EXPECT_NE(GuideText().find("The first RGB record gives \"" + description + "\""),
              std::string::npos);
    EXPECT_EQ(rgb.Generated(rgb.main->slGenDesc).front(), description);

    // Example 2: PlayAll with a pause of 500.
    Editor play(
        "PlayAll", "Play all programs",
        ReadFields(lines, Find(lines, "The command \"PlayAll\" of example 2, with the "
                                      "description \"Play all programs\", has two fields:")));
    // The first field is left empty and the second gets 500.
    play.AddRecord("", {"", "500"});
    // The search starts at the RGB table, so this sentence must come after example 1.
    ASSERT_LT(Find(lines,
                   "The single record of example 2 gives Pause the value 500: its record "
                   "string is PA[W500].",
                   table),
              lines.size());
    EXPECT_EQ(play.Run(), std::vector<std::string>{"PA[W500]"});
}

// The guide's text holds ÿ as UTF-8.
const std::string Sep = "\xC3\xBF";

TEST(UserGuide, SaysWhichLineStartsASectionAsTheLoadTakesIt) {
    const std::string text = GuideText();
    // Sep is the two-byte UTF-8 form the guide text uses, while the file written below holds the
    // separator as the single byte 0xFF.
    EXPECT_NE(text.find("a line without " + Sep +
                        " that contains a section's name is taken as the start of that section"),
              std::string::npos);
    EXPECT_EQ(text.find("a line that contains a section's name is taken"), std::string::npos);

    // A command whose description names a section, and a line "Records".
    char path[] = "/tmp/guide-XXXXXX.rcd";
    // The last 4 characters, .rcd, are kept as a suffix while XXXXXX is replaced to make a unique
    // name; -1 means failure.
    const int fd = ::mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    // Lines end in CRLF. The command's description holds two section names, but that line contains
    // a separator, so it must stay a command; only the bare Records line starts a section.
    const std::string sep = "\xFF",
                      lines = "Commands\r\nPing" + sep + "Records and RecordResponses" + sep +
                              "\r\nCommandResponses\r\nPing" + sep + "\r\nRecords\r\nPing" + sep +
                              "one" + sep + "\r\nRecordResponses\r\nPing" + sep + "\r\n";
    ASSERT_EQ(::write(fd, lines.data(), lines.size()), ssize_t(lines.size()));
    ::close(fd);
    Editor editor("Other", "", {});
    editor.ui.files.push_back(FromUtf8(path));
    Application.Dispatch([&] { editor.main->RecLoad.Click(); });
    // The file is removed right after the load, before any ASSERT can end the test early.
    std::remove(path);
    EXPECT_TRUE(editor.ui.Texts(ScriptedUi::Kind::Error).empty());
    ASSERT_EQ(editor.main->slCmd.Count(), 1);
    // The whole description survives, so no section began on that line.
    EXPECT_EQ(editor.main->slCmd[0], u"Ping\u00FFRecords and RecordResponses\u00FF");
    EXPECT_EQ(editor.main->slRec.Count(), 1);
    // And it leaves no command file to write them into.
    EXPECT_NE(text.find("loading a record file replaces the current commands together with the "
                        "records; afterwards no command file is open, and the next command save "
                        "asks for a name."),
              std::string::npos);
    // This matches the guide sentence above: sFNCmd is empty after the load.
    EXPECT_EQ(sFNCmd, u"");
}

TEST(UserGuide, SaysWhereACharacterTheFilesCannotHoldIsRefusedAsTheEditorRefusesIt) {
    const std::string text = GuideText();
    EXPECT_NE(text.find("the command dialog refuses " + Sep +
                        " and any character outside that page in a name, a description, a field "
                        "or a response byte when you press \"Add command\" or \"Save command\", "
                        "and its status line names the character; the Expect column refuses them "
                        "as you enter them; and the record check reports one in a record's "
                        "description or values."),
              std::string::npos);
    EXPECT_EQ(text.find("as you enter it,"), std::string::npos);

    Editor editor("Ping", "", {{"Led", "Ascii", "1", ""}});
    TfCmdRec& m = *editor.main;
    TfCmd dialog;
    // The dialog's field grid takes the separator; its accept refuses it.
    editor.ui.OnModal(u"fCmd", [&](TForm&) {
        dialog.edName.SetText(u"Led");
        // UserSetCell enters the text as a user would, and the grid keeps the separator.
        dialog.sgFields.UserSetCell(1, 1, u"f\u00FFg");
        EXPECT_EQ(dialog.sgFields.Cells(1, 1), u"f\u00FFg");
        dialog.btnAdd.Click();
        // The refusal names the character in Label4 and leaves the dialog open.
        EXPECT_EQ(dialog.Label4.Caption(), u"The character \"\u00FF\" cannot be used");
        EXPECT_TRUE(dialog.Visible());
    });
    m.CmdNewClick();
    // Only the Editor's own command remains, because the add was refused.
    EXPECT_EQ(m.slCmd.Count(), 1);

    // The Expect column refuses as the text is entered.
    editor.AddRecord("", {"\xCE\xA9"}); // Ω, in the record's value
    // Gives record 1 a response line, so that GetRecResp(1) can fill the response grid.
    m.slRecResp.SetStrings(0, u"Ping\u00FFDecimal\u00FF\u00FF\u00FF\u00FF\u00FF");
    m.GetRecResp(1);
    m.sgRecResp.UserSetCell(5, 1, u"\u03a9");
    // The refused text never reaches the cell, and Panel3 gives the reason.
    EXPECT_EQ(m.sgRecResp.Cells(5, 1), u"");
    EXPECT_EQ(m.Panel3.Caption(),
              u"The character \"\u03a9\" cannot be used, as the file cannot store it");

    // The record check reports the one in the record.
    EXPECT_FALSE(m.CheckRecords());
    // There must be exactly one message, and it must name record 1 and its field Led.
    const auto messages = editor.ui.Texts(ScriptedUi::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"Record 1, Field \"Led\""), std::u16string::npos);
}

TEST(UserGuide, SaysThatATypedRecordValueIsAChangeAsTheProgramTakesIt) {
    const std::string text = GuideText();
    EXPECT_NE(text.find("A value typed into a record's cell counts as a change, so Tamsolin asks "
                        "about the records before that value could be lost."),
              std::string::npos);
    EXPECT_EQ(text.find("do not count as a change"), std::string::npos);

    Editor editor("Ping", "", {{"Led", "Ascii", "1", ""}});
    editor.AddRecord("", {""});
    // bDirtyRec is global, so it is reset first; only the typed value below can then set it.
    bDirtyRec = false;
    editor.main->sgRecH.UserSetCell(3, 1, u"1");
    EXPECT_TRUE(bDirtyRec);
}

} // namespace
