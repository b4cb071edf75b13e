/*
 * Builds the application object on top of Qt and reads the numbered resources that the program is
 * made from. Constructing a zApp makes a QApplication if there is none, sets the fonts and
 * services, and becomes the current application; go() then runs the event loop until quit() ends
 * it. The resource loaders turn an id into a resource path, read the text and hand it to a parser.
 * A missing resource is a silent false or empty result, while a parse error is also printed to
 * stderr.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/qt/QtServices.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zResources.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QWindow>
#include <QFileInfo>
#include <QToolTip>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

namespace {

// The innermost zApp. Each one keeps its predecessor in previous_, so they must be destroyed in
// reverse order of construction, or previous_ would name an object already gone.
zApp* current = nullptr;
// Set only when the constructor made the QApplication itself; one that already existed is used but
// never deleted here.
QApplication* ownApplication = nullptr;

// A platform that cannot start is a message and exit code 1, not an abort.
void fatalMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "vxchart: the window system cannot be used; the program ends.\n");
        // _exit runs no exit handlers and flushes no stdio buffers, so the text has to be pushed
        // out first.
        std::fflush(stderr);
        _exit(1);
    }
}

class QtColorChooser final : public zColorChooserService {
public:
    bool choose(zWindow* parent, zColor initial, zColor& chosen) override
    {
        QColor c = QColorDialog::getColor(qtColor(initial), qtWidget(parent));
        // Qt reports a cancelled dialog as an invalid colour; `chosen` then keeps its value.
        if (!c.isValid())
            return false;
        chosen = zColor(c.red(), c.green(), c.blue());
        return true;
    }
};

} // namespace

std::vector<zColor> colorChooserBasicColours()
{
    // The dialog's grid of basic colours is six rows of eight; past it the
    // toolkit answers white rather than nothing.
    constexpr int basicColours = 48;
    std::vector<zColor> colours;
    for (int i = 0; i < basicColours; ++i) {
        const QColor c = QColorDialog::standardColor(i);
        colours.emplace_back(c.red(), c.green(), c.blue());
    }
    return colours;
}

namespace {

std::string platformName(int argc, char** argv)
{
    // Stops one short of the end because the option needs a value after it: a trailing "-platform"
    // is passed over and the environment decides.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return argv[i + 1];
    const char* env = std::getenv("QT_QPA_PLATFORM");
    return env ? env : "";
}

bool readText(const QString& path, std::string& text)
{
    QByteArray data;
    if (!readResource(path, data))
        return false;
    text.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

} // namespace

// ---------------------------------------------------------------- zApp

zApp::zApp(int& argc, char** argv)
{
    // Copied before QApplication is made, since that removes the options it understands from argv;
    // commandLine() can still show them.
    for (int i = 1; i < argc; ++i)
        arguments_.emplace_back(argv[i]);
    std::string why;
    if (!QCoreApplication::instance()) {
        // A platform named explicitly skips the display check, because some, such as "offscreen",
        // need no display.
        if (platformName(argc, argv).empty() && !displayAvailable(&why)) {
            std::fprintf(stderr, "vxchart: %s\n", why.c_str());
            std::exit(1);
        }
        qInstallMessageHandler(fatalMessages);
        ownApplication = new QApplication(argc, argv);
        // The fatal handler covers only the construction; from here on Qt's default handler is
        // back.
        qInstallMessageHandler(nullptr);
    }
    // Text is measured alike on every display.
    ensureGuiApplication();
    // Menus, dialogs and message boxes show the program's face (the one that
    // stands in for its "MS Sans Serif"), not the toolkit's default.
    QApplication::setFont(qtControlFont(zControlFont{}));
    // Numbers in texts, SQL and files always use '.', whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // Closing windows does not end the event loop; it runs until an explicit exit such as quit().
    QApplication::setQuitOnLastWindowClosed(false);
    installQtServices();
    static QtColorChooser chooser;
    setColorChooserService(&chooser);
    previous_ = current;
    // Only a zApp built while no other is current owns the QApplication, so a nested one can go
    // without ending it for the outer one.
    owner_ = ownApplication && !previous_;
    current = this;
}

zApp::~zApp()
{
    if (current == this)
        current = previous_;
    if (owner_ && ownApplication) {
        delete ownApplication;
        ownApplication = nullptr;
    }
}

zApp* zApp::app() { return current; }

std::string zApp::commandLine() const
{
    // Arguments are joined with single spaces and no quoting, so "a b" followed by "c" reads the
    // same as three arguments.
    std::string text;
    for (const auto& a : arguments_) {
        if (!text.empty())
            text += ' ';
        text += a;
    }
    return text;
}

void zApp::loadAccelerator(int tableId)
{
    if (mainFrame_)
        mainFrame_->loadAccelerators(tableId);
}

int zApp::go()
{
    // An exit requested before exec() has no effect on it, so with the main frame already closed
    // the loop could wait forever; the stored code is returned instead.
    if (mainFrame_ && mainFrame_->isClosed())
        return exitCode_;
    QApplication::exec();
    return exitCode_;
}

void zApp::quit(int exitCode)
{
    exitCode_ = exitCode;
    QCoreApplication::exit(exitCode);
}

void zApp::processEvents() { QCoreApplication::processEvents(); }

void zApp::showWindowsNow()
{
    if (!QApplication::instance())
        return;
    // A window counts as waiting while it is visible but the window system has not yet exposed it;
    // widgets without a native window are ignored.
    auto waiting = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() && !w->windowHandle()->isExposed())
                return true;
        return false;
    };
    // At least one pass runs, each handling events for up to 20 ms, and the wait is given up after
    // about 500 ms so that a window never exposed cannot hang the caller. User input is held back
    // meanwhile.
    QElapsedTimer waited;
    waited.start();
    do
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    while (waiting() && waited.elapsed() < 500);
    // The paints that the exposures asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void zApp::post(std::function<void()> call)
{
    if (!call)
        return;
    // With no application object there is no queue to post to, so the call runs at once in the
    // caller.
    if (!QCoreApplication::instance()) {
        call();
        return;
    }
    // Queued even when posted from the application's own thread: the call runs there on a later
    // pass of the event loop, so whatever it captures must live until then.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

bool zApp::displayAvailable(std::string* why)
{
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset, and either display system is enough.
    if ((x && *x) || (wl && *wl))
        return true;
    if (why)
        *why = "no display available (DISPLAY is not set)";
    return false;
}

void initIntPack()
{
    // Tool tips in the tool bar's own font.
    QToolTip::setFont(qtControlFont(zControlFont{"MS Sans Serif", 80, 400}));
}

// ---------------------------------------------------------------- resources

bool loadMenuResource(int id, zMenuDef& menu)
{
    std::string text, error;
    if (!readText(":/menus/" + QString::number(id) + ".menu", text))
        return false;
    if (!parseMenuResource(text, menu, &error)) {
        std::fprintf(stderr, "vxchart: menu resource %d: %s\n", id, error.c_str());
        return false;
    }
    // The id is the one asked for, stored only after the text has parsed.
    menu.id = id;
    return true;
}

bool loadAccelResource(int id, zAccelTableDef& table)
{
    std::string text, error;
    if (!readText(":/accelerators/" + QString::number(id) + ".acc", text))
        return false;
    if (!parseAccelResource(text, table, &error)) {
        std::fprintf(stderr, "vxchart: accelerator table %d: %s\n", id, error.c_str());
        return false;
    }
    table.id = id;
    return true;
}

bool loadString(int id, std::string& text)
{
    static std::map<int, std::string> strings;
    static bool loaded = false;
    if (!loaded) {
        std::string data, error;
        std::vector<std::pair<int, std::string>> list;
        if (readText(":/strings/strings.txt", data)) {
            // Set only once the text was read, so a missing table is tried again on the next call,
            // while a parse error is reported once and the entries gathered so far are kept.
            loaded = true;
            if (!parseStringTable(data, list, &error))
                std::fprintf(stderr, "vxchart: string table: %s\n", error.c_str());
            // For an id listed twice the later text wins.
            for (auto& s : list)
                strings[s.first] = s.second;
        }
    }
    auto it = strings.find(id);
    if (it == strings.end()) {
        text.clear();
        return false;
    }
    text = it->second;
    return true;
}

std::string loadString(int id)
{
    // An unknown id gives "", the same as an empty entry; the overload returning bool tells them
    // apart.
    std::string text;
    loadString(id, text);
    return text;
}

std::vector<std::string> loadStringList(int id)
{
    std::vector<std::string> list;
    std::string text, error;
    // The parser runs only if the resource was read; after an error the list is returned as the
    // parser left it.
    if (readText(":/lists/" + QString::number(id) + ".txt", text) && !parseStringList(text, list, &error))
        std::fprintf(stderr, "vxchart: string list %d: %s\n", id, error.c_str());
    return list;
}

bool bitmapResourceExists(int id)
{
    // Either form is enough: id 12 is found as 12.svg or 12.png.
    QString base = ":/bitmaps/" + QString::number(id);
    return QFileInfo::exists(base + ".svg") || QFileInfo::exists(base + ".png");
}

bool dialogTemplateExists(int id) { return !templatePath(id).isEmpty(); }
