/*
 * Composes the panel's stored text from the shared column fields followed by the comment panel's
 * own settings, without touching the database.
 */
#include "tools/DemoComments.h"

#include "chart/PanelFields.h"
#include "panels/CommentPanel.h"

std::string demoCommentsText(int wellId, const DemoColumnRange& range, int interpretationId)
{
    namespace f = commentField;
    std::string text = demoColumnCommon(PANEL_COMMENTS, 60, range, "Biostratigraphic comments");
    StoredTextWriter out(text);
    // The same 60 is given to demoColumnCommon above; change both together.
    out.put(f::width, 60);
    out.put(f::macro, 1);
    out.put(f::micro, 1);
    out.put(f::nanno, 1);
    out.put(f::paly, 1);
    out.put(f::colours, 1);
    out.put(f::samples, 1);
    out.put(f::well, wellId);
    out.put(f::fontSize, 2.0f);
    out.put(f::depthMode, 0);
    out.put(f::analyst, 1);
    // The caller's interpretation id is stored as the panel's version.
    out.put(f::version, interpretationId);
    out.put(f::ticks, 1);
    out.put(f::events, 1);
    out.put(f::depthRanges, 0);
    out.put(f::analysts, "Y,");
    return text;
}
