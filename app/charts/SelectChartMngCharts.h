#pragma once
// The read-only table of stored charts in the open chart dialog (and, of the
// same make, in the chart manager): text labels from an RC string list, no
// row numbers, every cell in 7 point "MS Sans Serif", light grey grid lines,
// and the row the user clicked marked cyan.
#include "platform/zapp/zTable.h"

#include <vector>

class SelectChartMngCharts : public zTable {
public:
    struct Column {
        int width;  // the kit's table units
    };
    // The labels are the RC string list `labelList`; the table starts with
    // `rows` empty rows.
    SelectChartMngCharts(zWindow* parent, int id, int labelList, const std::vector<Column>& columns, int rows);

    // The current region (every row and column): the cell font, read-only.
    void setCellAttributes();
    // Marks the active cell's row, unmarking the one marked before.
    void highlightActiveRow();
    // The marked row, 1-based; 0 when none.
    int highlightedRow() const { return highlighted_; }

private:
    void paintRow(int row, zColor colour);

    int highlighted_ = 0;
};
