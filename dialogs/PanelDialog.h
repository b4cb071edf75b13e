#pragma once
// What the panel property dialogs share: the settings of a range dialog with
// their defaults from the chart, filling from and writing to a panel, the
// choice of a well with the offer of its depth range, and the OK checks. All
// of it is plain code; a dialog's form only moves values in and out.
#include "platform/zapp/zBinding.h"
#include "resources/ResourceIds.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class PanelBase;
class WellList;
class zBoundControls;
class zWindow;

inline constexpr const char* depthPicture = "-#####.00";
inline constexpr const char* widthPicture = "#####";
inline constexpr const char* fontSizePicture = "##.#";

// Why OK was refused: the message and its box's title.
struct DialogRefusal {
    std::string message;
    std::string title;
    bool operator==(const DialogRefusal&) const = default;
};

// The settings of the dialogs that have a well and a depth range.
struct RangeSettings {
    int wellId = 0;
    std::string wellName;
    std::string title;
    // The chart's depths keep every digit they were given.
    double top = 0.0;
    double base = 0.0;
    std::string scaleText;
    int width = 0;
    float fontSize = 0.0f;

    // A new panel: the chart's scale, well (its name) and depths (turned in
    // sign for an elevation well), and the chart's column width times the share.
    void defaultsFromChart(float widthShare = 1.0f);
    // An existing panel: its range (turned back for an elevation panel),
    // width, scale, title and well.
    void fillFromPanel(PanelBase& panel);
    // Depth mode, range (held negated when top lies above base), scale, width
    // and title into the panel; the well is the caller's last step.
    void writeRange(PanelBase& panel) const;
    // The chart depths that an accepted run stores: top and base turned for an
    // elevation well, the scale converted.
    void chartDepths(double& chartTop, double& chartBase, double& chartScale) const;
    // The frame's controls: the well and its button, the title (80
    // characters unless the form says less), the range and the scale. The
    // dialog adds its own after them.
    std::vector<zBinding> frameBindings(std::vector<zBinding> own = {}, int titleLength = 80,
                                        int titleId = IDC_PANEL_TITLE);
};

// The number at the start of a dialog's text (0 when none).
float dialogNumber(const std::string& text);

// A value a dialog shows in whole units: the exact value it was shown from
// while the whole number is still the one shown, else the number given.
float keptWhole(float exact, int given);

// Check A (depth range and scale, exact equality) on the fields' texts;
// `stored` is whether the form could store its controls (B's order differs).
std::optional<DialogRefusal> checkRangeA(const std::string& topText, const std::string& baseText,
                                         const std::string& scaleText, bool stored);
// Check B (stored depths less than 0.01 apart).
std::optional<DialogRefusal> checkRangeB(float top, float base, const std::string& scaleText, bool stored);

// A typed depth scale of 0 or less (a text that is no number reads as 0).
std::optional<DialogRefusal> checkTypedScale(const std::string& scaleText);
// OK refuses such a scale in the dialog's scale field and says so; the
// panel keeps the scale it had.
void refuseScaleOfZero(zWindow& dialog, int scaleId = IDC_SCALE);

// The well button: the well search, then the offer of the well's depth range
// (Yes writes both depths, two decimals). False when the search was cancelled.
// The well is read into `cache`, or the chart's well cache when none is given.
bool chooseWell(zWindow* parent, RangeSettings& settings, WellList* cache = nullptr);

// The range frame's controls in a form: the scale list filled, the well
// button ("...") bound to the handler, and a scale of 0 or less refused on
// OK unless the dialog's own OK check looks at the scale.
void bindRangeFrame(zWindow& dialog, std::function<int()> chooseWellButton, bool checksScaleItself = false);
// The well button's run: the form stored, the well chosen, the form shown
// again when one was. Always 0 (the dialog stays open).
int chooseWellAndRefresh(zWindow& dialog, RangeSettings& settings);

// Help topics are shown by the program's help object; the program registers it.
void setPanelDialogHelp(std::function<void(int topic)> show);
void showPanelDialogHelp(int topic);

// The dialog's Help button shows its topic.
void bindHelpButton(zWindow& dialog, int buttonId, int topic);
// Enables the first controls and disables the second (absent ones are passed over).
void enableControls(zWindow& dialog, const std::vector<int>& enabled, const std::vector<int>& disabled);
// A click on any of the radio buttons calls the handler with the button's id.
void notifyRadioClicks(const zBoundControls& controls, const std::vector<int>& buttons,
                       const std::function<void(int button)>& handler);

// True when the well is an elevation well ('O'); a well that cannot be found is not.
bool isElevationWell(int wellId);

