/*
 * Sets up a read-only table and moves a coloured marker to the row the user clicks. Table cells
 * are addressed from 0, while the marker counts rows from 1 so that 0 can mean none.
 */
#include "app/charts/SelectChartMngCharts.h"

#include "platform/zapp/zResources.h"

namespace {

const zColor white(255, 255, 255);
const zColor cyan(0, 255, 255);

} // namespace

SelectChartMngCharts::SelectChartMngCharts(zWindow* parent, int id, int labelList, const std::vector<Column>& columns,
                                           int rows)
    : zTable(parent, id)
{
    // The size comes first, since setCellAttributes loops over the table's columns.
    setSize(rows, static_cast<int>(columns.size()));
    setColumnLabels(loadStringList(labelList));
    setCellAttributes();
    for (std::size_t c = 0; c < columns.size(); ++c)
        setColumnWidth(static_cast<int>(c), columns[c].width);
    setRowLabelWidth(1);
    setColumnLabelHeight(20);
    setResizable(false);
    setGridColor(zColor(192, 192, 192));
    setNotifyClick([this](int, int) {
        highlightActiveRow();
        return 0;
    });
    show();
}

void SelectChartMngCharts::setCellAttributes()
{
    for (int c = 0; c < columns(); ++c) {
        setColumnFont(c, zControlFont{"MS Sans Serif", 70, 400});
        setColumnEditable(c, false);
    }
}

void SelectChartMngCharts::paintRow(int row, zColor colour)
{
    for (int c = 0; c < columns(); ++c)
        setCellBackground(row - 1, c, colour);
}

void SelectChartMngCharts::highlightActiveRow()
{
    // No active row (-1) becomes 0, which only unmarks. With row 2 marked, a click on index 4
    // gives 5: row 2 turns white and row 5, painted at index 4, cyan.
    const int row = activeRow() + 1;
    if (row == highlighted_)
        return;
    if (highlighted_ > 0)
        paintRow(highlighted_, white);
    highlighted_ = row;
    if (highlighted_ > 0)
        paintRow(highlighted_, cyan);
    invalidate();
}
