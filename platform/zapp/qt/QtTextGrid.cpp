/*
 * Puts the grid's interface over a QTableWidget, which holds all cell text, colours and the
 * current row. The methods that touch the widget fetch it through table() and do nothing, or
 * return a default, when there is none. Writers go through itemAt(), which makes missing cells,
 * while readers leave empty cells unmade. Mouse signals and the calls press() and doubleClick()
 * end in the same two stored handlers; these get no arguments, so the row concerned has to be read
 * with activeRow().
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zTextGrid.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>

namespace {

// Gives nullptr when the native widget is absent or of another class, so callers test the result.
QTableWidget* table(const zWindow* w) { return qobject_cast<QTableWidget*>(qtWidget(w)); }

// Cells exist only once written. A position outside the grid gives nullptr: with 3 rows, row 2 is
// the last that works.
QTableWidgetItem* itemAt(QTableWidget* t, int row, int column)
{
    if (!t || row < 0 || column < 0 || row >= t->rowCount() || column >= t->columnCount())
        return nullptr;
    QTableWidgetItem* item = t->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // Leaving out ItemIsEditable keeps the cell read-only; setItem then hands the item to the
        // table, which deletes it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        t->setItem(row, column, item);
    }
    return item;
}

} // namespace

zTextGrid::zTextGrid(zWindow* parent, int id) : zControl(parent, id, zControlKind::Table)
{
    QTableWidget* t = table(this);
    if (!t)
        return;
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setSectionsClickable(false);
    // The context object bounds the connection's life: the window's destructor resets it before
    // the widget goes, so the lambda cannot run with a dead this.
    QObject::connect(t, &QTableWidget::cellPressed, native()->context.get(), [this](int, int) {
        // cellPressed comes for every mouse button, but only the left one is reported.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            return;
        if (press_)
            press_();
    });
    QObject::connect(t, &QTableWidget::cellDoubleClicked, native()->context.get(), [this](int, int) {
        if (doubleClick_)
            doubleClick_();
    });
}

void zTextGrid::setColumns(const std::vector<std::string>& labels, const std::vector<int>& widths)
{
    QTableWidget* t = table(this);
    if (!t)
        return;
    t->setColumnCount(static_cast<int>(labels.size()));
    QStringList list;
    for (const std::string& l : labels)
        list << qs(l);
    t->setHorizontalHeaderLabels(list);
    // Surplus widths are ignored, and columns without a width keep the one they have.
    for (std::size_t c = 0; c < widths.size() && c < labels.size(); ++c)
        t->setColumnWidth(static_cast<int>(c), widths[c]);
}

int zTextGrid::columnCount() const
{
    QTableWidget* t = table(this);
    return t ? t->columnCount() : 0;
}

std::string zTextGrid::columnLabel(int column) const
{
    QTableWidget* t = table(this);
    QTableWidgetItem* h = t && column >= 0 && column < t->columnCount() ? t->horizontalHeaderItem(column) : nullptr;
    return h ? ss(h->text()) : std::string();
}

int zTextGrid::columnWidth(int column) const
{
    QTableWidget* t = table(this);
    return t ? t->columnWidth(column) : 0;
}

void zTextGrid::setRowCount(int rows)
{
    if (QTableWidget* t = table(this))
        t->setRowCount(rows < 0 ? 0 : rows);
}

int zTextGrid::rowCount() const
{
    QTableWidget* t = table(this);
    return t ? t->rowCount() : 0;
}

void zTextGrid::setCell(int row, int column, const std::string& text)
{
    if (QTableWidgetItem* item = itemAt(table(this), row, column))
        item->setText(qs(text));
}

std::string zTextGrid::cell(int row, int column) const
{
    QTableWidget* t = table(this);
    if (!t || row < 0 || column < 0 || row >= t->rowCount() || column >= t->columnCount())
        return std::string();
    // Reading does not create the item; a cell never written reads as empty text.
    QTableWidgetItem* item = t->item(row, column);
    return item ? ss(item->text()) : std::string();
}

void zTextGrid::clearCells()
{
    if (QTableWidget* t = table(this))
        t->clearContents();
}

int zTextGrid::activeRow() const
{
    QTableWidget* t = table(this);
    return t ? t->currentRow() : -1;
}

void zTextGrid::setActiveRow(int row)
{
    QTableWidget* t = table(this);
    if (!t)
        return;
    // An invalid row clears the current cell, after which activeRow() gives -1.
    if (row < 0 || row >= t->rowCount())
        t->setCurrentCell(-1, -1);
    else
        t->setCurrentCell(row, 0);
}

void zTextGrid::setRowBackground(int row, zColor colour)
{
    QTableWidget* t = table(this);
    // itemAt() creates empty cells on the way, so the colour covers the whole row.
    for (int c = 0; t && c < t->columnCount(); ++c)
        if (QTableWidgetItem* item = itemAt(t, row, c))
            item->setBackground(qtColor(colour));
}

zColor zTextGrid::rowBackground(int row) const
{
    QTableWidget* t = table(this);
    // Column 0 answers for the row, since setRowBackground() paints all columns alike; an
    // unpainted row counts as white.
    QTableWidgetItem* item = t && row >= 0 && row < t->rowCount() && t->columnCount() > 0 ? t->item(row, 0) : nullptr;
    if (!item || item->background().style() == Qt::NoBrush)
        return zColor(255, 255, 255);
    const QColor c = item->background().color();
    return zColor(c.red(), c.green(), c.blue());
}

void zTextGrid::setNotifyPress(zNotifyHandler handler) { press_ = std::move(handler); }

void zTextGrid::setNotifyDoubleClick(zNotifyHandler handler) { doubleClick_ = std::move(handler); }

void zTextGrid::press(int row)
{
    // Setting the current cell does not emit cellPressed, so the handler runs once.
    setActiveRow(row);
    if (press_)
        press_();
}

void zTextGrid::doubleClick(int row)
{
    setActiveRow(row);
    if (doubleClick_)
        doubleClick_();
}
