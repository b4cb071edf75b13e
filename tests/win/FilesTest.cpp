#include "platform/win/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

TEST(Files, SplitPathAcceptsBothSeparators)
{
    struct Case { std::string path; bool ok; std::string folder, file; };
    for (const Case& c : std::vector<Case>{
             {"C:\\charts\\a.dex", true, "C:\\charts", "a.dex"},
             {"/home/u/a.dex", true, "/home/u", "a.dex"},
             {"a.dex", true, "keep", "a.dex"},
             {"a", false, "keep", "keep"},
         }) {
        std::string folder = "keep", file = "keep";
        EXPECT_EQ(splitPath(c.path, folder, file), c.ok) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(file, c.file) << c.path;
    }
    std::string p = "D:\\x\\y.las";
    stripFileName(p);
    EXPECT_EQ(p, "D:\\x");
}

TEST(Files, TempFilesAreNewAndEmpty)
{
    std::string a = getTempFileName(), b = getTempFileName();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(std::filesystem::path(a).filename().string().substr(0, 3), "VXR");
    EXPECT_EQ(std::filesystem::file_size(a), 0u);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

TEST(Files, CurrentFolderIsTheFirstOne)
{
    std::string first = getCurrentFolder();
    auto before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_EQ(getCurrentFolder(), first);
    std::filesystem::current_path(before);
}

TEST(Files, LinesLoseTheirCarriageReturn)
{
    std::istringstream in("one\r\ntwo\nthree");
    std::string line;
    std::vector<std::string> lines;
    while (readTextLine(in, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
}


TEST(Files, OnlyRegularFilesAreOpenedForReading)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vxfiles_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "a.dex").string();
    std::ofstream(file) << "x\n";
    const std::string pipe = (folder / "a.pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening the pipe for reading would wait for a writer: the alarm ends a test that does.
    alarm(20);
    for (const std::string& path : {folder.string(), pipe, std::string("/dev/zero"), (folder / "none").string()}) {
        std::ifstream in;
        openInputFile(in, path);
        EXPECT_FALSE(in.is_open()) << path;
        EXPECT_FALSE(in.good()) << path;
    }
    alarm(0);
    std::ifstream in;
    openInputFile(in, file);
    std::string line;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "x");
    fs::remove_all(folder);
}

TEST(Files, AWholeFileIsWrittenCompleteOrNotAtAll)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vxwhole_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "t.dex").string();
    std::string error;
    ASSERT_TRUE(writeWholeFile(path, "first\r\n", &error)) << error;
    ASSERT_TRUE(writeWholeFile(path, std::string("second\r\n\0end", 12), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), std::string("second\r\n\0end", 12));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary left";
    // A folder that is not there: the reason, and nothing written.
    EXPECT_FALSE(writeWholeFile((folder / "no" / "t.dex").string(), "x", &error));
    EXPECT_EQ(error.rfind("Cannot write the file " + (folder / "no" / "t.dex").string() + ": ", 0), 0u) << error;
    fs::remove_all(folder);
}
