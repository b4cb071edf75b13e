#pragma once
// What the properties dialogs of the zone columns share (chronostratigraphy,
// lithostratigraphy, biozones): the frame's well and range, the
// interpretation version chosen through the version picker, one check box
// per level column labelled and enabled from the well's column map, the
// drawing options and their writing into the panel. Plain values here; the
// form in ZonePanelDialog only moves them in and out.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <array>
#include <string>
#include <vector>

class ZoneColumnPanel;

struct ZoneDialogKind {
    int templateId;
    int igdType;            // also the version picker's data kind
    int levelColumns;
    const char* kindTitle;  // the new panel's title and the base of versioned titles; "" none
    int helpButton;
    int helpTopic;
};

struct ZoneDialogValues : RangeSettings {
    static constexpr int maxLevels = 8;

    explicit ZoneDialogValues(const ZoneDialogKind& kind) : kind(kind) {}

    // A new panel: the chart's column width, well, range and scale, the last
    // "Plot depths/ages" choice, the default version, the columns of the map.
    void zoneDefaults();
    // One box per level column: labelled, ticked and enabled when the map of
    // the well and version has the column, else blank, off and disabled.
    void updateColumnBoxes();
    // An existing panel's settings (the chart's well stays when it has none).
    void loadZonePanel(ZoneColumnPanel& panel);
    // The version field's text for the version id.
    void showVersion();
    // After a version was chosen: a versioned title names it, the default
    // version's title loses it (chronostratigraphy and lithostratigraphy).
    void titleForVersion();
    // The chart's depth mode and the range into the panel (negated when top
    // lies below base in the fields).
    void writeRange(PanelBase& panel) const;
    // The scale the panel takes: the field's number, or the panel's own when
    // the field holds none.
    float scaleFor(const PanelBase& panel) const;
    // Abbreviations, vertical text, background colours and font size.
    void writeOptions(ZoneColumnPanel& panel) const;
    std::vector<int> levelFlags() const;

    // The well, version, title, range, scale, width, font size, boundary
    // values and abbreviations.
    std::vector<zBinding> frameAndVersionBindings();
    // The controls every zone dialog binds.
    std::vector<zBinding> zoneBindings();

    ZoneDialogKind kind;
    int versionId = 0;
    std::string versionText;
    int plotValues = 1;
    int abbreviations = 0;
    int verticalText = 1;
    int backgroundColours = 1;
    std::array<int, maxLevels> levels{};
    std::array<std::string, maxLevels> levelLabels;
    std::array<int, maxLevels> levelEnabled{};
};

// The form of a zone dialog: binds the values' table, runs the well, version
// and help buttons and keeps the level boxes as the values say.
class ZonePanelDialog : public zFormDialog {
public:
    ZonePanelDialog(zWindow* parent, int templateId);

    // Labels, ticks and enabling of the level boxes from the values.
    void showColumnBoxes();
    int chooseWellButton();
    int chooseVersionButton();

protected:
    // Binds the table (the values belong to the kind's dialog) and shows them.
    // A scale of 0 or less is refused on OK unless the dialog's own OK check
    // looks at the scale.
    void setUp(ZoneDialogValues& values, const std::vector<zBinding>& table, bool checksScaleItself = false);
    std::string fieldText(int id) const;
    // After a version was chosen: the kind's own reaction.
    virtual void versionChosen() {}

    ZoneDialogValues* zone = nullptr;

private:
    zBoundControls controls_;
};
