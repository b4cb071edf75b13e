/*
 * Runs the kit's dialogs on a QDialog whose accept, reject and close box are routed back to
 * zFormDialog. OK goes through pressOk() with its checks, Cancel through pressCancel(), and both
 * finish in endDialog(), which records the result and closes or hides the window. run() shows a
 * dialog and waits for that, or hands it to a driver when one is set. The flag closingByProgram
 * tells closes made here from those of the user. checkTemplate() stands apart and compares a
 * template file with the controls expected in it.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QUiLoader>

namespace {

zDialogDriver& driver()
{
    static zDialogDriver d;
    return d;
}

// The dialog window: its close box, Escape and Enter follow the kit's protocol.
class FormWidget final : public QDialog {
public:
    FormWidget(zFormDialog* owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
    void detach() { owner_ = nullptr; }

    void accept() override
    {
        if (owner_)
            owner_->pressOk();
    }
    void reject() override
    {
        if (owner_)
            owner_->pressCancel();
    }
    // The way to end exec(): accept() and reject() are overridden to ask the owner, so they no
    // longer end it themselves.
    void finish(int result) { QDialog::done(result); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The close box is Cancel; the program's own closing just closes.
        if (owner_ && isVisible() && !closingByProgram) {
            e->ignore();
            owner_->pressCancel();
            return;
        }
        e->accept();
    }

public:
    bool closingByProgram = false;

private:
    zFormDialog* owner_;
};

FormWidget* form(const zFormDialog* d) { return static_cast<FormWidget*>(qtWidget(d)); }

} // namespace

void setDialogDriver(zDialogDriver d) { driver() = std::move(d); }

zFormDialog::zFormDialog(zWindow* parent, int resourceId, Mode mode)
    : zWindow(parent, false, NoNative{}), resourceId_(resourceId), mode_(mode)
{
    auto* w = new FormWidget(this, qtWidget(parent));
    setNative(std::make_unique<zWindowNative>(w));
    w->setModal(mode == Modal);
    // With CustomizeWindowHint only the hints named are used: a title but no close box. Changing
    // the flags hides a visible window, so it is done before showing.
    if (mode == Modeless)
        w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A notebook (no template of its own) builds its content itself.
    if (resourceId > 0)
        loadTemplateInto(resourceId, w);
    // OK and Cancel follow the protocol unless the dialog binds them itself.
    if (findControlWidget(w, IDC_OK))
        new zPushButton(this, IDC_OK, [this] {
            pressOk();
            return 0;
        });
    if (findControlWidget(w, IDC_CANCEL))
        new zPushButton(this, IDC_CANCEL, [this] {
            pressCancel();
            return 0;
        });
}

zFormDialog::~zFormDialog()
{
    if (FormWidget* w = form(this)) {
        // Events that arrive while the window is torn down must not call into a dialog already
        // being destroyed.
        w->detach();
        w->closingByProgram = true;
    }
}

void zFormDialog::pressOk()
{
    // Each step can keep the dialog open: the check, the ok() hook, then storing the data, which
    // runs last and reports its failure.
    if (okCheck_ && !okCheck_())
        return;
    if (!ok())
        return;
    if (!storeData()) {
        zFormError(this);
        return;
    }
    endDialog(true);
}

void zFormDialog::pressCancel()
{
    if (!cancel())
        return;
    endDialog(false);
}

void zFormDialog::endDialog(bool completed)
{
    completed_ = completed;
    FormWidget* w = form(this);
    if (!w)
        return;
    // A modeless dialog has no exec() to end, so it is only closed; completed_ is already set.
    if (mode_ == Modeless) {
        shutdown();
        return;
    }
    w->closingByProgram = true;
    if (running_)
        w->finish(completed ? QDialog::Accepted : QDialog::Rejected);
    w->hide();
    w->closingByProgram = false;
    running_ = false;
}

int zFormDialog::run()
{
    FormWidget* w = form(this);
    if (!w)
        return 0;
    completed_ = false;
    running_ = true;
    if (driver()) {
        w->show();
        driver()(*this);
        // A driver that returns without ending the dialog counts as Cancel, though cancel() is not
        // asked.
        if (running_)
            endDialog(false);
    } else {
        w->exec();
    }
    running_ = false;
    return completed_ ? 1 : 0;
}

void zFormDialog::shutdown()
{
    if (FormWidget* w = form(this)) {
        w->closingByProgram = true;
        w->close();
        w->closingByProgram = false;
    }
}

void zFormDialog::centreOnParent()
{
    FormWidget* w = form(this);
    if (!w)
        return;
    QWidget* p = w->parentWidget();
    if (!p) {
        centreOnScreen();
        return;
    }
    // The frame geometry includes the title bar, as does the position that move() expects.
    QRect r = w->frameGeometry();
    r.moveCenter(p->frameGeometry().center());
    w->move(r.topLeft());
}

void zFormDialog::centreOnScreen()
{
    FormWidget* w = form(this);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!w || !screen)
        return;
    QRect r = w->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    w->move(r.topLeft());
}

std::vector<std::string> checkTemplate(const zTemplateSpec& layout)
{
    std::vector<std::string> faults;
    QString path = templatePath(layout.resourceId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        faults.push_back("template " + std::to_string(layout.resourceId) + " is missing");
        return faults;
    }
    QUiLoader loader;
    // The loaded widgets are only inspected and go with this pointer.
    std::unique_ptr<QWidget> top(loader.load(&file));
    if (!top) {
        faults.push_back("template " + std::to_string(layout.resourceId) + " cannot be read");
        return faults;
    }
    for (const auto& c : layout.controls) {
        QWidget* w = findControlWidget(top.get(), c.id);
        std::string where = "template " + std::to_string(layout.resourceId) + " control " + std::to_string(c.id);
        // One fault at most for each control; an empty list means that the template fits.
        if (!w)
            faults.push_back(where + " is missing");
        else if (!widgetIsKind(w, c.kind))
            faults.push_back(where + " is a " + w->metaObject()->className() + ", not a " +
                             controlKindName(c.kind));
    }
    return faults;
}
