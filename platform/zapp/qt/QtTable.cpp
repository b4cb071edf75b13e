/*
 * Runs the kit's table on a QTableWidget, which is looked up afresh in each call; without one,
 * queries give a plain default and nothing on screen changes. The table itself remembers which
 * columns may be edited, how long typed text may be and who handles double clicks. setSize()
 * creates the items that texts, colours and fonts are stored in, so it must come before them,
 * while column editability may be set earlier. Typing by hand goes through a delegate that reads
 * the length limit from the table.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zTable.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// The in-place edit line, limited to the table's number of characters.
class LimitedEditor final : public QStyledItemDelegate {
public:
    // The limit is held by pointer, so a later setEditLimit() holds for the next editor opened.
    // The number must live as long as the delegate can be asked for an editor.
    LimitedEditor(const int* limit, QObject* parent) : QStyledItemDelegate(parent), limit_(limit) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A limit of 0 or less means none.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && *limit_ > 0)
            line->setMaxLength(*limit_);
        return editor;
    }

private:
    const int* limit_;
};

QTableWidget* grid(const zTable* t) { return qobject_cast<QTableWidget*>(qtWidget(t)); }

// Null for a place outside the grid and also for one inside it that has no item yet, so callers
// test the result.
QTableWidgetItem* cell(const zTable* t, int row, int column)
{
    QTableWidget* g = grid(t);
    if (!g || row < 0 || column < 0 || row >= g->rowCount() || column >= g->columnCount())
        return nullptr;
    return g->item(row, column);
}

} // namespace

zTable::zTable(zWindow* parent, int id) : zControl(parent, id, zControlKind::Table)
{
    if (QTableWidget* g = grid(this)) {
        g->setItemDelegate(new LimitedEditor(&editLimit_, g));
        g->setSelectionMode(QAbstractItemView::ContiguousSelection);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    }
}

void zTable::setSize(int rows, int columns)
{
    QTableWidget* g = grid(this);
    if (!g)
        return;
    g->setRowCount(rows);
    g->setColumnCount(columns);
    // New columns start editable, known ones keep their setting, and a column cut off loses it.
    editable_.resize(static_cast<std::size_t>(columns), true);
    // Existing items stay untouched. Rows are filled from the top so that a new cell can take its
    // font from the one above: growing from 3 rows to 5, row 3 copies row 2 and row 4 then copies
    // row 3.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (!g->item(r, c)) {
                auto* item = new QTableWidgetItem;
                if (!editable_[static_cast<std::size_t>(c)])
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (QTableWidgetItem* above = r > 0 ? g->item(r - 1, c) : nullptr)
                    item->setFont(above->font());
                g->setItem(r, c, item);
            }
}

int zTable::rows() const
{
    QTableWidget* g = grid(this);
    return g ? g->rowCount() : 0;
}

int zTable::columns() const
{
    QTableWidget* g = grid(this);
    return g ? g->columnCount() : 0;
}

void zTable::setColumnLabels(const std::vector<std::string>& labels)
{
    QStringList list;
    for (const std::string& l : labels)
        list << qs(l);
    if (QTableWidget* g = grid(this))
        g->setHorizontalHeaderLabels(list);
}

void zTable::setColumnWidth(int column, int width)
{
    if (QTableWidget* g = grid(this))
        g->setColumnWidth(column, width);
}

void zTable::setColumnLabelHeight(int height)
{
    if (QTableWidget* g = grid(this))
        g->horizontalHeader()->setFixedHeight(height);
}

void zTable::setRowLabelWidth(int width)
{
    QTableWidget* g = grid(this);
    if (!g)
        return;
    g->verticalHeader()->setVisible(width > 0);
    if (width > 0)
        g->verticalHeader()->setFixedWidth(width);
}

void zTable::setResizable(bool on)
{
    QTableWidget* g = grid(this);
    if (!g)
        return;
    // Fixed sections can't be dragged. The headers stop taking clicks as well, so a click there no
    // longer selects a row or column.
    const auto mode = on ? QHeaderView::Interactive : QHeaderView::Fixed;
    g->horizontalHeader()->setSectionResizeMode(mode);
    g->verticalHeader()->setSectionResizeMode(mode);
    g->horizontalHeader()->setSectionsClickable(on);
    g->verticalHeader()->setSectionsClickable(on);
}

void zTable::setCellText(int row, int column, const std::string& text)
{
    if (QTableWidgetItem* item = cell(this, row, column))
        item->setText(qs(text));
}

std::string zTable::cellText(int row, int column) const
{
    QTableWidgetItem* item = cell(this, row, column);
    return item ? ss(item->text()) : std::string();
}

void zTable::setCellBackground(int row, int column, zColor colour)
{
    if (QTableWidgetItem* item = cell(this, row, column))
        item->setBackground(qtColor(colour));
}

void zTable::clearCellBackground(int row, int column)
{
    if (QTableWidgetItem* item = cell(this, row, column))
        item->setBackground(QBrush());
}

zColor zTable::cellBackground(int row, int column) const
{
    QTableWidgetItem* item = cell(this, row, column);
    // A cell without a brush of its own shows the table's base colour, so that is reported.
    if (!item || item->background().style() == Qt::NoBrush) {
        QTableWidget* g = grid(this);
        QColor base = g ? g->palette().color(QPalette::Base) : QColor(Qt::white);
        return zColor(base.red(), base.green(), base.blue());
    }
    QColor c = item->background().color();
    return zColor(c.red(), c.green(), c.blue());
}

void zTable::setColumnFont(int column, const zControlFont& font)
{
    // Reaches the rows that exist now; rows added later inherit the font in setSize().
    for (int r = 0; r < rows(); ++r)
        if (QTableWidgetItem* item = cell(this, r, column))
            item->setFont(qtControlFont(font));
}

void zTable::setColumnEditable(int column, bool on)
{
    if (column < 0)
        return;
    // A column that doesn't exist yet is remembered too: with 2 entries, column 4 grows the list
    // to 5, columns 2 and 3 count as editable and 4 takes the new value. setSize() reads the list
    // when it makes items.
    if (static_cast<std::size_t>(column) >= editable_.size())
        editable_.resize(static_cast<std::size_t>(column) + 1, true);
    editable_[static_cast<std::size_t>(column)] = on;
    for (int r = 0; r < rows(); ++r)
        if (QTableWidgetItem* item = cell(this, r, column))
            item->setFlags(on ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

void zTable::setEditLimit(int characters) { editLimit_ = characters; }

int zTable::activeRow() const
{
    QTableWidget* g = grid(this);
    return g ? g->currentRow() : -1;
}

int zTable::activeColumn() const
{
    QTableWidget* g = grid(this);
    return g ? g->currentColumn() : -1;
}

void zTable::setActiveCell(int row, int column)
{
    if (QTableWidget* g = grid(this))
        g->setCurrentCell(row, column);
}

void zTable::selectCells(int row, int firstColumn, int lastColumn)
{
    QTableWidget* g = grid(this);
    if (!g || row < 0 || row >= g->rowCount())
        return;
    g->clearSelection();
    g->setRangeSelected(QTableWidgetSelectionRange(row, firstColumn, row, lastColumn), true);
}

void zTable::setNotifyClick(zCellHandler handler)
{
    // Qt cuts the connection when the context object is destroyed, so the handler isn't called
    // after that.
    if (QTableWidget* g = grid(this))
        QObject::connect(g, &QTableWidget::cellClicked, native()->context.get(), [handler](int row, int column) {
            if (handler)
                handler(row, column);
        });
}

void zTable::setNotifyDoubleClick(zCellHandler handler)
{
    doubleClick_ = std::move(handler);
    QTableWidget* g = grid(this);
    if (!g)
        return;
    // A double click then belongs to the handler, not to the edit line.
    g->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    QObject::connect(g, &QTableWidget::cellDoubleClicked, native()->context.get(),
                     [this](int row, int column) { doubleClickCell(row, column); });
}

void zTable::doubleClickCell(int row, int column)
{
    // The handler may ask for the active cell, so that is moved first. If the cell is already
    // current, the selection is left alone.
    if (QTableWidget* g = grid(this))
        if (g->currentRow() != row || g->currentColumn() != column)
            g->setCurrentCell(row, column);
    if (doubleClick_)
        doubleClick_(row, column);
}

void zTable::editCell(int row, int column, const std::string& text)
{
    QTableWidgetItem* item = cell(this, row, column);
    // Keeps the rules of typing by hand: a read-only cell refuses the text, and a limit of 5 turns
    // "1234567" into "12345". setCellText() checks neither.
    if (!item || !(item->flags() & Qt::ItemIsEditable))
        return;
    QString typed = qs(text);
    if (editLimit_ > 0)
        typed = typed.left(editLimit_);
    item->setText(typed);
}
