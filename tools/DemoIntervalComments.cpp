/*
 * Makes the stored text of a well's comments column and writes the notes that its version 2 shows.
 * The column text carries only the well and the version number, while the notes go into their
 * table separately. The two meet only through that number, so the version passed for operator
 * notes and the interpretation id written to the rows must both stay 2.
 */
#include "tools/DemoIntervalComments.h"

#include "chart/PanelFields.h"
#include "panels/IntcomPanel.h"
#include "tools/DemoModel.h"
#include "tools/DemoSql.h"

std::string demoIntervalCommentsText(int wellId, const DemoColumnRange& range, int version)
{
    // 60 mm in 2 mm type, the operator's notes in 30 mm under a title that
    // fits there on one line.
    const char* title = version == 1 ? "Comments (Regional review 2023)" : version == 2 ? "Operator notes" : "Comments";
    // The width goes into both the common column text and the panel's own width field, so both are
    // taken from this one value.
    const int width = version == 2 ? 30 : 60;
    namespace f = intcomField;
    std::string text = demoColumnCommon(PANEL_INTERVAL_COMMENTS, static_cast<float>(width), range, title);
    StoredTextWriter out(text);
    out.put(f::width, width);
    out.put(f::boundaryDepths, 1);
    out.put(f::well, wellId);
    out.put(f::fontSize, 2.0);
    out.put(f::depthMode, 0);
    out.put(f::version, version);
    return text;
}

namespace vxdemo {

void writeOperatorNotes(const DemoWorld& world, DemoSql& sql)
{
    const std::string tooLong =
        "Lost circulation while drilling ahead: 40 bbl of mud lost in ten minutes, the hole cured with a "
        "fibrous pill and the mud weight cut by 0.29 ppg; drilling resumed after four hours with no further "
        "losses. The interval was logged twice, the second run after the well had been circulated clean, "
        "and the washed-out section was excluded from the porosity evaluation.";
    RowWriter notes(sql, "INTCMMNTS", "well_id,interp_id,top_depth,base_depth,comments");
    // Each well gets the same three notes at fractions of its total depth. With a depth of 3000
    // they run from 900 to 900.7, 1350 to 1560 and 1560 to 1800, so the last two share a boundary.
    for (const WellPlan& w : world.wells) {
        // Measured depths, stored as the well stores depths: an elevation
        // well's top above its base in elevation.
        auto add = [&](double top, double base, const std::string& text) {
            notes.add({sqlInt(w.id), sqlInt(2), sqlReal(w.stored(top), 3), sqlReal(w.stored(base), 3), sqlText(text)});
        };
        const double td = w.td;
        add(0.30 * td, 0.30 * td + 0.7, tooLong);
        add(0.45 * td, 0.52 * td, "Gas shows \"wet\" at the top; « hot shale », 2.9 % TOC — sampled every 3 m.");
        add(0.52 * td, 0.60 * td, "Cored: 18 m cut, 17.3 m recovered; porosity 0.29 on average, Øst-type cement.");
    }
    notes.flush();
}

} // namespace vxdemo
