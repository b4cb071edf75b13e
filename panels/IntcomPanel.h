#pragma once
// The interval comments panel (type 26): the free-text comments that one
// interpretation version holds for depth intervals of a well, each wrapped
// into the box of its interval between boundary lines, or replaced by a
// footnote number of the chart key when it does not fit. The panel owns the
// comments it loaded.
#include "model/Intcom.h"
#include "panels/WellDataPanel.h"

#include <memory>

// Width, flag and well stand where the other well columns have them.
namespace intcomField {
inline constexpr RealField width = wellDataField::width;
inline constexpr IntField boundaryDepths = wellDataField::boundaryDepths;
inline constexpr IntField well = wellDataField::well;
inline constexpr RealField fontSize{15, "font size", RealStyle::Fixed, 2};
inline constexpr IntField depthMode{16, "depth mode"};
inline constexpr IntField version{17, "version"};
} // namespace intcomField

class IntcomPanel : public WellDataPanel {
public:
    IntcomPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    // Also the panel's width.
    void setWidth(float newWidth) override;
    // Loads the well's comments of the panel's version anew.
    void setWell(int newWellId) override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    // Comments offer nothing to pick.
    void makeHitObjects() override;
    void writeAttributes(std::string& text) override;
    void reload() override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // Takes the version; its comments are loaded at the next binding of a
    // well (unbind first to reload the same well).
    void setVersion(int id) { versionId = id; }
    int getVersion() const { return versionId; }
    IntcomList& comments() { return comments_; }

    float fontSize = 2.0f;

private:
    int versionId = 0;
    IntcomList comments_;
};
