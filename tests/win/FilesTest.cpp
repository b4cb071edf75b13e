#include "platform/win/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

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

