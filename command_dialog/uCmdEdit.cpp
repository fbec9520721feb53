#include "command_dialog/uCmdEdit.h"

#include "command_dialog/uCmdEditLayout.h"
#include "conversions/commonXE3.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

TfCmd* fCmd = nullptr;
int iPrevFieldsRow = 0;
TCmdHandOver CmdHandOver;

namespace {
// The data rows that every showing starts from.
constexpr int DesignedResponseRows = 64;

constexpr int MaxFieldRows = 64;

std::u16string ColumnHelp(int col) {
    switch (col) {
    case FormatCol:
        return u"A for Ascii, B for Binary, D for Decimal, H for Hexadecimal";
    case SizeCol:
        return u"Binary: 1, Decimal: 1, 2 or 4, Ascii and Hex: minimal 1";
    case FixedCol:
        return u"This will override a value in the output record.";
    default:
        return u"";
    }
}
} // namespace

TfCmd::TfCmd() : TForm(u"fCmd") {
    fCmd = this;

    // Captions, hints and sizes are the form description's.
    KeyPreview = true;
    // The number shows the up-down's position.
    edNumBytes.SetText(IntToStr(UpDown1.Position()));

    TGridOptions fieldOptions;
    fieldOptions.Editing = true;
    fieldOptions.Tabs = true;
    fieldOptions.ColSizing = true;
    fieldOptions.RowMoving = true;
    sgFields.SetOptions(fieldOptions);

    TGridOptions responseOptions;
    responseOptions.Editing = true;
    responseOptions.AlwaysShowEditor = true;
    responseOptions.Tabs = true;
    responseOptions.RangeSelect = true;
    sgCResp.SetOptions(responseOptions);

    OnShow = [this] { FormShow(); };
    OnKeyUp = [this](uint16_t& Key) { FormKeyUp(Key); };
    OnClose = [this](TCloseAction& Action) { FormClose(Action); };
    edName.OnChange = [this] { edNameChange(); };
    edNumBytes.OnChange = [this] { edNumBytesChange(); };
    sgFields.OnSelectCell = [this](int ACol, int ARow, bool& CanSelect) {
        sgFieldsSelectCell(ACol, ARow, CanSelect);
    };
    sgFields.OnKeyUp = [this](uint16_t& Key) { sgFieldsKeyUp(Key); };
    sgFields.OnRowMoved = [this](int FromIndex, int ToIndex) {
        sgFieldsRowMoved(FromIndex, ToIndex);
    };
    sgFields.OnExit = [this] { sgFieldsExit(); };
    spbIns.OnClick = [this] { spbInsClick(); };
    spbUp.OnClick = [this] { spbUpClick(); };
    spbDown.OnClick = [this] { spbDownClick(); };
    spbDel.OnClick = [this] { spbDelClick(); };
    btnAdd.OnClick = [this] { btnAddClick(); };
    btnCancel.OnClick = [this] { btnCancelClick(); };

    FormCreate();
}

TCmdHandOver& TfCmd::HandOver() {
    if (!CmdHandOver.sTheCommand || !CmdHandOver.sTheCmdResponse || !CmdHandOver.NameTaken)
        throw Exception(u"The command dialog has no window to hand its command to");
    return CmdHandOver;
}

TfCmd::~TfCmd() {
    FormDestroy();
    fCmd = nullptr;
}

void TfCmd::FormCreate() {
    const std::u16string fieldHeaders[] = {u"Name", u"Format", u"Size", u"Fixed value",
                                           u"Description"};
    for (int c = NameCol; c <= DescCol; ++c)
        sgFields.SetCells(c, 0, fieldHeaders[c - NameCol]);
    const int fieldWidths[FieldCols] = {24, 100, 48, 32, 80, 200};
    for (int c = 0; c < FieldCols; ++c)
        sgFields.SetColWidths(c, fieldWidths[c]);

    const std::u16string responseHeaders[] = {u"Byte", u"Format", u"Fixed", u"Min", u"Max"};
    for (int c = 0; c < ResponseCols; ++c)
        sgCResp.SetCells(c, 0, responseHeaders[c]);
    sgCResp.SetColWidths(ByteCol, 32);

    // Every row that Number of bytes can bring up carries its number; the
    // numbers stay while rows are hidden.
    for (int r = 1; r <= UpDown1.Max(); ++r)
        sgCResp.SetCells(ByteCol, r, IntToStr(r));
}

