/*
 * Turns stored pattern rows into a scaled list of drawing lines. Loading runs three queries in
 * turn: the description, the header row numbered 0, then the drawing rows in ascending order. The
 * header has to be applied before the rows, because its scale multiplies their coordinates and its
 * line count decides which rows are accepted. Numbers that cannot be read become 0 and lengths are
 * bounded, while a failed query is recorded in the load state.
 */
#include "lithology/LithPatBase.h"

#include "drawing/DrawPrimitives.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/TextLimit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Comma-separated fields; empty ones are skipped, as the stored texts were
// always read that way.
std::vector<std::string> patternFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Skipping an empty field moves the later ones up: "1,,2" gives two fields, with "2" at index
    // 1.
    while (start <= text.size()) {
        std::size_t stop = text.find(',', start);
        if (stop == std::string::npos)
            stop = text.size();
        if (stop > start)
            fields.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return fields;
}

std::string field(const std::vector<std::string>& fields, std::size_t i)
{
    return i < fields.size() ? fields[i] : std::string();
}

// A stored length in mm: finite and held within the bounds.
float boundedMm(double value)
{
    // Clamping would let NaN through, so anything not finite becomes 0 first.
    if (!std::isfinite(value))
        return 0.0f;
    return float(std::clamp(value, -double(LithPatBase::maxExtent), double(LithPatBase::maxExtent)));
}

// std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over here.
const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    return p;
}

} // namespace

// Reads the longest number at the front and ignores what follows, so "2.5mm" gives 2.5; no number,
// or one out of range, gives 0.
double patternNumber(const std::string& f)
{
    const char* end = f.data() + f.size();
    double value = 0.0;
    auto r = std::from_chars(skipBlanks(f.data(), end), end, value, std::chars_format::general);
    return r.ec == std::errc() ? value : 0.0;
}

long patternInteger(const std::string& f)
{
    const char* end = f.data() + f.size();
    long value = 0;
    auto r = std::from_chars(skipBlanks(f.data(), end), end, value);
    return r.ec == std::errc() ? value : 0;
}

std::uint32_t patternColour(const std::string& f)
{
    std::string text = f;
    strToUpper(text);
    trimRight(text);
    std::size_t at = text.find("&H");
    if (at == std::string::npos)
        return 0;
    // The C prefix lets strtoll detect base 16: "&hff" becomes "0xFF" and gives 255.
    text.replace(at, 2, "0x");
    return std::uint32_t(std::strtoll(text.c_str(), nullptr, 0) & 0xFFFFFFFF);
}

LithPatBase::LithPatBase(long id, long order) : lithId(id), sortOrder(order) {}

// Empty text sets the scale, cell size and line count to 0 and drops the lines, which is how
// loading blanks a pattern it could not read in full.
void LithPatBase::applyHeader(const std::string& text)
{
    std::vector<std::string> f = patternFields(limitText(text, storedTextWidth));
    double s = patternNumber(field(f, 0));
    scale = boundedMm(s);
    cellWidth = boundedMm(patternNumber(field(f, 1)) * scale);
    cellHeight = boundedMm(patternNumber(field(f, 2)) * scale);
    // This bound also limits how far applyLine can grow the list.
    lineCount = std::clamp(patternInteger(field(f, 3)), 0L, maxLines);
    colour = patternColour(field(f, 4));
    lines.clear();
}

