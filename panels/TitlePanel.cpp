/*
 * Draws the block at the head of a chart and moves its settings to and from stored text. The text
 * setters clean and cut what they are given, writeAttributes stores the result, and read rebuilds
 * a panel through the same setters. Drawing works down the panel with one running row offset, so
 * every row printed or left out moves those after it. In single-well mode the rows come from a
 * well, the panel's own or else the chart's; otherwise they come from the free text. Interval and
 * scale are the chart's settings, replaced by one word when the column panels disagree.
 */
#include "panels/TitlePanel.h"

#include "chart/ChartLabels.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/ZoneDrawing.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/Logo.h"
#include "platform/rw/RWDate.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr float defaultWidth = 30.0f;
// Stands in the stored text for an empty author, title or subtitle. A text that is itself exactly
// this mark therefore reads back as empty.
constexpr const char* emptyMark = "^^^^";
constexpr float rowStep = 5.0f;
// Scales and depths are floats, so differences up to this size count as equal.
constexpr float sameValue = 0.0001f;

// The inverse of readText; a field written through one must be read through the other, or the mark
// itself would show up in the header.
std::string storedText(const std::string& text)
{
    return text.empty() ? emptyMark : text;
}

std::string readText(const std::string& field)
{
    return field == emptyMark ? std::string() : field;
}

// Measures in the font pushed on the display at the moment of the call, so call it while the font
// that draws the text is still in scope.
float textWidth(zDisplay* d, const std::string& text)
{
    float w = 0, h = 0;
    getTextExtent(d, text.c_str(), w, h);
    return w;
}

// Whether the column panels share one scale and one depth range (the chart
// painter's measure: the kinds that are no furniture, compared with the first).
void columnsDiffer(int& scaleDiffers, int& rangeDiffers)
{
    // Both flags are cleared first, so without a chart document the header prints the chart's own
    // interval and scale.
    scaleDiffers = rangeDiffers = 0;
    if (!chartDocument)
        return;
    const PanelBase* reference = nullptr;
    for (PanelBase* panel : chartDocument->panels()) {
        if (panel->kind().role != PanelRole::WellColumn)
            continue;
        // A reference with a negative scale gives way to the next column without the two being
        // compared. Scales of -1, 500 and 500 thus report no difference, because the second column
        // becomes the reference for the third.
        if (!reference || reference->scale < 0.0f) {
            reference = panel;
            continue;
        }
        if (std::fabs(reference->scale - panel->scale) > sameValue)
            scaleDiffers = 1;
        if (std::fabs(reference->topDepth - panel->topDepth) > sameValue ||
            std::fabs(reference->baseDepth - panel->baseDepth) > sameValue)
            rangeDiffers = 1;
    }
}

// Depths of an elevation well are held negated, so the sign is turned back for display: -1250
// prints as 1250. A range of 100 or more is shown in whole units and a shorter one with two
// decimals, so 1000 to 1050 gets decimals and 1000 to 2000 does not.
std::string intervalText(bool elevationWell)
{
    const float top = elevationWell ? -CH_TDEPTH : CH_TDEPTH;
    const float base = elevationWell ? -CH_BDEPTH : CH_BDEPTH;
    const int decimals = std::fabs(CH_BDEPTH - CH_TDEPTH) >= 100.0f ? 0 : 2;
    const std::string unit = CH_UNITS == 'F' ? "'" : "m";
    return ": " + formatFloat(top, decimals) + unit + " - " + formatFloat(base, decimals) + unit;
}

std::string scaleText()
{
    switch (CH_SCALET) {
    case 2:
        return ": " + chartLabel("Not to scale");
    case 3:
        // The stored scale is divided by 1000 to give the Ma in 10 mm: 500 gives 0.5 Ma.
        return ": 10mm:" + formatFloatTrimmed(CH_SCALE * 0.001, 2) + " Ma";
    default:
        return ": 1:" + formatFloatTrimmed(CH_SCALE, 2);
    }
}

std::string dateText(const RWDate& date)
{
    return date.asString(": %d %B %Y");
}

// Splits at CR LF, LF or CR; the breaks are not kept in the lines.
std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // The LF of a CR LF pair is skipped here, otherwise each such break would also yield
            // an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Text that ends in a break gets no extra empty line, while empty lines between breaks are
    // kept: "a", two breaks and "b" give three lines.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

// Cuts the text to `limit` characters, not bytes, and turns each '|' into '/', so the result never
// holds a '|'.
std::string headerFieldText(const std::string& text, std::size_t limit)
{
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // In UTF-8 the bytes after a character's first have 10 as their top bits and are not
        // counted. The loop can stop only where a new character starts, so a multi-byte character
        // is never split. With a limit of 2, "abc" stops at the c, when the count is already 2.
        const bool starts = (c & 0xC0) != 0x80;
        if (starts && characters++ == limit)
            break;
        out += c == '|' ? '/' : char(c);
    }
    return out;
}

