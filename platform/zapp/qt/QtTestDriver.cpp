/*
 * Drives the running program as a user would and reports what its windows show, for use by tests.
 * Input functions find the Qt widget behind a kit window and send it events, trigger its actions
 * or emit its signals directly, so the handlers connected to them normally run before the call
 * returns. Query functions grab a widget's picture or read its fonts, scroll range and exposure.
 * The message box queries are the special case: the box blocks its caller, so a timer set
 * beforehand measures and dismisses it from inside. A window without a suitable widget makes input
 * do nothing and queries return an empty or false result.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/qt/QtServices.h"

#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"

#include <QAbstractButton>
#include <QWindow>
#include <QAbstractScrollArea>
#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

// Letters, digits and F1 to F12 lie in unbroken runs on both sides, so the offset carries over:
// 'C' is 'A' + 2 and becomes Key_A + 2, which is Key_C. The keypad flag tells VK_ADD from
// VK_OEM_PLUS, as both give Key_Plus. Other codes without a case give Key_unknown.
Qt::Key qtKey(int vk, bool& keypad)
{
    keypad = false;
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key(Qt::Key_A + (vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return Qt::Key(Qt::Key_0 + (vk - '0'));
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key(Qt::Key_F1 + (vk - VK_F1));
    switch (vk) {
    case VK_ADD: keypad = true; return Qt::Key_Plus;
    case VK_SUBTRACT: keypad = true; return Qt::Key_Minus;
    case VK_OEM_PLUS: return Qt::Key_Plus;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    default: return Qt::Key_unknown;
    }
}

// Keys go to the child that has the focus within this window, or to the window's own widget if
// there is none.
QWidget* target(zWindow* window)
{
    QWidget* w = qtWidget(window);
    if (!w)
        return nullptr;
    QWidget* focus = w->focusWidget();
    return focus && w->isAncestorOf(focus) ? focus : w;
}

void sendKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text)
{
    // Events sent straight to a widget skip the step in which Qt first offers a key as a shortcut
    // override, so it is sent by hand. The press follows whether or not the override was accepted.
    QKeyEvent over(QEvent::ShortcutOverride, key, mods, text);
    QApplication::sendEvent(w, &over);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

QAction* findAction(QWidget* frame, int id)
{
    // The command id is kept in the action's data. An action without data must be ruled out first,
    // because its toInt() gives 0 and would match id 0.
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().isValid() && a->data().toInt() == id)
            return a;
    return nullptr;
}

QMenu* menuOf(QAction* action)
{
    // An action can sit in a tool bar as well as in a menu, so the first holder that is a menu is
    // taken.
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    return nullptr;
}

// QFontInfo names the family really used after font matching, which may differ from the one asked
// for.
std::string familyOf(const QWidget* w) { return w ? ss(QFontInfo(w->font()).family()) : std::string(); }

void closeOpenMenus()
{
    // Submenus stack up as popups, so closing goes on until none is active.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

void zSimulateKey(zWindow* window, int key, int flags)
{
    QWidget* w = target(window);
    if (!w)
        return;
    bool keypad = false;
    Qt::Key k = qtKey(key, keypad);
    Qt::KeyboardModifiers mods;
    if (keypad)
        mods |= Qt::KeypadModifier;
    if (flags & FSHIFT)
        mods |= Qt::ShiftModifier;
    if (flags & FCONTROL)
        mods |= Qt::ControlModifier;
    if (flags & FALT)
        mods |= Qt::AltModifier;
    // Only plus and minus carry text; other keys arrive as bare key codes. VK_ADD with FCONTROL
    // becomes Key_Plus with the keypad and control modifiers and the text "+". Letters meant as
    // typed text go through zSimulateTyping().
    QString text;
    if (k == Qt::Key_Plus)
        text = "+";
    else if (k == Qt::Key_Minus)
        text = "-";
    sendKey(w, k, mods, text);
}

void zSimulateTyping(zWindow* window, const char* text)
{
    // The receiver is looked up once, so the whole text goes to it even if a key moves the focus.
    QWidget* w = target(window);
    if (!w)
        return;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        // The text of the event carries the character, so 'b' and 'B' share Key_B and need no
        // shift modifier. A character without a case keeps Key_unknown but still brings its text.
        Qt::Key k = Qt::Key_unknown;
        if (c >= '0' && c <= '9')
            k = Qt::Key(Qt::Key_0 + (c - '0'));
        else if (c >= 'a' && c <= 'z')
            k = Qt::Key(Qt::Key_A + (c - 'a'));
        else if (c >= 'A' && c <= 'Z')
            k = Qt::Key(Qt::Key_A + (c - 'A'));
        else if (c == '.')
            k = Qt::Key_Period;
        else if (c == ',')
            k = Qt::Key_Comma;
        else if (c == '-')
            k = Qt::Key_Minus;
        else if (c == ' ')
            k = Qt::Key_Space;
        else if (c == '\b')
            k = Qt::Key_Backspace;
        // Backspace is sent without text, so an editor acts on the key and has no character to
        // insert.
        QString t = c == '\b' ? QString() : QString(QChar(c));
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
        QApplication::sendEvent(w, &release);
    }
}

void zSimulateClick(zWindow* window)
{
    if (auto* button = qobject_cast<QAbstractButton*>(qtWidget(window)))
        button->click();
}

void zSimulateMenuHover(zAppFrame* frame, int commandId)
{
    QWidget* w = qtWidget(frame);
    QAction* a = w ? findAction(w, commandId) : nullptr;
    if (!a)
        return;
    QMenu* menu = menuOf(a);
    if (!menu)
        return;
    // The menu that holds the item opens alone, and the mouse moves onto the
    // item there: the menu itself decides what the item's hovering does.
    closeOpenMenus();
    // popup() returns at once, where exec() would wait for a choice. The menu is opened before the
    // item's place in it is read.
    menu->popup(QPoint(0, 0));
    QPoint at = menu->actionGeometry(a).center();
    // A menu takes a move as the user's only after a few of them.
    for (int i = 0; i < 8; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(menu->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &move);
    }
}

void zSimulateMenuClosed(zAppFrame* frame)
{
    QWidget* w = qtWidget(frame);
    if (!w)
        return;
    closeOpenMenus();
    // Menus that were never opened send the signal too, so listeners run without a real menu on
    // screen. A menu that was just closed has already sent it, so its listeners can hear it twice.
    for (QMenu* m : w->findChildren<QMenu*>())
        emit m->aboutToHide();
}

bool zWindowOnScreen(zWindow* window)
{
    QWidget* w = qtWidget(window);
    // isVisible() is already true before the window system has shown the window, so exposure is
    // asked as well. The native handle can be null until the window is created.
    return w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
}

zColor zWindowPixel(zWindow* window, int x, int y)
{
    QWidget* w = qtWidget(window);
    if (!w)
        return {};
    // The widget is painted into a picture, so other windows covering it don't matter. The
    // coordinates count the picture's pixels, which on a scaled screen outnumber the widget's own
    // units.
    QImage image = w->grab().toImage();
    if (!image.valid(x, y))
        return {};
    QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

zWindowImage zGrabWindow(zWindow* window)
{
    zWindowImage out;
    QWidget* w = qtWidget(window);
    if (!w)
        return out;
    const QImage image = w->grab().toImage();
    out.width = image.width();
    out.height = image.height();
    out.pixels.reserve(std::size_t(out.width) * std::size_t(out.height));
    // Pixels are stored row by row from the top, so (x, y) is at y * width + x: in a picture 100
    // wide, (3, 2) is entry 203.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const QRgb p = image.pixel(x, y);
            out.pixels.push_back({qRed(p), qGreen(p), qBlue(p)});
        }
    return out;
}

bool zSaveWindowImage(zWindow* window, const std::string& path)
{
    QWidget* w = qtWidget(window);
    // The image format follows from the file name's ending; the overload for a plain C string,
    // which a literal picks, writes PNG whatever the name.
    return w && w->grab().save(qs(path));
}

namespace {

QScrollBar* paneBar(zWindow* pane, bool vertical)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(qtWidget(pane));
    if (!area)
        return nullptr;
    return vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
}

} // namespace

void zSimulateScrollClick(zWindow* pane, bool vertical, bool page, bool forward)
{
    QScrollBar* b = paneBar(pane, vertical);
    if (!b)
        return;
    // A press on the bar triggers the same action.
    b->triggerAction(page ? (forward ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub)
                          : (forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub));
}

double zScrollThumbShare(zWindow* pane, bool vertical)
{
    QScrollBar* b = paneBar(pane, vertical);
    if (!b)
        return 0.0;
    // As the style sizes the slider, before its minimum length.
    const double span = double(b->maximum()) - b->minimum() + b->pageStep();
    // With a range of 0 to 300 and a page of 100 the span is 400 and the share 0.25. A bar with
    // nothing to scroll gives 1.
    return span > 0.0 ? b->pageStep() / span : 0.0;
}

void zSimulateDoubleClick(zWindow* listBox, int row)
{
    auto* list = qobject_cast<QListWidget*>(qtWidget(listBox));
    if (!list || row < 0 || row >= list->count())
        return;
    // The row becomes current first, as a real double click would make it, so that handlers can
    // read the list's selection. The signal is then emitted without mouse events.
    list->setCurrentRow(row);
    emit list->itemDoubleClicked(list->item(row));
}

namespace {

// A pane's mouse goes to its viewport.
QWidget* mouseTarget(zWindow* pane)
{
    QWidget* w = qtWidget(pane);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return area->viewport();
    return w;
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // Qt's list of held buttons no longer includes the one being released.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

Qt::MouseButton qtButton(int button)
{
    // Numbers other than 2 and 3 mean the left button.
    return button == 2 ? Qt::RightButton : button == 3 ? Qt::MiddleButton : Qt::LeftButton;
}

} // namespace

void zSimulateMouseClick(zWindow* pane, int x, int y, int button)
{
    QWidget* target = mouseTarget(pane);
    if (!target)
        return;
    sendMouse(target, QEvent::MouseButtonPress, QPoint(x, y), qtButton(button));
    sendMouse(target, QEvent::MouseButtonRelease, QPoint(x, y), qtButton(button));
}

void zSimulateMouseDoubleClick(zWindow* pane, int x, int y)
{
    QWidget* target = mouseTarget(pane);
    if (!target)
        return;
    // Qt reports the second press of a double click as MouseButtonDblClick in place of a press, so
    // the order is press, release, double click, release.
    sendMouse(target, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonDblClick, QPoint(x, y), Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton);
}

std::string zShownFontFamily(zWindow* window) { return familyOf(qtWidget(window)); }

std::string zMenuFontFamily(zAppFrame* frame, int commandId)
{
    QWidget* w = qtWidget(frame);
    QAction* a = w ? findAction(w, commandId) : nullptr;
    return a ? familyOf(menuOf(a)) : std::string();
}

std::string zMessageBoxFontFamily(const std::string& text)
{
    std::string family;
    // show() doesn't return while the box is open, so the timer is queued first and fires in the
    // box's own event loop. It must close the box, or show() would go on waiting; the captured
    // local is still alive then.
    QTimer::singleShot(0, [&family] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The label that holds the icon has no text and is passed over.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                family = familyOf(label);
        box->reject();
    });
    zMessageRequest request;
    request.text = text;
    request.title = "Font";
    qtMessageService().show(request);
    return family;
}

zShownBoxSize zMessageBoxSize(const std::string& text)
{
    zShownBoxSize shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The box is measured with its window frame, and the screen without the parts reserved for
        // task bars and the like, so the two can be compared to see whether the box fits. Both are
        // read before the box is dismissed.
        const QSize size = box->frameGeometry().size();
        shown.box = {size.width(), size.height()};
        if (const QScreen* screen = box->screen()) {
            const QSize room = screen->availableGeometry().size();
            shown.screen = {room.width(), room.height()};
        }
        box->reject();
    });
    zMessageRequest request;
    request.text = text;
    request.title = "Size";
    request.style = MB_OK | MB_ICONINFORMATION;
    qtMessageService().show(request);
    return shown;
}

bool zSaveWindowImage(zWindow* window, const char* path)
{
    QWidget* w = qtWidget(window);
    return w && w->grab().save(QString::fromUtf8(path), "PNG");
}