// Line numbers start at 1. A gap in the numbers leaves default entries, and a repeated number
// replaces the earlier entry.
void LithPatBase::applyLine(long line, const std::string& text)
{
    if (line < 1 || line > lineCount)
        return;
    if (lines.size() < std::size_t(line))
        lines.resize(std::size_t(line));
    Line& l = lines[std::size_t(line - 1)];
    l = Line();
    std::vector<std::string> f = patternFields(limitText(text, storedTextWidth));
    l.code = limitText(field(f, 0), codeWidth);
    if (l.code == "CP" || l.code == "CB") {
        // Missing colour fields carry over from the previous colour line.
        zColor previous;
        // The search runs back over lines already stored, so rows have to arrive in ascending
        // order. After a colour of 10, 20, 30, the text "CP,0,2,255" gives 255, 20, 30.
        for (long i = line - 2; i >= 0; --i)
            if (lines[std::size_t(i)].code == "CP" || lines[std::size_t(i)].code == "CB") {
                previous = lines[std::size_t(i)].penColour;
                break;
            }
        l.dashStyle = patternInteger(field(f, 1));
        l.penWidth = float(std::clamp(patternInteger(field(f, 2)), 0L, 100L));
        int r = f.size() > 3 ? int(patternInteger(f[3])) : previous.r;
        int g = f.size() > 4 ? int(patternInteger(f[4])) : previous.g;
        int b = f.size() > 5 ? int(patternInteger(f[5])) : previous.b;
        // Only the low eight bits count, so 300 becomes 44.
        l.penColour = zColor(r & 0xFF, g & 0xFF, b & 0xFF);
        return;
    }
    l.x1 = boundedMm(patternNumber(field(f, 1)) * scale);
    l.y1 = boundedMm(patternNumber(field(f, 2)) * scale);
    l.x2 = boundedMm(patternNumber(field(f, 3)) * scale);
    l.y2 = boundedMm(patternNumber(field(f, 4)) * scale);
}

// Returns a new object even when a query fails, so the caller owns it and has to look at its load
// state before relying on the lines.
LithPatBase* LithPatBase::load(long id, long order)
{
    auto* p = new LithPatBase(id, order);
    const std::string idText = longToText(int(id));

    SqlQuery description("SELECT descr, abr, cmp, grain_size FROM " + qualifyTableName("LITHDESC") +
                         " WHERE lith_id=" + idText);
    if (description.failed()) {
        p->loadState = Load::Unreadable;
        return p;
    }
    // Rows that stop short leave the pattern unread; the list says so, with
    // the database's words, in its one message.
    auto stoppedShort = [p](SqlQuery& query) {
        query.close();
        if (!query.fetchFailed())
            return false;
        p->failure = getDbErrorText();
        p->applyHeader(std::string());
        p->loadState = Load::Unreadable;
        return true;
    };
    while (description.next()) {
        p->descr = limitText(description.text(1), descrWidth);
        p->abr = limitText(description.text(2), abrWidth);
        p->kind = description.character(3);
        p->grainSize = float(description.number(4));
    }
    if (stoppedShort(description))
        return p;

    SqlQuery first("SELECT descr FROM " + qualifyTableName("VXLTHPAT") + " WHERE lith_id=" + idText + " AND line=0");
    if (first.failed()) {
        p->loadState = Load::Unreadable;
        return p;
    }
    bool header = false;
    std::string headerText;
    while (first.next()) {
        header = true;
        headerText = first.text(1);
    }
    if (stoppedShort(first))
        return p;
    if (!header) {
        p->loadState = Load::MissingHeader;
        return p;
    }
    p->applyHeader(headerText);

    SqlQuery lines("SELECT descr, line FROM " + qualifyTableName("VXLTHPAT") + " WHERE lith_id=" + idText +
                   " AND line > 0 ORDER BY line");
    if (lines.failed()) {
        // Half a pattern would mislead: the pattern draws nothing.
        p->applyHeader(std::string());
        p->loadState = Load::Unreadable;
        return p;
    }
    while (lines.next())
        p->applyLine(lines.integer(2), lines.text(1));
    // The result is not needed: on a failure the call has already blanked the pattern and set its
    // state.
    stoppedShort(lines);
    return p;
}

// Returns the former flag, so a caller can restore it later.
long LithPatBase::setInScheme(long flag)
{
    return std::exchange(inScheme, flag);
}

long LithPatBase::setUsed(long flag)
{
    return std::exchange(used, flag);
}

// Gives a pattern without lines a cell the size of its abbreviation, in the font the display holds
// at the time. Kind 'N' keeps its header's cell.
void LithPatBase::measureLabel(zDisplay* display)
{
    if (kind == 'N' || lineCount != 0)
        return;
    getTextExtent(display, abr.c_str(), cellWidth, cellHeight);
}
