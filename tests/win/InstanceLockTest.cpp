/*
 * Exercises acquireInstanceLock and instanceLockFolder on real files and real processes. The
 * fixture points XDG_RUNTIME_DIR at a folder of its own before each test and puts the old value
 * back afterwards. A process that has taken a lock keeps it until it ends, so a competing owner
 * has to be a forked child, which Holder runs and stops over two pipes. For the same reason each
 * test uses lock names that no other test uses.
 */
#include "platform/win/InstanceLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("vxlock" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied at once, since the pointer from getenv need not survive the setenv that follows.
        saved = old ? old : "";
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string saved;
};

// Runs a child that takes the lock, then waits until `release` is written to.
struct Holder {
    pid_t pid = -1;
    int release[2] = {-1, -1};
    explicit Holder(const std::string& name)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            // The child reports its result, then blocks in read. That keeps the process alive, and
            // the lock with it, until end() writes a byte.
            char c = acquireInstanceLock(name) == InstanceLockResult::Acquired ? 'y' : 'n';
            [[maybe_unused]] ssize_t w = write(ready[1], &c, 1);
            [[maybe_unused]] ssize_t r = read(release[0], &c, 1);
            // _exit skips the exit handlers and the stdio buffers copied from the parent, and
            // keeps the child from running on into the tests.
            _exit(0);
        }
        char c = 0;
        // Waits until the child has tried the lock, so a test never races with it. As c starts at
        // 0, a read that gets nothing fails the check below too.
        [[maybe_unused]] ssize_t r = read(ready[0], &c, 1);
        close(ready[0]);
        close(ready[1]);
        EXPECT_EQ(c, 'y');
    }
    void end()
    {
        char c = 'x';
        [[maybe_unused]] ssize_t w = write(release[1], &c, 1);
        int status = 0;
        // A written byte only asks the child to leave. Without this wait the next attempt in the
        // test could still find the lock held.
        waitpid(pid, &status, 0);
    }
};

} // namespace

TEST_F(InstanceLock, HeldByAnotherProcessUntilItEnds)
{
    Holder other("vxchart-a");
    EXPECT_EQ(acquireInstanceLock("vxchart-a"), InstanceLockResult::AlreadyHeld);
    // Asked twice, as a refused attempt must not leave this process believing that it has the
    // lock.
    EXPECT_EQ(acquireInstanceLock("vxchart-a"), InstanceLockResult::AlreadyHeld);
    other.end();
    EXPECT_EQ(acquireInstanceLock("vxchart-a"), InstanceLockResult::Acquired);
    // Ours now, for the rest of the process.
    EXPECT_EQ(acquireInstanceLock("vxchart-a"), InstanceLockResult::Acquired);
    // Forked while this process holds vxchart-a: a lock under one name does not stop a child from
    // taking another.
    Holder late("vxchart-b");
    late.end();
}

TEST_F(InstanceLock, AFileLeftBehindIsNoLock)
{
    std::ofstream(folder / "vxchart-c") << "99999\n";
    EXPECT_EQ(acquireInstanceLock("vxchart-c"), InstanceLockResult::Acquired);
    // Reads the file back to see that the number left there has given way to this process's id.
    std::ifstream in(folder / "vxchart-c");
    std::string pid;
    in >> pid;
    EXPECT_EQ(pid, std::to_string(getpid()));
}

TEST_F(InstanceLock, FolderThatCannotHoldItMeansGoOn)
{
    // Two levels are missing. The answer must differ from AlreadyHeld, so that a caller can tell a
    // lock it cannot make from a program already running.
    setenv("XDG_RUNTIME_DIR", (folder / "missing" / "deeper").c_str(), 1);
    EXPECT_EQ(acquireInstanceLock("vxchart-d"), InstanceLockResult::Unavailable);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(instanceLockFolder(), (std::filesystem::temp_directory_path() / ("vxchart-" + std::to_string(getuid())))
                                        .string());
}

TEST_F(InstanceLock, ALinkInPlaceOfTheLockFileIsNotFollowed)
{
    std::ofstream(folder / "victim") << "keep\n";
    std::filesystem::create_symlink(folder / "victim", folder / "vxchart-e");
    // The target exists and can be written, so following the link would succeed and put a process
    // id in place of "keep".
    EXPECT_EQ(acquireInstanceLock("vxchart-e"), InstanceLockResult::Unavailable);
    std::ifstream in(folder / "victim");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
}

// Without a runtime folder the lock goes into a folder of the user's own under
// the temporary folder; one that anybody else could have made is not used.
TEST_F(InstanceLock, AFallbackFolderThatIsNotTheUsersOwnIsNotUsed)
{
    // The fixture looks after XDG_RUNTIME_DIR only, so this test saves and restores TMPDIR itself.
    const char* oldTmp = std::getenv("TMPDIR");
    std::string savedTmp = oldTmp ? oldTmp : "";
    unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::path tmp = folder / "tmp";
    setenv("TMPDIR", tmp.c_str(), 1);
    std::filesystem::path own = tmp / ("vxchart-" + std::to_string(getuid()));
    std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    struct Case {
        const char* what;
        std::function<bool()> plant;   // false: cannot be set up here
    };
    const Case cases[] = {
        {"a link to another folder", [&] {
             std::filesystem::create_symlink(elsewhere, own);
             return true;
         }},
        {"a folder others can write to", [&] {
             std::filesystem::create_directory(own);
             // Set after creation because the umask would take bits away from a mode given at
             // creation.
             std::filesystem::permissions(own, std::filesystem::perms::all);
             return true;
         }},
        {"a folder of another user", [&] {
             std::filesystem::create_directory(own);
             std::filesystem::permissions(own, std::filesystem::perms::owner_all);
             return chown(own.c_str(), 65534, 65534) == 0;
         }},
    };
    for (const Case& c : cases) {
        // Clears what the case before planted, or creating it again would fail. A link is removed
        // as a link, so the folder elsewhere stays.
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
        if (!c.plant())
            continue;   // only the superuser can give a folder away
        EXPECT_EQ(instanceLockFolder(), "") << c.what;
        EXPECT_EQ(acquireInstanceLock("vxchart-f"), InstanceLockResult::Unavailable) << c.what;
        // Shows that nothing was written through the link before the folder was turned down.
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << c.what;
    }
    // None there yet: made for the user alone, and used.
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    EXPECT_EQ(instanceLockFolder(), own.string());
    // The mask leaves the nine permission bits, which must be exactly 0700.
    EXPECT_EQ(std::filesystem::status(own).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_EQ(acquireInstanceLock("vxchart-f"), InstanceLockResult::Acquired);
    if (savedTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", savedTmp.c_str(), 1);
}
