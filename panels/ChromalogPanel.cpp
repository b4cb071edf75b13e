/*
 * Paints a well's coloured depth intervals across the column. readDataFile is the one place that
 * fills intervals_; bands turns them into page rectangles clipped to the panel's range, and draw
 * cuts those at the age gaps and fills them. The intervals are held in metres, converted by the
 * unit in force at the read, so the unit must be set before a file is read. Binding the well and
 * reading the file are separate steps, and reload does both.
 */
#include "panels/ChromalogPanel.h"

#include "chart/ColumnFrame.h"
#include "chart/LogFilePath.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/AgeGapBreaks.h"
#include "panels/WellColumnSetup.h"
#include "platform/zapp/zColor.h"

#include <algorithm>

namespace {

constexpr float defaultWidth = 20.0f;
constexpr float bandOutline = 0.1f;
// The band's text when the title does not fit.
constexpr const char* shortTitle = "C'log";

} // namespace

ChromalogPanel::ChromalogPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_CHROMALOG, 0.0f, py, defaultWidth, 0.0f, "Chromalog")
{
    startWellColumn(*this, top, base, unitsLetter, newScale);
    zonePanel = 1;
    setWell(newWellId);
}

void ChromalogPanel::setWell(int newWellId)
{
    // The same id does nothing here, which is why reload passes through 0 first.
    if (newWellId != wellId)
        bindCachedWell(*this, newWellId);
}

int ChromalogPanel::getWell()
{
    return wellId;
}

void ChromalogPanel::reload()
{
    const int previous = wellId;
    setWell(0);
    setWell(previous);
    readDataFile(dataFile_);
}

void ChromalogPanel::setDepthRange(float top, float base, float newScale, char unitsLetter)
{
    const char before = units;
    // The base call may change units, so the old letter is kept beforehand to compare. A change of
    // range or scale alone needs no new read, since bands clips the held intervals afresh at each
    // call.
    PanelBase::setDepthRange(top, base, newScale, unitsLetter);
    if (units != before && !dataFile_.empty())
        readDataFile(dataFile_);
}

void ChromalogPanel::readDataFile(const std::string& path)
{
    dataFile_ = path;
    intervals_.clear();
    // No file chosen yet is no failure.
    if (path.empty())
        return;
    ChromalogRead read;
    std::string message;
    // The result isn't tested: a failed read comes back with no intervals, and a message can also
    // accompany a read that succeeded but passed lines over.
    readChromalogFile(dataFileToRead(path), units, read, message);
    intervals_ = std::move(read.intervals);
    if (!message.empty())
        reportDbError(message);
}

void ChromalogPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = chromalogField;
    StoredTextWriter out(text);
    out.put(f::well, wellId);
    out.put(f::depthMode, depthMode);
    out.put(f::path, dataFile_);
}

std::unique_ptr<PanelBase> ChromalogPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = chromalogField;
    // The well comes from the stored text or from the context. In the second case it is loaded
    // first, because the constructor below already binds it.
    const int well = context.useStored ? context.wellFrom(fields, f::well) : context.wellId;
    if (!context.useStored && well > 0)
        ensureWellLoaded(well);
    auto panel = std::make_unique<ChromalogPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    panel->setWidth(fields.get(commonField::width));
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    context.depthMode(fields, f::depthMode, *panel);
    if (fields.present(f::path)) {
        std::string path = fields.get(f::path);
        // A path with a '|' in it was split over consecutive fields. "a|b" lies in fields 14 and
        // 15 and is joined again here, up to the first field that is absent.
        for (int k = 1; fields.present(shifted(f::path, k)); ++k)
            path += "|" + fields.get(shifted(f::path, k));
        panel->readDataFile(path);
    }
    return panel;
}

std::vector<ChromalogBand> ChromalogPanel::bands()
{
    std::vector<ChromalogBand> out;
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return out;
    const ColumnArea area = panelColumnArea(*this, x, width);
    const ColumnFrame frame(*well, area);
    // The file holds the well's own values, as its tables do: an elevation
    // well's are drawn negated, where the panel holds its range.
    const float sign = well->type == 'O' ? -1.0f : 1.0f;
    for (const ChromalogInterval& interval : intervals_) {
        const float top = sign * interval.top, base = sign * interval.base;
        // An interval that merely touches the range at one end gives no band. Elevation values are
        // negated above, so an interval from 500 down to 400 becomes -500 to -400 and top stays
        // the smaller number.
        if (!(top < frame.baseMetres && base > frame.topMetres))
            continue;
        // Clipped in metres before scaling, so the band ends at the column's edge. With a range of
        // 100 to 200, an interval of 50 to 120 is painted from 100 to 120.
        const float upper = frame.pageY(frame.scaled(std::max(top, frame.topMetres), std::string(), 1));
        const float lower = frame.pageY(frame.scaled(std::min(base, frame.baseMetres), std::string(), 1));
        ChromalogBand band;
        band.upper = upper;
        band.lower = lower;
        std::copy(interval.colour, interval.colour + 3, band.colour);
        out.push_back(band);
    }
    return out;
}

void ChromalogPanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    ScopedLock locked(display);
    // Drawn before the well is looked up, so a panel whose well is missing still shows its header.
    drawPanelHeaderColumns(display, x, y, width, height, headerHeight, 1, chromalogFileName(dataFile_), title,
                           shortTitle, 0);
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well) {
        reportDbError("Check well in chromalog panel");
        return;
    }
    // The age gaps go beneath the bands; a band stops at a gap's top and
    // starts again at its foot, as nothing was recorded inside it.
    const ColumnArea area = panelColumnArea(*this, x, width);
    const PageIntervals gaps = ColumnFrame(*well, area).hiatuses();
    if (!gaps.empty())
        blankIntervals(display, x, x + width, gaps, area.originY);
    for (const ChromalogBand& band : bands()) {
        const zColor colour(band.colour[0], band.colour[1], band.colour[2]);
        ScopedBrush brush(display, colour);
        ScopedPen pen(display, colour, bandOutline);
        // One band can give several rectangles: a gap wholly inside it leaves a piece above and a
        // piece below, both in the band's colour.
        for (const PageInterval& piece : outsideGaps(gaps, band.upper, band.lower))
            drawRectangle(display, x, piece.top, x + width, piece.bottom);
    }
}

// Passes the same header texts and sizes as draw, so a change to the header call there belongs
// here too.
void ChromalogPanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderColumnsKeys(display, width, headerHeight, chromalogFileName(dataFile_), title, shortTitle, 0);
}
