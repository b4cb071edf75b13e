/*
 * Writes beside the samples of a well the taxa found in them, and gathers what does not fit into a
 * block of footnotes. loadData fetches the details and builds the sorted taxon list; laidOut then
 * turns rows into steps with fixed places, which paintRows and drawFootnotes write out. The layout
 * is kept until its key differs. It points into the well's samples and the panel's taxa, so a
 * change to either must change a version number in the key. rowScheme_ is shared by laying and
 * painting and has to be set before drawTaxonEntry is called.
 */
#include "panels/StriplogPanel.h"

#include "chart/ChartKeyList.h"
#include "chart/ColourFunctions.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "model/Sample.h"
#include "model/Taxon.h"
#include "model/Well.h"
#include "model/WellAnalyses.h"
#include "model/WellList.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr float striplogHeaderHeight = 70.0f;
// The height of one written line in the rows. Two rows nearer than this cannot both be written,
// and a row that runs over goes down by it.
constexpr float lineStep = 2.3f;
constexpr float footnoteStep = 3.2f;
constexpr float tolerance = 0.0001f;
constexpr std::size_t analystsFieldLimit = 94;
const zColor black(0, 0, 0);

// A font made for one drawing, pushed only while a text needs it.
class PushedFont {
public:
    // The font is borrowed: its owner must be declared before this object, so that the pop comes
    // before the font is deleted.
    PushedFont(zDisplay* display, vxFont* font) : display_(display) { display_->pushFont(font); }
    ~PushedFont() { display_->popFont(); }
    PushedFont(const PushedFont&) = delete;
    PushedFont& operator=(const PushedFont&) = delete;

private:
    zDisplay* display_;
};

std::unique_ptr<vxFont> chartFont(float height, int italic, int weight = 400)
{
    return std::unique_ptr<vxFont>(createFont(chartFontFace.c_str(), 0.0f, height, weight, italic, 0));
}

void measure(zDisplay* display, const std::string& text, float& w, float& h)
{
    w = h = 0.0f;
    getTextExtent(display, text.c_str(), w, h);
}

std::string colourText(zColor c)
{
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

zColor colourOf(const std::string& text, zColor fallback)
{
    int r = 0, g = 0, b = 0;
    // All three numbers must be read or none is used; a text such as "10,20" gives the fallback.
    if (std::sscanf(text.c_str(), "%d,%d,%d", &r, &g, &b) != 3)
        return fallback;
    // Each number is cut to its low eight bits, so 300 becomes 44.
    return zColor(r & 0xFF, g & 0xFF, b & 0xFF);
}

const char* disciplineName(char disc)
{
    switch (disc) {
    case 'M': return "Micropaleontology";
    case 'N': return "Nannopaleontolgy";
    case 'P': return "Palynology";
    case 'A': return "Macropaleontology";
    default: return "";
    }
}

const char* disciplineShortName(char disc)
{
    switch (disc) {
    case 'M': return "Micro";
    case 'N': return "Nanno";
    case 'P': return "Paly";
    case 'A': return "Macro";
    default: return "";
    }
}

} // namespace

std::string striplogAnalystsText(int allAnalysts, const std::vector<std::string>& list)
{
    // Analysts AB and CD with the switch off give "N,AB,CD,". readAnalysts takes the first piece
    // as the switch and passes over the empty piece after the last comma.
    std::string text = allAnalysts ? "Y," : "N,";
    const std::size_t kept = striplogAnalystsKept(list);
    // n counts the keys written and not those seen, which matches how striplogAnalystsKept counts:
    // a key that cannot be stored is passed over without using up a place.
    for (std::size_t i = 0, n = 0; i < list.size() && n < kept; ++i)
        if (storableListItem(list[i])) {
            text += list[i] + ",";
            ++n;
        }
    return text;
}

// The picker refuses a key the field cannot hold; one that comes otherwise is left out.
std::size_t striplogAnalystsKept(const std::vector<std::string>& list)
{
    std::size_t length = 3;   // "|Y,"
    std::size_t kept = 0;
    for (const std::string& a : list) {
        if (!storableListItem(a))
            continue;
        // The length is tested before the key is added. With keys of nine characters it runs 3, 13
        // and so on to 93 and 103, so ten are kept and the eleventh ends the list. Stopping here,
        // and not trying shorter keys further on, lets a plain count describe which keys are kept.
        if (length >= analystsFieldLimit)
            break;
        length += a.size() + 1;
        ++kept;
    }
    return kept;
}

// ---------------------------------------------------------------- rows

// A shown row: where it stands and where its steps are.
struct StriplogPanel::Row {
    // Both pointers are borrowed from the well's samples. A row can be used as long as those stay
    // loaded, which the version numbers in the layout's key stand for.
    Sample* sample;
    Sample::Smpdtl* detail;
    float y;
    bool collides = false;   // a whole-row footnote, marked at both edges
    bool follows = false;    // a row was written before it: the text colour is black again
    // The row's part of Layout::steps, the end excluded. For a colliding row both stay 0, so it
    // has no steps.
    std::size_t firstStep = 0;
    std::size_t endStep = 0;
};

// One thing a row or a footnote writes, in the order it is written.
struct StriplogPanel::Step {
    // Heading occurs in the footnote block alone and Arrow in the rows alone. Start is the symbol
    // with the depth and analyst, Entry one taxon with its abundance.
    enum Kind : unsigned char { Heading, Start, Entry, Arrow };
    Kind kind;
    float y;
    float cursor = 0.0f;       // an entry's left and right, from the left edge
    float end = 0.0f;
    int first = 1;
    std::size_t index = 0;     // the footnote of a start in the block
    Taxon* taxon = nullptr;
    const Fssabnd* occurrence = nullptr;
    // The scheme that was in rowScheme_ when the entry was measured. It is put back for the
    // writing, as the abundance text, and with it the entry's width, depends on it.
    int scheme = 0;
};

// Where the taxa of a line begin, after the depth and analyst texts.
struct StriplogPanel::Columns {
    float depthWidth = 0.0f;
    float analystWidth = 0.0f;   // and its gap, when the analysts are shown
    float taxaLeft = 0.0f;
};

