/*
 * Builds the stored text of one sequence panel from the common column text and the panel's own
 * fields.
 */
#include "tools/DemoSequence.h"

#include "chart/PanelFields.h"
#include "panels/SequencePanel.h"

std::string demoSequenceText(int wellId, const DemoColumnRange& range, int interpretationId, bool lines,
                             float unitWidth, float pickWidth)
{
    namespace f = sequenceField;
    // The column width counts unitWidth twice, for units and for sub-units, so the defaults give 2
    // * 10 + 15 = 35. Id 0 takes the plain title, any other id the review title.
    std::string text = demoColumnCommon(PANEL_SEQUENCE, 2 * unitWidth + pickWidth, range,
                                        interpretationId == 0 ? "Sequence" : "Sequence (Review)");
    StoredTextWriter out(text);
    out.put(f::unitWidth, unitWidth);
    out.put(f::boundaryValues, 1);
    out.put(f::well, wellId);
    out.put(f::unused, 0);
    out.put(f::version, interpretationId);
    out.put(f::depthMode, 0);
    out.put(f::abbreviations, 0);
    out.put(f::verticalText, 1);
    out.put(f::pickWidth, pickWidth);
    out.put(f::plotPicks, 1);
    out.put(f::pickFill, lines ? 0 : 1);
    out.put(f::pickAges, 1);
    out.put(f::fontSize, 3.0f);
    out.put(f::plotUnits, 1);
    out.put(f::plotSubUnits, 1);
    return text;
}
