#pragma once
// The biozone column's properties dialog (template 547): the zone dialog
// with three level columns, the scheme column, up to five biozone schemes
// picked with the scheme picker, the version name after the title and the
// analyst option.
#include "dialogs/ZonePanelDialog.h"

#include <array>
#include <optional>

class PanelBase;
struct PanelDialogResult;
class BioZonePanel;

struct BiozoneValues : ZoneDialogValues {
    static constexpr int maxSchemes = 5;

    BiozoneValues();
    void defaults();
    void loadFromPanel(BioZonePanel& panel);
    // A picked scheme into the first empty slot (its name a new last row);
    // refused when it is there already or every slot is taken.
    std::optional<DialogRefusal> addScheme(int id, const std::string& name);
    // The row's scheme out, the later ones closing up; refused without a row.
    std::optional<DialogRefusal> deleteScheme(int row);
    // The title the panel takes: as typed, else the first scheme's name.
    std::string panelTitle() const;
    void saveToPanel(BioZonePanel& panel) const;
    std::vector<zBinding> bindings();

    std::array<int, maxSchemes> schemes{};
    std::vector<std::string> schemeRows;   // one per used slot, in slot order
    int schemeColumn = 0;
    int appendVersionName = 0;
    int plotAnalyst = 1;
};

class DPlotBiozone : public ZonePanelDialog {
public:
    explicit DPlotBiozone(zWindow* parent);

    void loadFromPanel(BioZonePanel& panel);
    void saveToPanel(BioZonePanel& panel) { values.saveToPanel(panel); }
    int addSchemeButton();
    int deleteSchemeButton();

    BiozoneValues values;

private:
    void showSchemeRows();
};

zTemplateSpec biozoneTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertBiozones(zWindow* parent, PanelDialogResult& result);
