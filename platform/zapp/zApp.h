#pragma once
// The application object: the toolkit's event loop, the command line, the
// accelerator table of the main frame and the exit code.
#include <functional>
#include <string>
#include <vector>

class zAppFrame;

class zApp {
public:
    // Starts the window toolkit. A process without a display gets a message
    // on the standard error and ends with exit code 1. An application made
    // while another lives takes its place until it ends.
    zApp(int& argc, char** argv);
    virtual ~zApp();
    zApp(const zApp&) = delete;
    zApp& operator=(const zApp&) = delete;

    // The application in force (nullptr before one is made).
    static zApp* app();

    // The command line's words after the program name.
    const std::vector<std::string>& arguments() const { return arguments_; }
    // The words joined with single blanks.
    std::string commandLine() const;

    void setDefaultDlgFontWeight(int weight) { dialogFontWeight_ = weight; }
    int defaultDlgFontWeight() const { return dialogFontWeight_; }

    // The frame that takes the accelerators and whose closing ends the loop.
    void setMainFrame(zAppFrame* frame) { mainFrame_ = frame; }
    zAppFrame* mainFrame() const { return mainFrame_; }
    // Installs accelerator table `tableId` on the main frame.
    void loadAccelerator(int tableId);

    // Runs the event loop until `quit` or the main frame closes; gives the exit code.
    int go();
    void quit(int exitCode = 0);
    int exitCode() const { return exitCode_; }

    // Lets waiting events through (paints, timers) without blocking.
    static void processEvents();
    // Before a long task that lets no event through: the windows shown are
    // put on the screen and painted, and what a window closed uncovered is
    // painted again (for at most half a second). The user's input waits.
    static void showWindowsNow();
    // Runs the call from the event loop once what is being handled now (a
    // paint, say) is over; at once when there is no event loop.
    static void post(std::function<void()> call);

    // True when a display can be opened (or a display-less platform was chosen).
    static bool displayAvailable(std::string* why = nullptr);

private:
    std::vector<std::string> arguments_;
    zApp* previous_ = nullptr;
    bool owner_ = false;   // made the toolkit's application
    zAppFrame* mainFrame_ = nullptr;
    int dialogFontWeight_ = 400;
    int exitCode_ = 0;
};

// Prepares the tool bar, tool tip and status line classes; the application
// calls it once before making its main window.
void initIntPack();