// A lone CR, a lone LF and a CR LF pair each become one CR LF, so running it again on its own
// result changes nothing.
std::string withCrLfLineBreaks(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string latLongText(const Well& well)
{
    // Seconds with a point whatever the user's locale.
    char buffer[160];
    // The strings made by formatFloat live until the end of this statement, which keeps their
    // c_str pointers valid for the call. snprintf cuts the text at the buffer's size rather than
    // writing past it.
    std::snprintf(buffer, sizeof buffer, ": %2d\u00B0%2d' %s\"%c %3d\u00B0%2d' %s\"%c ", well.latitudeDegrees(),
                  well.latitudeMinutes(), formatFloat(well.latitudeSeconds(), 2).c_str(), well.latitudeHemisphere(),
                  well.longitudeDegrees(), well.longitudeMinutes(), formatFloat(well.longitudeSeconds(), 2).c_str(),
                  well.longitudeHemisphere());
    std::string text = buffer;
    // The datum is added only when geodeticDatumColumn is set and the well has a datum text.
    if (geodeticDatumColumn && !well.geoDatum.empty())
        text += " (Datum : " + well.geoDatum + " )";
    return text;
}

TitlePanel::TitlePanel(int border, int atTop, float newHeight)
    : PanelBase(PANEL_HEADER, 0.0f, 0.0f, defaultWidth, newHeight, "Chart Header"),
      plotAtTop(atTop),
      drawBorder(border),
      logo_(std::make_unique<Logo>())
{
    // A wellId of 0 means the panel has no well of its own, and shownWell then uses the chart's.
    headerHeight = 0.0f;
    wellId = 0;
}

TitlePanel::~TitlePanel() = default;

void TitlePanel::setAuthor(const std::string& text)
{
    author = headerFieldText(text, headerTextLimit);
}

void TitlePanel::setHeaderTitle(const std::string& text)
{
    headerTitle = headerFieldText(text, headerTextLimit);
}

void TitlePanel::setSubTitle(const std::string& text)
{
    subTitle = headerFieldText(text, headerTextLimit);
}

void TitlePanel::setFreeFormatText(const std::string& text)
{
    // Breaks are made uniform before the cut, so each one counts as two characters towards the
    // limit. If the cut falls between CR and LF, the CR left at the end is still a break to
    // textLines.
    freeFormatText = headerFieldText(withCrLfLineBreaks(text), freeFormatLimit);
}

void TitlePanel::setCentreTitle(const std::string& text)
{
    centreTitle = headerFieldText(text, centreTitleLimit);
}

void TitlePanel::setEnclosureText(const std::string& text)
{
    enclosureText = headerFieldText(text, headerTextLimit);
}

void TitlePanel::setWell(int newWellId)
{
    if (newWellId < 0)
        newWellId = 0;
    // An unchanged id returns before the lookup. Negative ids have already become 0, so they
    // compare equal to an unset well.
    if (newWellId == wellId)
        return;
    if (newWellId > 0)
        findWell(wellList, newWellId, 1);
    wellId = newWellId;
}

int TitlePanel::getWell()
{
    return wellId;
}

// Applies only to a panel with its own well that can be found; one that follows the chart's well
// returns at once. The header data is loaded again first, then the logo object is replaced by a
// new one.
void TitlePanel::reload()
{
    if (wellId <= 0)
        return;
    Well* well = findWell(wellList, wellId, 0);
    if (!well)
        return;
    well->loadHeader();
    logo_ = std::make_unique<Logo>();
}

int TitlePanel::layoutOption(PanelLayoutOption option) const
{
    return option == LAYOUT_HEADER_AT_TOP ? plotAtTop : PanelBase::layoutOption(option);
}

// The panel's own well takes precedence over the chart's. The result is null when neither id is
// set or the lookup finds nothing, so callers must test it.
Well* TitlePanel::shownWell() const
{
    const int id = wellId > 0 ? wellId : CH_WELL;
    return id > 0 ? findWell(wellList, id, 0) : nullptr;
}

void TitlePanel::writeAttributes(std::string& text)
{
    // The common fields go first; the writer then adds this kind's own fields to the same text.
    PanelBase::writeAttributes(text);
    namespace f = titleField;
    StoredTextWriter out(text);
    out.put(f::plotAtTop, plotAtTop);
    out.put(f::height, height);
    out.put(f::border, drawBorder);
    out.put(f::author, storedText(author));
    out.put(f::title, storedText(headerTitle));
    out.put(f::subTitle, storedText(subTitle));
    out.put(f::showOperator, showOperator);
    out.put(f::singleWell, singleWell);
    out.put(f::wellCode, showWellCode);
    out.put(f::well, wellId);
    // Unlike the author and titles, this text, the enclosure and the centre title are written
    // without the empty mark. On reading, an unfilled field is passed over and the text keeps its
    // initial value.
    out.put(f::freeFormat, freeFormatText);
    out.put(f::project, showProject);
    out.put(f::enclosure, enclosureText);
    out.put(f::boldCentre, boldCentre);
    out.put(f::spudCompletion, showSpudCompletion);
    out.put(f::latLong, showLatLong);
    out.put(f::centreSize, centreSize);
    out.put(f::plotBold, plotBold);
    out.put(f::plotOnRight, plotOnRight);
    out.put(f::centreTitle, centreTitle);
    out.put(f::description, showDescription);
}

std::unique_ptr<PanelBase> TitlePanel::read(const PanelFields& fields, PanelReadContext& context)
{
    // These arguments only fill the constructor; the three stored values read next replace them.
    auto panel = std::make_unique<TitlePanel>(1, 1, 30.0f);
    namespace f = titleField;
    panel->setPlotAtTop(fields.get(f::plotAtTop));
    panel->height = fields.get(f::height);
    panel->setDrawBorder(fields.get(f::border));
    // Each text goes back into the field it was written from.
    panel->setAuthor(readText(fields.get(f::author)));
    panel->setHeaderTitle(readText(fields.get(f::title)));
    panel->setSubTitle(readText(fields.get(f::subTitle)));
    panel->setShowOperator(fields.get(f::showOperator));
    panel->setSingleWell(fields.get(f::singleWell));
    panel->setShowWellCode(fields.get(f::wellCode, 0));
    // The single-well setting must be read before this test. A panel that is not single-well keeps
    // wellId 0 even if a well was stored. Otherwise the well comes from the context when stored
    // wells are not used, or from the stored field, passed through the context, when that is above
    // 0.
    if (panel->getSingleWell()) {
        if (!context.useStored)
            panel->setWell(context.wellId);
        else if (fields.get(f::well) > 0)
            panel->setWell(context.wellFrom(fields, f::well));
    }
    // From here on, a field the stored text lacks leaves the panel's initial value in place.
    if (fields.filled(f::freeFormat))
        panel->setFreeFormatText(fields.get(f::freeFormat));
    if (fields.filled(f::project))
        panel->showProject = fields.get(f::project);
    if (fields.filled(f::enclosure))
        panel->setEnclosureText(fields.get(f::enclosure));
    if (fields.filled(f::boldCentre))
        panel->boldCentre = fields.get(f::boldCentre);
    if (fields.filled(f::spudCompletion))
        panel->showSpudCompletion = fields.get(f::spudCompletion);
    if (fields.filled(f::latLong))
        panel->showLatLong = fields.get(f::latLong);
    if (fields.present(f::centreSize))
        panel->centreSize = fields.get(f::centreSize);
    if (fields.filled(f::plotBold))
        panel->plotBold = fields.get(f::plotBold);
    if (fields.filled(f::plotOnRight))
        panel->plotOnRight = fields.get(f::plotOnRight);
    if (fields.filled(f::centreTitle))
        panel->setCentreTitle(fields.get(f::centreTitle));
    if (fields.filled(f::description))
        panel->showDescription = fields.get(f::description);
    return panel;
}

void TitlePanel::draw(zDisplay* display, const zRect*)
{
    const RWDate today = RWDate::today();
    ScopedLock lock(display);
    if (drawBorder) {
        ScopedPen pen(display, zColor(0, 0, 0), outlineWidth());
        ::drawFrame(display, x, y, x + width, y + height, DASH_SOLID);
    }
    const float c1 = x + 5.0f, c2 = x + 20.0f, c3 = x + 60.0f, c4 = x + 78.0f;
    // `r` is the offset of the current row below the panel's top, which the text lambda captures
    // by reference. `widest` is how far the rows' texts reach to the right of the third column,
    // for the fit test of the centred name.
    float r = 0.0f;
    float widest = 0.0f;
    const char* face = chartFontFace.c_str();
    {
        ScopedFont rowFont(display, face, 3.0f, 700);
        auto text = [&](float px, const std::string& s) { drawText(display, px, y + r, s.c_str()); };
        // The text is centred, so the room the rows take on the left is kept free on the right
        // too: twice the 60 to the third column, plus twice `widest`. With a width of 400 and
        // `widest` at 60, a name narrower than 160 is drawn, if it is also lower than the panel.
        // Without the fit test the text is drawn whatever its size.
        auto centred = [&](const std::string& s, bool fitTest) {
            ScopedFont big(display, face, centreSize, 700);
            float w = 0, h = 0;
            getTextExtent(display, s.c_str(), w, h);
            if (!fitTest || (width - 120.0f - 2.0f * widest > w && h < height))
                drawText(display, x + width / 2.0f - w / 2.0f, y + height / 2.0f - h / 2.0f, s.c_str());
        };

        if (singleWell) {
            if (Well* well = shownWell()) {
                const bool elevationWell = well->type == 'O';
                {
                    ScopedFont nameFont(display, face, 5.0f, 700);
                    drawText(display, c1, y + 3.0f,
                             (chartLabel(elevationWell ? "Section" : "Well Name") + " : " + well->name()).c_str());
                }
                r = 10.0f;
                // A row of one item and, beside it or alone, one of the well's dates.
                auto itemRow = [&](bool item, const std::string& label, const std::string& value,
                                   const std::string& dateLabel, const RWDate& date) {
                    // A date that is switched off or not valid is left out. With neither item nor
                    // date, `r` stays put and no gap appears.
                    const bool dated = showSpudCompletion && date.isValid();
                    if (item) {
                        text(c1, label);
                        text(c2, ": " + value);
                        if (dated) {
                            const std::string d = dateText(date);
                            text(c3, dateLabel);
                            text(c4, d);
                            widest = std::max(widest, (c4 - c3) + textWidth(display, d));
                        }
                        r += rowStep;
                    } else if (dated) {
                        text(c1, dateLabel);
                        text(c2, dateText(date));
                        r += rowStep;
                    }
                };
                itemRow(showOperator != 0, chartLabel("Operator"), well->operatorName, chartLabel("Spudded"),
                        well->spud_date);
                itemRow(showWellCode != 0, chartLabel(elevationWell ? "Code" : "Well Code"), well->well_code,
                        chartLabel("Completed"), well->comp_date);
                if (showLatLong) {
                    const std::string position = latLongText(*well);
                    text(c1, chartLabel("Lat/Long"));
                    text(c2, position);
                    r += rowStep;
                    widest = std::max(widest, textWidth(display, position) - (c3 - c1));
                }
                int scaleDiffers = 0, rangeDiffers = 0;
                columnsDiffer(scaleDiffers, rangeDiffers);
                text(c1, chartLabel("Interval"));
                text(c2, rangeDiffers ? chartLabel("Various") : intervalText(elevationWell));
                text(c3, headerTitle);
                widest = std::max(widest, textWidth(display, headerTitle));
                r += rowStep;

                std::string subLine = subTitle;
                if (showDescription)
                    subLine += (subTitle.empty() ? "" : " ") + well->descrip;
                text(c1, chartLabel("Scale"));
                text(c2, scaleDiffers ? chartLabel("Various") : scaleText());
                text(c3, subLine);
                widest = std::max(widest, textWidth(display, subTitle));
                r += rowStep;

                // Comes after the rows because the fit test needs the final value of `widest`; a
                // name that does not fit is not drawn.
                if (boldCentre)
                    centred(well->name(), true);
            }
        } else {
            {
                ScopedFont lineFont(display, face, 5.0f, 700);
                // Empty lines still move `r` down. Three lines stand at 0, 5 and 10, and the step
                // after the loop leaves a blank row, so the chart date comes at 20.
                for (const std::string& line : textLines(freeFormatText)) {
                    text(c1, line);
                    r += rowStep;
                }
            }
            r += rowStep;
            if (boldCentre)
                centred(centreTitle, false);
        }

        // Printed in both modes, and also when no well was found; `r` is then still 0 and this row
        // stands at the panel's top.
        text(c1, chartLabel("Chart date"));
        text(c2, dateText(today));
        text(c3, author);

        if (!enclosureText.empty()) {
            // Optional, so that the larger font, once pushed, lasts for both the measuring and the
            // drawing below and is released before the row font.
            std::optional<ScopedFont> bold;
            if (plotBold)
                bold.emplace(display, face, 5.0f, 700);
            if (plotOnRight) {
                float w = 0, h = 0;
                getTextExtent(display, enclosureText.c_str(), w, h);
                // On the right the text is placed up from the panel's bottom edge, and showProject
                // lifts it further. With a height of 30, a text height of 3 and no bold, its top
                // is at 30 - 3 - 1 - 3.5 = 22.5.
                const float raise = showProject ? (plotBold ? 6.0f : 3.5f) : 0.0f;
                drawText(display, x + width - w - 3.0f, y + height - h - 1.0f - raise, enclosureText.c_str());
            } else {
                r += rowStep;
                text(c1, enclosureText);
            }
        }
    }
    // The logo is given the panel's right edge as its x, and is drawn only when its file was read.
    if (logo_ && logo_->fileRead())
        logo_->draw(display, x + getWidth(), y);
}
