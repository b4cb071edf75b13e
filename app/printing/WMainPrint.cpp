// The chart on paper and into other programs: the plot command, the metafile
// export and the redraw switch of the screen.
#include "app/window/WMain.h"

#include "app/canvas/MainPane1.h"
#include "app/printing/PrintJob.h"
#include "app/printing/WMainPrint.h"
#include "chart/ChartPainting.h"
#include "drawing/DrawPrimitives.h"
#include "chart/PlaceableMetafile.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/win/Files.h"

#include <cctype>

namespace {

const char* const writeFailure = "Error writing metafile. Check file location and Read-only properties";

bool hasMetafileExtension(const std::string& name)
{
    // The dot must stand exactly four from the end: in "a.WMF" the size is 5 and the dot is at 1.
    // The cast below is needed because tolower is undefined for negative char values.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4)
        return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == "wmf";
}

} // namespace

std::string metafilePath(const std::string& chosen)
{
    // Only the part after the last slash is tested: "plots.wmf/north" becomes
    // "plots.wmf/north.wmf", and "plan.v2" becomes "plan.v2.wmf".
    const std::size_t slash = chosen.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    return hasMetafileExtension(name) ? chosen : chosen + ".wmf";
}

bool exportChartMetafile(MainPane1& canvas, const std::string& path)
{
    zMetafileDisplay metafile;
    // The footnotes stacked below the chart are part of the picture.
    const float height = chartExtentHeight(&metafile);
    // Tested before the size is used for the units and extents, and before anything is drawn or
    // written.
    if (toLogical(chartWidth) <= 0 || toLogical(height) <= 0)
        return false;
    metafile.setUnitsPerInch(placeableUnitsPerInch(chartWidth, height));
    // The mode comes before the extents, since Windows ignores window extents in its fixed mapping
    // modes. Isotropic keeps the chart's proportions when the picture is resized.
    metafile.setMapMode(MM_ISOTROPIC);
    metafile.setWindowOrg(0, 0);
    metafile.setWindowExt(toLogical(chartWidth), toLogical(height));
    metafile.setBackMode(TRANSPARENT);
    canvas.pushDisplay(&metafile);
    canvas.draw(nullptr);
    canvas.popDisplay();
    return writePlaceableMetafile(path, metafile, chartWidth, height);
}

int WMain::plot(zCommandEvt*) { return printChart(*canvas_, this); }

int WMain::exportMetafile(zCommandEvt*)
{
    std::string folder;
    getUserPref(currentUser.user_id, "CH_WMFDIR", folder);
    std::string chosen;
    if (!saveFileDialog(this, "Select output file name", folder,
                        "Windows metafiles (*.wmf)|*.WMF|All files (*.*)|*.*", chosen, ""))
        return 1;
    const std::string path = metafilePath(chosen);
    bool written = false;
    // The path is checked before the chart is drawn. A refusal leaves written false, and its own
    // text is then reported instead of the general failure.
    const std::string refusal = outputFileRefusal(path);
    if (refusal.empty()) {
        zWaitCursor busy;
        written = exportChartMetafile(*canvas_, path);
    }
    if (!written)
        reportDbError(refusal.empty() ? writeFailure : refusal);
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) {
        // For "/plot.wmf" the slash is at 0, and one character is kept so that the folder is "/"
        // and not empty. The folder is stored whether or not the export succeeded.
        putUserPref(currentUser.user_id, "CH_WMFDIR", path.substr(0, slash == 0 ? 1 : slash));
        commitOrRollBack();
    }
    return 1;
}

int WMain::redraw(zCommandEvt*)
{
    // The command is a switch: one call suspends drawing, the next resumes it, and the repaint
    // makes either state visible.
    drawingSuspended = drawingSuspended ? 0 : 1;
    canvas_->invalidate();
    return 1;
}
