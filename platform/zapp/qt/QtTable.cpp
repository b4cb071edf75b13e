#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zTable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

QTableWidget* tableOf(const zWindow* w)
{
    return qobject_cast<QTableWidget*>(qtWidget(w));
}

bool inside(const QTableWidget* t, int row, int column)
{
    return t && row >= 0 && column >= 0 && row < t->rowCount() && column < t->columnCount();
}

// The cell's item, made when the cell has none.
QTableWidgetItem* itemAt(QTableWidget* t, int row, int column)
{
    QTableWidgetItem* item = t->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(row, column, item);
    }
    return item;
}

} // namespace

zTable::zTable(zWindow* parent, int id) : zControl(parent, id, zControlKind::Table)
{
    if (QTableWidget* t = tableOf(this)) {
        t->setSelectionBehavior(QAbstractItemView::SelectItems);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->horizontalHeader()->setSectionsClickable(false);
        auto* context = native()->context.get();
        QObject::connect(t, &QTableWidget::cellPressed, context, [this](int, int) {
            if (clicked_)
                clicked_();
        });
        QObject::connect(t, &QTableWidget::cellClicked, context, [this](int, int) {
            if (clicked_)
                clicked_();
        });
        QObject::connect(t, &QTableWidget::cellDoubleClicked, context, [this](int, int) {
            if (doubleClicked_)
                doubleClicked_();
        });
    }
}

void zTable::setColumnCount(int columns)
{
    if (QTableWidget* t = tableOf(this))
        t->setColumnCount(std::max(0, columns));
}

int zTable::columnCount() const
{
    QTableWidget* t = tableOf(this);
    return t ? t->columnCount() : 0;
}

void zTable::setRowCount(int rows)
{
    if (QTableWidget* t = tableOf(this))
        t->setRowCount(std::max(0, rows));
}

int zTable::rowCount() const
{
    QTableWidget* t = tableOf(this);
    return t ? t->rowCount() : 0;
}

void zTable::setColumnLabels(const std::vector<std::string>& labels)
{
    QTableWidget* t = tableOf(this);
    if (!t)
        return;
    QStringList list;
    for (const std::string& l : labels)
        list << qs(l);
    t->setHorizontalHeaderLabels(list);
}

std::string zTable::columnLabel(int column) const
{
    QTableWidget* t = tableOf(this);
    QTableWidgetItem* item = t ? t->horizontalHeaderItem(column) : nullptr;
    return item ? ss(item->text()) : std::string();
}

void zTable::setColumnWidth(int column, int width)
{
    if (QTableWidget* t = tableOf(this))
        t->setColumnWidth(column, width);
}

int zTable::columnWidth(int column) const
{
    QTableWidget* t = tableOf(this);
    return t ? t->columnWidth(column) : 0;
}

void zTable::setCellText(int row, int column, const std::string& text)
{
    QTableWidget* t = tableOf(this);
    if (inside(t, row, column))
        itemAt(t, row, column)->setText(qs(text));
}

std::string zTable::cellText(int row, int column) const
{
    QTableWidget* t = tableOf(this);
    QTableWidgetItem* item = inside(t, row, column) ? t->item(row, column) : nullptr;
    return item ? ss(item->text()) : std::string();
}

void zTable::setCellBackground(int row, int column, zColor colour)
{
    QTableWidget* t = tableOf(this);
    if (inside(t, row, column))
        itemAt(t, row, column)->setBackground(qtColor(colour));
}

zColor zTable::cellBackground(int row, int column) const
{
    QTableWidget* t = tableOf(this);
    QTableWidgetItem* item = inside(t, row, column) ? t->item(row, column) : nullptr;
    if (!item || item->background().style() == Qt::NoBrush)
        return zColor(255, 255, 255);
    QColor c = item->background().color();
    return zColor(c.red(), c.green(), c.blue());
}

void zTable::setCellFont(const zControlFont& font)
{
    if (QTableWidget* t = tableOf(this))
        t->setFont(qtControlFont(font));
}

void zTable::setReadOnly(bool on)
{
    if (QTableWidget* t = tableOf(this))
        t->setEditTriggers(on ? QAbstractItemView::NoEditTriggers : QAbstractItemView::DoubleClicked);
}

void zTable::setGridColor(zColor colour)
{
    if (QTableWidget* t = tableOf(this)) {
        t->setShowGrid(true);
        t->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }").arg(qtColor(colour).name()));
    }
}

void zTable::setRowLabelWidth(int width)
{
    QTableWidget* t = tableOf(this);
    if (!t)
        return;
    if (width <= 1)
        t->verticalHeader()->hide();
    else {
        t->verticalHeader()->show();
        t->verticalHeader()->setFixedWidth(width);
    }
}

void zTable::setLabelRowHeight(int height)
{
    if (QTableWidget* t = tableOf(this))
        t->horizontalHeader()->setFixedHeight(height);
}

int zTable::activeRow() const
{
    QTableWidget* t = tableOf(this);
    return t ? t->currentRow() : -1;
}

int zTable::activeColumn() const
{
    QTableWidget* t = tableOf(this);
    return t ? t->currentColumn() : -1;
}

void zTable::setActiveCell(int row, int column)
{
    if (QTableWidget* t = tableOf(this))
        t->setCurrentCell(row, column);
}

void zTable::setNotifyClick(zNotifyHandler handler) { clicked_ = std::move(handler); }

void zTable::setNotifyDoubleClick(zNotifyHandler handler) { doubleClicked_ = std::move(handler); }

void zTable::click(int row, int column)
{
    QTableWidget* t = tableOf(this);
    if (!inside(t, row, column) || !isEnabled())
        return;
    t->setCurrentCell(row, column);
    if (clicked_)
        clicked_();
}

void zTable::doubleClick(int row, int column)
{
    QTableWidget* t = tableOf(this);
    if (!inside(t, row, column) || !isEnabled())
        return;
    t->setCurrentCell(row, column);
    if (doubleClicked_)
        doubleClicked_();
}
