#pragma once
// The Qt side of the window kit's classes. Internal to the Qt layer.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zWindow.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class zAppFrame;

struct zWindowNative {
    QPointer<QWidget> widget;
    // Deleted with the kit window (false for a template's control, which its
    // template owns).
    bool owned = true;
    // Receiver of the window's connections; deleting it cuts them.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    std::optional<zColor> background;

    zWindowNative() = default;
    explicit zWindowNative(QWidget* w, bool own = true) : widget(w), owned(own) {}
    virtual ~zWindowNative() = default;
};

inline QWidget* qtWidget(const zWindow* w)
{
    return w && w->native() ? w->native()->widget.data() : nullptr;
}

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
inline QColor qtColor(zColor c) { return QColor(c.red(), c.green(), c.blue()); }

// The free face standing in for a face of the program, and a Qt font of a kit font.
QString controlFamilyFor(const std::string& face);
QFont qtControlFont(const zControlFont& font);

// Reads a compiled-in resource (or a test template folder's file).
bool readResource(const QString& path, QByteArray& data);
// The path of the template of that id ("" when there is none).
QString templatePath(int resourceId);
// Loads a template into `host`, which it fills (the template's top becomes a
// plain child with a zero-margin layout). Returns the template's top widget,
// nullptr (with a message on the standard error) when it cannot be loaded.
QWidget* loadTemplateInto(int resourceId, QWidget* host);

// Offers each tool button of the frame as its command is offered: bound to a
// handler and its menu item, if any, not grayed.
void updateToolButtons(zAppFrame* frame);

// Whether the widget is a control of that kind.
bool widgetIsKind(const QWidget* widget, zControlKind kind);
// The template's control "c<id>" under the widget, nullptr when none.
QWidget* findControlWidget(QWidget* root, int id);
