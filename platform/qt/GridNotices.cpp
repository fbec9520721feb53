// A grid's changes reach its view in batches: while a handler runs they are
// gathered, and when it ends (or before anything modal) they are shown in as
// few model signals as the shape of the change allows.

#include <algorithm>
#include <limits>

#include "platform/qt/GridBinder.h"
#include "platform/qt/QtText.h"

std::vector<GridBinder*>& GridBinder::Queue() {
    static std::vector<GridBinder*> queue;
    return queue;
}

void GridBinder::Notice(const TNotice& n) {
    if (!view_) return;
    switch (n.what) {
    case TChange::Cell:
        Gather({n.row, n.row, n.col, n.col});
        break;
    case TChange::Rows:
        Gather({n.row, n.lastRow, 0, std::numeric_limits<int>::max()});
        break;
    case TChange::Shape:
        pending_.shape = true;
        break;
    case TChange::Current: {
        editing_ = false;
        pending_.current = true;
        auto& passed = pending_.passed;
        const std::pair<int, int> cell{grid_.Col(), grid_.Row()};
        if (passed.empty() || passed.back() != cell) {
            if (passed.size() == Pending::PassedKept) passed.erase(passed.begin());
            passed.push_back(cell);
        }
        break;
    }
    case TChange::Layout:
        pending_.layout = true;
        break;
    case TChange::Enabled:
        ControlBinder::Notice(n);
        pending_.look = true;
        break;
    case TChange::Hint:
        ControlBinder::Notice(n);
        model_->SetHint(ToQString(grid_.Hint()));
        return;
    default:
        ControlBinder::Notice(n);
        return;
    }
    if (!queued_) {
        queued_ = true;
        Queue().push_back(this);
    }
    if (!Application.InHandler()) FlushAll();
}

void GridBinder::Gather(const Block& b) {
    auto& blocks = pending_.blocks;
    // Writes row by row grow the block before.
    if (!blocks.empty()) {
        Block& last = blocks.back();
        if (b.first <= last.last + 1 && b.last + 1 >= last.first) {
            last = last.Joined(b);
            return;
        }
    }
    blocks.push_back(b);
}

void GridBinder::FlushAll() {
    // A flush can run handlers (a focus change), whose end flushes again:
    // the outer loop takes what they leave.
    static bool busy = false;
    if (busy) return;
    busy = true;
    // A flush that fails leaves the next one free to run.
    struct Done {
        ~Done() { busy = false; }
    } done;
    auto& queue = Queue();
    while (!queue.empty()) {
        GridBinder* binder = queue.front();
        queue.erase(queue.begin());
        binder->queued_ = false;
        binder->Flush();
    }
}

void GridBinder::Flush() {
    Pending p = std::move(pending_);
    pending_ = {};
    if (!view_) return;
    try {
        ShowPending(p);
    } catch (...) {
        // What may not have reached the view waits for the next flush.
        for (const Block& b : p.blocks)
            Gather(b);
        pending_.shape |= p.shape;
        pending_.current |= p.current;
        pending_.layout |= p.layout;
        pending_.look |= p.look;
        pending_.passed.insert(pending_.passed.begin(), p.passed.begin(), p.passed.end());
        if (!queued_) {
            queued_ = true;
            Queue().push_back(this);
        }
        throw;
    }
}

void GridBinder::ShowPending(Pending& p) {
    const int rowsBefore = model_->rowCount(), colsBefore = model_->columnCount();
    if (p.shape) {
        // The editor leaves a row or column before the view drops it, so
        // that the focus stays in the grid.
        if (editorIndex_.isValid() &&
            (editorIndex_.row() >= grid_.RowCount() || editorIndex_.column() >= grid_.ColCount()))
            CloseEditor();
        model_->ShapeChanged();
    }
    // Rows and columns just inserted are read afresh; an open editor on a
    // changed cell follows through setEditorData.
    const bool look = model_->LookChanged();
    if (!look && !p.blocks.empty()) {
        std::sort(p.blocks.begin(), p.blocks.end(),
                  [](const Block& a, const Block& b) { return a.first < b.first; });
        const int lastRow = std::min(rowsBefore, model_->rowCount()) - 1;
        const int lastCol = std::min(colsBefore, model_->columnCount()) - 1;
        Block run = p.blocks.front();
        auto emitRun = [&] {
            model_->CellsChanged(run.first, std::min(run.last, lastRow), run.firstCol,
                                 std::min(run.lastCol, lastCol));
        };
        for (size_t i = 1; i < p.blocks.size(); ++i) {
            const Block& b = p.blocks[i];
            if (b.first <= run.last + 1) {
                run = run.Joined(b);
            } else {
                emitRun();
                run = b;
            }
        }
        emitRun();
    }
    if (p.shape || p.layout || look) ApplyLayout();
    if (p.shape || p.current) {
        SyncCurrent();
        // Rows inserted or removed above the current cell, or a current row
        // that stayed while the rows around it went, move it out of sight as
        // surely as a move of its own.
        ShowCurrent(p.passed);
    } else if (p.layout || p.look) {
        SyncEditor();
    }
}