// Everything the layout depends on.
struct StriplogPanel::LayoutKey {
    // Compared as an address and not followed: text measured by another means may have other
    // widths, so the rows are laid again.
    const void* measuring = nullptr;
    std::string face;
    const Well* well = nullptr;
    unsigned long wellData = 0;
    unsigned long wellMapping = 0;
    unsigned long panelData = 0;
    // The steps hold absolute places down the page, so y is part of the key. The panel's x is not,
    // since entries are kept from the left edge.
    float y = 0.0f, width = 0.0f, headerHeight = 0.0f, top = 0.0f, base = 0.0f, scale = 0.0f, symbolWidth = 0.0f;
    char units = 0;
    char discipline = 0;
    int depthMode = 0;
    int cuttings = 0, sidewallCores = 0, cores = 0, allAnalysts = 0, taxonCodes = 0, groupMarkers = 0, italics = 0,
        markersOnly = 0, depthRange = 0, abundance = 0, comments = 0;
    std::vector<std::string> analysts;
    int coreCorrection = 0, otherCorrection = 0, interpretation = 0;
    // Compares all members. A setting that changes what is written or where must be added here and
    // filled in layoutKey, or the old layout would go on being used. The colours are left out
    // because they are looked up at painting.
    bool operator==(const LayoutKey&) const = default;
};

struct StriplogPanel::Layout {
    LayoutKey key;
    float originY = 0.0f;
    float mappedTop = 0.0f;
    float mappedBase = 0.0f;
    std::vector<Row> rows;
    std::vector<Step> steps;
    float lineReach = 0.0f;   // of a line's ink from its y
    bool anyWritten = false;
    std::vector<StriplogFootnote> footnotes;
    // The range of the shown rows' dates, when any has one.
    bool dated = false;
    RWDate earliest, latest;
    Columns columns;
    // The footnote block, for its top and width.
    bool blockLaid = false;
    // The top and width the block was laid for, which laidFootnotes compares with those asked for.
    float blockTop = 0.0f;
    float blockWidth = 0.0f;
    Columns blockColumns;
    std::vector<Step> blockSteps;
    float blockHeight = 0.0f;
};

// The well id is not used: the panel starts unbound, and loadData binds it together with a
// discipline. The range, scale and units must be set before the height is computed from them.
StriplogPanel::StriplogPanel(float top, float base, char unitsLetter, float newScale, int, float py)
    : PanelBase(PANEL_STRIPLOG, 0.0f, py, 160.0f, 0.0f, "")
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = striplogHeaderHeight;
    wellId = 0;
    recomputeHeight();
}

StriplogPanel::~StriplogPanel() = default;

void StriplogPanel::readForPaint()
{
    PanelBase::readForPaint();
    // The analysts' colours the lines are written in.
    readUserColours();
}

void StriplogPanel::recomputeHeight()
{
    // The well and the depth mode count as well as the range, so the height has to be computed
    // again after a change of any argument here.
    height = panelLengthForDepthRange(headerHeight, topDepth, baseDepth, scale, units, wellId, depthMode);
}

void StriplogPanel::setColumnWidth(float newWidth)
{
    columnWidth = newWidth;
    width = newWidth;
}

void StriplogPanel::setTopDepth(float depth)
{
    if (std::fabs(depth - topDepth) <= 0.001f)
        return;
    topDepth = depth;
    recomputeHeight();
}

void StriplogPanel::setBaseDepth(float depth)
{
    if (std::fabs(depth - baseDepth) <= 0.001f)
        return;
    baseDepth = depth;
    recomputeHeight();
}

void StriplogPanel::setScale(float newScale)
{
    scale = keptScale(newScale);
    recomputeHeight();
}

Well* StriplogPanel::boundWell() const
{
    return wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
}

// ---------------------------------------------------------------- data

void StriplogPanel::loadData(int newWellId, char disc)
{
    if (newWellId != wellId) {
        wellId = newWellId;
        // Without this reset, a change to another well with the same discipline would end at the
        // next test and load nothing.
        discipline = 0;
    }
    if (disc == discipline)
        return;
    // taxa_ holds plain pointers into ownedTaxa_, so it is emptied before the taxa are deleted.
    taxa_.assign({});
    ownedTaxa_.clear();
    firstDownhole_.clear();
    analyses_.clear();
    discipline = disc;
    // A layout kept from before still points to the deleted taxa. The new number makes its key
    // differ, so laidOut replaces it before the rows are painted.
    dataVersion_ = nextWellVersion();
    Well* well = wellId > 0 ? findOrLoadWell(wellId) : nullptr;
    if (!well || disc == 0)
        return;
    elevation = well->type == 'O' ? 1 : 0;

    // The samples come first, because the shifts and the details are attached to them. The shifts
    // precede the marking of first occurrences, which compares depths with the shifts counted in.
    well->loadSamples(0);
    if (CH_CORECR || CH_OTHERCR)
        well->applyCoreShifts(CH_CORECR, CH_OTHERCR);
    // Every analyst's details are loaded, whatever the selection: the well
    // is shared with other panels, and the rows of unlisted analysts are
    // left out when drawn.
    well->LoadSampleDetails(disc, std::string());
    well->loadFss(disc, std::string(), 0);
    // A filter is set for exactly one chosen analyst. With several, the details of all analysts
    // count for the taxon list and the first occurrences, and acceptsDetail picks the rows later.
    const std::string filter = !allAnalysts && analysts.size() == 1 ? analysts.front() : std::string();
    markFirstDownholeOccurrences(*well, filter);

    std::vector<int> ids;
    for (Sample* s : well->samples.samples())
        for (const auto& d : s->details)
            if (d->disc == disc && (filter.empty() || d->analyst == filter))
                for (const auto& o : d->occurrences)
                    ids.push_back(o.spec_id);
    // unique removes equal neighbours, so the ids are sorted first. Each taxon is then built once,
    // however many occurrences it has.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids) {
        // Each taxon has its own allocation, so the pointer handed to taxa_ stays good while the
        // vector grows.
        ownedTaxa_.push_back(std::make_unique<Taxon>(id));
        taxa_.push(ownedTaxa_.back().get());
    }
    taxa_.sort(1, -1);

    if (allAnalysts)
        loadWellAnalyses(wellId, disc, analyses_);
    else
        loadAnalysesByKeys(wellId, disc, analysts, analyses_);
    recomputeHeight();
}

