#pragma once
// The wireline log panel (type 18): up to four curves of one well beside its
// other columns, read from a log file (delimited text or LAS) or from the
// product's log tables, drawn by the trace drawer. Each plotted trace's
// settings are stored as a row of their own beside the chart or template.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"
#include "panels/LogTrace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PanelFields;
struct LogColumns;
struct PanelReadContext;
namespace storage {
struct StoredTrace;
}

namespace logField {
inline constexpr TextField file{12, "log file", "-"};
inline constexpr IntField well{13, "well"};
inline constexpr LetterField inputUnits{14, "input units", 'M'};
inline constexpr IntField depthGuides{15, "depth guides"};
inline constexpr RealField guideInterval{16, "guide interval", RealStyle::Fixed, 2, 50.0f};
inline constexpr RealField depthShift{17, "depth shift", RealStyle::Fixed, 2};
inline constexpr IntField gridTrace{18, "grid trace", -1};
// Trace 1; the others follow (shifted by the trace number).
inline constexpr IntField plotted{19, "trace plotted"};
inline constexpr IntField titleRow{23, "title row", 1};
inline constexpr IntField dataStartRow{24, "data start row", 2};
inline constexpr RealField filter{25, "filter", RealStyle::Fixed, 2};
inline constexpr IntField depthMode{26, "depth mode"};
inline constexpr IntField gapSpanning{27, "gap spanning", 1};
inline constexpr IntField sourceDatabase{28, "from database"};
} // namespace logField

class LogPanel : public PanelBase {
public:
    static constexpr int traceCount = 4;
    static constexpr float defaultWidth = 15.0f;

    LogPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    // Binds the well (made present in the well cache); reads no log data.
    void setWell(int newWellId) override;
    int getWell() override { return wellId; }
    void draw(zDisplay* display, const zRect* visible) override;
    void setDepthRange(float top, float base, float newScale, char unitsLetter) override;
    // The interpretation maps an age chart's depths afresh.
    void chartSettingsChanged() override { chartDepths.clear(); }
    void depthMappingChanged() override
    {
        PanelBase::depthMappingChanged();
        chartDepths.clear();
    }
    void writeAttributes(std::string& text) override;
    // Deletes the panel's rows of the trace table and writes one per plotted
    // trace; false when a statement failed (rolled back and reported).
    bool saveTraceAttributes(int id, int panelNumber, int templateFlag) override;
    // One row per plotted trace.
    std::vector<storage::StoredTrace> traceRows() override;
    void reload() override {}
    virtual void resize(float newWidth) { width = newWidth; }

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // The stored trace rows into the traces; a trace without a sound row is
    // not plotted. Then the data are read.
    void loadTraceAttributes(const std::vector<storage::StoredTrace>& rows);

    void setDepthShift(float shift);
    float getDepthShift() const { return depthShift; }
    int setGridTrace(int trace);
    int getGridTrace() const { return gridTrace; }
    int setDepthGuides(int flag);
    int getDepthGuides() const { return depthGuides; }
    float setGuideInterval(float interval);
    float getGuideInterval() const { return guideInterval; }
    void setTracePlotted(int trace, int flag);
    int isTracePlotted(int trace) const;
    void setLogFile(const std::string& path);
    const std::string& getLogFile() const { return logFile; }
    void setSourceDatabase();
    int isSourceDatabase() const { return sourceDatabase; }
    char setInputUnits(char letter);
    char getInputUnits() const { return inputUnits; }
    void setTitleRow(int row) { titleRow = row; }
    int getTitleRow() const { return titleRow; }
    void setDataStartRow(int row) { dataStartRow = row; }
    int getDataStartRow() const { return dataStartRow; }
    void setTrace(int trace, const LogTrace& source);
    void getTrace(int trace, LogTrace& target) const;
    LogTrace& trace(int i) { return traces[i]; }
    const LogTrace& trace(int i) const { return traces[i]; }
    void freeScaledValues() { chartDepths.clear(); }

    // A LAS file's depth unit and the rows of its data section.
    void scanLasHeader();
    // Reads the traces' data from the log tables or the log file. A source
    // that cannot be read is reported and leaves the panel without data.
    void readLogFile();
    void readDatabaseLogs();

    int depthCount() const { return static_cast<int>(depths.size()); }
    const std::vector<float>& loadedDepths() const { return depths; }

    float filterPercent = 0.0f;
    int gapSpanning = 1;

private:
    void recomputeHeight() { height = depthRangeLength(); }
    // Takes the records (the list is left empty).
    void buildTraceArrays(LogItemsList& records);
    // Takes the columns of a read as the traces' arrays, the depths negated
    // when asked, then shifted.
    void takeColumns(LogColumns& columns, bool negate);
    void freeData();
    // Depths read from a source are negated where the panel's range is held
    // negated (an elevation well).
    bool negatedDepths() const;
    void drawTraceHeaders(zDisplay* display, float multiplier) const;
    void drawGuides(zDisplay* display, float topC, float baseC) const;
    void buildChartDepths(float topM, float baseM);

    std::string logFile;
    int sourceDatabase = 0;
    char inputUnits = 'M';
    int depthGuides = 0;
    float guideInterval = 50.0f;
    int plotted[traceCount] = {0, 0, 0, 0};
    std::vector<float> depths;
    // For each depth: the file's depth steps from the depth before, the
    // lines between left out by the filter (empty where it left out none).
    std::vector<std::uint32_t> stepsBefore;
    std::vector<float> chartDepths;
    bool chartDepthsSorted = false;
    LogTrace traces[traceCount];
    float depthShift = 0.0f;
    int gridTrace = -1;
    int titleRow = 1;
    int dataStartRow = 2;
};
