#pragma once
// The controls of dialogs and tool bars. A control is the child of its window
// whose template name is "c" and its id ("c115"); it is bound to one member of
// the dialog: `refresh` copies the member into the control, `store` copies the
// control into the member. The window owns its controls.
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zListBox.h"
#include "platform/zapp/zPicture.h"
#include "platform/zapp/zWindow.h"

#include <functional>
#include <string>
#include <vector>

enum class zControlKind {
    EditLine,      // one line of text
    NumericEdit,   // one line of text read as a number through a picture
    ComboBox,
    ListBox,
    CheckBox,
    RadioButton,
    PushButton,
    StaticText,
    GroupBox,
    Table,
    Pane,          // a place holder that a pane or bitmap fills
    ProgressBar,
};

// The name of a kind as tests and reports show it.
const char* controlKindName(zControlKind kind);

using zNotifyHandler = std::function<int()>;

class zControl : public zWindow {
public:
    ~zControl() override;
    int id() const { return id_; }
    zControlKind kind() const { return kind_; }
    // Member to control and control to member; false when the text cannot be read.
    virtual void refresh() {}
    virtual bool store() { return true; }

protected:
    // Binds the template's control "c<id>" of the parent window. A template
    // that lacks it, or holds it with another kind, is reported on the
    // standard error and gets a hidden stand-in so that the program goes on.
    zControl(zWindow* parent, int id, zControlKind kind);

private:
    int id_;
    zControlKind kind_;
};

class zStaticText : public zControl {
public:
    zStaticText(zWindow* parent, int id);
};

class zGroupBox : public zControl {
public:
    zGroupBox(zWindow* parent, int id);
};

class zEditLine : public zControl {
public:
    // maxLength 0: no limit.
    zEditLine(zWindow* parent, int id, std::string* member = nullptr, int maxLength = 0);
    void refresh() override;
    bool store() override;
    void setReadOnly(bool on);
    // From now on letters typed into the field become capitals (text set by
    // code stays as it is).
    void setUpperCase(bool on);
    void setNotifyChange(zNotifyHandler handler);

private:
    std::string* member_;
};

// A numeric edit: only what the picture allows can be typed.
class zPictureEdit : public zControl {
public:
    const zPicture& picture() const { return picture_; }
    // The text read as a number; false when it is none.
    bool value(double& v) const;
    void setValue(double v);
    void setReadOnly(bool on);
    // Called after every change of the text by the user.
    void setNotifyChange(zNotifyHandler handler);
    // Called when the field loses the focus after a change.
    void setNotifyUpdate(zNotifyHandler handler);

protected:
    zPictureEdit(zWindow* parent, int id, const std::string& picture);

private:
    zPicture picture_;
};

class zFloatEdit : public zPictureEdit {
public:
    zFloatEdit(zWindow* parent, int id, float* member, const std::string& picture);
    zFloatEdit(zWindow* parent, int id, double* member, const std::string& picture);
    void refresh() override;
    bool store() override;

private:
    float* float_ = nullptr;
    double* double_ = nullptr;
    // What refresh showed: a text left as shown stores the exact value it
    // showed, not the value rounded to the picture.
    std::string shownText_;
    double shownValue_ = 0.0;
    bool shown_ = false;
};

class zIntEdit : public zPictureEdit {
public:
    zIntEdit(zWindow* parent, int id, int* member, const std::string& picture);
    void refresh() override;
    bool store() override;

private:
    int* member_;
};

class zCheckBox : public zControl {
public:
    zCheckBox(zWindow* parent, int id, int* member = nullptr);
    void check(bool on);
    bool isChecked() const;
    void refresh() override;
    bool store() override;
    void setNotifyClick(zNotifyHandler handler);

private:
    int* member_;
};

class zRadioButton : public zControl {
public:
    zRadioButton(zWindow* parent, int id);
    void check(bool on);
    bool isChecked() const;
    void setNotifyClick(zNotifyHandler handler);
    // As if the user clicked it (nothing when disabled).
    void click();
};

// Radio buttons whose member holds the id of the chosen button.
class zRadioGroup {
public:
    zRadioGroup(zWindow* parent, int* member, const std::vector<int>& buttonIds);
    void refresh();
    bool store();
    zRadioButton* button(int id) const;

private:
    int* member_;
    std::vector<zRadioButton*> buttons_;
};

class zPushButton : public zControl {
public:
    zPushButton(zWindow* parent, int id, zNotifyHandler handler = nullptr);
    void setHandler(zNotifyHandler handler);
    // As if the user clicked it (nothing when disabled).
    void press();

private:
    zNotifyHandler handler_;
};

// A list of texts with one selection (combo box or list box).
class zListControl : public zControl {
public:
    // Appends a row; returns its number.
    int add(const std::string& text);
    void clear();
    int count() const;
    std::string textAt(int index) const;
    // -1 when nothing is selected.
    int selection() const;
    // Selects a row; -1 clears the selection.
    void selection(int index);
    void setSelection(int index) { selection(index); }
    // The index of the first entry with exactly that text, -1 when none.
    int find(const std::string& text) const;
    // A combo box whose text can be typed, not only chosen from its rows.
    bool typed() const;
    // A list box whose template allows several rows chosen at once.
    bool isSelected(int index) const;
    void setSelected(int index, bool selected);
    void setNotifySelChange(zNotifyHandler handler);
    // A double click on a row of a list box.
    void setNotifyDoubleClick(zNotifyHandler handler);
    // As the user double-clicks a row (-1: where no row is).
    void doubleClick(int index);
    void refresh() override;
    bool store() override;

protected:
    zListControl(zWindow* parent, int id, zControlKind kind, std::string* selectedText);

private:
    std::string* member_;
    zNotifyHandler doubleClick_;
};

class zComboBox : public zListControl, public zComboBoxBase {
public:
    zComboBox(zWindow* parent, int id, std::string* selectedText = nullptr);
    void reset() override { zListControl::clear(); }
    int add(const std::string& text) override { return zListControl::add(text); }
    int count() const override { return zListControl::count(); }
    void selection(int row) override { zListControl::selection(row); }
    int selection() const override { return zListControl::selection(); }
};

class zListBox : public zListControl, public zListBoxBase {
public:
    zListBox(zWindow* parent, int id, std::string* selectedText = nullptr);
    void clear() override { zListControl::clear(); }
    int add(const std::string& text) override { return zListControl::add(text); }
    int count() const override { return zListControl::count(); }
    void selection(int row) override { zListControl::selection(row); }
    int selection() const override { return zListControl::selection(); }
};

class zProgressBar : public zControl {
public:
    zProgressBar(zWindow* parent, int id);
    void setValue(int percent);
    int value() const;
    // The text drawn on the bar.
    void setBarText(const std::string& text);
    std::string barText() const;
    void setBarColours(zColor bar, zColor text, zColor background);
};
