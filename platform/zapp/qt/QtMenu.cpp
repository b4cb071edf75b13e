/*
 * Builds menu bars and pop-up menus from menu resources as Qt actions, and finds them again by
 * command id. Both kinds keep their state in a zMenuNative, which the recursive fill loads with
 * actions, order and paths. A chosen bar item sends its id to the frame's command function, and
 * zMenu::command runs the handler bound to an id; a pop-up menu instead returns the chosen id from
 * track. Changing a handler or graying an item of the frame's current menu also refreshes the tool
 * buttons.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zTestDriver.h"
#include "platform/zapp/zResources.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include <cstdio>
#include <map>

struct zMenuNative {
    QPointer<QMenuBar> bar;           // the frame's menu bar
    std::unique_ptr<QMenu> popup;     // a pop-up menu
    std::map<int, QAction*> actions;  // by command id, in the order of the resource
    // Ids in the order fill met them, submenus included, since the maps sort by id. An id used by
    // two items appears twice here, while the maps keep only its last action and path.
    std::vector<int> order;
    std::map<int, std::string> paths;
    std::map<int, zCommandHandler> handlers;
    std::vector<QMenu*> barMenus;
    // Receiver of the menu's connections. As the last member it is destroyed first, so they are
    // cut before the pop-up menu and its actions go.
    QObject context;
};

namespace {

// Grayed items take the mouse and the arrow keys like the others, so that the
// status line shows their help too; choosing them still does nothing.
class MenuStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QMenu* styled(QMenu* menu)
{
    // One style serves all the menus, because setStyle does not take ownership. The application is
    // its parent and deletes it; the QPointer then reads null, and a later call makes a new one.
    static QPointer<MenuStyle> style;
    if (!style) {
        style = new MenuStyle;
        style->setParent(qApp);
    }
    menu->setStyle(style);
    return menu;
}

// Gives the plain name of a menu text: single '&' marks go, a double one becomes one, and the text
// ends at the first tab, where the shortcut starts. "&Open\tCtrl+O" gives "Open", and "A && B"
// gives "A & B".
std::string withoutMnemonic(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        out += text[i];
    }
    std::size_t tab = out.find('\t');
    if (tab != std::string::npos)
        out.erase(tab);
    return out;
}

// Adds the items to the menu and calls itself for submenus, lengthening the path at each level, as
// from "File" to "File > Export". The connections hold copies of the callbacks, so the caller's
// may be temporaries.
void fill(zMenuNative& n, QMenu* menu, const std::vector<zMenuItemDef>& items, const std::string& path,
          const std::function<void(int)>& onTrigger, const std::function<void(int)>& onHover)
{
    for (const auto& item : items) {
        switch (item.kind) {
        case zMenuItemDef::Separator:
            menu->addSeparator();
            break;
        case zMenuItemDef::Popup: {
            QMenu* sub = styled(menu->addMenu(qs(item.text)));
            fill(n, sub, item.items, path + " > " + withoutMnemonic(item.text), onTrigger, onHover);
            QObject::connect(sub->menuAction(), &QAction::hovered, &n.context, [onHover] { onHover(0); });
            break;
        }
        case zMenuItemDef::Item: {
            QAction* a = menu->addAction(qs(item.text));
            int id = item.id;
            // zPopupMenu::track reads the id back from here.
            a->setData(id);
            std::string tip;
            // The help text is the string resource with the command's own id; a command without
            // one gets no status tip.
            if (loadString(id, tip))
                a->setStatusTip(qs(tip));
            if (onTrigger)
                QObject::connect(a, &QAction::triggered, &n.context, [onTrigger, id] { onTrigger(id); });
            if (onHover)
                QObject::connect(a, &QAction::hovered, &n.context, [onHover, id] { onHover(id); });
            n.actions[id] = a;
            n.order.push_back(id);
            n.paths[id] = path;
            break;
        }
        }
    }
}

QAction* actionOf(const zMenuNative* n, int id)
{
    if (!n)
        return nullptr;
    auto it = n->actions.find(id);
    return it == n->actions.end() ? nullptr : it->second;
}

} // namespace

zMenu::zMenu(zAppFrame* frame, int resourceId) : resourceId_(resourceId), frame_(frame), native_(new zMenuNative)
{
    zMenuDef def;
    if (!loadMenuResource(resourceId, def))
        std::fprintf(stderr, "vxchart: menu resource %d is missing\n", resourceId);
    auto* bar = new QMenuBar;
    native_->bar = bar;
    // These lambdas hold the bare frame pointer, so the frame must be valid whenever a menu signal
    // arrives.
    auto trigger = [frame](int id) { frame->command(id); };
    auto hover = [frame](int id) { frame->showCommandHelp(id); };
    for (const auto& top : def.items) {
        if (top.kind != zMenuItemDef::Popup)
            continue;
        QMenu* m = styled(bar->addMenu(qs(top.text)));
        native_->barMenus.push_back(m);
        fill(*native_, m, top.items, withoutMnemonic(top.text), trigger, hover);
        // Once the menu closes, help for id 0 replaces that of the item last hovered over.
        QObject::connect(m, &QMenu::aboutToHide, &native_->context, [frame] { frame->showCommandHelp(0); });
    }
}

zMenu::~zMenu()
{
    // A Qt parent may have deleted the bar already; the QPointer is null then, which prevents a
    // second delete.
    if (native_->bar)
        delete native_->bar.data();
}

// Binds a handler or replaces the earlier one. An empty handler unbinds the command, because
// isBound and command test the stored function as well as its entry.
void zMenu::setCommand(int id, zCommandHandler handler)
{
    native_->handlers[id] = std::move(handler);
    followedByButtons();
}

bool zMenu::isBound(int id) const
{
    auto it = native_->handlers.find(id);
    return it != native_->handlers.end() && it->second;
}

// Returns the handler's result, or -1 when none is bound. Graying is not looked at here: a grayed
// item's handler still runs when called by id.
int zMenu::command(int id)
{
    auto it = native_->handlers.find(id);
    if (it == native_->handlers.end() || !it->second)
        return -1;
    zCommandEvt evt{id};
    // The handler may rebind commands: call a copy.
    zCommandHandler handler = it->second;
    return handler(&evt);
}

bool zMenu::hasItem(int id) const { return actionOf(native_.get(), id) != nullptr; }

// Keeps the '&' marks and the shortcut part, unlike the names in itemPath.
std::string zMenu::itemText(int id) const
{
    QAction* a = actionOf(native_.get(), id);
    return a ? ss(a->text()) : std::string();
}

// Names the menus leading to the item, not the item itself.
std::string zMenu::itemPath(int id) const
{
    auto it = native_->paths.find(id);
    return it == native_->paths.end() ? std::string() : it->second;
}

std::vector<int> zMenu::commandIds() const { return native_->order; }

std::vector<std::string> zMenu::barTexts() const
{
    std::vector<std::string> texts;
    // The menus belong to the bar, so these pointers are valid only while it lives.
    for (QMenu* m : native_->barMenus)
        texts.push_back(ss(m->title()));
    return texts;
}

// The item stays checkable after its mark is taken off. Qt toggles a checkable action whenever the
// user chooses it, so a command whose state did not follow must set the mark again.
void zMenu::checkItem(int id, bool on)
{
    if (QAction* a = actionOf(native_.get(), id)) {
        a->setCheckable(true);
        a->setChecked(on);
    }
}

bool zMenu::isChecked(int id) const
{
    QAction* a = actionOf(native_.get(), id);
    return a && a->isChecked();
}

void zMenu::enableItem(int id)
{
    if (QAction* a = actionOf(native_.get(), id))
        a->setEnabled(true);
    followedByButtons();
}

void zMenu::grayItem(int id)
{
    if (QAction* a = actionOf(native_.get(), id))
        a->setEnabled(false);
    followedByButtons();
}

// A menu that is not the frame's current one leaves the tool buttons alone.
void zMenu::followedByButtons()
{
    if (frame_ && frame_->menu() == this)
        updateToolButtons(frame_);
}

bool zMenu::isEnabled(int id) const
{
    QAction* a = actionOf(native_.get(), id);
    return a && a->isEnabled();
}

// ---------------------------------------------------------------- pop-up menus

zPopupMenu::zPopupMenu(zWindow* owner, int resourceId, int popupIndex) : owner_(owner), native_(new zMenuNative)
{
    zMenuDef def;
    if (!loadMenuResource(resourceId, def))
        std::fprintf(stderr, "vxchart: menu resource %d is missing\n", resourceId);
    native_->popup = std::make_unique<QMenu>(qtWidget(owner));
    styled(native_->popup.get());
    int index = 0;
    for (const auto& top : def.items) {
        if (top.kind != zMenuItemDef::Popup)
            continue;
        // Counts only the top-level pop-ups, from 0, so a separator between two of them does not
        // shift the index. An index past the last one leaves the menu empty.
        if (index++ != popupIndex)
            continue;
        zAppFrame* frame = nullptr;
        // The nearest frame, from the owner upwards, shows the help of the hovered item.
        for (zWindow* w = owner; w; w = w->parent())
            if ((frame = dynamic_cast<zAppFrame*>(w)))
                break;
        std::function<void(int)> hover;
        if (frame)
            hover = [frame](int id) { frame->showCommandHelp(id); };
        // No trigger callback is passed: the choice is the result of track.
        fill(*native_, native_->popup.get(), top.items, withoutMnemonic(top.text), nullptr, hover);
    }
}

zPopupMenu::~zPopupMenu() = default;

bool zPopupMenu::hasItem(int id) const { return actionOf(native_.get(), id) != nullptr; }

void zPopupMenu::checkItem(int id, bool on)
{
    if (QAction* a = actionOf(native_.get(), id)) {
        a->setCheckable(true);
        a->setChecked(on);
    }
}

bool zPopupMenu::isChecked(int id) const
{
    QAction* a = actionOf(native_.get(), id);
    return a && a->isChecked();
}

void zPopupMenu::enableItem(int id)
{
    if (QAction* a = actionOf(native_.get(), id))
        a->setEnabled(true);
}

void zPopupMenu::grayItem(int id)
{
    if (QAction* a = actionOf(native_.get(), id))
        a->setEnabled(false);
}

bool zPopupMenu::isEnabled(int id) const
{
    QAction* a = actionOf(native_.get(), id);
    return a && a->isEnabled();
}

namespace {
// Holds the one driver shared by all pop-up menus; while it is empty, track shows the real menu.
zPopupDriver& popupDriver()
{
    static zPopupDriver driver;
    return driver;
}
} // namespace

void setPopupDriver(zPopupDriver driver) { popupDriver() = std::move(driver); }

// Takes a position in the owner's pixels and returns the chosen id, or 0 when the menu is
// dismissed. The real menu blocks until it closes; a driver answers in its stead and gets the
// position unmapped.
int zPopupMenu::track(int x, int y)
{
    if (popupDriver())
        return popupDriver()(*this, x, y);
    QWidget* w = qtWidget(owner_);
    QPoint at = w ? w->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    QAction* chosen = native_->popup->exec(at);
    return chosen ? chosen->data().toInt() : 0;
}

QMenuBar* menuBarOf(zMenu* menu) { return menu && menu->native() ? menu->native()->bar.data() : nullptr; }