// The shallowest occurrence of each taxon in the well, passing over reworked
// ones where an in-situ one exists.
void StriplogPanel::markFirstDownholeOccurrences(Well& well, const std::string& filter)
{
    struct Highest {
        double depth;
        int sampleId;
    };
    // A taxon found reworked at 100 and in situ at 250 is marked at 250; one found reworked at 100
    // and nowhere in situ is marked at 100. Which case holds is known once all samples have been
    // seen, hence the two maps.
    std::map<int, Highest> inSitu, any;
    for (Sample* s : well.samples.samples()) {
        const double depth = s->getDepth('M', 0, 1);
        for (const auto& d : s->details) {
            if (d->disc != discipline || (!filter.empty() && d->analyst != filter))
                continue;
            for (const auto& o : d->occurrences) {
                auto keep = [&](std::map<int, Highest>& m) {
                    auto it = m.find(o.spec_id);
                    // Strictly smaller, so of samples at an equal depth the one met first stays.
                    if (it == m.end() || depth < it->second.depth)
                        m[o.spec_id] = {depth, s->samp_id};
                };
                keep(any);
                if (o.status != 'R')
                    keep(inSitu);
            }
        }
    }
    for (const auto& [taxon, highest] : any) {
        auto it = inSitu.find(taxon);
        // The mark belongs to a sample and a taxon, not to an analyst: the same taxon in two
        // analysts' details of that sample is underlined in both.
        firstDownhole_.insert({it != inSitu.end() ? it->second.sampleId : highest.sampleId, taxon});
    }
}

bool StriplogPanel::isFirstDownhole(const Fssabnd& o) const
{
    return firstDownhole_.count({o.samp_id, o.spec_id}) != 0;
}

void StriplogPanel::reload()
{
    if (wellId <= 0)
        return;
    const int previous = wellId;
    const char disc = discipline;
    if (Well* well = boundWell())
        well->unloadDiscipline(disc, std::string());
    // Both the well and the discipline are reset, so that loadData takes the pair for a new one
    // and does not return early.
    wellId = 0;
    discipline = 0;
    loadData(previous, disc);
}

// ---------------------------------------------------------------- stored text

void StriplogPanel::readAnalysts(const std::string& text)
{
    analysts.clear();
    std::size_t start = 0;
    bool first = true;
    // The loop also runs with start at the very end, which reads the empty piece after a last
    // comma. An empty text gives one empty piece, meaning that the switch is off and the list
    // empty.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string piece = text.substr(start, comma - start);
        if (first)
            allAnalysts = !piece.empty() && piece[0] == 'Y' ? 1 : 0;
        else if (!piece.empty())
            analysts.push_back(piece);
        first = false;
        start = comma + 1;
    }
}

void StriplogPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = striplogField;
    StoredTextWriter out(text);
    out.put(f::width, columnWidth);
    out.put(f::discipline, discipline);
    out.put(f::well, wellId);
    out.put(f::depthMode, depthMode);
    out.put(f::cuttings, showCuttings);
    out.put(f::sidewallCores, showSidewallCores);
    out.put(f::cores, showCores);
    out.put(f::footnotes, plotFootnotes);
    out.put(f::taxonCodes, useTaxonCodes);
    out.put(f::groupMarkers, groupMarkersAndFdo);
    out.put(f::colourByAnalyst, colourByAnalyst);
    out.put(f::analysts, striplogAnalystsText(allAnalysts, analysts));
    out.put(f::italics, useItalics);
    out.put(f::markersOnly, markersOnly);
    out.put(f::markerColour, colourText(markerColour));
    out.put(f::reworkedColour, colourText(reworkedColour));
    out.put(f::depthRange, showDepthRange);
    out.put(f::abundance, abundanceDisplay);
    out.put(f::occurrenceComments, plotOccurrenceComments);
    out.put(f::analysesHeader, plotAnalyses);
}

std::unique_ptr<PanelBase> StriplogPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = striplogField;
    // A text without its width gives a panel of none, which the factory keeps as stored.
    auto panel = std::make_unique<StriplogPanel>(context.top, context.base, context.units, context.scale, 0, context.y);
    panel->setColumnWidth(fields.get(f::width));
    const char disc = fields.get(f::discipline);
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    const int well = context.wellFrom(fields, f::well);
    // Taken before loadData, whose last step computes the height from the depth mode.
    context.depthMode(fields, f::depthMode, *panel, false);
    panel->loadData(well, disc);
    panel->showCuttings = fields.get(f::cuttings);
    panel->showSidewallCores = fields.get(f::sidewallCores);
    panel->showCores = fields.get(f::cores);
    panel->plotFootnotes = fields.get(f::footnotes);
    panel->useTaxonCodes = fields.get(f::taxonCodes);
    panel->groupMarkersAndFdo = fields.get(f::groupMarkers);
    panel->colourByAnalyst = fields.get(f::colourByAnalyst);
    panel->readAnalysts(fields.get(f::analysts));
    panel->useItalics = fields.get(f::italics);
    panel->markersOnly = fields.get(f::markersOnly);
    // A colour text that cannot be read leaves the panel's own colour in place.
    panel->markerColour = colourOf(fields.get(f::markerColour), panel->markerColour);
    panel->reworkedColour = colourOf(fields.get(f::reworkedColour), panel->reworkedColour);
    panel->showDepthRange = fields.get(f::depthRange);
    panel->abundanceDisplay = fields.get(f::abundance);
    panel->plotOccurrenceComments = fields.get(f::occurrenceComments);
    panel->plotAnalyses = fields.get(f::analysesHeader);
    return panel;
}

// ---------------------------------------------------------------- drawing

float StriplogPanel::sampleDepth(const Sample& sample, const Well& well) const
{
    // In a well of type 'O' the sign is turned, so that the values grow down the page and can be
    // compared with topDepth and baseDepth as depths are.
    const float depth = static_cast<float>(sample.getDepth(units, 0, CH_CORECR || CH_OTHERCR ? 1 : 0));
    return well.type == 'O' ? -depth : depth;
}

std::string StriplogPanel::depthText(const Sample& sample, const Well& well) const
{
    return sample.formatDepthRange(well.type, units, 1, showDepthRange, 0, CH_CORECR || CH_OTHERCR ? 1 : 0);
}

bool StriplogPanel::acceptsDetail(const Sample& sample, const std::string& analyst, const Well& well) const
{
    if (!sample.findDetail(discipline, analyst))
        return false;
    const float d = sampleDepth(sample, well);
    // Half a unit of tolerance at both ends: with a top of 1000 a sample at 999.6 is shown and one
    // at 999.4 is not.
    if (d + 0.5f < topDepth || baseDepth < d - 0.5f)
        return false;
    const std::string& type = sample.getType();
    // Any type other than SC and CO, log samples included, follows the switch for cuttings.
    const int shown = type == "SC" ? showSidewallCores : type == "CO" ? showCores : showCuttings;
    if (!shown)
        return false;
    return allAnalysts || std::find(analysts.begin(), analysts.end(), analyst) != analysts.end();
}

