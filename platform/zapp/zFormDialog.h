#pragma once
// A dialog built from its template, resources/dialogs/<id>.ui. The dialog's
// controls are bound to its members (see zControls.h). OK (id 1) runs `ok`,
// which may refuse, then stores the controls into the members and ends the run
// completed; Cancel (id 2) and the close box run `cancel` and end it not
// completed. A modeless dialog shows at once and stays until `shutdown`.
#include "platform/zapp/zWindow.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/zapp/zControls.h"

enum : int { IDC_OK = 1, IDC_CANCEL = 2 };

// The controls that code binds in one template, with their kinds: the test of
// the templates walks these.
struct zTemplateControl {
    int id;
    zControlKind kind;
};
struct zTemplateSpec {
    int resourceId;
    std::vector<zTemplateControl> controls;
};

class zFormDialog : public zWindow {
public:
    enum Mode { Modal, Modeless };
    zFormDialog(zWindow* parent, int resourceId, Mode mode = Modal);
    ~zFormDialog() override;

    int resourceId() const { return resourceId_; }

    // Runs the dialog modally; 1 when it ended completed (OK), else 0.
    int run();
    bool completed() const { return completed_; }

    // OK's and Cancel's handlers; `ok` returns 0 to keep the dialog open.
    virtual int ok() { return 1; }
    virtual int cancel() { return 1; }

    // A check of the form's controls that OK runs before `ok`: false keeps
    // the dialog open (the check has said why).
    void setOkCheck(std::function<bool()> check) { okCheck_ = std::move(check); }

    // The OK and Cancel protocol, as the buttons run it.
    void pressOk();
    void pressCancel();
    // Ends the modal run as it stands.
    void endDialog(bool completed);

    // Modeless: closes the window.
    void shutdown();

    void centreOnParent();
    void centreOnScreen();

    // Template folder searched before the compiled-in templates (tests).
    static void setTemplateFolder(const std::string& folder);

private:
    int resourceId_;
    Mode mode_;
    bool completed_ = false;
    bool running_ = false;
    std::function<bool()> okCheck_;
};

// Drives modal runs instead of a user (tests): called once the dialog is
// shown; a run the driver leaves open ends not completed.
using zDialogDriver = std::function<void(zFormDialog&)>;
void setDialogDriver(zDialogDriver driver);

// Checks a template against the controls that code binds: one message per
// missing control or wrong kind (empty when all is well).
std::vector<std::string> checkTemplate(const zTemplateSpec& layout);
