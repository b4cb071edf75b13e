/*
 * Keeps one trace's settings, turns them to and from a line of '|' separated fields, and stores
 * log records in a queue of fixed-size blocks. Reading parses the fields, passes them through the
 * same setters that other callers use, and keeps the raw fields so that a later write can consult
 * the number texts it was given. The record list counts positions from first_ to end_ across its
 * blocks: records join at the end or by depth and leave from the front, where used-up blocks are
 * freed.
 */
#include "panels/LogTrace.h"

#include "chart/PanelFields.h"
#include "db/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <new>

LogTrace::LogTrace(const std::string& newTitle, const std::string& newUnits, float left, float right, int logarithmic)
{
    setDefinition(newTitle, newUnits, left, right, logarithmic);
}

void LogTrace::setDefinition(const std::string& newTitle, const std::string& newUnits, float left, float right,
                             int logarithmic)
{
    // A '|' would shift every later field of the stored text.
    title = attributeSafeText(newTitle, titleLimit);
    units = attributeSafeText(newUnits, unitsLimit);
    leftValue = left;
    rightValue = right;
    logScale = logarithmic ? 1 : 0;
}

void LogTrace::setStyle(int style, zColor newColour, float width, int pen, int wrapFlag)
{
    traceStyle = style;
    colour = newColour;
    lineWidth = width;
    penStyle = pen;
    wrap = wrapFlag ? 1 : 0;
}

void LogTrace::setColumnName(const std::string& name)
{
    columnName_ = attributeSafeText(name, 20);
    // A name puts 1 over whatever column number was set; an empty name leaves the number alone.
    if (!columnName_.empty())
        column_ = 1;
}

int LogTrace::setColumn(int newColumn)
{
    const int previous = column_;
    column_ = newColumn;
    return previous;
}

void LogTrace::copySettings(const LogTrace& source)
{
    setDefinition(source.title, source.units, source.leftValue, source.rightValue, source.logScale);
    setStyle(source.traceStyle, source.colour, source.lineWidth, source.penStyle, source.wrap);
    column_ = source.column_;
    setColumnName(source.columnName_);
}

std::string LogTrace::writeAttributes() const
{
    std::string text;
    auto field = [&text](const std::string& value) { text += value + "|"; };
    // n is the number's place in the stored text, the same index readAttributes uses. A trace that
    // was never read has no kept fields and writes the plain formatted value.
    auto real = [this](std::size_t n, float value, int decimals) {
        const std::string formatted = formatFloat(value, decimals);
        return n < read_.size() ? keptNumberText(read_[n], value, formatted) : formatted;
    };
    field(title.empty() ? " " : title);
    field(units.empty() ? " " : units);
    field(real(2, leftValue, 6));
    field(real(3, rightValue, 6));
    field(std::to_string(logScale));
    field(std::to_string(traceStyle));
    field(std::to_string(colour.red()));
    field(std::to_string(colour.green()));
    field(std::to_string(colour.blue()));
    field(std::to_string(penStyle));
    field(real(10, lineWidth, 2));
    field(std::to_string(wrap));
    field(std::to_string(column_));
    field(columnName_);
    return text;
}

namespace {

bool readReal(const std::string& text, float& value)
{
    double v = 0.0;
    if (!leadingRealChecked(text, v) || std::fabs(v) > 1e30)
        return false;
    value = static_cast<float>(v);
    return true;
}

// Text that is no number gives 0. The clamp comes before the cast because converting a double
// beyond int's range is undefined: 3e9 gives 1000000000.
int readInt(const std::string& text)
{
    double v = 0.0;
    if (!leadingRealChecked(text, v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

} // namespace

bool LogTrace::readAttributes(const std::string& text)
{
    const std::vector<std::string> f = splitFields(text, "|");
    if (f.size() < 13)
        return false;
    float left = 0.0f, right = 0.0f, width = 0.0f;
    // All three reals are parsed before anything is set, so a refused text leaves the trace as it
    // was.
    if (!readReal(f[2], left) || !readReal(f[3], right) || !readReal(f[10], width))
        return false;
    setDefinition(f[0], f[1], left, right, readInt(f[4]));
    // Codes this program does not know draw as the plainest kind.
    int style = readInt(f[5]);
    if (style < 0 || style >= styleCount)
        style = TRACE_SAWTOOTH_LINE;
    int pen = readInt(f[9]);
    if (pen < 0 || pen >= penStyleCount)
        pen = 0;
    // Each colour part keeps its low byte only: 300 becomes 44.
    setStyle(style, zColor(readInt(f[6]) & 0xff, readInt(f[7]) & 0xff, readInt(f[8]) & 0xff),
             std::clamp(width, 0.0f, 10.0f), pen, readInt(f[11]));
    column_ = std::max(0, readInt(f[12]));
    // Assigned directly, since setColumnName would replace the column number just read with 1. The
    // name is the one optional field.
    columnName_ = f.size() > 13 ? attributeSafeText(f[13], 20) : std::string();
    loaded = 1;
    read_ = f;
    return true;
}

// Pairs with the raw allocation in addBlock. No destructor runs, so a LogRecord must not own
// anything that needs one.
void LogItemsList::FreeBlock::operator()(LogRecord* block) const
{
    ::operator delete(block);
}

void LogItemsList::addBlock()
{
    blocks_.emplace_back(static_cast<LogRecord*>(::operator new(blockSize * sizeof(LogRecord))));
}

LogRecord& LogItemsList::insertSorted(const LogRecord& record)
{
    std::size_t k = first_;
    // Expects records already in depth order. Equal depths are passed over, so 2 put into 1, 2, 3
    // lands after the existing 2.
    while (k < end_ && at(k).depth <= record.depth)
        ++k;
    // Grows the list by one slot; the shift below then overwrites this copy unless the record
    // belongs at the end.
    append(record);
    for (std::size_t j = end_ - 1; j > k; --j)
        at(j) = at(j - 1);
    at(k) = record;
    return at(k);
}

LogRecord LogItemsList::takeFirst()
{
    // The list must not be empty. The record is copied out before its block can be freed.
    const LogRecord first = at(first_++);
    // The mask works only for a block size that is a power of two. A freed block leaves its empty
    // slot in blocks_, so later positions still find their blocks.
    if ((first_ & (blockSize - 1)) == 0 || first_ == end_)
        blocks_[(first_ - 1) >> blockShift].reset();
    if (first_ == end_)
        clear();
    return first;
}

void LogItemsList::clear()
{
    blocks_.clear();
    first_ = end_ = 0;
}

void LogItemsList::swap(LogItemsList& other)
{
    blocks_.swap(other.blocks_);
    std::swap(first_, other.first_);
    std::swap(end_, other.end_);
}
