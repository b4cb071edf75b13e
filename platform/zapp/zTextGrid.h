#pragma once
// A read-only table of texts under column labels, whose rows are chosen by a
// press (the results of a search). Rows and columns count from 0.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zControls.h"

#include <string>
#include <vector>

class zTextGrid : public zControl {
public:
    zTextGrid(zWindow* parent, int id);

    // The column labels and widths in pixels; the grid keeps its rows.
    void setColumns(const std::vector<std::string>& labels, const std::vector<int>& widths);
    int columnCount() const;
    std::string columnLabel(int column) const;
    int columnWidth(int column) const;

    // Rows beyond the count are dropped; new rows are empty.
    void setRowCount(int rows);
    int rowCount() const;
    void setCell(int row, int column, const std::string& text);
    std::string cell(int row, int column) const;
    // Every cell emptied, the row count kept.
    void clearCells();

    // The row of the active cell; -1 when none.
    int activeRow() const;
    void setActiveRow(int row);
    void setRowBackground(int row, zColor colour);
    zColor rowBackground(int row) const;

    // Called after a left press has made its row active, and after a double click.
    void setNotifyPress(zNotifyHandler handler);
    void setNotifyDoubleClick(zNotifyHandler handler);
    // As the user presses or double-clicks a row.
    void press(int row);
    void doubleClick(int row);

private:
    zNotifyHandler press_;
    zNotifyHandler doubleClick_;
};
