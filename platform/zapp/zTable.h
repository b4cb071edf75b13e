#pragma once
// A table of text cells in rows and columns with a label row above it (the
// table control of dialogs that list stored charts). Rows and columns are
// numbered from 0 here; the active cell is the one the user last clicked or
// the code set, -1 when there is none.
#include "platform/zapp/zControls.h"

#include <string>
#include <vector>

class zTable : public zControl {
public:
    zTable(zWindow* parent, int id);

    void setColumnCount(int columns);
    int columnCount() const;
    void setRowCount(int rows);
    int rowCount() const;
    void setColumnLabels(const std::vector<std::string>& labels);
    std::string columnLabel(int column) const;
    // Widths in the kit's table units (a unit is a pixel).
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;

    void setCellText(int row, int column, const std::string& text);
    std::string cellText(int row, int column) const;
    void setCellBackground(int row, int column, zColor colour);
    zColor cellBackground(int row, int column) const;
    // Every cell: its font, and whether it can be edited.
    void setCellFont(const zControlFont& font);
    void setReadOnly(bool on);
    void setGridColor(zColor colour);
    // Row labels (numbers) of that width, 0 or 1 to hide them; the label
    // row's height.
    void setRowLabelWidth(int width);
    void setLabelRowHeight(int height);

    int activeRow() const;
    int activeColumn() const;
    void setActiveCell(int row, int column);

    // After a mouse button went down or up on a cell (the active cell is then
    // that cell), and after a double click on a cell.
    void setNotifyClick(zNotifyHandler handler);
    void setNotifyDoubleClick(zNotifyHandler handler);
    // As if the user pressed and released the mouse on the cell, and as if the
    // user double-clicked it.
    void click(int row, int column);
    void doubleClick(int row, int column);

private:
    zNotifyHandler clicked_;
    zNotifyHandler doubleClicked_;
};
