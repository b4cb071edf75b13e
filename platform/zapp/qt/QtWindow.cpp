/*
 * Carries the kit's windows on Qt widgets and loads dialog templates into them. loadTemplateInto()
 * builds a template's widgets inside a host, findControlWidget() looks one up by its number, and
 * widgetIsKind() tells whether it suits a kind of control. A zWindow holds its native widget, its
 * radio groups and the children registered with it, and its destructor takes them down in a fixed
 * order. The property methods fetch the widget for each call, tolerate its absence, and where it
 * matters choose by its actual class.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QUiLoader>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// A static inside the function is built at first use, so it does not depend on the start-up order
// of other globals. The reference lets the setter assign to it.
QString& templateFolder()
{
    static QString folder;
    return folder;
}

Qt::CursorShape cursorShape(zCursor c)
{
    switch (c) {
    case zCursor::Cross: return Qt::CrossCursor;
    case zCursor::Wait: return Qt::WaitCursor;
    case zCursor::UpArrow: return Qt::UpArrowCursor;
    case zCursor::IBeam: return Qt::IBeamCursor;
    // Leaves the switch for the final return, which also serves values outside the enumeration.
    case zCursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

void zFormDialog::setTemplateFolder(const std::string& folder) { templateFolder() = qs(folder); }

// Compares in lower case, so "ARIAL" and "arial" both give Liberation Sans, as does an empty name.
// A face not listed passes through as it was written.
QString controlFamilyFor(const std::string& face)
{
    std::string f = face;
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return std::tolower(c); });
    if (f == "arial" || f == "ms sans serif" || f == "helv" || f == "helvetica" || f.empty())
        return "Liberation Sans";
    if (f == "courier new" || f == "courier")
        return "Liberation Mono";
    if (f == "times new roman")
        return "Liberation Serif";
    return qs(face);
}

QFont qtControlFont(const zControlFont& font)
{
    QFont f(controlFamilyFor(font.face));
    // Sizes come in tenths of a point: 85 gives 8.5. Zero or less falls back to 8 points.
    f.setPointSizeF(font.size > 0 ? font.size / 10.0 : 8.0);
    // Keeps the weight within 100 to 900; a weight of 0 becomes 100.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    return f;
}

// When the file cannot be opened the result is false and data keeps its former content.
bool readResource(const QString& path, QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    return true;
}

// A file in the template folder wins over the built-in resource of the same name: 120 looks for
// 120.ui in the folder, then for :/dialogs/120.ui. The result is empty when neither exists.
QString templatePath(int resourceId)
{
    QString name = QString::number(resourceId) + ".ui";
    if (!templateFolder().isEmpty()) {
        QString p = QDir(templateFolder()).filePath(name);
        if (QFileInfo::exists(p))
            return p;
    }
    QString p = ":/dialogs/" + name;
    return QFileInfo::exists(p) ? p : QString();
}

namespace {

// A template drawn as a dialog becomes plain content of its host: as a dialog
// of its own inside the host it would take Escape and Enter and hide itself,
// leaving the host empty and open.
class ContentLoader final : public QUiLoader {
public:
    explicit ContentLoader(QWidget* host) : host_(host) {}
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        // The host is the parent of the template's outermost widget only, so a dialog class nested
        // deeper is still created as such.
        if (parent == host_ && className == "QDialog") {
            auto* w = new QWidget(parent);
            w->setObjectName(name);
            return w;
        }
        return QUiLoader::createWidget(className, parent, name);
    }

private:
    QWidget* host_;
};

} // namespace

QWidget* loadTemplateInto(int resourceId, QWidget* host)
{
    QString path = templatePath(resourceId);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vxchart: dialog template %d is missing\n", resourceId);
        return nullptr;
    }
    ContentLoader loader(host);
    QWidget* top = loader.load(&file, host);
    if (!top) {
        std::fprintf(stderr, "vxchart: dialog template %d cannot be read: %s\n", resourceId,
                     loader.errorString().toLocal8Bit().constData());
        return nullptr;
    }
    // Read before the layout takes over the widget's geometry; the host is sized from it below.
    QSize size = top->size();
    // The template's own window becomes the content of the host.
    top->setWindowFlags(Qt::Widget);
    top->setObjectName("template" + QString::number(resourceId));
    // A host that already has a layout of another type gives nullptr here, and the template is not
    // added to it.
    auto* layout = host->layout() ? qobject_cast<QVBoxLayout*>(host->layout()) : new QVBoxLayout(host);
    if (layout) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(top);
    }
    // Only a top-level host takes over title and size; an embedded one keeps its own.
    if (host->isWindow()) {
        if (!top->windowTitle().isEmpty())
            host->setWindowTitle(top->windowTitle());
        host->resize(size);
        // Equal minimum and maximum sizes mark a template of fixed size, for example 300 by 200
        // for both, and the host is then fixed too.
        if (top->minimumSize() == top->maximumSize())
            host->setFixedSize(size);
    }
    top->show();
    return top;
}

bool widgetIsKind(const QWidget* w, zControlKind kind)
{
    if (!w)
        return false;
    switch (kind) {
    case zControlKind::EditLine:
        // A text of several lines is an edit line too.
        return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QTextEdit*>(w) != nullptr;
    case zControlKind::NumericEdit: return qobject_cast<const QLineEdit*>(w) != nullptr;
    case zControlKind::ComboBox: return qobject_cast<const QComboBox*>(w) != nullptr;
    case zControlKind::ListBox: return qobject_cast<const QListWidget*>(w) != nullptr;
    case zControlKind::CheckBox: return qobject_cast<const QCheckBox*>(w) != nullptr;
    case zControlKind::RadioButton: return qobject_cast<const QRadioButton*>(w) != nullptr;
    case zControlKind::PushButton: return qobject_cast<const QPushButton*>(w) != nullptr;
    case zControlKind::StaticText: return qobject_cast<const QLabel*>(w) != nullptr;
    case zControlKind::GroupBox: return qobject_cast<const QGroupBox*>(w) != nullptr;
    case zControlKind::Table: return qobject_cast<const QTableWidget*>(w) != nullptr;
    case zControlKind::ProgressBar: return qobject_cast<const QProgressBar*>(w) != nullptr;
    case zControlKind::Pane: {
        // Compares the exact class name because a cast would accept too much: every widget is a
        // QWidget, and a QLabel is also a QFrame.
        QByteArray cls = w->metaObject()->className();
        return cls == "QWidget" || cls == "QFrame";
    }
    }
    return false;
}

// Controls are known by object name, the letter c and the number: 1001 is found as "c1001". The
// search goes through all levels below root but does not consider root itself.
QWidget* findControlWidget(QWidget* root, int id)
{
    if (!root)
        return nullptr;
    return root->findChild<QWidget*>("c" + QString::number(id));
}

// ---------------------------------------------------------------- zWindow

zWindow::zWindow(zWindow* parent) : zWindow(parent, parent != nullptr, NoNative{})
{
    auto* w = new QWidget(qtWidget(parent));
    setNative(std::make_unique<zWindowNative>(w));
}

// An owned child is entered in its parent's list, and the parent deletes it unless it dies first
// and strikes itself off. A window with a parent but not owned is never entered, so its creator
// must end it.
zWindow::zWindow(zWindow* parent, bool ownedByParent, NoNative) : parent_(parent), ownedByParent_(ownedByParent)
{
    if (parent_ && ownedByParent_)
        parent_->children_.push_back(this);
}

void zWindow::setNative(std::unique_ptr<zWindowNative> native) { native_ = std::move(native); }

zWindow::~zWindow()
{
    // Set first, so that children deleted below see it and leave this window's list alone.
    destroying_ = true;
    for (zRadioGroup* g : groups_)
        delete g;
    groups_.clear();
    // Children first, newest first, while our own widget still exists.
    std::vector<zWindow*> children;
    // The list is moved to a local one, so the loop does not walk a member while destructors run.
    children.swap(children_);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        delete *it;
    // Drops the pointers only; no control is deleted through this list.
    controls_.clear();
    if (parent_ && ownedByParent_ && !parent_->destroying_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    if (native_) {
        // Cuts the signal connections bound to the context before the widget goes, as a widget
        // being torn down may still emit signals into this half-destroyed object.
        native_->context.reset();
        // A widget that is not owned, or that Qt has already deleted with its parent, is left
        // alone.
        if (native_->owned && native_->widget)
            delete native_->widget.data();
    }
}

void zWindow::show()
{
    if (QWidget* w = qtWidget(this))
        w->show();
}

void zWindow::hide()
{
    if (QWidget* w = qtWidget(this))
        w->hide();
}

bool zWindow::isVisible() const
{
    QWidget* w = qtWidget(this);
    // Tells whether the window itself was hidden, not whether it is on the screen: a child shown
    // inside a parent not yet shown counts as visible.
    return w && !w->isHidden();
}

void zWindow::enable(bool on)
{
    if (QWidget* w = qtWidget(this))
        w->setEnabled(on);
}

bool zWindow::isEnabled() const
{
    QWidget* w = qtWidget(this);
    // Takes the ancestors into account: inside a disabled parent this is false even after
    // enable(true).
    return w && w->isEnabled();
}

void zWindow::setText(const std::string& text)
{
    QWidget* w = qtWidget(this);
    if (!w)
        return;
    QString t = qs(text);
    // What counts as the text depends on the widget's class; one that matches no branch gets it as
    // window title. text() reads back along the same lines.
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable box takes any text. A fixed list can only select a matching entry, and
        // without a match the index becomes -1, which leaves nothing selected.
        if (c->isEditable())
            c->setEditText(t);
        else
            c->setCurrentIndex(c->findText(t));
    } else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->setPlainText(t);
    else
        w->setWindowTitle(t);
}

std::string zWindow::text() const
{
    QWidget* w = qtWidget(this);
    if (!w)
        return std::string();
    if (auto* l = qobject_cast<QLabel*>(w))
        return ss(l->text());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return ss(e->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return ss(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return ss(g->title());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return ss(c->currentText());
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return ss(te->toPlainText());
    if (auto* bar = qobject_cast<QStatusBar*>(w))
        return ss(bar->currentMessage());
    return ss(w->windowTitle());
}

void zWindow::setFont(const zControlFont& font)
{
    if (QWidget* w = qtWidget(this))
        w->setFont(qtControlFont(font));
}

void zWindow::setBackgroundColor(zColor colour)
{
    QWidget* w = qtWidget(this);
    if (!w)
        return;
    // Remembered so that backgroundColor() returns this colour without consulting the palette.
    native_->background = colour;
    QPalette p = w->palette();
    QColor c = qtColor(colour);
    // Entry fields and item views paint their background from Base, plain widgets from Window;
    // setting both covers either sort.
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    if (qobject_cast<QComboBox*>(w))
        p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Other widgets need this flag for Qt to fill them with the palette colour, while line edits
    // and item views fill their own area.
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractItemView*>(w))
        w->setAutoFillBackground(true);
}

zColor zWindow::backgroundColor() const
{
    if (native_ && native_->background)
        return *native_->background;
    QWidget* w = qtWidget(this);
    if (!w)
        return zColor();
    // Picks the palette role the widget's class paints with, for windows whose colour was never
    // set here.
    bool entry = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
    QColor c = w->palette().color(entry ? QPalette::Base : QPalette::Window);
    return zColor(c.red(), c.green(), c.blue());
}

void zWindow::setTextColor(zColor colour)
{
    QWidget* w = qtWidget(this);
    if (!w)
        return;
    QPalette p = w->palette();
    // Labels draw with WindowText and entry fields with Text, so both are set.
    p.setColor(QPalette::WindowText, qtColor(colour));
    p.setColor(QPalette::Text, qtColor(colour));
    w->setPalette(p);
}

void zWindow::setCursor(zCursor cursor)
{
    // Kept even without a widget, so cursor() reports the last one asked for.
    cursor_ = cursor;
    if (QWidget* w = qtWidget(this))
        w->setCursor(cursorShape(cursor));
}

zCursor zWindow::cursor() const { return cursor_; }

void zWindow::invalidate()
{
    if (native_)
        native_->invalidate();
}

void zWindow::paintNow()
{
    if (native_)
        native_->paintNow();
}

void zWindow::setFocus()
{
    if (QWidget* w = qtWidget(this))
        w->setFocus();
}

zRect zWindow::geometry() const
{
    QWidget* w = qtWidget(this);
    if (!w)
        return zRect{};
    QRect r = w->geometry();
    // Right and bottom lie just past the last pixel: left 10 and width 100 give 110, where
    // QRect::right() would give 109. setGeometry() relies on this when it subtracts.
    return zRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void zWindow::setGeometry(const zRect& r)
{
    if (QWidget* w = qtWidget(this))
        w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

zControl* zWindow::control(int id) const
{
    // With duplicate numbers the first control in the list wins; an unknown number gives nullptr.
    for (zControl* c : controls_)
        if (c->id() == id)
            return c;
    return nullptr;
}

bool zWindow::storeData()
{
    // A failure does not end the loops: the remaining controls and groups still store, and the
    // result is false if one of them failed.
    bool ok = true;
    for (zControl* c : controls_)
        if (!c->store())
            ok = false;
    for (zRadioGroup* g : groups_)
        if (!g->store())
            ok = false;
    return ok;
}

void zWindow::refreshData()
{
    for (zControl* c : controls_)
        c->refresh();
    for (zRadioGroup* g : groups_)
        g->refresh();
}

// ---------------------------------------------------------------- zWaitCursor

zWaitCursor::zWaitCursor()
{
    // Override cursors form a stack, so nested objects each push one and the destructor pops one.
    // Without an application object there is no cursor to set.
    if (qApp)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

zWaitCursor::~zWaitCursor()
{
    if (qApp)
        QApplication::restoreOverrideCursor();
}
