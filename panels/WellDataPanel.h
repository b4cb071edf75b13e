#pragma once
// What the cores, casing and markers columns share: one column of a well's
// own records (not of an interpretation), its width, the "plot depths on
// boundaries" option, the stored fields after the common ones, and the
// column's place on the page for the painters.
#include "chart/ColumnFrame.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"

#include <memory>
#include <string>

class IGDList;
class Well;

// The fields the three kinds store after the common ones.
namespace wellDataField {
inline constexpr RealField width{12, "width", RealStyle::Whole};
inline constexpr IntField boundaryDepths{13, "plot depths on boundaries"};
inline constexpr IntField well{14, "well"};
inline constexpr IntField depthMode{15, "depth mode"};
// The first field after them.
inline constexpr int next = 16;
} // namespace wellDataField

class WellDataPanel : public PanelBase {
public:
    int getWell() override { return wellId; }
    void columnExtent(float px, float& left, float& right) override;

    // Also the panel's width.
    void setPanelWidth(float newWidth);
    float getPanelWidth() const { return panelWidth; }
    void setPlotBoundaryDepths(int flag) { plotBoundaryDepths = flag; }
    int getPlotBoundaryDepths() const { return plotBoundaryDepths; }

protected:
    WellDataPanel(int typeCode, const char* title, float top, float base, char unitsLetter, float newScale,
                  float py, float defaultWidth, int plotDepths);

    // The bound well in the well cache, or null.
    Well* boundWell() const;
    // The data area below the header, for the painters.
    ColumnArea dataArea() const;
    // The common fields, width, flag, well and depth mode; a well id of 0 is
    // named (as the class) first. The kind writes on through the writer.
    StoredTextWriter writeOwnFields(std::string& text, const char* className);
    // The factory's reading of the width, flag and depth mode (the well went
    // to the constructor).
    void readOwnFields(const PanelFields& fields, PanelReadContext& context);
    // The stored well of a chart, else the chart's; made present in the well
    // cache.
    static int wellToRead(const PanelFields& fields, PanelReadContext& context);
    // The factory's panel of the kind with the fields all three store.
    template <class Panel>
    static std::unique_ptr<Panel> readPanel(const PanelFields& fields, PanelReadContext& context)
    {
        const int well = wellToRead(fields, context);
        auto panel = std::make_unique<Panel>(context.top, context.base, context.units, context.scale, well, context.y);
        panel->readOwnFields(fields, context);
        return panel;
    }

    float panelWidth;
    int plotBoundaryDepths;
};

// Casing shoes and seismic markers: the panel owns the well's list of them.
class WellItemsPanel : public WellDataPanel {
public:
    ~WellItemsPanel() override;

    IGDList* itemListAt(float px) override;
    void setWell(int newWellId) override;
    void makeHitObjects() override;
    int isModified() override;
    void reload() override;

    // Null while no well is bound.
    IGDList* items() const { return items_.get(); }

protected:
    WellItemsPanel(int typeCode, int igdType, const char* title, float top, float base, char unitsLetter,
                   float newScale, float py, float defaultWidth, int plotDepths);

private:
    int igdType_;
    std::unique_ptr<IGDList> items_;
};
