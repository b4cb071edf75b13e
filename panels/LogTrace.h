#pragma once
// One wireline curve of a log panel: its name, where its values come from,
// its scale and how it is drawn, with the values read for it. Its settings
// travel as one text (stored per trace beside a saved chart or template).
// The log records are the readers' working rows: one depth with a value for
// each of the panel's four traces.
#include "platform/zapp/zColor.h"

#include <list>
#include <memory_resource>
#include <string>
#include <vector>

// Trace style codes: saw tooth line, filled left, filled right; histogram
// line, filled left, filled right.
enum TraceStyle : int {
    TRACE_SAWTOOTH_LINE = 0,
    TRACE_SAWTOOTH_LEFT = 1,
    TRACE_SAWTOOTH_RIGHT = 2,
    TRACE_HISTOGRAM_LINE = 3,
    TRACE_HISTOGRAM_LEFT = 4,
    TRACE_HISTOGRAM_RIGHT = 5,
};

class LogTrace {
public:
    static constexpr std::size_t titleLimit = 39;
    static constexpr std::size_t unitsLimit = 9;
    static constexpr int styleCount = 6;
    static constexpr int penStyleCount = 5;

    LogTrace() = default;
    LogTrace(const std::string& title, const std::string& units, float left, float right, int logarithmic);

    void setDefinition(const std::string& title, const std::string& units, float left, float right, int logarithmic);
    void setStyle(int style, zColor colour, float width, int pen, int wrapFlag);
    // A non-empty name makes the column 1: every database curve is column 1.
    void setColumnName(const std::string& name);
    int setColumn(int newColumn);
    int column() const { return column_; }
    const std::string& columnName() const { return columnName_; }
    // The definition and style of another trace, then its column and name;
    // neither its values nor its loaded flag.
    void copySettings(const LogTrace& source);

    void setValues(std::vector<float> newValues) { values_ = std::move(newValues); }
    const std::vector<float>& values() const { return values_; }
    std::vector<float>& values() { return values_; }
    void freeValues() { values_.clear(); values_.shrink_to_fit(); }

    // The stored text: fourteen fields, each followed by '|'.
    std::string writeAttributes() const;
    // False, with the trace unchanged, for a text of fewer than 13 fields or
    // with numbers that are not numbers; titles and units longer than their
    // limits are cut. Sets the loaded flag.
    bool readAttributes(const std::string& text);

    std::string title;
    std::string units;
    float leftValue = 0.0f;
    float rightValue = 0.0f;
    int logScale = 0;
    int traceStyle = 0;
    zColor colour;
    float lineWidth = 0.1f;
    int penStyle = 0;
    int wrap = 0;
    int loaded = 0;

private:
    std::vector<float> values_;
    int column_ = 0;
    std::string columnName_;
};

struct LogRecord {
    double depth = 0.0;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// The records of one read in list order. A read makes many records and
// frees them all at once: they come from one growing pool.
class LogItemsList {
public:
    using iterator = std::pmr::list<LogRecord>::iterator;

    LogItemsList() = default;
    LogItemsList(const LogItemsList&) = delete;
    LogItemsList& operator=(const LogItemsList&) = delete;

    LogRecord& append(const LogRecord& record);
    // Before the given record; without one, before the first record of a
    // greater depth (after those of the same depth), else at the end.
    LogRecord& insertSorted(const LogRecord& record);
    iterator insertBefore(iterator before, const LogRecord& record);
    int count() const { return static_cast<int>(records_.size()); }
    bool empty() const { return records_.empty(); }
    iterator begin() { return records_.begin(); }
    iterator end() { return records_.end(); }
    std::pmr::list<LogRecord>::const_iterator begin() const { return records_.begin(); }
    std::pmr::list<LogRecord>::const_iterator end() const { return records_.end(); }

private:
    std::pmr::monotonic_buffer_resource pool_;
    std::pmr::list<LogRecord> records_{&pool_};
};