StriplogPanel::LayoutKey StriplogPanel::layoutKey(const zDisplay* display, const Well& well) const
{
    LayoutKey k;
    k.measuring = display->textMeasuring();
    k.face = chartFontFace;
    k.well = &well;
    k.wellData = well.dataVersion;
    // A mapping built again for another panel of the well may place the rows elsewhere.
    k.wellMapping = depthMode != 0 ? well.mappingVersion : 0;
    k.panelData = dataVersion_;
    k.y = y;
    k.width = width;
    k.headerHeight = headerHeight;
    k.top = topDepth;
    k.base = baseDepth;
    k.scale = scale;
    k.symbolWidth = symbolWidth;
    k.units = units;
    k.discipline = discipline;
    k.depthMode = depthMode;
    k.cuttings = showCuttings;
    k.sidewallCores = showSidewallCores;
    k.cores = showCores;
    k.allAnalysts = allAnalysts;
    k.taxonCodes = useTaxonCodes;
    k.groupMarkers = groupMarkersAndFdo;
    k.italics = useItalics;
    k.markersOnly = markersOnly;
    k.depthRange = showDepthRange;
    k.abundance = abundanceDisplay;
    k.comments = plotOccurrenceComments;
    k.analysts = analysts;
    k.coreCorrection = CH_CORECR;
    k.otherCorrection = CH_OTHERCR;
    k.interpretation = INTERP_ID;
    return k;
}

StriplogPanel::Layout& StriplogPanel::laidOut(zDisplay* display, Well& well)
{
    LayoutKey key = layoutKey(display, well);
    if (layout_ && layout_->key == key)
        return *layout_;
    // A new object and not a refilled one, so the footnote block counts as unlaid too. References
    // taken from the old layout end here.
    layout_ = std::make_unique<Layout>();
    layout_->key = std::move(key);
    layRows(display, well, *layout_);
    return *layout_;
}

const std::vector<StriplogFootnote>& StriplogPanel::footnotes() const
{
    static const std::vector<StriplogFootnote> none;
    return layout_ ? layout_->footnotes : none;
}

void StriplogPanel::shownRows(Well& well, Layout& layout)
{
    // The page place of the top depth, from which the rows and the base of the range are measured.
    layout.originY = depthOriginY(y, headerHeight);
    layout.mappedTop = well.scaleDepth(depthMode, topDepth, units, std::string(), 1);
    layout.mappedBase = well.scaleDepth(depthMode, baseDepth, units, std::string(), 1);
    std::vector<Row>& rows = layout.rows;
    rows.reserve(64);
    for (Sample* s : well.samples.samples())
        for (const auto& d : s->details) {
            // A sample gives one row for each detail that passes. Two analysts on one sample
            // therefore stand at the same y, and the second becomes a whole-row footnote.
            if (d->disc != discipline || !acceptsDetail(*s, d->analyst, well))
                continue;
            const float m = well.scaleDepth(depthMode, sampleDepth(*s, well), units, s->getType(), 1);
            // Measured from the mapped top and not from topDepth, since a depth mode may stretch
            // the range. The rows keep the order of the samples, and the collision test in layRows
            // compares neighbours in that order.
            rows.push_back({s, d.get(), layout.originY + depthSpanToChartMm(m - layout.mappedTop, scale, units)});
        }
}

StriplogPanel::Columns StriplogPanel::measuredColumns(zDisplay* display, const Well& well,
                                                      const std::vector<Row>& rows) const
{
    Columns columns;
    for (const Row& row : rows) {
        float w = 0.0f, h = 0.0f;
        // The widths hold for the font pushed at the moment, so callers push their name font
        // first. The rows and the footnotes use different sizes and each have their own columns.
        measure(display, depthText(*row.sample, well), w, h);
        columns.depthWidth = std::max(columns.depthWidth, w);
        measure(display, row.detail->analyst, w, h);
        columns.analystWidth = std::max(columns.analystWidth, w);
    }
    // With depths 12 mm wide and analysts 5 mm, the taxa begin 14.5 mm after the symbol when all
    // analysts are shown, and 20.3 mm after it when the chosen ones are named.
    columns.taxaLeft = symbolWidth + 2.5f + columns.depthWidth;
    if (!allAnalysts) {
        columns.analystWidth += 0.8f;
        columns.taxaLeft += columns.analystWidth;
    }
    return columns;
}

void StriplogPanel::drawArrow(zDisplay* display, float py) const
{
    const float xr = x + width;
    drawLine(display, xr - 1.0f, py, xr, py, DASH_SOLID);
    drawLine(display, xr - 0.5f, py - 0.5f, xr, py, DASH_SOLID);
    drawLine(display, xr - 0.5f, py + 0.5f, xr, py, DASH_SOLID);
}

