#pragma once
// What a load may change in the main window: its lists, its command and
// record grids, the file names, the flags and the title. Two states compare
// equal when a load that must change nothing changed nothing.

#include <string>
#include <vector>

#include "testing/RowTexts.h"
#include "workbench/UCmdRec.h"

struct WindowState {
    std::vector<TStringList> lists; // slCmd, slCmdResp, slRec, slRecResp
    std::vector<TStringList> commandGrid, recordGrid;
    std::u16string fnCmd, fnRec, caption;
    bool dirtyCmd, dirtyRec, loading;

    bool operator==(const WindowState&) const = default;

    static WindowState Of(const TfCmdRec& w) {
        return {{w.slCmd, w.slCmdResp, w.slRec, w.slRecResp},
                Rows(w.sgCmd),
                Rows(w.sgRecH),
                sFNCmd,
                sFNRec,
                w.Caption(),
                bDirtyCmd,
                bDirtyRec,
                bLoading};
    }

private:
    static std::vector<TStringList> Rows(const TStringGrid& g) {
        std::vector<TStringList> rows;
        for (int r = 0; r < g.RowCount(); ++r)
            rows.push_back(RowTexts(g, r));
        return rows;
    }
};
