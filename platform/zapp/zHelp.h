#pragma once
// The help client. It starts the help viewer ("<viewer> -S HelpServer") on
// first use and sends it one command per line on its standard input:
// "[OPENFILE <file> 1]" once per viewer, then "[JUMPTONUMBER <n>]" or
// "[JUMPTOSTRING <key>]"; "[CLOSE]" when the client ends. A viewer that cannot
// be started is reported as "Unable to execute help viewer" and its command.
#include <string>
#include <sys/types.h>

class zHelp {
public:
    explicit zHelp(const std::string& helpFile);
    ~zHelp();
    zHelp(const zHelp&) = delete;
    zHelp& operator=(const zHelp&) = delete;

    const std::string& file() const { return file_; }
    static const char* serverName() { return "HelpServer"; }

    // Show a topic by number or by key; false when the viewer could not be reached.
    bool showTopic(long number);
    bool showTopic(const std::string& key);
    // Ends the viewer ("[CLOSE]").
    void close();

    // The viewer program: VXCHART_HELP_VIEWER, else "zhelp" (found on PATH).
    static void setViewerCommand(const std::string& command);
    static std::string viewerCommand();

private:
    bool ensureViewer();
    bool send(const std::string& line);

    std::string file_;
    pid_t viewer_ = -1;
    int channel_ = -1;
};
