#pragma once
// The wait form: a small window with a message and a progress bar that a
// long load shows under the wait cursor. The loads run on the GUI thread with
// no message loop, so each change is painted at once. It has no buttons and no
// close box: the code that opened it shuts it down.
#include "chart/PanelList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

class DWaitForm : public zFormDialog, public LoadProgress {
public:
    // Shows the form at once, centred on the screen.
    explicit DWaitForm(zWindow* parent, int resourceId = IDD_WAIT_FORM);
    ~DWaitForm() override;

    void setText(const std::string& text);
    // Cut to a whole number towards zero: the bar and its text ("99%").
    void setPercent(float percent);
    // Both, painted at once.
    void progress(const std::string& text, int percent) override;

    std::string message() const;
    int percent() const;
    std::string barText() const;

private:
    zProgressBar* bar_;
    zStaticText* text_;
};

// The form's controls, as its template holds them.
std::vector<zBinding> waitFormBindings();
zTemplateSpec waitFormTemplateSpec();
