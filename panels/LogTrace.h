#pragma once
// One wireline curve of a log panel: its name, where its values come from,
// its scale and how it is drawn, with the values read for it. Its settings
// travel as one text (stored per trace beside a saved chart or template).
// The log records are the readers' working rows: one depth with a value for
// each of the panel's four traces.
#include "platform/zapp/zColor.h"

#include <cmath>
#include <cstdint>
#include <memory>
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
    // The fields of the text read: a number nobody changed goes back as read.
    std::vector<std::string> read_;
};

// A trace value that is not there (the file's NULL, an empty or unreadable
// cell): drawn as a gap. Values from -999.26 to -998.74 count as missing,
// as the log files write them.
inline constexpr float missingTraceValue = -999.0f;
inline bool isMissingTraceValue(float value)
{
    return std::isnan(value) || std::fabs(value - missingTraceValue) <= 0.26f;
}

struct LogRecord {
    double depth = 0.0;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The depth steps of the file from the record before to this one, the
    // lines between them left out by the % filter: evenly spaced, so that
    // the trace can place them. 1 where no line was left out.
    std::uint32_t stepsBefore = 1;
};

// The records of one read in list order, held in large blocks: no record
// is moved as the list grows, a record costs its own size, and the blocks
// are few.
class LogItemsList {
    static constexpr std::size_t blockShift = 14;
    static constexpr std::size_t blockSize = std::size_t(1) << blockShift;

    template <typename List, typename Record>
    class Cursor {
    public:
        Cursor(List* list, std::size_t at) : list_(list), at_(at) {}
        Record& operator*() const { return list_->at(at_); }
        Record* operator->() const { return &list_->at(at_); }
        Cursor& operator++()
        {
            ++at_;
            return *this;
        }
        Cursor operator++(int)
        {
            Cursor before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Cursor& other) const { return at_ == other.at_; }
        bool operator!=(const Cursor& other) const { return at_ != other.at_; }

    private:
        List* list_;
        std::size_t at_;
    };

public:
    using iterator = Cursor<LogItemsList, LogRecord>;
    using const_iterator = Cursor<const LogItemsList, const LogRecord>;

    LogItemsList() = default;
    LogItemsList(const LogItemsList&) = delete;
    LogItemsList& operator=(const LogItemsList&) = delete;

    LogRecord& append(const LogRecord& record)
    {
        if ((end_ & (blockSize - 1)) == 0 && (end_ >> blockShift) >= blocks_.size())
            addBlock();
        LogRecord& added = at(end_++);
        added = record;
        return added;
    }
    // Before the first record of a greater depth (after those of the same
    // depth), else at the end.
    LogRecord& insertSorted(const LogRecord& record);
    int count() const { return static_cast<int>(end_ - first_); }
    bool empty() const { return end_ == first_; }
    iterator begin() { return {this, first_}; }
    iterator end() { return {this, end_}; }
    const_iterator begin() const { return {this, first_}; }
    const_iterator end() const { return {this, end_}; }
    // The first record, taken off the list (its block freed once empty).
    LogRecord takeFirst();
    void clear();
    void swap(LogItemsList& other);

private:
    struct FreeBlock {
        void operator()(LogRecord* block) const;
    };
    void addBlock();
    LogRecord& at(std::size_t k) { return blocks_[k >> blockShift][k & (blockSize - 1)]; }
    const LogRecord& at(std::size_t k) const { return blocks_[k >> blockShift][k & (blockSize - 1)]; }

    // Raw storage: each record is written whole as it is appended.
    std::vector<std::unique_ptr<LogRecord[], FreeBlock>> blocks_;
    std::size_t first_ = 0; // records before it were taken
    std::size_t end_ = 0;
};
