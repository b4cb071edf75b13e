#pragma once
// The side of a combo box that the program's lists fill and read. The window
// kit's combo box implements it. Rows are numbered from 0; -1 means none.
#include <string>

class zComboBoxBase {
public:
    virtual ~zComboBoxBase() = default;
    // Removes every row and the selection.
    virtual void reset() = 0;
    // Appends a row; returns its number.
    virtual int add(const std::string& text) = 0;
    virtual int count() const = 0;
    // Selects a row; -1 clears the selection.
    virtual void selection(int row) = 0;
    virtual int selection() const = 0;
};
