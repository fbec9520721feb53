#include "fuzz/FileFuzz.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "fuzz/Check.h"
#include "info_windows/UAbout.h"
#include "info_windows/uHelp.h"
#include "platform/Strings.h"
#include "testing/ScriptedUi.h"
#include "testing/TempFolder.h"
#include "testing/WindowState.h"
#include "workbench/UCmdRec.h"

namespace {

// One folder for the whole run, in memory where there is some, removed at
// its end; destroyed only then, so that it outlives the other objects of the
// program's end.
const TempFolder& Folder() {
    static TempFolder* const folder = [] {
        auto* made = new TempFolder(
            "tamsolin-fuzz", std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
        std::atexit([] { delete folder; });
        return made;
    }();
    return *folder;
}

std::string PathOf(const std::string& name) {
    return Folder().Path(name);
}

void PutBytes(const std::string& name, const void* data, size_t size) {
    const int fd = ::open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    CHECK(fd >= 0);
    CHECK(::write(fd, data, size) == ssize_t(size));
    ::close(fd);
}

std::string Bytes(const std::string& name) {
    std::string out;
    const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
    CHECK(fd >= 0);
    char buf[1 << 16];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    ::close(fd);
    return out;
}

// Work that was loaded before the input: two commands and a record, as the
// editor saves them.
const char PriorWork[] = "Commands\r\n"
                         "RGB\xFFSet a led\xFF"
                         "Led\xFF"
                         "Decimal\xFF"
                         "1\xFF\xFF\xFF\r\n"
                         "Ping\xFF\xFF\r\n"
                         "CommandResponses\r\n"
                         "RGB\xFFHexadecimal\xFF$06\xFF\xFF\xFF\r\n"
                         "Ping\xFF\r\n"
                         "Records\r\n"
                         "RGB\xFFred\xFF"
                         "1\xFF\r\n"
                         "RecordResponses\r\n"
                         "RGB\xFFHexadecimal\xFF$06\xFF\xFF\xFF\xFF\r\n";

// The four windows, created in the program's order and destroyed in reverse.
struct Editor {
    ScriptedUi ui;
    std::unique_ptr<TfCmdRec> main;
    std::unique_ptr<TfCmd> dlg;
    std::unique_ptr<TfHelp> help;
    std::unique_ptr<TfAbout> about;

    Editor() {
        Application.SetUi(&ui);
        main = std::make_unique<TfCmdRec>();
        dlg = std::make_unique<TfCmd>();
        help = std::make_unique<TfHelp>();
        about = std::make_unique<TfAbout>();
    }
    ~Editor() {
        about.reset();
        help.reset();
        dlg.reset();
        main.reset();
        Application.SetUi(nullptr);
    }

    // A menu entry as the user clicks it, choosing `file` in its dialog; the
    // error boxes it showed.
    std::vector<std::u16string> Run(TMenuItem& item, const std::string& file) {
        ui.asked.clear();
        ui.files.push_back(FromUtf8(PathOf(file)));
        Application.Dispatch([&item] { item.Click(); });
        CHECK(ui.files.empty());
        return ui.Texts(ScriptedUi::Kind::Error);
    }
    std::vector<std::u16string> Load(FileKind kind, const std::string& file) {
        return Run(kind == FileKind::Records ? main->RecLoad : main->CmdLoad, file);
    }
    std::vector<std::u16string> SaveAs(FileKind kind, const std::string& file) {
        return Run(kind == FileKind::Records ? main->RecSaveAs : main->CmdSaveAs, file);
    }

    // The lists a file of `kind` holds.
    std::vector<TStringList> Lists(FileKind kind) const {
        if (kind == FileKind::Commands) return {main->slCmd, main->slCmdResp};
        return {main->slCmd, main->slCmdResp, main->slRec, main->slRecResp};
    }

    // What must hold after every load that took its file. A file without a
    // "Records" line, which only `mayLackRecords` allows, loaded as records
    // gives its commands but no record file name and no title; so does a file
    // `cut` at an end-of-file mark that has text after it, loaded as either.
    void CheckLoaded(FileKind kind, const std::string& file, bool mayLackRecords = false,
                     bool cut = false) const {
        const std::u16string path = FromUtf8(PathOf(file));
        const bool named =
            !cut && (kind == FileKind::Commands || !mayLackRecords || !sFNRec.empty());
        CHECK(main->Caption() == (named ? u"Tamsolin [" + FromUtf8(file) + u"]" : u"Tamsolin"));
        CHECK((kind == FileKind::Records ? sFNRec : sFNCmd) == (named ? path : u""));
        CHECK(!bDirtyCmd && !bLoading);
        CHECK(main->sgCmd.RowCount() == main->slCmd.Count() + 2);
        if (kind == FileKind::Records) {
            CHECK(!bDirtyRec);
            CHECK(main->sgRecH.RowCount() == std::max(main->slRec.Count(), 1) + 1);
        } else {
            CHECK(main->slRec.Count() == 0 && main->slRecResp.Count() == 0);
        }
    }
};

std::u16string WithoutLastEmptyItems(std::u16string line) {
    while (!line.empty() && line.back() == FieldSep[0])
        line.pop_back();
    return line;
}

bool StartsWith(const std::u16string& s, const std::u16string& start) {
    return s.compare(0, start.size(), start) == 0;
}

// The error boxes shown, when there are any, so that a failed check says what they said.
bool NoErrors(const std::vector<std::u16string>& errors) {
    for (const std::u16string& e : errors)
        std::fprintf(stderr, "error box: %s\n", ToUtf8(e).c_str());
    return errors.empty();
}

// Saves the work through Save As as `file` and loads it back: the lists it
// gives are those the save wrote. False when nothing was written, as the
// record check found errors; then `saved` is what the save would have written.
bool SaveAndLoad(Editor& ed, FileKind kind, const std::string& file,
                 std::vector<TStringList>& saved) {
    CHECK(NoErrors(ed.SaveAs(kind, file)));
    if (kind == FileKind::Records && ed.main->Panel3.Caption() == u"Errors found") {
        CHECK(!std::filesystem::exists(PathOf(file)));
        return false;
    }
    saved = ed.Lists(kind);
    CHECK(NoErrors(ed.Load(kind, file)));
    ed.CheckLoaded(kind, file);
    CHECK(ed.Lists(kind) == saved);
    return true;
}

// A record of each of the first commands, made as the user makes one, saved
// and loaded again: whatever command a file brought, the records the editor
// saves of it load back, so a size that no line can hold is refused by the
// check and never written.
void RecordsOfTheCommands(Editor& ed) {
    TfCmdRec& m = *ed.main;
    const int commands = std::min(m.slCmd.Count(), 8);
    ed.ui.asked.clear();
    for (int c = 1; c <= commands; ++c)
        Application.Dispatch([&m, c] {
            m.sgCmd.UserMoveTo(1, c);
            m.sgCmd.UserDblClick();
        });
    CHECK(NoErrors(ed.ui.Texts(ScriptedUi::Kind::Error)));
    std::vector<TStringList> saved;
    SaveAndLoad(ed, FileKind::Records, "made.rcd", saved);
    std::filesystem::remove(PathOf("made.rcd"));
}

} // namespace

void FuzzFile(FileKind kind, const uint8_t* data, size_t size) {
    const std::string ext = kind == FileKind::Records ? ".rcd" : ".cnd";
    static const bool priorWritten = (PutBytes("prior.rcd", PriorWork, sizeof PriorWork - 1), true);
    (void)priorWritten;
    PutBytes("in" + ext, data, size);

    Editor ed;
    CHECK(NoErrors(ed.Load(FileKind::Records, "prior.rcd")));
    const WindowState before = WindowState::Of(*ed.main);

    const std::vector<std::u16string> refused = ed.Load(kind, "in" + ext);
    if (!refused.empty()) {
        const std::u16string file = u"The file \"" + FromUtf8(PathOf("in" + ext)) + u"\" ";
        const bool sentence =
            refused.size() == 1 &&
            (StartsWith(refused[0], file + u"is not a command or record file: ") ||
             StartsWith(refused[0], file + u"cannot be loaded: "));
        CHECK(sentence || NoErrors(refused));
        CHECK(WindowState::Of(*ed.main) == before);
        return;
    }
    const auto* mark = static_cast<const uint8_t*>(std::memchr(data, 0x1A, size));
    ed.CheckLoaded(kind, "in" + ext, true, mark && mark + 1 < data + size);

    Application.Dispatch([&ed] { ed.main->spbCheck.Click(); });
    CHECK(NoErrors(ed.ui.Texts(ScriptedUi::Kind::Error)));

    std::vector<TStringList> saved;
    if (!SaveAndLoad(ed, kind, "out1" + ext, saved)) return;
    const std::string bytes = Bytes("out1" + ext);

    CHECK(NoErrors(ed.SaveAs(kind, "out2" + ext)));
    if (kind == FileKind::Commands) {
        CHECK(Bytes("out2" + ext) == bytes);
    } else {
        // The record grid is as wide as the longest record line the load
        // read, less a last empty item, which the item walk does not take.
        const std::vector<TStringList> again = ed.Lists(kind);
        CHECK(again[0] == saved[0] && again[1] == saved[1] && again[3] == saved[3]);
        CHECK(again[2].Count() == saved[2].Count());
        for (int i = 0; i < saved[2].Count(); ++i)
            CHECK(WithoutLastEmptyItems(again[2][i]) == WithoutLastEmptyItems(saved[2][i]));
    }
    std::filesystem::remove(PathOf("out1" + ext));
    std::filesystem::remove(PathOf("out2" + ext));
    RecordsOfTheCommands(ed);
}
