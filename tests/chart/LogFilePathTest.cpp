// Paths of data files kept in panels' attributes: the wireline log folder
// taken off when stored and put back when read, Windows paths read on this
// system, and stored paths treated as outside input.
#include "chart/LogFilePath.h"
#include "tests/chart/StorageFixture.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Puts the program-wide folder settings back.
class KeptFolderSettings {
public:
    // Runs at the end of the scope even when a failed assertion leaves the test early, so later
    // tests do not inherit a changed folder.
    ~KeptFolderSettings()
    {
        CH_WNLDIR = folder_;
        CH_WLOGPP = project_;
    }

private:
    // The initialisers copy both settings at construction, so the object has to exist before a
    // test changes them.
    std::string folder_ = CH_WNLDIR;
    int project_ = CH_WLOGPP;
};

} // namespace

// Each test gets a fresh fixture, so the settings are saved and put back around every single one.
class LogFilePath : public StorageTest {
    KeptFolderSettings kept_;
};

TEST_P(LogFilePath, TheFolderIsTheUsersPreferenceOrLogs)
{
    // No preference is stored yet, so the default folder is given. The same user gets another
    // answer after the insert below, which means the preference must be read anew on each call.
    EXPECT_EQ(wirelineLogDir(1), "logs\\");
    db->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CH_WNLDIR', '/data/logs/'), "
             "(2, 'CH_UXLDIR', '/unix/only/')");
    EXPECT_EQ(wirelineLogDir(1), "/data/logs/");
    // Only the Windows key of the pair is read.
    EXPECT_EQ(wirelineLogDir(2), "logs\\");
}

TEST_P(LogFilePath, StoredPathsLoseTheFolderAndReadPathsGetItBack)
{
    struct Case {
        const char* folder;   // program-wide folder (storing) and the user's preference (loading)
        int mode;
        const char* path;
        const char* mapped;
        int result;
    };
    const Case cases[] = {
        {"C:\\logs\\", LogPathStoring, "C:\\LOGS\\well.las", "well.las", 1},
        {"C:\\logs\\", LogPathStoring, "c:/logs/sub/w.las", "sub/w.las", 1},
        {"C:\\logs\\", LogPathStoring, "D:\\x.las", "D:\\x.las", 0},
        // Another folder on this system: kept whole, so that loading finds the same file.
        {"/data/logs/", LogPathStoring, "/DATA/LOGS/w1.las", "/DATA/LOGS/w1.las", 0},
        {"/data/logs/", LogPathStoring, "/data/logs/w1.las", "w1.las", 1},
        {"/data/logs/", LogPathStoring, "/data/other/a.las", "/data/other/a.las", 0},
        {"/data/logs/", 3, "/data/logs/a.las", "/data/logs/a.las", 0},
        {"/data/logs/", LogPathLoading, "well.las", "/data/logs/well.las", 1},
        {"/data/logs/", LogPathLoading, "sub\\well.las", "/data/logs/sub/well.las", 1},
        {"/data/logs", LogPathLoading, "well.las", "/data/logs/well.las", 1},
        {"/data/logs/", LogPathLoading, "/data/logs/well.las", "/data/logs/well.las", 1},
        {"/data/logs/", LogPathLoading, "/elsewhere/x.las", "/elsewhere/x.las", 0},
        // A Windows machine's file is looked for by its name in the user's folder.
        {"/data/logs/", LogPathLoading, "C:\\LOGS\\well.las", "/data/logs/well.las", 1},
        {"/data/logs/", LogPathLoading, "\\\\server\\share\\x.las", "/data/logs/x.las", 1},
        {"/data/logs/", LogPathLoading, "D:x.las", "/data/logs/x.las", 1},
        {"logs\\", LogPathLoading, "well.las", "logs/well.las", 1},
        {"logs\\", LogPathLoading, "logs\\well.las", "logs/well.las", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.mode) + " " + c.path);
        // Leaves one preference row for the user, so a case cannot be answered from the folder of
        // the case before.
        db->exec("DELETE FROM PREF_USER");
        db->exec(std::string("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CH_WNLDIR', '") +
                 c.folder + "')");
        CH_WNLDIR = c.folder;
        // The mapping rewrites its argument, so it works on a copy of the case's path.
        std::string path = c.path;
        EXPECT_EQ(mapLogFilePath(c.mode, path), c.result);
        EXPECT_EQ(path, c.mapped);
    }
}

