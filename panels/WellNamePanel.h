#pragma once
// The names of the chart's wells (type 11): laid out horizontally, a band
// above or below the columns with each well's name (or code) centred over the
// run of columns that show it, between bracket arms; laid out vertically, a
// column listing each panel's title with the name of its well. One per chart;
// it has no well of its own and reads the chart's panels and the well cache.
// Neither drawing nor layout loads a well: a panel whose well is not in the
// cache contributes nothing.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <string>
#include <vector>

class PanelFields;
class Well;
struct PanelReadContext;

namespace wellNameField {
inline constexpr IntField vertical{12, "vertical"};
inline constexpr IntField plotAtTop{13, "plot at top"};
inline constexpr RealField height{14, "height", RealStyle::Whole};
inline constexpr IntField border{15, "border"};
inline constexpr IntField wellCode{16, "well code"};
inline constexpr RealField fontSize{17, "font size", RealStyle::Fixed, 1, 4.0f};
} // namespace wellNameField

class WellNamePanel : public PanelBase {
public:
    WellNamePanel(int vertical, int plotAtTop, int drawBorder, float height);

    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;
    int layoutOption(PanelLayoutOption option) const override;
    // A vertical list takes the height of its lines here, at layout.
    void fitToPanels(const std::vector<PanelBase*>& panels) override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    int setVertical(int on) { return vertical = on; }
    int getVertical() const { return vertical; }
    int setPlotAtTop(int on) { return plotAtTop = on; }
    int getPlotAtTop() const { return plotAtTop; }
    int setDrawBorder(int on) { return drawBorder = on; }
    int getDrawBorder() const { return drawBorder; }
    int setUseWellCode(int on) { return useWellCode = on; }
    int getUseWellCode() const { return useWellCode; }

    float fontSize = 4.0f;

    // One line of the vertical list: the title cut or padded to 20
    // characters, then the well's label.
    std::string listLine(const PanelBase& panel, const Well& well) const;
    // The well's code or name, as the panel shows it.
    std::string label(const Well& well) const;

private:
    int vertical;
    int plotAtTop;
    int drawBorder;
    int useWellCode = 0;
};

// The panels a well name panel names: all but the well name, header and
// chart key panels, in display order.
std::vector<PanelBase*> namedPanels(const std::vector<PanelBase*>& panels);
