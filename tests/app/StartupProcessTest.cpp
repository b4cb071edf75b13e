// Start-up as a process: the single-instance question, logins that fail, no
// display, and the program started for real under a virtual X server.
#include "app/startup/AppMain.h"
#include "app/window/WMain.h"
#include "platform/win/InstanceLock.h"
#include "platform/zapp/zIntlContext.h"
#include "platform/zapp/zMessage.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ExitCleanup.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Boxes written to the standard error and answered No (in a child process).
class AnswerNo final : public zMessageService {
public:
    int show(const zMessageRequest& r) override
    {
        std::fprintf(stderr, "[%s] %s\n", r.title.c_str(), r.text.c_str());
        return IDNO;
    }
};

// A private runtime folder whose instance lock another holder takes.
class HeldLock {
public:
    HeldLock()
    {
        setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
        fd_ = ::open(folder_.file("vxchart1-7").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // In a death test's child the parent holds it already.
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
    int fd_ = -1;
    bool held_ = false;
};

struct ShellRun {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command; its standard output and error together.
ShellRun runShell(const std::string& command)
{
    ShellRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

std::string shellQuoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

TEST(SingleInstance, DeclinedSecondInstanceEndsWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HeldLock lock;
    EXPECT_EXIT(
        {
            removeAtExit(lock.folder().path());
            static AnswerNo no;
            setMessageService(&no);
            checkSingleInstance("vxchart1-7");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "\\[Vantorix\\] This application is already running.");
}

TEST(SingleInstanceDb, AcceptedSecondInstanceStarts)
{
    HeldLock lock;
    AppDatabase data(DbKind::SQLite);
    AppWithArguments app(data.connectionText());
    ScriptedMessages boxes;
    boxes.answer(IDYES);
    zIntlContext::setDefault(zIntlContext(',', '.'));
    checkSingleInstance("vxchart1-7");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "This application is already running.\nCreate new instance?");
    EXPECT_EQ(boxes.shown()[0].title, "Vantorix");
    EXPECT_EQ(boxes.shown()[0].style, MB_YESNO | MB_ICONQUESTION);
    // The number format is installed also after the question.
    double v = 0;
    EXPECT_TRUE(zIntlContext::current().parse("1,250.5", v));
    EXPECT_DOUBLE_EQ(v, 1250.5);

    WMain main(nullptr, "Vantorix - Welldeck");
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.text(), "Vantorix Welldeck - unnamed");
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST(SingleInstance, FirstInstanceIsNotAsked)
{
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    // A lock file that a crashed run left behind holds no lock.
    std::ofstream(runtime.file("vxchart1-7")) << "12345\n";
    programApplication();
    ScriptedMessages boxes;
    checkSingleInstance("vxchart1-7");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(FailedLoginDb, EndsWithItsMessageAndExitCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AppDatabase data(DbKind::SQLite);
    TempFolder folder;
    {
        std::ofstream ini(folder.file("odbc.ini"));
        ini << "[VXMISSINGDIR]\nDriver=SQLite3\nDatabase=" << folder.file("no/such/folder/x.db") << "\n";
        ini << "[VXEMPTYDB]\nDriver=SQLite3\nDatabase=" << folder.file("empty.db") << "\n";
        ini << "[" << data.db().dsn() << "]\nDriver=SQLite3\nDatabase=" << data.db().folder() << "/test.db\n";
    }
    setenv("ODBCINI", folder.file("odbc.ini").c_str(), 1);
    // The drivers only: a demo data source of the build folder must not answer
    // for the default connection text.
    const char* sysIni = std::getenv("ODBCSYSINI");
    ASSERT_NE(sysIni, nullptr);
    std::filesystem::copy_file(std::string(sysIni) + "/odbcinst.ini", folder.file("odbcinst.ini"));
    std::ofstream(folder.file("system-odbc.ini")).close();
    const std::string savedSysIni = sysIni;
    setenv("ODBCSYSINI", folder.path().c_str(), 1);
    struct Case {
        std::string commandLine;
        std::string message;
    };
    const Case cases[] = {
        // The driver's own words follow the source.
        {"NOSUCHDSN UID= PWD= PFX= SID=ADM SPD=",
         "Failed to connect to database driver\nDriver: NOSUCHDSN.*Data source name not found"},
        {"VXMISSINGDIR UID= PWD= PFX= SID=ADM SPD=", "Failed to connect to database driver.*connect failed"},
        // A data source whose file is missing gets no empty database made for it.
        {"VXEMPTYDB UID= PWD= PFX= SID=ADM SPD=", "Driver: VXEMPTYDB.*connect failed"},
        // No source at all never reaches the driver manager's default data source.
        {" UID= PWD= PFX= SID=ADM SPD=", "Driver: .*The connection text names no data source."},
        {data.connectionText("XYZ"), "Unknown user ID/abr"},
        // An empty command line takes the build's default connection text.
        {"", "Driver: " + defaultConnectionText().substr(0, defaultConnectionText().find(' '))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        std::string expected = c.message;
        EXPECT_EXIT(
            {
                removeAtExit(folder.path());
                removeAtExit(data.db().folder());
                AppWithArguments app(c.commandLine);
                setMessageService(nullptr);
                WMain main(nullptr, "Vantorix - Welldeck");
                std::exit(3);
            },
            ::testing::ExitedWithCode(1), expected);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty.db")));
    setenv("ODBCSYSINI", savedSysIni.c_str(), 1);
}

TEST(Program, WithoutADisplayEndsWithAMessage)
{
    std::string program = shellQuoted(VXCHART_BINARY);
    // Started directly or by a launcher (the dynamic loader run as a
    // program, a memory checker), it gets as far.
    for (const std::string launcher : {"", "/lib64/ld-linux-x86-64.so.2 ", "valgrind -q --tool=none "}) {
        ShellRun unset =
            runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + launcher + program + " X SID=ADM");
        EXPECT_EQ(unset.exitCode, 1) << launcher << unset.output;
        EXPECT_NE(unset.output.find("no display available"), std::string::npos) << launcher << unset.output;
    }
    // A display that cannot be reached ends the same way, not with an abort.
    ShellRun unreachable = runShell("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 " + program + " X SID=ADM");
    EXPECT_EQ(unreachable.exitCode, 1) << unreachable.output;
    EXPECT_NE(unreachable.output.find("the window system cannot be used"), std::string::npos) << unreachable.output;
}

TEST(ProgramDb, StartsUnderAnXServerWithItsMaximisedWindow)
{
    if (std::system("command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null && command -v xprop >/dev/null"))
        GTEST_FAIL() << "xvfb-run, xwininfo and xprop are needed (packages xvfb and x11-utils)";
    AppDatabase data(DbKind::SQLite);
    TempFolder folder;
    std::string script = folder.file("run.sh");
    {
        std::ofstream s(script);
        s << "unset QT_QPA_PLATFORM\n"
          << "export XDG_RUNTIME_DIR=" << shellQuoted(folder.path()) << "\n"
          << shellQuoted(VXCHART_BINARY) << " " << data.connectionText() << " &\n"
          << "pid=$!\n"
          << "wid=\n"
          << "for i in $(seq 1 200); do\n"
          << "  wid=$(xwininfo -root -tree | grep '\"Vantorix Welldeck - unnamed\"' | awk '{print $1}' | head -1)\n"
          << "  [ -n \"$wid\" ] && break\n"
          << "  kill -0 $pid 2>/dev/null || break\n"
          << "  sleep 0.1\n"
          << "done\n"
          << "if [ -n \"$wid\" ]; then xprop -id $wid WM_NAME _NET_WM_STATE; xwininfo -id $wid | grep 'Map State'; fi\n"
          << "kill $pid 2>/dev/null; wait $pid\n"
          << "echo exit=$?\n";
    }
    ShellRun r = runShell("timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' sh " + shellQuoted(script));
    EXPECT_NE(r.output.find("WM_NAME(STRING) = \"Vantorix Welldeck - unnamed\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("_NET_WM_STATE_MAXIMIZED_VERT"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("_NET_WM_STATE_MAXIMIZED_HORZ"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Map State: IsViewable"), std::string::npos) << r.output;
    // Ended by the signal we sent, not by a failure of its own.
    EXPECT_NE(r.output.find("exit=143"), std::string::npos) << r.output;
}

TEST(Program, NumbersUseAPointWhateverTheLocale)
{
    programApplication();
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    ASSERT_STREQ(text, "1,5");
    AppWithArguments app("");
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
}