TEST_P(LogFilePath, AChosenFileIsKeptOnlyWhenTheChartCanFindItAgain)
{
    db->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CH_WNLDIR', '/data/logs/')");
    CH_WNLDIR = "/data/logs/";
    const std::string longName(250, 'a');
    struct Case {
        std::string path;
        const char* problem;   // what the user is told, "" for none
    };
    // The longest path allowed is 8 characters of folder, 243 of name and 4 of extension, 255 in
    // all; the next has 262. A bar is refused because it separates the fields of a stored panel
    // text.
    const Case cases[] = {
        {"/home/u/chromalogs/A-1 0.7.chl", ""},
        {"/home/u/" + longName.substr(0, 243) + ".las", ""},   // 255 characters
        {"/home/u/" + longName + ".las", "its path is longer than 255 characters"},
        {"/home/u/a|b.trv", "holds a '|' or a control character"},
        {"/home/u/a\nb.trv", "holds a '|' or a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        messages->clear();
        const std::string problem = chosenDataFileProblem(c.path);
        // The path at the default limit must fail when the limit is one lower, which shows that
        // the limit passed in is used, in the test and in the wording.
        if (c.path.size() == 255) {
            EXPECT_NE(chosenDataFileProblem(c.path, 254).find("longer than 254 characters"), std::string::npos);
        }
        if (*c.problem == 0) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(acceptChosenDataFile(c.path));
            EXPECT_TRUE(messages->texts().empty());
            continue;
        }
        EXPECT_EQ(problem.rfind("The file " + c.path + " cannot be kept with the chart: ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_FALSE(acceptChosenDataFile(c.path));
        // Accepting a bad file tells the user exactly the text that chosenDataFileProblem returns,
        // once.
        EXPECT_EQ(messages->texts(), std::vector<std::string>{problem});
    }
    // What is read: the same rule as a stored path; nothing for no file.
    EXPECT_EQ(dataFileToRead("a.chl"), "/data/logs/a.chl");
    // A full path of this system is read where it is, while the Windows path below keeps only its
    // file name and is looked for in the user's folder.
    EXPECT_EQ(dataFileToRead("/home/u/a.chl"), "/home/u/a.chl");
    EXPECT_EQ(dataFileToRead("C:\\gas\\a.chl"), "/data/logs/a.chl");
    // An empty path has to stay empty; joined to the folder it would name the folder itself.
    EXPECT_EQ(dataFileToRead(""), "");
}

TEST(StoredFiles, OnlyRegularFilesAreOpened)
{
    TempFolder folder;
    std::ofstream(folder.file("well.las")) << "~Version\n";
    fs::create_directory(folder.file("folder.las"));
    // Opening a pipe for reading waits until something writes to it, so the kind of file must be
    // known before the open or this test would hang.
    ASSERT_EQ(::mkfifo(folder.file("pipe.las").c_str(), 0600), 0);
    fs::create_symlink(folder.file("well.las"), folder.file("link.las"));
    // A link is judged by what it leads to: the one to well.las opens, but this one reaches a
    // device whose data never ends.
    fs::create_symlink("/dev/zero", folder.file("device.las"));
    struct Case {
        const char* name;
        bool opened;
    };
    const Case cases[] = {{"well.las", true},    {"link.las", true},    {"folder.las", false},
                          {"pipe.las", false},   {"device.las", false}, {"missing.las", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in;
        EXPECT_EQ(openRegularFile(in, folder.file(c.name)), c.opened);
        EXPECT_EQ(in.is_open(), c.opened);
    }
    std::ifstream in;
    EXPECT_FALSE(openRegularFile(in, ""));
}

TEST(StoredFiles, ProjectsAndWellCodesAreNeverPathsOfTheirOwn)
{
    struct Case {
        const char* component;
        bool safe;
    };
    // Two dots are refused anywhere, even inside a name such as a..b, and so are both slashes and
    // control characters. A well code such as CB/12-1 is refused too, since its slash would make
    // CB a folder. Spaces and letters beyond ASCII are fine.
    const Case cases[] = {{"North Sea", true}, {"A1", true},     {"", false},      {"..", false},
                          {"a..b", false},     {"a/b", false},   {"a\\b", false},  {"CB/12-1", false},
                          {"tab\there", false}, {"/etc", false}, {"Brühl", true}};
    for (const Case& c : cases)
        EXPECT_EQ(isSafePathComponent(c.component), c.safe) << c.component;
}

TEST(StoredFiles, ATemplatesLogFileIsFoundByTheWellCode)
{
    // Plain tests have no fixture to restore the settings, so this one holds its own copy.
    KeptFolderSettings kept;
    TempFolder folder;
    fs::create_directory(folder.file("North Sea"));
    for (const char* name : {"A1.csv", "A1.las", "A2.las", "North Sea/B1.dat", "B1.txt"})
        std::ofstream(folder.file(name)) << "DEPTH GR\n";
    // A folder bearing the name of a log file: the search must pass over D1.txt and go on to
    // D1.asc.
    fs::create_directory(folder.file("D1.txt"));
    std::ofstream(folder.file("D1.asc")) << "DEPTH GR\n";
    // The folder ends in a backslash, as a Windows setting would, yet the paths found must use a
    // forward slash.
    CH_WNLDIR = folder.path() + "\\";
    struct Case {
        int withProject;
        const char* project;
        const char* wellCode;
        bool withLas;
        const char* found; // in the folder; "" none
    };
    // A1 has both files and gives the .csv even when .las is allowed; A2 has only a .las and is
    // found only then. The project counts only when withProject is 1: B1 is B1.txt in the main
    // folder without it and B1.dat in North Sea with it. An empty project means the main folder,
    // but an unusable project or well code finds nothing, although A1.csv is there.
    const Case cases[] = {
        {0, "", "A1", false, "A1.csv"},
        {0, "", "A1", true, "A1.csv"},
        {0, "", "A2", true, "A2.las"},
        {0, "", "A2", false, ""},
        {0, "", "D1", false, "D1.asc"},
        {0, "North Sea", "B1", false, "B1.txt"},
        {1, "North Sea", "B1", false, "North Sea/B1.dat"},
        {1, "", "A1", false, "A1.csv"},
        {1, "..", "A1", false, ""},
        {1, "North Sea/..", "A1", false, ""},
        {1, "a\\b", "A1", false, ""},
        {0, "", "../A1", true, ""},
        {0, "", "CB/12-1", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " " + c.wellCode);
        CH_WLOGPP = c.withProject;
        // An empty name stands for no file, so the expected result is then an empty string and not
        // the bare folder.
        std::string expected = *c.found ? folder.path() + "/" + c.found : "";
        EXPECT_EQ(findWellLogFile(c.project, c.wellCode, c.withLas), expected);
    }
}

// Only the tests that use the database run once per kind; the StoredFiles tests need none and run
// once.
INSTANTIATE_TEST_SUITE_P(Db, LogFilePath, ::testing::ValuesIn(TestDatabase::kinds()), dbKindName);
