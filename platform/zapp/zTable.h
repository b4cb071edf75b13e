#pragma once
// A table control: a grid of text cells under a row of column labels, with
// one active cell, cell colour marks and in-place editing. Rows and columns
// are numbered from 0.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zControls.h"

#include <functional>
#include <string>
#include <vector>

// Told of a click or double click on a cell.
using zCellHandler = std::function<int(int row, int column)>;

class zTable : public zControl {
public:
    zTable(zWindow* parent, int id);

    // Cells beyond the new size are dropped; new cells are empty.
    void setSize(int rows, int columns);
    int rows() const;
    int columns() const;

    void setColumnLabels(const std::vector<std::string>& labels);
    void setColumnWidth(int column, int width);
    void setColumnLabelHeight(int height);
    // 0 hides the row labels.
    void setRowLabelWidth(int width);
    // Columns and rows keep the sizes the program gives them.
    void setResizable(bool on);

    void setCellText(int row, int column, const std::string& text);
    std::string cellText(int row, int column) const;
    // A colour mark: the cell's background.
    void setCellBackground(int row, int column, zColor colour);
    void clearCellBackground(int row, int column);
    zColor cellBackground(int row, int column) const;
    void setColumnFont(int column, const zControlFont& font);

    // Which columns the user may edit in place, and how many characters an
    // edited cell may hold (0 no limit).
    void setColumnEditable(int column, bool on);
    void setEditLimit(int characters);

    // -1 when there is none.
    int activeRow() const;
    int activeColumn() const;
    void setActiveCell(int row, int column);
    // Selects the cells of a row from the first to the last column given.
    void selectCells(int row, int firstColumn, int lastColumn);

    void setNotifyClick(zCellHandler handler);
    void setNotifyDoubleClick(zCellHandler handler);
    // As if the user double-clicked the cell with the left button.
    void doubleClickCell(int row, int column);
    // As if the user typed the text into the cell and left it.
    void editCell(int row, int column, const std::string& text);

private:
    std::vector<bool> editable_;
    int editLimit_ = 0;
    zCellHandler doubleClick_;
};