void TfCmd::FormShow() {
    sgCResp.SetRowCount(DesignedResponseRows + 1);
    // Hidden rows up to 100 too: none may bring back an earlier command's bytes.
    for (int r = 1; r <= UpDown1.Max(); ++r)
        sgCResp.BlankRow(r, RespFormatCol, RespMaxCol + 1);

    bEdit = !HandOver().sTheCommand->empty();
    if (bEdit) {
        const std::u16string line = *HandOver().sTheCommand;
        int from = 1;
        sgFields.SetRowCount(2);
        const TItems lead = ReadItems(line, from, 2);
        edName.SetEnabled(true);
        edName.SetText(lead[0]);
        edName.SetEnabled(false);
        edDesc.SetText(lead[1]);
        int row = 1;
        WalkGroups(line, from, 5, TWalk::RepeatGroup, [&](const TItemViews& field) {
            if (row > 1) sgFields.SetRowCount(sgFields.RowCount() + 1);
            for (int c = NameCol; c <= DescCol; ++c)
                sgFields.SetCells(c, row, field[size_t(c - NameCol)]);
            ++row;
        });
    }

    sgFields.SetRow(1);
    sgFields.SetCol(NameCol);
    for (int r = 1; r < sgFields.RowCount(); ++r)
        sgFields.SetCells(MarkerCol, r, u"");
    iPrevFieldsRow = -1;

    const std::u16string response = *HandOver().sTheCmdResponse;
    int from = 1;
    GetNextSubString(response, from, FieldSep); // the name, read past
    int bytes = 0;
    WalkGroups(response, from, 4, TWalk::Group, [&](const TItemViews& byte) {
        ++bytes;
        for (int c = RespFormatCol; c <= RespMaxCol; ++c)
            sgCResp.SetCells(c, bytes, byte[size_t(c - RespFormatCol)]);
    });
    sgCResp.SetRowCount(bytes + 1);
    edNumBytes.SetText(IntToStr(bytes));
    FixResponseHeader();
    if (sgCResp.RowCount() > 1) sgCResp.SetRow(1);

    // A command without fields shows its one row as an empty field row, so
    // that it saves again unchanged.
    const int row = sgFields.Row();
    bool blankRow = sgFields.RowCount() == 2;
    for (int c = NameCol; c <= DescCol; ++c)
        blankRow = blankRow && IsBlank(sgFields.Cells(c, row));
    if ((!bEdit || blankRow) && sgFields.Cells(SizeCol, row).empty())
        sgFields.SetCells(SizeCol, row, u"1");
    UpdateIndicator();
    // The keyboard starts where the user types first: the name, or the first
    // field when the name is fixed.
    if (bEdit)
        sgFields.SetFocus();
    else
        edName.SetFocus();
}

void TfCmd::PrepareNewCommand() {
    edName.SetText(u"");
    edDesc.SetText(u"");
    sgFields.SetRowCount(2);
    sgFields.BlankRow(1, 0, FieldCols);
    btnAdd.SetCaption(u"Add command");
    edName.SetEnabled(true);
}

void TfCmd::FormKeyUp(uint16_t& Key) {
    if (Key == VK::Escape) btnCancelClick();
}

void TfCmd::FormClose(TCloseAction&) {}

void TfCmd::FormDestroy() {}

void TfCmd::btnCancelClick() {
    HandOver().sTheCommand->clear();
    HandOver().sTheCmdResponse->clear();
    bResult = false;
    Close();
}

void TfCmd::edNameChange() {
    if (bEdit) return;
    const std::u16string name = Trim(edName.Text());
    // An empty name is never taken: the main window empties the edit before a
    // showing, while the dialog is still hidden.
    if (name.empty()) return;
    if (!HandOver().NameTaken(name)) return;
    edName.SetText(u"");
    Label4.SetCaption(u"Name already exists");
    SetHint(u"Name already exists");
    edName.SetFocus();
}

void TfCmd::edNumBytesChange() {
    const int32_t number = StrToInt(edNumBytes.Text());
    // Clamps to 0..100; a clamped value shows in the edit and runs this
    // handler once more.
    UpDown1.SetPosition(number);
    sgCResp.SetRowCount(UpDown1.Position() + 1);
    FixResponseHeader();
}

