/*
 * Binds control objects to Qt widgets and carries values between those widgets and the program's
 * own variables. Control constructors pass through zControl, which looks up the widget by id under
 * the parent window, or makes a hidden substitute, and then enters the control in the parent's
 * list. From then on refresh() copies a bound variable into the widget and store() copies it back,
 * returning false when a numeric text cannot be used. User actions come back through Qt signals
 * connected in the native part's context. Methods cast the widget to the Qt class they need and do
 * nothing, or return a neutral value, when the cast fails.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The new widget is a Qt child of the given parent, so Qt deletes it with that parent at the
// latest.
QWidget* makeStandIn(zControlKind kind, QWidget* parent)
{
    switch (kind) {
    case zControlKind::EditLine:
    case zControlKind::NumericEdit: return new QLineEdit(parent);
    case zControlKind::ComboBox: return new QComboBox(parent);
    case zControlKind::ListBox: return new QListWidget(parent);
    case zControlKind::CheckBox: return new QCheckBox(parent);
    case zControlKind::RadioButton: return new QRadioButton(parent);
    case zControlKind::PushButton: return new QPushButton(parent);
    case zControlKind::StaticText: return new QLabel(parent);
    case zControlKind::GroupBox: return new QGroupBox(parent);
    case zControlKind::Table: return new QTableWidget(parent);
    case zControlKind::ProgressBar: return new QProgressBar(parent);
    case zControlKind::Pane: break;
    }
    // A pane ends up here, as would a value outside the enumeration, so the caller gets a widget
    // in every case.
    return new QWidget(parent);
}

// Lets through numbers alone. A number the picture cannot hold stays as
// typed, never cut by a dropped key, and the form refuses it.
class PictureValidator final : public QValidator {
public:
    PictureValidator(const zPicture& picture, QObject* parent) : QValidator(parent), picture_(picture) {}
    State validate(QString& input, int&) const override
    {
        const std::string text = ss(input);
        // QLineEdit drops a keystroke whose result is Invalid but keeps an Intermediate text on
        // screen. The order of the tests matters: a text the picture accepts must be reported as
        // Acceptable before its mere shape is looked at.
        return picture_.accepts(text) ? Acceptable : picture_.numberShaped(text) ? Intermediate : Invalid;
    }

private:
    zPicture picture_;
};

// The result is null when the widget is of another class, so callers have to test it before use.
template <class W>
W* as(const zWindow* w)
{
    return qobject_cast<W*>(qtWidget(w));
}

} // namespace

const char* controlKindName(zControlKind kind)
{
    switch (kind) {
    case zControlKind::EditLine: return "edit line";
    case zControlKind::NumericEdit: return "numeric edit";
    case zControlKind::ComboBox: return "combo box";
    case zControlKind::ListBox: return "list box";
    case zControlKind::CheckBox: return "check box";
    case zControlKind::RadioButton: return "radio button";
    case zControlKind::PushButton: return "push button";
    case zControlKind::StaticText: return "static text";
    case zControlKind::GroupBox: return "group box";
    case zControlKind::Table: return "table";
    case zControlKind::Pane: return "pane";
    case zControlKind::ProgressBar: return "progress bar";
    }
    return "control";
}

// ---------------------------------------------------------------- zControl

zControl::zControl(zWindow* parent, int id, zControlKind kind)
    : zWindow(parent, true, NoNative{}), id_(id), kind_(kind)
{
    // A control bound again replaces the earlier binding.
    if (zControl* old = parent->control(id))
        delete old;
    // The earlier binding must be gone by now: its destructor takes it out of the parent's list,
    // and the new control is appended only at the end of this constructor.
    QWidget* root = qtWidget(parent);
    QWidget* w = findControlWidget(root, id);
    bool own = false;
    // A widget of the wrong kind is treated like a missing one, so that the casts in the derived
    // classes meet the Qt class they expect. The message tells the two cases apart by whether a
    // widget was found.
    if (!widgetIsKind(w, kind)) {
        std::fprintf(stderr, "vxchart: control %d is %s in the template of this window (a %s is bound)\n", id,
                     w ? "of another kind" : "missing", controlKindName(kind));
        w = makeStandIn(kind, root);
        // The substitute gets a name built from its id, for example c205 for control 205. It stays
        // hidden because it has no place in the window's layout, yet values can still be set and
        // read through it.
        w->setObjectName("c" + QString::number(id));
        w->hide();
        own = true;
    }
    // The native part is set here because the bodies of the derived constructors run next and
    // already cast this widget to configure it.
    setNative(std::make_unique<zWindowNative>(w, own));
    parent->controls_.push_back(this);
}

zControl::~zControl()
{
    zWindow* p = parent();
    // While the parent is being destroyed its list is left alone, since an erase would invalidate
    // any iteration over it. Otherwise the control must leave the list, or the parent would keep a
    // dangling pointer.
    if (p && !p->destroying_) {
        auto& c = p->controls_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
}

zStaticText::zStaticText(zWindow* parent, int id) : zControl(parent, id, zControlKind::StaticText) {}

zGroupBox::zGroupBox(zWindow* parent, int id) : zControl(parent, id, zControlKind::GroupBox) {}

// ---------------------------------------------------------------- zEditLine

zEditLine::zEditLine(zWindow* parent, int id, std::string* member, int maxLength)
    : zControl(parent, id, zControlKind::EditLine), member_(member)
{
    // Zero or a negative length leaves Qt's own limit in place. A QTextEdit has no such limit to
    // set and is passed over.
    if (maxLength > 0)
        if (auto* e = as<QLineEdit>(this))
            e->setMaxLength(maxLength);
}

void zEditLine::refresh()
{
    if (member_)
        setText(*member_);
}

// Any text is valid here, so this cannot fail, with or without a bound string.
bool zEditLine::store()
{
    if (member_)
        *member_ = text();
    return true;
}

void zEditLine::setReadOnly(bool on)
{
    if (auto* e = as<QLineEdit>(this))
        e->setReadOnly(on);
    else if (auto* t = as<QTextEdit>(this))
        t->setReadOnly(on);
}

void zEditLine::setUpperCase(bool on)
{
    auto* e = as<QLineEdit>(this);
    if (!e || !on)
        return;
    // Only what the user types: a text set by code keeps its letters.
    QObject::connect(e, &QLineEdit::textEdited, native()->context.get(), [e](const QString& text) {
        QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText() moves the cursor to the end, so the position is saved and put back; otherwise
        // typing in the middle of a text would jump away. The inner setText() does not emit
        // textEdited, so the handler does not call itself.
        int cursor = e->cursorPosition();
        e->setText(upper);
        e->setCursorPosition(cursor);
    });
}

void zEditLine::setNotifyChange(zNotifyHandler handler)
{
    // The two widget classes differ: textEdited reports only what the user types, while
    // textChanged of a QTextEdit also fires when code sets the text. A handler on a multi-line
    // edit must therefore cope with being run by refresh().
    if (auto* e = as<QLineEdit>(this))
        QObject::connect(e, &QLineEdit::textEdited, native()->context.get(), [handler](const QString&) {
            if (handler)
                handler();
        });
    else if (auto* t = as<QTextEdit>(this))
        QObject::connect(t, &QTextEdit::textChanged, native()->context.get(), [handler] {
            if (handler)
                handler();
        });
}

// ---------------------------------------------------------------- numeric edits

zPictureEdit::zPictureEdit(zWindow* parent, int id, const std::string& picture)
    : zControl(parent, id, zControlKind::NumericEdit), picture_(picture)
{
    // setValidator() does not take ownership; making the line edit the validator's parent is what
    // gets it deleted.
    if (auto* e = as<QLineEdit>(this))
        e->setValidator(new PictureValidator(picture_, e));
}

// Returns false when the picture cannot convert the text, which is how the store() methods of the
// numeric edits detect bad input.
bool zPictureEdit::value(double& v) const { return picture_.convert(text(), v); }

void zPictureEdit::setValue(double v) { setText(picture_.format(v)); }

void zPictureEdit::setReadOnly(bool on)
{
    if (auto* e = as<QLineEdit>(this))
        e->setReadOnly(on);
}

void zPictureEdit::setNotifyChange(zNotifyHandler handler)
{
    if (auto* e = as<QLineEdit>(this))
        QObject::connect(e, &QLineEdit::textEdited, native()->context.get(), [handler](const QString&) {
            if (handler)
                handler();
        });
}

// With a validator set, Qt emits editingFinished only for text that is Acceptable. The handler
// therefore does not run for a number that is left on screen but does not fit the picture.
void zPictureEdit::setNotifyUpdate(zNotifyHandler handler)
{
    if (auto* e = as<QLineEdit>(this))
        QObject::connect(e, &QLineEdit::editingFinished, native()->context.get(), [handler] {
            if (handler)
                handler();
        });
}

zFloatEdit::zFloatEdit(zWindow* parent, int id, float* member, const std::string& picture)
    : zPictureEdit(parent, id, picture), float_(member)
{
}

zFloatEdit::zFloatEdit(zWindow* parent, int id, double* member, const std::string& picture)
    : zPictureEdit(parent, id, picture), double_(member)
{
}

// Remembers both the full value and the text it was shown as, which store() compares later. The
// text is read back from the widget, so the comparison is made with what the widget really holds.
void zFloatEdit::refresh()
{
    if (!float_ && !double_)
        return;
    shownValue_ = float_ ? static_cast<double>(*float_) : *double_;
    setValue(shownValue_);
    shownText_ = text();
    shown_ = true;
}

bool zFloatEdit::store()
{
    double v = 0;
    // An untouched text gives back the remembered value, not the rounded one on screen. If the
    // picture shows 1.23456 as 1.23, storing without an edit writes 1.23456, whereas typing 1.24
    // writes 1.24. The value written is the one from the last refresh(), so a change made to the
    // variable in between is overwritten.
    if (shown_ && text() == shownText_)
        v = shownValue_;
    else if (!value(v))
        return false;
    // With neither variable bound the text has still been checked above, so the return value
    // remains meaningful.
    if (float_)
        *float_ = static_cast<float>(v);
    else if (double_)
        *double_ = v;
    return true;
}

zIntEdit::zIntEdit(zWindow* parent, int id, int* member, const std::string& picture)
    : zPictureEdit(parent, id, picture), member_(member)
{
}

void zIntEdit::refresh()
{
    if (member_)
        setValue(*member_);
}

bool zIntEdit::store()
{
    double v = 0;
    // The range is tested before the cast because converting a double outside the range of int is
    // undefined. The test is symmetrical, so -2147483648 is refused too.
    if (!value(v) || std::fabs(v) > 2147483647.0)
        return false;
    // The cast drops any fraction towards zero: 2.7 becomes 2 and -2.7 becomes -2.
    if (member_)
        *member_ = static_cast<int>(v);
    return true;
}

// ---------------------------------------------------------------- check boxes and radio buttons

zCheckBox::zCheckBox(zWindow* parent, int id, int* member) : zControl(parent, id, zControlKind::CheckBox), member_(member)
{
}

void zCheckBox::check(bool on)
{
    if (auto* b = as<QCheckBox>(this))
        b->setChecked(on);
}

bool zCheckBox::isChecked() const
{
    auto* b = as<QCheckBox>(this);
    return b && b->isChecked();
}

void zCheckBox::refresh()
{
    // Any non-zero value shows as checked, but store() writes back only 0 or 1, so a variable
    // holding 5 comes back as 1.
    if (member_)
        check(*member_ != 0);
}

bool zCheckBox::store()
{
    if (member_)
        *member_ = isChecked() ? 1 : 0;
    return true;
}

void zCheckBox::setNotifyClick(zNotifyHandler handler)
{
    // clicked is emitted for the user's clicks and for click(), not for setChecked(), so refresh()
    // and check() do not run the handler.
    if (auto* b = as<QCheckBox>(this))
        QObject::connect(b, &QCheckBox::clicked, native()->context.get(), [handler] {
            if (handler)
                handler();
        });
}

zRadioButton::zRadioButton(zWindow* parent, int id) : zControl(parent, id, zControlKind::RadioButton) {}

void zRadioButton::check(bool on)
{
    if (auto* b = as<QRadioButton>(this))
        b->setChecked(on);
}

bool zRadioButton::isChecked() const
{
    auto* b = as<QRadioButton>(this);
    return b && b->isChecked();
}

void zRadioButton::setNotifyClick(zNotifyHandler handler)
{
    if (auto* b = as<QRadioButton>(this))
        QObject::connect(b, &QRadioButton::clicked, native()->context.get(), [handler] {
            if (handler)
                handler();
        });
}

void zRadioButton::click()
{
    if (auto* b = as<QRadioButton>(this))
        b->click();
}

zRadioGroup::zRadioGroup(zWindow* parent, int* member, const std::vector<int>& ids) : member_(member)
{
    // The group creates its own button controls, each bound to the parent window by id like any
    // other control.
    for (int id : ids)
        buttons_.push_back(new zRadioButton(parent, id));
    // One group whatever the template's parents of the buttons are.
    for (zRadioButton* b : buttons_)
        if (auto* r = as<QRadioButton>(b))
            r->setAutoExclusive(false);
    for (zRadioButton* b : buttons_) {
        // Without Qt's exclusivity a click on the checked button would uncheck it; setting every
        // button anew leaves exactly the clicked one checked. This is connected first, so handlers
        // added to a button later run after the group has settled. The lambda holds this group's
        // address, so the group must live as long as its buttons can be clicked.
        b->setNotifyClick([this, b] {
            for (zRadioButton* other : buttons_)
                other->check(other == b);
            return 0;
        });
    }
    parent->groups_.push_back(this);
}

void zRadioGroup::refresh()
{
    if (!member_)
        return;
    // The variable holds the id of the chosen button, not its position. With buttons 101, 102 and
    // 103 and a value of 102 only the second is checked; a value that matches no id leaves them
    // all unchecked.
    for (zRadioButton* b : buttons_)
        b->check(b->id() == *member_);
}

bool zRadioGroup::store()
{
    if (!member_)
        return true;
    // When no button is checked the variable keeps its value, so an unknown id survives a
    // refresh() followed by a store().
    for (zRadioButton* b : buttons_)
        if (b->isChecked()) {
            *member_ = b->id();
            break;
        }
    return true;
}

zRadioButton* zRadioGroup::button(int id) const
{
    for (zRadioButton* b : buttons_)
        if (b->id() == id)
            return b;
    return nullptr;
}

// ---------------------------------------------------------------- push buttons

zPushButton::zPushButton(zWindow* parent, int id, zNotifyHandler handler)
    : zControl(parent, id, zControlKind::PushButton), handler_(std::move(handler))
{
    // The signal leads to press(), which reads the handler at the moment of the click;
    // setHandler() can thus replace it without a new connection.
    if (auto* b = as<QPushButton>(this))
        QObject::connect(b, &QPushButton::clicked, native()->context.get(), [this] { press(); });
}

void zPushButton::setHandler(zNotifyHandler handler) { handler_ = std::move(handler); }

void zPushButton::press()
{
    // Qt sends no click from a disabled button, but press() can also be called directly, and the
    // same rule has to hold then.
    if (!isEnabled())
        return;
    if (handler_)
        handler_();
}

// ---------------------------------------------------------------- lists

zListControl::zListControl(zWindow* parent, int id, zControlKind kind, std::string* selectedText)
    : zControl(parent, id, kind), member_(selectedText)
{
}

int zListControl::add(const std::string& text)
{
    if (auto* c = as<QComboBox>(this)) {
        c->addItem(qs(text));
        return c->count() - 1;
    }
    if (auto* l = as<QListWidget>(this)) {
        l->addItem(qs(text));
        return l->count() - 1;
    }
    return -1;
}

void zListControl::clear()
{
    if (auto* c = as<QComboBox>(this))
        c->clear();
    else if (auto* l = as<QListWidget>(this))
        l->clear();
}

int zListControl::count() const
{
    if (auto* c = as<QComboBox>(this))
        return c->count();
    if (auto* l = as<QListWidget>(this))
        return l->count();
    return 0;
}

std::string zListControl::textAt(int index) const
{
    // The check must come first: QListWidget::item() returns null for a row out of range, and its
    // text is read without a further test.
    if (index < 0 || index >= count())
        return std::string();
    if (auto* c = as<QComboBox>(this))
        return ss(c->itemText(index));
    if (auto* l = as<QListWidget>(this))
        return ss(l->item(index)->text());
    return std::string();
}

int zListControl::selection() const
{
    if (auto* c = as<QComboBox>(this))
        return c->currentIndex();
    if (auto* l = as<QListWidget>(this)) {
        // The selected rows are asked for, not the current row, because a list can have a current
        // row that is not selected. Of several selected rows one is returned; isSelected() tells
        // about each.
        auto items = l->selectedItems();
        return items.isEmpty() ? -1 : l->row(items.first());
    }
    return -1;
}

void zListControl::selection(int index)
{
    if (auto* c = as<QComboBox>(this))
        c->setCurrentIndex(index);
    else if (auto* l = as<QListWidget>(this)) {
        // Clearing first matters where several rows can be selected, as the old ones would
        // otherwise stay. An index out of range, such as -1, thus just leaves nothing selected.
        l->clearSelection();
        if (index >= 0 && index < l->count()) {
            l->setCurrentRow(index);
            l->item(index)->setSelected(true);
        }
    }
}

int zListControl::find(const std::string& text) const
{
    // The comparison is exact, including case, and the first match wins. With the items A, B, B
    // and the last one chosen, store() writes B and the next refresh() selects index 1, not 2.
    for (int i = 0; i < count(); ++i)
        if (textAt(i) == text)
            return i;
    return -1;
}

bool zListControl::isSelected(int index) const
{
    if (auto* l = as<QListWidget>(this))
        return index >= 0 && index < l->count() && l->item(index)->isSelected();
    return index >= 0 && index == selection();
}

void zListControl::setSelected(int index, bool selected)
{
    if (auto* l = as<QListWidget>(this)) {
        if (index >= 0 && index < l->count())
            l->item(index)->setSelected(selected);
    } else if (selected) {
        // A combo box has a single choice, so selecting replaces it, and a request to deselect is
        // ignored.
        selection(index);
    }
}

void zListControl::setNotifySelChange(zNotifyHandler handler)
{
    auto call = [handler] {
        if (handler)
            handler();
    };
    // Both signals also fire when code changes the selection, so refresh(), selection(int) and
    // clear() can run the handler.
    if (auto* c = as<QComboBox>(this))
        QObject::connect(c, &QComboBox::currentIndexChanged, native()->context.get(), call);
    else if (auto* l = as<QListWidget>(this))
        QObject::connect(l, &QListWidget::itemSelectionChanged, native()->context.get(), call);
}

void zListControl::setNotifyDoubleClick(zNotifyHandler handler)
{
    const bool first = !doubleClick_;
    doubleClick_ = std::move(handler);
    if (auto* l = as<QListWidget>(this); l && first)
        QObject::connect(l, &QListWidget::itemDoubleClicked, native()->context.get(),
                         [this, l](QListWidgetItem* item) { doubleClick(l->row(item)); });
}

void zListControl::doubleClick(int index)
{
    // The row is selected before the handler runs, so the handler can ask selection() which row
    // was meant.
    selection(index);
    if (doubleClick_)
        doubleClick_();
}

bool zListControl::typed() const
{
    auto* c = as<QComboBox>(this);
    return c && c->isEditable();
}

void zListControl::refresh()
{
    if (!member_)
        return;
    auto* c = as<QComboBox>(this);
    // An editable box shows the text even when it is not among the items.
    if (c && c->isEditable()) {
        c->setEditText(qs(*member_));
        return;
    }
    // A text that is not found gives -1, which clears the selection.
    selection(find(*member_));
}

bool zListControl::store()
{
    if (!member_)
        return true;
    auto* c = as<QComboBox>(this);
    if (c && c->isEditable())
        *member_ = ss(c->currentText());
    else if (selection() >= 0 || !c)
        *member_ = textAt(selection());
    // A drop-down list without a choice keeps the member's text (an unset scale stays unset).
    return true;
}

zComboBox::zComboBox(zWindow* parent, int id, std::string* selectedText)
    : zListControl(parent, id, zControlKind::ComboBox, selectedText)
{
}

zListBox::zListBox(zWindow* parent, int id, std::string* selectedText)
    : zListControl(parent, id, zControlKind::ListBox, selectedText)
{
}

// ---------------------------------------------------------------- progress bar

zProgressBar::zProgressBar(zWindow* parent, int id) : zControl(parent, id, zControlKind::ProgressBar)
{
    if (auto* p = as<QProgressBar>(this)) {
        p->setRange(0, 100);
        p->setTextVisible(true);
    }
}

void zProgressBar::setValue(int percent)
{
    // QProgressBar ignores a value outside its range, so without the clamp 150 would leave the bar
    // where it was instead of filling it.
    if (auto* p = as<QProgressBar>(this))
        p->setValue(std::clamp(percent, 0, 100));
}

int zProgressBar::value() const
{
    auto* p = as<QProgressBar>(this);
    return p ? p->value() : 0;
}

void zProgressBar::setBarText(const std::string& text)
{
    // The text is a Qt format: %p stands for the percentage, %v for the value and %m for the
    // maximum.
    if (auto* p = as<QProgressBar>(this))
        p->setFormat(qs(text));
}

std::string zProgressBar::barText() const
{
    auto* p = as<QProgressBar>(this);
    // Returns the text with its placeholders filled in, not the format: after setBarText("%p%") a
    // bar at 40 gives 40%.
    return p ? ss(p->text()) : std::string();
}

void zProgressBar::setBarColours(zColor bar, zColor text, zColor background)
{
    if (auto* p = as<QProgressBar>(this)) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Highlight, qtColor(bar));
        // The caption has one palette role over the filled part and another over the rest; both
        // get the same colour so that it does not change as the bar passes beneath it.
        pal.setColor(QPalette::HighlightedText, qtColor(text));
        pal.setColor(QPalette::Text, qtColor(text));
        pal.setColor(QPalette::Base, qtColor(background));
        pal.setColor(QPalette::Window, qtColor(background));
        p->setPalette(pal);
    }
}