void StriplogPanel::layRows(zDisplay* display, Well& well, Layout& layout)
{
    // The sizes of these fonts must be those of paintRows, because the places measured here are
    // used there without being adjusted.
    auto names = chartFont(2.0f, 0);
    auto abundances = chartFont(1.5f, 0);
    auto italics = chartFont(2.0f, 1);
    PushedFont nameFont(display, names.get());

    shownRows(well, layout);
    // The entries start at taxaLeft, which depends on the widest depth and analyst, so all rows
    // have to be measured before the first one is laid.
    layout.columns = measuredColumns(display, well, layout.rows);
    depthTextWidth = layout.columns.depthWidth;
    analystTextWidth = layout.columns.analystWidth;
    taxaLeftOffset = layout.columns.taxaLeft;
    std::vector<Row>& rows = layout.rows;
    std::vector<Step>& steps = layout.steps;
    std::vector<StriplogFootnote>& notes = layout.footnotes;
    // The place of the range's base by the same mapping as the rows, so that it can be compared
    // with their y.
    const float bottom = layout.originY + depthSpanToChartMm(layout.mappedBase - layout.mappedTop, scale, units);
    // How far a line's ink stands above and below its y: texts centred on
    // it, the core's circle, the arrow.
    float textWidth = 0.0f, textHeight = 0.0f;
    measure(display, "0", textWidth, textHeight);
    // 0.75 is the radius of the circle that drawRowStart draws for a core, which may stand taller
    // than half the text.
    layout.lineReach = std::max(textHeight / 2.0f, 0.75f) + penReach;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        float py = row.y;
        // drawTaxonEntry reads this for the abundance text, so it must be in place before the
        // first entry of the row.
        rowScheme_ = row.detail->abnsch_id;
        // Dates are taken before the collision test, so the header's range also covers rows that
        // end up as footnotes.
        if (const RWDate& date = row.detail->modified; date.isValid()) {
            if (!layout.dated || date < layout.earliest)
                layout.earliest = date;
            if (!layout.dated || date > layout.latest)
                layout.latest = date;
            layout.dated = true;
        }
        // Rows a line step apart are both written, whatever the float sums give.
        if (i > 0 && rows[i - 1].y + lineStep - tolerance > py) {
            // With rows at 10, 12 and 14.5 mm the second is nearer than 2.3 mm to the first and
            // becomes a footnote; the third is written, as it lies 2.5 mm below the second. A row
            // is compared with the one before it even when that one was not written. The
            // occurrence list stays empty here, and layFootnotes takes the whole detail.
            notes.push_back({row.sample, row.detail->analyst, 1, {}});
            row.collides = true;
            continue;
        }
        row.follows = layout.anyWritten;
        layout.anyWritten = true;
        row.firstStep = steps.size();

        float cursor = taxaLeftOffset;
        int first = 1;
        bool started = false;
        // The index that a footnote of this row would get. While it equals the size of the list
        // the row has none. Unlike a reference, an index stays good when the list grows.
        std::size_t overflow = notes.size();   // none yet
        auto start = [&] {
            if (!started)
                steps.push_back({Step::Start, py});
            started = true;
        };
        // Measured where it stands, kept to be written there.
        auto entry = [&](Taxon& taxon, const Fssabnd& o, int firstOnLine) {
            // Kept before the call, because a successful entry moves the cursor to its right end.
            const float from = cursor;
            if (!drawTaxonEntry(display, taxon, o, x, py, width, abundances.get(), italics.get(), cursor, firstOnLine,
                                false))
                return false;
            steps.push_back({Step::Entry, py, from, cursor, firstOnLine, 0, &taxon, &o, rowScheme_});
            return true;
        };
        // With markers only, the symbol, depth and analyst wait for the first taxon that
        // qualifies, so a row without markers stays blank.
        if (!markersOnly)
            start();
        // Pass 1 takes markers, 2 first downhole occurrences and 3 the rest, each in the order of
        // the taxon list. Without grouping the count begins at 3 and nothing is sorted by kind.
        const int firstPass = groupMarkersAndFdo ? 1 : 3;
        const int lastPass = markersOnly ? 1 : 3;
        for (int pass = firstPass; pass <= lastPass; ++pass)
            for (Taxon* taxon : taxa_.taxa()) {
                Fssabnd* o = nullptr;
                for (auto& occurrence : row.detail->occurrences)
                    if (occurrence.spec_id == taxon->id()) {
                        o = &occurrence;
                        break;
                    }
                if (!o)
                    continue;
                if (groupMarkersAndFdo) {
                    // The first test that holds decides, so a marker that is also a first downhole
                    // occurrence is taken in pass 1 and not again in pass 2.
                    const int wanted = o->marker ? 1 : isFirstDownhole(*o) ? 2 : 3;
                    if (wanted != pass)
                        continue;
                }
                start();
                if (!entry(*taxon, *o, first)) {
                    // A further line needs space above the base of the range and above the next
                    // row. After a line at 10 mm it would stand at 12.3; a following row at 14
                    // leaves no room, while one at 15 does. The search passes rows at or above the
                    // new line and judges by the first one below it. With no such row there is
                    // room.
                    const float next = py + lineStep;
                    bool room = next < bottom;
                    if (room)
                        for (std::size_t j = i + 1; j < rows.size(); ++j)
                            if (rows[j].y > next) {
                                room = rows[j].y > next + lineStep;
                                break;
                            }
                    if (room) {
                        py = next;
                        // The new line begins at the taxa column, and its first entry is made
                        // without the separating comma.
                        cursor = taxaLeftOffset;
                        entry(*taxon, *o, 1);
                    } else {
                        // The first taxon that finds no place sets the arrow and opens the
                        // footnote; later ones are added to it. The loop goes on, so a shorter
                        // name further down the list may still be written on the line.
                        if (overflow == notes.size()) {
                            steps.push_back({Step::Arrow, py});
                            notes.push_back({row.sample, row.detail->analyst, 0, {}});
                        }
                        notes[overflow].occurrences.push_back(o);
                    }
                }
                first = 0;
            }
        row.endStep = steps.size();
    }
}

void StriplogPanel::layFootnotes(zDisplay* display, const Well& well, Layout& layout, float top, float blockWidth)
{
    layout.blockLaid = true;
    layout.blockTop = top;
    layout.blockWidth = blockWidth;
    std::vector<Step>& steps = layout.blockSteps;
    // The block may have been laid before for another place or width.
    steps.clear();
    auto names = chartFont(3.0f, 0);
    auto italics = chartFont(3.0f, 1);
    auto abundances = chartFont(2.0f, 0);
    PushedFont nameFont(display, names.get());

    // The depths and analysts are written larger here than in the rows: the
    // taxa begin after them as measured in this font.
    const Columns& columns = layout.blockColumns = measuredColumns(display, well, layout.rows);

    // For a top of 0 the heading stands at 6.4 mm. Two footnotes of one line each follow at 9.6
    // and 12.8, and the block is 16 mm high.
    float py = top + 2.0f * footnoteStep;
    steps.push_back({Step::Heading, py});
    for (std::size_t n = 0; n < layout.footnotes.size(); ++n) {
        const StriplogFootnote& note = layout.footnotes[n];
        py += footnoteStep;
        steps.push_back({Step::Start, py, 0.0f, 0.0f, 1, n});
        // A copy, so that adding the occurrences of a whole row leaves the stored footnote
        // unchanged.
        std::vector<Fssabnd*> occurrences = note.occurrences;
        // The detail may be gone; the scheme is then 0, and a whole-row footnote has no taxa after
        // its start.
        Sample::Smpdtl* detail = note.sample->findDetail(discipline, note.analyst);
        rowScheme_ = detail ? detail->abnsch_id : 0;
        if (note.wholeRow && detail)
            for (auto& o : detail->occurrences)
                occurrences.push_back(&o);
        float cursor = columns.taxaLeft;
        int first = 1;
        auto entry = [&](Taxon& taxon, const Fssabnd& o, int firstOnLine) {
            const float from = cursor;
            // Laid as if the left edge were 0; drawFootnotes adds its own. The block can therefore
            // be moved sideways without being laid again.
            if (!drawTaxonEntry(display, taxon, o, 0.0f, py, blockWidth, abundances.get(), italics.get(), cursor,
                                firstOnLine, false))
                return false;
            steps.push_back({Step::Entry, py, from, cursor, firstOnLine, n, &taxon, &o, rowScheme_});
            return true;
        };
        for (Taxon* taxon : taxa_.taxa()) {
            // The taxa come in list order here, without the passes that layRows makes for markers
            // and first downhole occurrences.
            auto it = std::find_if(occurrences.begin(), occurrences.end(),
                                   [&](const Fssabnd* o) { return o->spec_id == taxon->id(); });
            if (it == occurrences.end())
                continue;
            if (!entry(*taxon, **it, first)) {
                // The block has no lower limit, so a full line is followed by another without a
                // search for room.
                py += footnoteStep;
                cursor = columns.taxaLeft;
                entry(*taxon, **it, 1);
            }
            first = 0;
        }
    }
    layout.blockHeight = py + footnoteStep - top;
}

