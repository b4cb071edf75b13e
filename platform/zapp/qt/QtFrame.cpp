/*
 * Builds the main window from Qt parts: frame, accelerators, toolbar with its buttons and tips,
 * and status line. Commands from accelerators and tool buttons both end in zAppFrame::command(),
 * which passes them to the menu, and the menu also decides which of them are enabled. Key events
 * pass AcceleratorFilter first, which looks them up in the table of the window they belong to.
 * Closing runs through FrameWidget::closeEvent(), where the kit frame can refuse, and the closed_
 * flag set there is what close() reports.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zApp.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zToolbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

// Gives FrameWidget, which lives in an unnamed namespace and so cannot be named in a header, a way
// to set closed_.
struct zAppFrameAccess {
    static void markClosed(zAppFrame* f) { f->closed_ = true; }
};

namespace {

// The frame's window: closing asks the kit frame first.
class FrameWidget final : public QMainWindow {
public:
    explicit FrameWidget(zAppFrame* owner, QWidget* parent) : QMainWindow(parent), owner_(owner) {}
    // Once detached, the window closes without asking and its resizes go unreported.
    void detach() { owner_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override
    {
        QMainWindow::resizeEvent(e);
        if (owner_)
            owner_->size();
    }

public:
    zAppFrame* owner_;
    std::map<std::pair<int, int>, int> accelerators;   // (key, flags) -> command
};

// Accelerators act for the whole frame, before the control with the focus
// sees the key, as the message loop's translation does.
class AcceleratorFilter final : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override;
};

// Translates a Qt key to a virtual key code, or 0 for a key that cannot be an accelerator. Letters
// and digits map by offset: Key_C is two past Key_A and gives 'A' + 2 = 'C'. Digits on the keypad
// end up as 0, while plus and minus get codes of their own there.
int virtualKeyOf(const QKeyEvent* e)
{
    int k = e->key();
    bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9 && !keypad)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    default: return 0;
    }
}

// Just these three modifiers count, and they must match exactly: with only Ctrl+S in the table,
// Ctrl+Shift+S finds nothing.
int flagsOf(const QKeyEvent* e)
{
    int f = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        f |= FSHIFT;
    if (e->modifiers() & Qt::ControlModifier)
        f |= FCONTROL;
    if (e->modifiers() & Qt::AltModifier)
        f |= FALT;
    return f;
}

bool AcceleratorFilter::eventFilter(QObject* target, QEvent* event)
{
    // The filter sits on the application and sees the events of its objects, so anything but a key
    // leaves at once.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* w = qobject_cast<QWidget*>(target);
    if (!w)
        return false;
    // Keys typed in a dialog belong to that dialog's window, not to a frame, and pass through.
    auto* frame = dynamic_cast<FrameWidget*>(w->window());
    if (!frame || !frame->owner_ || frame->accelerators.empty())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int vk = virtualKeyOf(key);
    if (!vk)
        return false;
    auto it = frame->accelerators.find({vk, flagsOf(key)});
    if (it == frame->accelerators.end())
        return false;
    // A key whose command is grayed or unbound stays with the control that has the focus.
    zMenu* menu = frame->owner_->menu();
    int id = it->second;
    // A bound command without a menu item still runs; an item, where there is one, must be
    // enabled.
    if (!menu || !menu->isBound(id) || (menu->hasItem(id) && !menu->isEnabled(id)))
        return false;
    // Qt asks with ShortcutOverride first and, when it is accepted, sends the KeyPress that runs
    // the command on a second pass through here.
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut of the toolkit takes it first.
        event->accept();
        return true;
    }
    frame->owner_->acceleratorCommand(id);
    return true;
}

void FrameWidget::closeEvent(QCloseEvent* e)
{
    // Any result but 0 from kill() vetoes the closing, and nothing is marked closed.
    if (owner_ && owner_->kill() != 0) {
        e->ignore();
        return;
    }
    e->accept();
    QMainWindow::closeEvent(e);
    if (owner_) {
        zAppFrameAccess::markClosed(owner_);
        // Closing the main frame ends the message loop.
        if (zApp* app = zApp::app())
            if (app->mainFrame() == owner_)
                app->quit(app->exitCode());
    }
}

FrameWidget* frameWidget(const zAppFrame* f) { return static_cast<FrameWidget*>(qtWidget(f)); }

} // namespace

// ---------------------------------------------------------------- zAppFrame

zAppFrame::zAppFrame(zWindow* parent, const std::string& caption) : zWindow(parent, false, NoNative{})
{
    auto* w = new FrameWidget(this, qtWidget(parent));
    w->setWindowTitle(qs(caption));
    w->setCentralWidget(new QWidget(w));
    setNative(std::make_unique<zWindowNative>(w));
    // One filter serves the frames of the whole application, as it finds the frame from the
    // event's target. Without an application object nothing is installed, and the next frame tries
    // again.
    static AcceleratorFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new AcceleratorFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

zAppFrame::~zAppFrame()
{
    if (FrameWidget* w = frameWidget(this))
        w->detach();
    menu_.reset();
}

// Takes ownership of the menu and drops the previous one. The tool buttons follow at once; without
// a menu, those that carry a command are disabled.
void zAppFrame::setMenu(zMenu* menu)
{
    menu_.reset(menu);
    if (menu && menu->native())
        if (FrameWidget* w = frameWidget(this)) {
            extern QMenuBar* menuBarOf(zMenu*);
            w->setMenuBar(menuBarOf(menu));
        }
    updateToolButtons(this);
}

// Enables a button when its command is bound and, if the menu has an item for it, that item is
// enabled. Buttons without a commandId property, such as those Qt adds to its toolbars, are left
// alone.
void updateToolButtons(zAppFrame* frame)
{
    QWidget* w = qtWidget(frame);
    if (!w)
        return;
    zMenu* menu = frame->menu();
    for (QToolButton* b : w->findChildren<QToolButton*>()) {
        bool ok = false;
        int id = b->property("commandId").toInt(&ok);
        if (ok)
            b->setEnabled(menu && menu->isBound(id) && (!menu->hasItem(id) || menu->isEnabled(id)));
    }
}

void zAppFrame::setIcon(int iconId)
{
    QWidget* w = qtWidget(this);
    if (!w)
        return;
    // The first file found wins, so an SVG goes before a PNG; when neither exists the icon stays
    // as it was.
    for (const char* ext : {".svg", ".png"}) {
        QString path = ":/icons/" + QString::number(iconId) + ext;
        if (QFileInfo::exists(path)) {
            w->setWindowIcon(QIcon(path));
            return;
        }
    }
}

void zAppFrame::layoutFromTemplate(int resourceId)
{
    FrameWidget* w = frameWidget(this);
    if (!w)
        return;
    auto* client = new QWidget(w);
    loadTemplateInto(resourceId, client);
    // QMainWindow deletes the central widget it had, so widgets placed on the old one are lost:
    // load the template before putting controls in the client area.
    w->setCentralWidget(client);
}

void zAppFrame::addToolbar(zToolbar* toolbar)
{
    FrameWidget* w = frameWidget(this);
    QWidget* content = qtWidget(toolbar);
    if (!w || !content)
        return;
    auto* bar = new QToolBar(w);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(content);
    w->addToolBar(Qt::TopToolBarArea, bar);
}

void zAppFrame::setStatusLine(zStatusLineEZ* statusLine)
{
    statusLine_ = statusLine;
    FrameWidget* w = frameWidget(this);
    if (w && statusLine)
        w->setStatusBar(static_cast<QStatusBar*>(qtWidget(statusLine)));
}

void zAppFrame::setClient(zWindow* client)
{
    FrameWidget* w = frameWidget(this);
    QWidget* c = qtWidget(client);
    if (!w || !c)
        return;
    // A client already placed by the template keeps its place.
    if (w->centralWidget() && w->centralWidget()->isAncestorOf(c))
        return;
    w->setCentralWidget(c);
}

void zAppFrame::showMaximized()
{
    if (QWidget* w = qtWidget(this))
        w->showMaximized();
}

bool zAppFrame::isMaximized() const
{
    QWidget* w = qtWidget(this);
    return w && (w->windowState() & Qt::WindowMaximized);
}

int zAppFrame::command(int id)
{
    // -1 means that there was no menu to take the command.
    if (!menu_)
        return -1;
    return menu_->command(id);
}

int zAppFrame::acceleratorCommand(int id)
{
    // As the translation of accelerators: nothing for a grayed item.
    if (menu_ && menu_->hasItem(id) && !menu_->isEnabled(id))
        return -1;
    return command(id);
}

void zAppFrame::loadAccelerators(int tableId)
{
    FrameWidget* w = frameWidget(this);
    zAccelTableDef table;
    // A table that cannot be loaded leaves the present one in force. Entries with the same key and
    // flags overwrite each other, the last one winning.
    if (!w || !loadAccelResource(tableId, table))
        return;
    w->accelerators.clear();
    for (const auto& a : table.entries)
        w->accelerators[{a.key, a.flags}] = a.command;
}

int zAppFrame::acceleratorFor(int key, int flags) const
{
    FrameWidget* w = frameWidget(this);
    if (!w)
        return 0;
    auto it = w->accelerators.find({key, flags});
    return it == w->accelerators.end() ? 0 : it->second;
}

// Qt delivers the close event within close(), so closed_ already holds the answer: true when the
// frame agreed, false when kill() refused. Once closed, further calls return true without asking
// again.
bool zAppFrame::close()
{
    if (QWidget* w = qtWidget(this); w && !closed_)
        w->close();
    return closed_;
}

void zAppFrame::showCommandHelp(int id)
{
    if (statusLine_)
        statusLine_->showCommandHelp(id);
}

// ---------------------------------------------------------------- zStatusLineEZ

zStatusLineEZ::zStatusLineEZ(zAppFrame* frame) : zWindow(frame, true, NoNative{})
{
    auto* bar = new QStatusBar(qtWidget(frame));
    bar->setSizeGripEnabled(true);
    setNative(std::make_unique<zWindowNative>(bar));
}

void zStatusLineEZ::showCommandHelp(int id)
{
    std::string text;
    // An id of 0 or less gives an empty message, which clears the line.
    if (id > 0)
        loadString(id, text);
    if (auto* bar = static_cast<QStatusBar*>(qtWidget(this)))
        bar->showMessage(qs(text));
}

void zStatusLineEZ::showText(const std::string& text)
{
    if (auto* bar = static_cast<QStatusBar*>(qtWidget(this)))
        bar->showMessage(qs(text));
}

std::string zStatusLineEZ::shownText() const
{
    auto* bar = static_cast<QStatusBar*>(qtWidget(this));
    return bar ? ss(bar->currentMessage()) : std::string();
}

// ---------------------------------------------------------------- zToolbar

zToolbar::zToolbar(zAppFrame* frame, int height) : zWindow(frame, true, NoNative{}), frame_(frame)
{
    auto* w = new QWidget(qtWidget(frame));
    w->setFixedHeight(height);
    w->setMinimumWidth(1);
    setNative(std::make_unique<zWindowNative>(w));
}

zToolbar::~zToolbar() = default;

void zToolbar::layoutFromTemplate(int resourceId)
{
    QWidget* w = qtWidget(this);
    if (!w)
        return;
    if (QWidget* top = loadTemplateInto(resourceId, w))
        w->setMinimumWidth(std::max(1, top->minimumSize().width()));
}

// ---------------------------------------------------------------- zToolButton

zToolButton::zToolButton(zToolbar* toolbar, const zRect& rect, int bitmapId, int commandId)
    : zWindow(toolbar, true, NoNative{}), toolbar_(toolbar), bitmapId_(bitmapId), commandId_(commandId)
{
    QWidget* bar = qtWidget(toolbar);
    // Above the template's own controls.
    QWidget* host = bar && !bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()
                        ? bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).first()
                        : bar;
    // The host is the bar's first direct child if it has one, else the bar itself, and the
    // geometry below is relative to it.
    auto* b = new QToolButton(host);
    b->setObjectName("button" + QString::number(commandId));
    b->setProperty("commandId", commandId);
    b->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    b->setAutoRaise(true);
    for (const char* ext : {".svg", ".png"}) {
        QString path = ":/bitmaps/" + QString::number(bitmapId) + ext;
        if (QFileInfo::exists(path)) {
            b->setIcon(QIcon(path));
            break;
        }
    }
    // Leaves 3 pixels on each side of the icon: a button from 10 to 34 is 24 wide and gets an icon
    // of 18.
    b->setIconSize(QSize(rect.right - rect.left - 6, rect.bottom - rect.top - 6));
    setNative(std::make_unique<zWindowNative>(b));
    // The connection ends when the context object is destroyed, so the captured this is not used
    // afterwards; setNative() must come first to provide that object.
    QObject::connect(b, &QToolButton::clicked, native()->context.get(), [this] { press(); });
    if (toolbar && toolbar->frame())
        updateToolButtons(toolbar->frame());
}

void zToolButton::press()
{
    // A grayed button cannot be clicked.
    if (isEnabled() && toolbar_ && toolbar_->frame())
        toolbar_->frame()->command(commandId_);
}

std::string zToolButton::toolTip() const
{
    QWidget* w = qtWidget(this);
    return w ? ss(w->toolTip()) : std::string();
}

// ---------------------------------------------------------------- zToolTipCtrl

zToolTipCtrl::zToolTipCtrl(std::vector<std::pair<int, std::string>> tips) : tips_(std::move(tips)) {}

// The tip is looked up once, by command id; a command without one gets an empty tip, which shows
// nothing.
void zToolTipCtrl::addTool(zToolButton* button)
{
    if (QWidget* w = qtWidget(button))
        w->setToolTip(qs(tipFor(button->commandId())));
}

std::string zToolTipCtrl::tipFor(int commandId) const
{
    for (const auto& t : tips_)
        if (t.first == commandId)
            return t.second;
    return std::string();
}
