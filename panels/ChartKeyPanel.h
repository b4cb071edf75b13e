#pragma once
// The chart key (type 13): the legend of the chart, a band across it or a
// column among the panels. In a fixed order it shows the lithology patterns
// used on the chart, the zone boundary types, sample types and core
// corrections, the reworked and caved symbols, the correlation lines, the
// abundance schemes of the taxon panels and last the numbered texts of the
// chart key list. It is drawn after every other panel, so that it sees what
// they registered; it never grows to fit: what does not fit ends in "more...".
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Abns;
class PanelFields;
struct PanelReadContext;

namespace chartKeyField {
inline constexpr IntField vertical{12, "vertical"};
inline constexpr RealField height{13, "height", RealStyle::Whole};
inline constexpr IntField plotAtTop{14, "plot at top"};
inline constexpr IntField baseLithology{15, "base lithology key"};
inline constexpr IntField boundaries{16, "boundary key"};
inline constexpr IntField texts{17, "text key"};
inline constexpr IntField qualifiers{18, "qualifier key"};
inline constexpr IntField accessories{19, "accessory key"};
inline constexpr IntField stringers{20, "stringer key"};
inline constexpr IntField abundance{21, "abundance key"};
inline constexpr IntField sampling{22, "sampling key"};
inline constexpr IntField border{23, "border", 1};
inline constexpr IntField correlationLines{24, "correlation lines key"};
inline constexpr IntField taxonOccurrence{25, "taxon occurrence key"};
} // namespace chartKeyField

class ChartKeyPanel : public PanelBase {
public:
    static constexpr int maxAbundanceSchemes = 15;

    ChartKeyPanel(int vertical, int drawBorder, int plotAtTop, float height);

    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    // The numbers of the texts it writes after its sections, laid out as a
    // draw on the display lays them out.
    std::vector<int> keyEntriesListed(zDisplay* display) override;
    void writeAttributes(std::string& text) override;
    int layoutOption(PanelLayoutOption option) const override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    int setVertical(int on) { return vertical = on; }
    int getVertical() const { return vertical; }
    int setPlotAtTop(int on) { return plotAtTop = on; }
    int getPlotAtTop() const { return plotAtTop; }
    int setDrawBorder(int on) { return drawBorder = on; }
    int getDrawBorder() const { return drawBorder; }
    int setBaseLithKey(int on) { return baseLithKey = on; }
    int getBaseLithKey() const { return baseLithKey; }
    int setQualifierKey(int on) { return qualifierKey = on; }
    int getQualifierKey() const { return qualifierKey; }
    int setAccessoryKey(int on) { return accessoryKey = on; }
    int getAccessoryKey() const { return accessoryKey; }
    int setStringerKey(int on) { return stringerKey = on; }
    int getStringerKey() const { return stringerKey; }
    int setBoundaryKey(int on) { return boundaryKey = on; }
    int getBoundaryKey() const { return boundaryKey; }
    int setTextKey(int on) { return textKey = on; }
    int getTextKey() const { return textKey; }
    int setAbundanceKey(int on) { return abundanceKey = on; }
    int getAbundanceKey() const { return abundanceKey; }
    // Any of the four lithology sections: the patterns must be loaded before
    // the chart paints.
    bool showsLithologies() const;

    int samplingKey = 0;
    int correlationLinesKey = 0;
    int taxonOccurrenceKey = 0;

private:
    // Draws the key; the numbers of the texts it listed.
    std::vector<int> drawKey(zDisplay* display);

    // The texts of a key and the room its text keys have.
    struct TextKeyRoom {
        unsigned generation = 0;
        std::size_t entries = 0, shortenable = 0;
        const void* measuring = nullptr;
        float left = 0, top = 0, right = 0, bottom = 0, lineHeight = 0;
        bool operator==(const TextKeyRoom&) const = default;
    };
    // The texts the key lists in that room, chosen once for its paints.
    struct {
        TextKeyRoom room;
        std::vector<bool> chosen;
    } textKeyChoice_;

    int vertical;
    int plotAtTop;
    int drawBorder;
    int baseLithKey = 0;
    int qualifierKey = 0;
    int accessoryKey = 0;
    int stringerKey = 0;
    int boundaryKey = 0;
    int textKey = 0;
    int abundanceKey = 0;
};

// The abundance schemes that one taxon panel's plotted occurrences use; the
// taxon panel kind provides it. The key owns the schemes it is given.
using AbundanceSchemesOfPanel = std::function<std::vector<std::unique_ptr<Abns>>(PanelBase& panel)>;
void setAbundanceSchemeSource(AbundanceSchemesOfPanel source);