void StriplogPanel::paintRows(zDisplay* display, const Well& well, const Layout& layout, const zRect* visible)
{
    if (layout.rows.empty())
        return;
    auto names = chartFont(2.0f, 0);
    auto abundances = chartFont(1.5f, 0);
    auto italics = chartFont(2.0f, 1);
    PushedFont nameFont(display, names.get());
    zRect area;
    const zRect* shown = shownArea(display, visible, area);
    const float reach = layout.lineReach;
    for (const Row& row : layout.rows) {
        // A row is written, and a colliding row marked, wherever the ink of
        // any of its lines reaches the area.
        float top = row.y, bottom = row.y;
        for (std::size_t i = row.firstStep; i < row.endStep && !row.collides; ++i) {
            top = std::min(top, layout.steps[i].y);
            bottom = std::max(bottom, layout.steps[i].y);
        }
        if (!inkReaches(shown, x - penReach, top - reach, x + width + penReach, bottom + reach))
            continue;
        if (row.collides) {
            ScopedPen pen(display, black, 0.1f);
            drawLine(display, x, row.y, x + 1.0f, row.y, DASH_SOLID);
            drawArrow(display, row.y);
            continue;
        }
        // follows comes from the layout and not from this paint, so a row begins in the same
        // colour whether or not the rows above it are in view.
        if (row.follows)
            display->setTextColor(black);
        for (std::size_t i = row.firstStep; i < row.endStep; ++i) {
            const Step& step = layout.steps[i];
            switch (step.kind) {
            case Step::Start:
                drawRowStart(display, x, step.y, *row.sample, row.detail->analyst, well, layout.columns);
                break;
            case Step::Entry: {
                // A copy, because drawTaxonEntry moves the cursor while the layout must stay as it
                // was laid.
                float cursor = step.cursor;
                rowScheme_ = step.scheme;
                drawTaxonEntry(display, *step.taxon, *step.occurrence, x, step.y, width, abundances.get(),
                               italics.get(), cursor, step.first, true);
                break;
            }
            case Step::Arrow:
                drawArrow(display, step.y);
                break;
            case Step::Heading:
                break;
            }
        }
        display->setTextColor(black);
    }
    if (layout.anyWritten)
        display->setTextColor(black);
}

void StriplogPanel::drawRowStart(zDisplay* display, float px, float py, const Sample& sample,
                                 const std::string& analyst, const Well& well, const Columns& columns) const
{
    ScopedPen pen(display, black, 0.1f);
    const float sw = symbolWidth;
    const std::string& type = sample.getType();
    // Marks a shifted sample with a short upright tick at two thirds of the symbol's width, as
    // long as that correction is on. The branch for SC does not call it, and log samples get no
    // symbol at all.
    auto shiftTick = [&] {
        if (CH_OTHERCR && sample.shifted)
            drawLine(display, px + 2.0f * sw / 3.0f, py - 0.3f, px + 2.0f * sw / 3.0f, py + 0.3f, DASH_SOLID);
    };
    if (type == "CU") {
        drawLine(display, px, py, px + sw, py, DASH_SOLID);
        shiftTick();
    } else if (type == "SC") {
        ScopedBrush brush(display, black);
        // A triangle with its point at the left edge and its upright side at the end of the symbol
        // column.
        const float xs[] = {px, px + sw, px + sw};
        const float ys[] = {py, py - 0.4f, py + 0.4f};
        drawPolygon(display, xs, ys, 3);
    } else if (type == "CO") {
        drawLine(display, px, py, px + sw, py, DASH_SOLID);
        shiftTick();
        ScopedBrush brush(display, black);
        drawEllipse(display, px + sw, py - 0.75f, px + sw + 1.5f, py + 0.75f);
    } else if (type != "LOG") {
        shiftTick();
    }
    float w = 0.0f, h = 0.0f;
    const std::string depth = depthText(sample, well);
    measure(display, depth, w, h);
    // The 2.0 mm leave room for the circle of a core, which reaches 1.5 mm past the symbol. The
    // widest depth then ends 0.5 mm before whatever follows it.
    drawText(display, px + sw + 2.0f, py - h / 2.0f, depth.c_str());
    if (!allAnalysts) {
        measure(display, analyst, w, h);
        // The analyst may be written in a colour of its own, so the colour found here is put back
        // for the taxa that follow.
        const zColor previous = display->textColor();
        if (colourByAnalyst)
            display->setTextColor(userColourFor(splitAnalystKey(analyst).abbreviation, black));
        // The analyst column includes 0.8 mm of gap, of which 0.3 stands before the text and at
        // least 0.5 after it.
        drawText(display, px + columns.taxaLeft - columns.analystWidth + 0.3f, py - h / 2.0f, analyst.c_str());
        display->setTextColor(previous);
    }
}

