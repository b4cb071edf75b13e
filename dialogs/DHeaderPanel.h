#pragma once
// The chart header's properties dialog (template 553): single-well or
// free-format style, the well (without a depth range), the title lines and
// author, the enclosure text, the well-header items shown, where the header
// stands and how high it is. Its "..." opens the free-format texts
// (DFFHeader). A single-well header makes its well the chart's current well.
//
// The header's texts share the 255 characters of the stored attributes text:
// the dialog shows how many are left and refuses OK when they would not fit;
// a '|' typed into a text becomes '/' at once.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <optional>
#include <string>
#include <vector>

class PanelBase;
struct PanelDialogResult;
class TitlePanel;

inline constexpr int headerHelpTopic = 825;

// The dialog's settings and rules, without a screen.
struct HeaderValues {
    int style = IDC_SINGLE_WELL;
    int singleWell = 1;
    std::string freeFormatText;
    std::string centreTitle;
    int boldCentre = 0;
    int size = 20;
    int showSpudCompletion = 1;
    int showOperator = 1;
    int showWellCode = 1;
    int showProject = 1;
    int showLatLong = 1;
    int showDescription = 0;
    std::string wellName;
    int wellId = 0;
    std::string title;
    std::string subTitle;
    std::string author;
    std::string enclosureText;
    int plotBold = 0;
    int plotOnRight = 1;
    int plotAt = IDC_PLOT_AT_TOP;
    int height = 40;
    int drawBorder = 1;
    // The size and height an existing header showed: its size is checked
    // against what it can draw once either is changed.
    int shownSize = -1;
    int shownHeight = -1;

    // A new header's defaults, its well the chart's current well.
    void defaults();
    void loadFromPanel(TitlePanel& panel);
    // "Plot on right" ticked or cleared: the header 5 mm lower or higher.
    void plotOnRightChanged(bool ticked);
    // The characters left of the 255 of the stored text once these values
    // are written into a header (negative when they would not fit).
    int charactersLeft() const;
    // OK: refused when the texts would not fit the stored text, or the
    // centre title's size is one the header cannot draw.
    std::optional<DialogRefusal> check() const;
    // Every setting, the well bound and made the chart's current well.
    void saveToPanel(TitlePanel& panel) const;
    // The texts and options alone, without binding a well (also for counting).
    void writeSettings(TitlePanel& panel) const;
    // The controls the style enables and disables.
    static const std::vector<int>& enabledFor(int style);
    static const std::vector<int>& disabledFor(int style);
    std::vector<zBinding> bindings();
};

class DHeaderPanel : public zFormDialog {
public:
    explicit DHeaderPanel(zWindow* parent);

    void loadFromPanel(TitlePanel& panel);
    int ok() override;
    void saveToPanel(TitlePanel& panel);

    HeaderValues values;

private:
    void applyStyle(int style);
    void showRoom();
    void styleClicked(int button);
    int freeFormatClicked();
    int wellClicked();
    int plotOnRightClicked();
    int textEdited(int id);

    zBoundControls controls_;
};

zTemplateSpec headerTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertHeader(zWindow* parent, PanelDialogResult& result);
