/*
 * Shows a message and a progress bar while a long load keeps the GUI thread busy. The constructor
 * binds the controls, sets the wait cursor and shows the form; the load then calls progress(), and
 * the destructor puts the arrow cursor back.
 */
#include "app/startup/DWaitForm.h"

std::vector<zBinding> waitFormBindings()
{
    using K = zControlKind;
    return {bindControl(IDC_WAIT_PROGRESS, K::ProgressBar), bindControl(IDC_WAIT_FRAME, K::GroupBox),
            bindControl(IDC_WAIT_TEXT, K::StaticText)};
}

zTemplateSpec waitFormTemplateSpec() { return templateSpec(IDD_WAIT_FORM, waitFormBindings()); }

DWaitForm::DWaitForm(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId, Modeless)
{
    zBoundControls(this, waitFormBindings());
    bar_ = new zProgressBar(this, IDC_WAIT_PROGRESS);
    text_ = static_cast<zStaticText*>(control(IDC_WAIT_TEXT));
    text_->setFont(zControlFont{"MS Sans Serif", 80, 400});
    bar_->setBarColours(zColor(0, 0, 255), zColor(255, 255, 255), zColor(128, 128, 128));
    setCursor(zCursor::Wait);
    centreOnScreen();
    show();
}

DWaitForm::~DWaitForm() { setCursor(zCursor::Arrow); }

void DWaitForm::setText(const std::string& text)
{
    text_->setText(text);
    text_->invalidate();
}

void DWaitForm::setPercent(float percent)
{
    // The cast drops the fraction, so 99.9 shows as 99% and the bar reaches 100 only at a full
    // 100.
    int whole = static_cast<int>(percent);
    bar_->setBarText(std::to_string(whole) + "%");
    bar_->setValue(whole);
    bar_->invalidate();
}

void DWaitForm::progress(const std::string& text, int percent)
{
    setText(text);
    setPercent(static_cast<float>(percent));
    // Without a message loop the invalidated controls would not be redrawn during the load, so the
    // form is painted here.
    paintNow();
}

std::string DWaitForm::message() const { return text_->text(); }

int DWaitForm::percent() const { return bar_->value(); }

std::string DWaitForm::barText() const { return bar_->barText(); }
