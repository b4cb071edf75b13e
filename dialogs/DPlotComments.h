#pragma once
// The biostratigraphic comments panel's properties dialog (template 563):
// the well, version, range, scale, width and title, the kinds of comments
// included, how each is labelled, the font size, and all analysts or only
// selected ones. No OK check beyond reading the form.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

class CommentPanel;
class PanelBase;
struct PanelDialogResult;

struct CommentValues : RangeSettings {
    CommentValues();

    // A new panel: the chart's well, range and scale, the comment panel
    // width and font size of the preferences, ticks and analysts shown, all analysts.
    void defaults();
    void loadFromPanel(CommentPanel& panel);
    // A changed version or analyst choice reloads every comment; a newly
    // included discipline loads only its own.
    void saveToPanel(CommentPanel& panel);
    // After a version was chosen: a typed title names it.
    void titleForVersion();
    std::vector<zBinding> bindings();

    int versionId = 0;
    std::string versionText;
    int macro = 0, micro = 0, nanno = 0, paly = 0;
    int events = 0;
    int useColours = 0;
    int showSamples = 0;
    int showTicks = 1;
    int showAnalyst = 1;
    int showDepthRanges = 0;
    int analystsButton = IDC_COM_ALL_ANALYSTS;
    std::vector<std::string> selectedAnalysts;
};

class DPlotComments : public zFormDialog {
public:
    explicit DPlotComments(zWindow* parent);
    void loadFromPanel(CommentPanel& panel);
    void saveToPanel(CommentPanel& panel) { values.saveToPanel(panel); }
    int ok() override;
    int chooseVersionButton();
    int chooseAnalystsButton();

    CommentValues values;

private:
    void enableAnalystButton();
    zBoundControls controls_;
};

zTemplateSpec commentsTemplateSpec();

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertComments(zWindow* parent, PanelDialogResult& result);
