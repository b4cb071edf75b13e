/*
 * Carries a panel's stored text and trace rows from load to save without interpreting them, and
 * draws just a header and a framed note. Saving takes two calls: writeAttributes hands back the
 * text, and saveTraceAttributes inserts the rows under the id of the chart or template.
 */
#include "chart/KeptPanel.h"

#include "drawing/DrawingScope.h"
#include "chart/PanelHeaders.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zDisplay.h"

#include <utility>

KeptPanel::KeptPanel(const std::string& kindName, std::string stored, std::vector<storage::StoredTrace> traces,
                     const std::string& title, float width)
    : PanelBase(0, 0.0f, 0.0f, width, 0.0f, title.c_str()), kindName_(kindName), stored_(std::move(stored)),
      traces_(std::move(traces))
{
    wellId = -1;
}

void KeptPanel::draw(zDisplay* display, const zRect*)
{
    ScopedLock lock(display);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);
    const float top = y + headerHeight;
    {
        ScopedPen pen(display, zColor(128, 128, 128), 0.3f);
        ::drawFrame(display, x + 1.0f, top + 1.0f, x + width - 1.0f, y + height - 1.0f, DASH_SHORT);
    }
    // Along the column, as the depth key writes "Not to Scale".
    const std::string note = kindName_ + ": not shown, kept as stored";
    ScopedFont font(display, chartFontFace.c_str(), 3.0f, 400, 90);
    float tw = 0.0f, th = 0.0f;
    // The text runs up the column, so its width tw counts downwards from the top and its height th
    // counts across. With tw 40 and th 3 in a 20 mm panel it starts 43 mm below top, ends 3 mm
    // below it, and lies from x + 8.5 to x + 11.5.
    getTextExtent(display, note.c_str(), tw, th);
    drawText(display, x + width / 2.0f - th / 2.0f, top + 3.0f + tw, note.c_str());
}

void KeptPanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderKeys(display, width, headerHeight, title);
}

void KeptPanel::writeAttributes(std::string& text)
{
    text = stored_;
}

// Each row keeps its own trace number but takes the panel number of this save. Template traces
// that are switched off count as success with nothing written; the first insert that fails ends
// the loop with false.
bool KeptPanel::saveTraceAttributes(int id, int panelNumber, int templateFlag)
{
    if (templateFlag && !logTemplateTraces)
        return true;
    const std::string table = qualifyTableName(templateFlag ? "VXLOGTPL" : "VXLOGTRC");
    const std::string key = templateFlag ? "TEMP_ID" : "CHART_ID";
    // The save deleted the old rows of the chart or template before.
    for (const storage::StoredTrace& trace : traces_)
        if (!storage::write("INSERT INTO " + table + " (" + key + ", panel_no, trace_no, attributes ) VALUES(" +
                            longToText(id) + "," + intToText(panelNumber) + "," + intToText(trace.number) + "," +
                            quoteText(trace.attributes) + ")"))
            return false;
    return true;
}
