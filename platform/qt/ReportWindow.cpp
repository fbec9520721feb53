#include "platform/qt/ReportWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// What a message box needs besides its text: the title bar, the margins and
// the OK button.
constexpr int BoxChrome = 120;
// A line longer than this is not measured: shaping a line of a million
// characters takes longer than the box it decides on.
constexpr qsizetype MeasuredLine = 500;

// Calls `line` with each line of `text`; the logic ends every line with a
// carriage return, the last one too, and a line ended by nothing follows only
// when text remains. Stops when `line` returns false.
template <class Line> void ForEachLine(const QString& text, Line line) {
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (!line(QStringView(text).mid(from, end - from))) return;
        if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ++end;
        from = end + 1;
    }
}

// Room on the screen for the window's frame and title bar, which the window
// system adds only once it is shown: as much as the window that the message
// belongs to has, and no less than a usual title bar.
int FrameHeight(const QWidget* parent) {
    constexpr int TitleBar = 48;
    if (!parent) return TitleBar;
    const QWidget* window = parent->window();
    return std::max(TitleBar, window->frameGeometry().height() - window->geometry().height());
}

} // namespace

bool FitsMessageBox(const QString& text, const QScreen& screen, const QFont& font) {
    const QFontMetrics metrics(font);
    const QRect available = screen.availableGeometry();
    const int most = (available.height() - BoxChrome) / std::max(1, metrics.lineSpacing());
    // The box wraps a long line at about half the screen's width.
    const int wrap = std::max(100, std::min(available.width() / 2, 500) - 60);
    int shown = 0;
    ForEachLine(text, [&](QStringView line) {
        const qsizetype width = line.size() > MeasuredLine
                                    ? line.size() * metrics.maxWidth()
                                    : metrics.horizontalAdvance(line.toString());
        shown += int(std::max<qsizetype>(1, (width + wrap - 1) / wrap));
        return shown <= most;
    });
    return shown <= most;
}

namespace {

// The report's lines, one per row. Rows are selected as lines of text are:
// by the mouse, Shift and Ctrl, or all at once; Copy (its key or the context
// menu) puts the selected lines on the clipboard in their order.
class ReportLines : public QListView {
public:
    ReportLines(QStringList lines, QWidget* parent) : QListView(parent), model_(lines, this) {
        setModel(&model_);
        setUniformItemSizes(true);
        setEditTriggers(NoEditTriggers);
        setSelectionMode(ExtendedSelection);
        setTextElideMode(Qt::ElideNone);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto* copy = new QAction(QObject::tr("&Copy"), this);
        copy->setShortcut(QKeySequence::Copy);
        copy->setShortcutContext(Qt::WidgetShortcut);
        connect(copy, &QAction::triggered, this, &ReportLines::Copy);
        addAction(copy);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

private:
    void Copy() {
        QModelIndexList rows = selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end());
        QString text;
        for (const QModelIndex& row : rows)
            text += row.data().toString() + u'\n';
        if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
    }

    QStringListModel model_;
};

} // namespace

QDialog* MakeReportWindow(QWidget* parent, const QString& title, const QString& text) {
    auto* window = new QDialog(parent);
    window->setWindowTitle(title);
    window->setObjectName(QStringLiteral("reportWindow"));

    QStringList lines;
    qsizetype longest = -1;
    ForEachLine(text, [&](QStringView line) {
        if (longest < 0 || line.size() > lines[longest].size()) longest = lines.size();
        lines.append(line.toString());
        return true;
    });
    const QString longestLine = longest < 0 ? QString() : lines[longest];
    const qsizetype count = lines.size();
    auto* report = new ReportLines(std::move(lines), window);
    report->setObjectName(QStringLiteral("reportLines"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, window);
    buttons->setCenterButtons(
        window->style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, window));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(report);
    layout->addWidget(buttons);

    // As large as the lines need, no larger than the screen allows.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QFontMetrics metrics(report->font());
    const QMargins margins = layout->contentsMargins();
    const int scrollBar = report->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * report->frameWidth();
    const int lineWidth = longestLine.size() > MeasuredLine
                              ? available.width()
                              : metrics.horizontalAdvance(longestLine);
    const int rowHeight =
        report->sizeHintForRow(0) > 0 ? report->sizeHintForRow(0) : metrics.height();
    const int width = lineWidth + scrollBar + frame + 16 + margins.left() + margins.right();
    const int height = int(std::min<qsizetype>(count, 10000)) * rowHeight + scrollBar + frame +
                       layout->spacing() + buttons->sizeHint().height() + margins.top() +
                       margins.bottom();
    window->resize(std::clamp(width, 300, available.width() * 9 / 10),
                   std::min(height, available.height() - FrameHeight(parent)));
    report->setFocus();
    return window;
}