int StriplogPanel::drawTaxonEntry(zDisplay* display, Taxon& taxon, const Fssabnd& o, float px, float py, float w,
                                  vxFont* abundanceFont, vxFont* italicFont, float& cursor, int first,
                                  bool paint) const
{
    // An entry goes through here twice, first without paint to learn its width and then to be
    // written. Both runs must take the same path, so anything that changes the text or moves the
    // cursor belongs outside the tests of paint.
    std::string text = first ? "" : ", ";
    if (o.ident_type == '?')
        text += "?";
    // A taxon without a code is written by its name even when codes are asked for.
    const std::string code = useTaxonCodes ? taxon.codePart(1) : std::string();
    text += !code.empty() ? code : taxon.displayName(0, useItalics);
    // Reworked goes before marker: an occurrence that is both gets the colour of reworked ones.
    display->setTextColor(o.status == 'R' ? reworkedColour : o.marker ? markerColour : black);
    if (plotOccurrenceComments && !o.comments.empty())
        text += "(" + o.comments + ")";

    std::string abundance;
    switch (abundanceDisplay) {
    case 1:
        abundance = o.abund == "+" ? "+" : std::to_string(o.getTotalCount(rowScheme_));
        break;
    case 2:
        abundance = o.getAbundanceText(rowScheme_, 1);
        break;
    default: {
        // Counts of 3, 0 and 2 give 5. When they add up to nothing, the abundance text takes their
        // place.
        const int sum = o.medium + o.coarse + o.fine;
        abundance = sum > 0 ? std::to_string(sum) : o.getAbundanceText(rowScheme_, 1);
    }
    }

    float tw = 0.0f, th = 0.0f;
    measure(display, text, tw, th);
    // The 3 mm are kept for the abundance, which is not measured yet: at cursor 150 in a width of
    // 160 a text of 6 mm fits and one of 7 does not. The return comes before the cursor moves, so
    // the caller can try the same entry again on another line.
    if (!(cursor + tw + 3.0f < w))
        return 0;
    // An entry after the first begins with a comma and a space, which the underline passes over.
    const float underlineStart = px + cursor + (first ? 0.0f : 1.2f);
    if (useItalics && text.find('\\') != std::string::npos) {
        bool italic = false;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t stop = text.find('\\', start);
            if (stop == std::string::npos)
                stop = text.size();
            const std::string piece = text.substr(start, stop - start);
            if (!piece.empty()) {
                // Held by a pointer so that the italic font, when needed, stays pushed while the
                // piece is measured and written, and is popped before the next one.
                std::unique_ptr<PushedFont> pushed;
                if (italic)
                    pushed = std::make_unique<PushedFont>(display, italicFont);
                float pw = 0.0f, ph = 0.0f;
                measure(display, piece, pw, ph);
                if (paint)
                    drawText(display, px + cursor, py - ph / 2.0f, piece.c_str());
                cursor += pw;
            }
            italic = !italic;
            start = stop + 1;
        }
    } else {
        if (paint)
            drawText(display, px + cursor, py - th / 2.0f, text.c_str());
        cursor += tw;
    }
    {
        PushedFont small(display, abundanceFont);
        float aw = 0.0f, ah = 0.0f;
        measure(display, abundance, aw, ah);
        // Placed at the top of the name's line, so the smaller figures stand raised.
        if (paint)
            drawText(display, px + cursor + 0.05f, py - th / 2.0f, abundance.c_str());
        cursor += aw;
    }
    // The cursor has passed the abundance by now, so the line runs under the name and the
    // abundance together.
    if (paint && isFirstDownhole(o))
        drawLine(display, underlineStart, py + 0.3f * th, px + cursor, py + 0.3f * th, DASH_SOLID);
    return 1;
}

std::string StriplogPanel::analysisText(const AnalystHeader& a)
{
    std::string text = ": ";
    // Without a start date no dates are written, even when there is an end date. A start date
    // alone is followed by the dash and nothing after it.
    if (a.date_from.isValid()) {
        text += a.date_from.asString("%d-%b-%Y") + " - ";
        if (a.date_to.isValid())
            text += a.date_to.asString("%d-%b-%Y");
        text += ", ";
    }
    return text + a.comments;
}

bool StriplogPanel::analysisFits(zDisplay* display, const std::string& text) const
{
    float w = 0.0f, h = 0.0f;
    measure(display, text, w, h);
    // drawHeaderTexts and registerKeys both decide by this test and both set the 2.0 font before
    // it. With different fonts a mark could stand for a text that was not registered.
    return !(w > width - 13.0f);
}

void StriplogPanel::drawHeaderTexts(zDisplay* display, const RWDate& earliest, const RWDate& latest) const
{
    const float tx = x + 5.0f;
    float ty = y + 7.0f;
    {
        ScopedFont big(display, chartFontFace.c_str(), 3.0f, 400);
        const std::string dates = "Date analysed: from " + earliest.asString("%d-%b-%Y") + " to " +
                                  latest.asString("%d-%b-%Y");
        drawText(display, tx, ty, dates.c_str());
        ty += 3.5f;
        drawText(display, tx, ty, (std::string("Discipline: ") + disciplineName(discipline)).c_str());
        ty += 3.5f;
    }
    ScopedFont small(display, chartFontFace.c_str(), 2.0f, 400);
    const zColor previous = display->textColor();
    if (markersOnly) {
        drawText(display, tx, ty, "Only marker occurrences plotted");
        ty += 3.5f;
    } else {
        display->setTextColor(markerColour);
        drawText(display, tx, ty, "Marker occurrences");
        ty += 3.5f;
        display->setTextColor(reworkedColour);
        drawText(display, tx, ty, "Reworked occurrences");
        ty += 3.5f;
    }
    display->setTextColor(black);
    drawText(display, tx, ty, "First downhole occurrences are underlined");
    ty += 3.5f;
    if (plotAnalyses) {
        {
            ScopedFont heading(display, chartFontFace.c_str(), 3.0f, 400);
            drawText(display, tx, ty, "ANALYSES:");
        }
        ty += 3.5f;
        for (const AnalystHeader& a : analyses_) {
            const zColor before = display->textColor();
            if (colourByAnalyst)
                display->setTextColor(userColourFor(a.analyst, black));
            drawText(display, tx + 4.0f, ty, a.analyst.c_str());
            display->setTextColor(before);
            std::string text = analysisText(a);
            // A text too long for the header is replaced by a mark that refers to the chart's key
            // list, where the full text is given.
            if (!analysisFits(display, text))
                text = chartKeyList.mark(chartKeyList.addKey(text));
            drawText(display, tx + 13.0f, ty, text.c_str());
            ty += 2.5f;
        }
    }
    display->setTextColor(previous);
}