// With no response byte the grid's header row becomes an ordinary row; its
// titles must not turn into an editable cell then, or typing there would
// rewrite them for the rest of the run.
void TfCmd::FixResponseHeader() {
    if (sgCResp.RowCount() > 1) sgCResp.SetFixedRows(1);
    TGridOptions options = sgCResp.Options();
    options.Editing = sgCResp.RowCount() > 1;
    if (options.Editing != sgCResp.Options().Editing) sgCResp.SetOptions(options);
}

void TfCmd::sgFieldsExit() {
    if (!keepStatusOnExit_) Label4.SetCaption(u"");
}

void TfCmd::sgFieldsKeyUp(uint16_t& Key) {
    if (Key == VK::Return && sgFields.Col() == DescCol && CheckCommand()) {
        if (sgFields.RowCount() - 1 == MaxFieldRows) {
            Application.UpdateWindowsThenUi().ShowInformation(u"Maximum number of fields is 64");
        } else {
            const int row = sgFields.RowCount();
            for (int c = 0; c < FieldCols; ++c)
                sgFields.SetCells(c, row, u"");
            sgFields.SetRowCount(row + 1);
            sgFields.SetRow(row);
            sgFields.SetCol(NameCol);
            sgFields.SetCells(SizeCol, row, u"1");
        }
    }
    UpdateIndicator();
}

void TfCmd::sgFieldsSelectCell(int ACol, int ARow, bool& CanSelect) {
    spbUp.SetEnabled(ARow != 1);
    spbDown.SetEnabled(ARow != sgFields.RowCount() - 1);
    Label4.SetCaption(ColumnHelp(ACol));
    CanSelect = true;
    MarkFieldRow(ARow);
}

// A dragged row takes its marker cell along: the record of the marked row
// follows it, and the marker goes to the current row.
void TfCmd::sgFieldsRowMoved(int FromIndex, int ToIndex) {
    iPrevFieldsRow = TStringGrid::RowAfterMove(iPrevFieldsRow, FromIndex, ToIndex);
    UpdateIndicator();
}

void TfCmd::spbInsClick() {
    const int current = sgFields.Row();
    sgFields.SetRowCount(sgFields.RowCount() + 1);
    for (int r = sgFields.RowCount() - 1; r > current; --r)
        CopyFieldDefinition(r - 1, r);
    for (int c = NameCol; c <= DescCol; ++c)
        sgFields.SetCells(c, current, u"");
    UpdateIndicator();
}

void TfCmd::spbUpClick() {
    const int current = sgFields.Row();
    if (current <= 1) return;
    SwapFieldDefinitions(current, current - 1);
    sgFields.SetRow(current - 1);
    UpdateIndicator();
}

void TfCmd::spbDownClick() {
    const int current = sgFields.Row();
    if (current < 1 || current >= sgFields.RowCount() - 1) return;
    SwapFieldDefinitions(current, current + 1);
    sgFields.SetRow(current + 1);
    UpdateIndicator();
}

void TfCmd::spbDelClick() {
    const int current = sgFields.Row();
    if (current < 1) return;
    if (sgFields.RowCount() <= 2) {
        // The grid keeps its header and one field row: the only field is
        // emptied to an empty field row instead of being removed.
        for (int c = NameCol; c <= DescCol; ++c)
            sgFields.SetCells(c, current, u"");
        sgFields.SetCells(SizeCol, current, u"1");
    } else {
        for (int r = current; r < sgFields.RowCount() - 1; ++r)
            CopyFieldDefinition(r + 1, r);
        sgFields.SetRowCount(sgFields.RowCount() - 1);
    }
    UpdateIndicator();
}

void TfCmd::UpdateIndicator() {
    MarkFieldRow(sgFields.Row());
}

void TfCmd::MarkFieldRow(int row) {
    if (row == iPrevFieldsRow) return;
    sgFields.SetCells(MarkerCol, row, RowMarker);
    if (iPrevFieldsRow > 0) sgFields.SetCells(MarkerCol, iPrevFieldsRow, u"");
    iPrevFieldsRow = row;
}

void TfCmd::CopyFieldDefinition(int fromRow, int toRow) {
    for (int c = NameCol; c <= DescCol; ++c)
        sgFields.SetCells(c, toRow, sgFields.Cells(c, fromRow));
}

void TfCmd::SwapFieldDefinitions(int rowA, int rowB) {
    for (int c = NameCol; c <= DescCol; ++c) {
        const std::u16string a = sgFields.Cells(c, rowA);
        sgFields.SetCells(c, rowA, sgFields.Cells(c, rowB));
        sgFields.SetCells(c, rowB, a);
    }
}
