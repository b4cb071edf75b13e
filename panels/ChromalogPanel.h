#pragma once
// A well's depth intervals painted across the column in the colours of a
// chromalog data file, a small text file from outside the program. The panel
// keeps the file's path and the intervals of its last read; a repaint never
// reads the file.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"
#include "panels/ChromalogFile.h"

#include <memory>
#include <string>
#include <vector>

class PanelFields;
struct PanelReadContext;

// One interval's rectangle on the page, mm.
struct ChromalogBand {
    float upper = 0.0f;
    float lower = 0.0f;
    unsigned char colour[3] = {0, 0, 0};
};

namespace chromalogField {
inline constexpr IntField well{12, "well"};
inline constexpr IntField depthMode{13, "depth mode"};
// The last field: a '|' in the path runs on into fields after it.
inline constexpr TextField path{14, "data file", "", true};
} // namespace chromalogField

class ChromalogPanel : public PanelBase {
public:
    ChromalogPanel(float top, float base, char unitsLetter, float scale, int wellId, float y);

    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;
    // The well bound again, then the file read again.
    void reload() override;
    // The file's depths are in the panel's unit: another unit reads it again.
    void setDepthRange(float top, float base, float newScale, char unitsLetter) override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // Keeps the path and reads it in the panel's unit; what cannot be read is
    // reported and leaves no intervals.
    void readDataFile(const std::string& path);
    const std::string& dataFile() const { return dataFile_; }
    const std::vector<ChromalogInterval>& intervals() const { return intervals_; }

    // The rectangles a draw paints, in file order; none without the well.
    std::vector<ChromalogBand> bands();

private:
    std::string dataFile_;
    std::vector<ChromalogInterval> intervals_;
};