void StriplogPanel::draw(zDisplay* display, const zRect* visible)
{
    ScopedLock lock(display);
    // Start values for the range: a row's date before today takes the place of the first, and one
    // after the start of 1900 that of the second.
    RWDate earliest = RWDate::today();
    RWDate latest(1, 1, 1900);
    if (Well* well = boundWell()) {
        const Layout& layout = laidOut(display, *well);
        if (layout.dated) {
            earliest = std::min(earliest, layout.earliest);
            latest = std::max(latest, layout.latest);
        }
        paintRows(display, *well, layout, visible);
    } else {
        // The layout points into the samples of a well that can no longer be found, so it is
        // dropped.
        layout_.reset();
    }
    drawPanelHeaderColumns(display, x, y, width, height, headerHeight, 1, std::string(), title, std::string(), 0);
    drawHeaderTexts(display, earliest, latest);
}

void StriplogPanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderColumnsKeys(display, width, headerHeight, std::string(), title, std::string(), 0);
    if (!plotAnalyses)
        return;
    // The size must be the one drawHeaderTexts has set when it makes the same test.
    ScopedFont small(display, chartFontFace.c_str(), 2.0f, 400);
    for (const AnalystHeader& a : analyses_)
        if (const std::string text = analysisText(a); !analysisFits(display, text))
            chartKeyList.addKey(text);
}

void StriplogPanel::prepareDrawing(zDisplay* measuring)
{
    // Lays the rows without painting them, which fills the list that footnotes() returns before
    // the first draw.
    if (Well* well = boundWell())
        laidOut(measuring, *well);
}

float StriplogPanel::layOutFootnotes(zDisplay* measuring, float, float fy, float fw)
{
    Well* well = plotFootnotes ? boundWell() : nullptr;
    if (!well)
        return 0.0f;
    // Gives the height before anything is painted. The left edge is not needed, as the steps are
    // laid from 0.
    const Layout& layout = laidFootnotes(measuring, *well, fy, fw);
    return layout.footnotes.empty() ? 0.0f : layout.blockHeight;
}

StriplogPanel::Layout& StriplogPanel::laidFootnotes(zDisplay* display, Well& well, float fy, float fw)
{
    // The footnotes of every row, whatever part of the panel a paint shows.
    Layout& layout = laidOut(display, well);
    // A layout just replaced has no block yet. An existing block is laid again for another top or
    // width, since its steps hold absolute y and its line breaks follow the width.
    if (!layout.footnotes.empty() && (!layout.blockLaid || layout.blockTop != fy || layout.blockWidth != fw))
        layFootnotes(display, well, layout, fy, fw);
    return layout;
}

float StriplogPanel::drawFootnotes(zDisplay* display, float fx, float fy, float fw, const zRect* visible)
{
    if (!plotFootnotes)
        return 0.0f;
    Well* well = boundWell();
    if (!well)
        return 0.0f;
    ScopedLock lock(display);
    // As the layout laid them, unless the display measures text otherwise.
    Layout& layout = laidFootnotes(display, *well, fy, fw);
    if (layout.footnotes.empty())
        return 0.0f;

    // The whole block is laid out for its height; only what shows is drawn.
    zRect area;
    const zRect* shown = shownArea(display, visible, area);
    auto seen = [shown](float left, float top, float right, float bottom) {
        return inkReaches(shown, left, top, right, bottom);
    };
    auto lineSeen = [&](float py) { return seen(fx, py - footnoteStep, fx + fw, py + footnoteStep); };
    const std::vector<Step>& steps = layout.blockSteps;
    auto from = steps.begin();
    auto to = steps.end();
    if (shown) {
        // The steps' y never decreases, which this search by halves requires. from is the first
        // step whose line reaches down to the area, and to is the first one that begins below it.
        from = std::partition_point(steps.begin(), steps.end(), [&](const Step& s) {
            return toLogical(s.y + footnoteStep) < shown->top;
        });
        to = std::partition_point(from, steps.end(), [&](const Step& s) {
            return toLogical(s.y - footnoteStep) <= shown->bottom;
        });
    }
    // Fonts are made when some step lies in the area. Their sizes must be those of layFootnotes,
    // on which the places of the steps rest.
    if (from != to) {
        auto names = chartFont(3.0f, 0);
        auto italics = chartFont(3.0f, 1);
        auto abundances = chartFont(2.0f, 0);
        PushedFont nameFont(display, names.get());
        const Columns& columns = layout.blockColumns;
        for (auto step = from; step != to; ++step) {
            const float py = step->y;
            if (!lineSeen(py))
                continue;
            switch (step->kind) {
            case Step::Heading: {
                ScopedFont bold(display, chartFontFace.c_str(), 3.5f, 700);
                const std::string heading = "Striplog Footnotes for well: " + well->name() + " (" +
                                            disciplineShortName(discipline) + ")";
                float w = 0.0f, h = 0.0f;
                measure(display, heading, w, h);
                drawText(display, fx + fw / 2.0f - w / 2.0f, py - h / 2.0f, heading.c_str());
                break;
            }
            case Step::Start: {
                // Each footnote after the first begins in black.
                if (step->index > 0)
                    display->setTextColor(black);
                const StriplogFootnote& note = layout.footnotes[step->index];
                // Tested across the page as well, over the width of the start alone; the entries
                // do the same over their own width, so a narrow paint leaves out the texts beside
                // it.
                if (seen(fx, py - footnoteStep, fx + columns.taxaLeft, py + footnoteStep))
                    drawRowStart(display, fx, py, *note.sample, note.analyst, *well, columns);
                break;
            }
            case Step::Entry:
                if (seen(fx + step->cursor, py - footnoteStep, fx + step->end, py + footnoteStep)) {
                    float cursor = step->cursor;
                    rowScheme_ = step->scheme;
                    drawTaxonEntry(display, *step->taxon, *step->occurrence, fx, py, fw, abundances.get(),
                                   italics.get(), cursor, step->first, true);
                }
                break;
            case Step::Arrow:
                break;
            }
        }
    }
    display->setTextColor(black);
    const float bottom = fy + layout.blockHeight;
    // The frame is tested apart from the steps, with 1 mm to spare for its pen, since its lines
    // may show where no text does.
    if (seen(fx - 1.0f, fy - 1.0f, fx + fw + 1.0f, bottom + 1.0f)) {
        ScopedPen frame(display, black, 0.2f);
        moveTo(display, fx, fy);
        lineTo(display, fx + fw, fy, DASH_SOLID);
        lineTo(display, fx + fw, bottom, DASH_SOLID);
        lineTo(display, fx, bottom, DASH_SOLID);
        lineTo(display, fx, fy, DASH_SOLID);
    }
    // The full height, whatever part of the block was painted.
    return layout.blockHeight;
}
