#pragma once
// The seismic markers column of a well (type 19): a line and a name at each
// marker's depth and, as an option, the depth.
#include "panels/WellDataPanel.h"

#include <memory>

class MarkerPanel : public WellItemsPanel {
public:
    MarkerPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);

    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);
};
