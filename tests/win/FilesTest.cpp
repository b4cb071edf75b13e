#include "platform/win/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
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


TEST(Files, AWholeFileReplacesOnlyWhenAllOfItIsWritten)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("vx-whole-" + std::to_string(getpid()));
    fs::create_directories(folder);
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string a = "first piece, ", b = "second piece";

    // A new file, then a replacement that keeps the older file's permissions.
    fs::path file = folder / "out.bin";
    ASSERT_TRUE(writeWholeFile(file.string(), {{a.data(), a.size()}, {b.data(), b.size()}}));
    EXPECT_EQ(read(file), a + b);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeWholeFile(file.string(), {{b.data(), b.size()}}));
    EXPECT_EQ(read(file), b);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Through a link the file it names is replaced; the link stays.
    fs::path link = folder / "link.bin";
    fs::create_symlink(file, link);
    ASSERT_TRUE(writeWholeFile(link.string(), {{a.data(), a.size()}}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(file), a);

    // A folder, or a folder that is not there, is no file to write.
    EXPECT_FALSE(writeWholeFile(folder.string(), {{a.data(), a.size()}}));
    EXPECT_FALSE(writeWholeFile((folder / "missing" / "x.bin").string(), {{a.data(), a.size()}}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"link.bin", "out.bin"}));
    fs::remove_all(folder);
}

TEST(Files, AnyNameTheFileSystemTakesIsWrittenAndOnlyFilesAreWrittenTo)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vx-names-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string bytes = "0.7 and 0.29";
    // Names up to the longest a name can be, in one-byte and in two-byte
    // characters (a cut must not split one).
    std::string greek;
    while (greek.size() < 254)
        greek += "\xce\xb1"; // alpha
    for (const std::string& name : {std::string(200, 'a') + ".pdf", std::string(251, 'b') + ".wmf",
                                    std::string(255, 'c'), greek + "x"}) {
        SCOPED_TRACE(name.size());
        const fs::path file = folder / name;
        ASSERT_TRUE(writeWholeFile(file.string(), {{bytes.data(), bytes.size()}}));
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);
        // A chunk left by a writer that ended goes with the next write.
        const pid_t ended = fork();
        ASSERT_GE(ended, 0);
        if (ended == 0) {
            FileReplacement half(file.string());
            std::ofstream(half.writePath()) << "half";
            _exit(0);
        }
        ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
        ASSERT_TRUE(writeWholeFile(file.string(), {{bytes.data(), bytes.size()}}));
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{name});
        fs::remove(file);
    }

    // Folders, pipes and devices are refused, saying what they are, and left alone.
    const std::string pipe = (folder / "out.pdf").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = (folder / "link.pdf").string();
    fs::create_symlink(pipe, link);
    struct Case {
        std::string path;
        std::string refusal;
    } cases[] = {
        {pipe, "Cannot write to " + pipe + ": it is a named pipe, not a file. Choose a file name."},
        {link, "Cannot write to " + link + ": it is a named pipe, not a file. Choose a file name."},
        {folder.string(), "Cannot write to " + folder.string() + ": it is a folder, not a file. Choose a file name."},
        {"/dev/null", "Cannot write to /dev/null: it is a device, not a file. Choose a file name."},
        {(folder / "new.pdf").string(), ""},
        {"", ""},
    };
    alarm(20); // a writer waiting on the pipe ends the test
    for (const Case& c : cases) {
        EXPECT_EQ(outputFileRefusal(c.path), c.refusal) << c.path;
        if (!c.refusal.empty()) {
            EXPECT_FALSE(writeWholeFile(c.path, {{bytes.data(), bytes.size()}})) << c.path;
        }
    }
    alarm(0);
    EXPECT_TRUE(fs::is_fifo(pipe));
    fs::remove_all(folder);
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

namespace {

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::vector<std::string> linesOf(const std::string& first, const std::string& each, int times,
                               std::vector<std::string> last)
{
    std::vector<std::string> out{first};
    out.insert(out.end(), static_cast<std::size_t>(times), each);
    out.insert(out.end(), last.begin(), last.end());
    return out;
}

} // namespace

TEST(Files, LinesFromOutsideAreCutAtTheLimitAndEndWhereverTheyEnd)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        std::vector<bool> cut;
    };
    const std::string six = "123456", seven = "1234567";
    for (const Case& c : std::vector<Case>{
             {"ab\r\n" + six + "\r\n" + seven + "\nz", {"ab", six, "123456", "z"}, {false, false, true, false}},
             {six + "\r", {six}, {false}},
             {std::string(100000, 'x') + "\n0.7", {"xxxxxx", "0.7"}, {true, false}},
             {"", {}, {}},
             // A line ends at a carriage return alone wherever it stands; one
             // doubled before a line feed (ends converted twice) is one end.
             {"a\rb\n", {"a", "b"}, {false, false}},
             {"ab\r\ncd\rNULL\r\r\nef\n\rg", {"ab", "cd", "NULL", "ef", "", "g"}, {}},
             {"1234567\rz\r", {"123456", "z"}, {true, false}},
             // Line ends split by the buffer's end (64 KiB): a carriage return
             // last in the buffer, then its line feed or the next line.
             {"\n" + repeated("ab\n", 21844) + "cd\r\nef", linesOf("", "ab", 21844, {"cd", "ef"}), {}},
             {"\n" + repeated("ab\n", 21844) + "cd\ref\r", linesOf("", "ab", 21844, {"cd", "ef"}), {}},
             {"\n" + repeated("ab\n", 21844) + "cd\r\r\nef", linesOf("", "ab", 21844, {"cd", "ef"}), {}},
             {std::string(65535, 'x') + "\r\nef", {"xxxxxx", "ef"}, {true, false}},
             // A last line past the limit that the input ends inside.
             {"0.7\n" + std::string(70000, 'y'), {"0.7", "yyyyyy"}, {false, true}},
         }) {
        std::istringstream in(c.text);
        TextLineReader reader(in, 6, TextLineReader::Start::lookedAt);
        std::string line;
        std::vector<std::string> lines;
        std::vector<bool> cut;
        while (reader.next(line)) {
            lines.push_back(line);
            cut.push_back(reader.cut());
        }
        EXPECT_EQ(lines, c.lines) << c.text.substr(0, 20);
        if (!c.cut.empty()) {
            EXPECT_EQ(cut, c.cut) << c.text.substr(0, 20);
        }
        EXPECT_FALSE(reader.failed());
        EXPECT_EQ(reader.bytesRead(), c.text.size());
        // The last line ended only where the text ends in a line end.
        EXPECT_EQ(reader.ended(), c.text.empty() || c.text.back() == '\n' || c.text.back() == '\r')
            << c.text.substr(0, 20);
    }
}

// After a line that grows the buffer, lines end in runs of one kind and in
// turn, each run longer than a buffer, so that a line feed is looked for far
// ahead of the line and the bytes move under what was found of it.
TEST(Files, LinesAfterALongLineEndWhereverTheyEndWhateverTheirEnds)
{
    const std::string longLine(300000, '7');
    std::string text = longLine + "\r";
    std::vector<std::string> expected{longLine};
    auto add = [&](int count, std::initializer_list<const char*> ends) {
        std::vector<const char*> cycle(ends);
        for (int k = 0; k < count; ++k) {
            const std::string line = "2500." + std::to_string(k % 10) + " 0.29 9.6666";
            text += line + cycle[static_cast<std::size_t>(k) % cycle.size()];
            expected.push_back(line);
        }
    };
    add(40000, {"\r"});
    add(40000, {"\n", "\r\n", "\r", "\r\r\n"});
    add(40000, {"\n"});
    add(40000, {"\r\n"});
    add(1, {"\r"});
    add(40000, {"\n"});
    text += "0.7";
    expected.push_back("0.7");

    std::istringstream in(text);
    TextLineReader reader(in, std::size_t(1) << 20, TextLineReader::Start::lookedAt);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line)) {
        EXPECT_FALSE(reader.cut());
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        ASSERT_EQ(lines[k], expected[k]) << "line " << k + 1;
    EXPECT_FALSE(reader.ended());
    EXPECT_EQ(reader.bytesRead(), text.size());
}

TEST(Files, AReadThatFailsEndsTheLinesAndIsKnown)
{
    // It opens as a regular file; reading it at offset 0 fails (EIO).
    std::ifstream in;
    openInputFile(in, "/proc/self/mem");
    ASSERT_TRUE(in.is_open());
    TextLineReader reader(in, 498);
    std::string line = "kept?";
    EXPECT_FALSE(reader.next(line));
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(line, "");
    EXPECT_TRUE(in.bad());
    EXPECT_FALSE(reader.next(line)) << "and stays failed";
}

TEST(Files, AWriterThatWasKilledLeavesNothingAfterTheNextWrite)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("vx-killed-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path target = folder / "chart 0.7.pdf";
    auto chunks = [&] {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".chunk")
                out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };

    // A print of the file killed half way, as the user's kill would end it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileReplacement file(target.string());
        std::ofstream(file.writePath(), std::ios::binary) << "%PDF-1.4 half";
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string killed = "." + target.filename().string() + "." + std::to_string(child) + "-";
    ASSERT_EQ(chunks().size(), 1u);
    ASSERT_EQ(chunks()[0].rfind(killed, 0), 0u) << chunks()[0];

    // A writer still at work on the same file, and files that only look alike, are kept.
    FileReplacement working(target.string());
    std::ofstream(working.writePath(), std::ios::binary) << "at work";
    const std::vector<std::string> alike = {"." + target.filename().string() + ".x-1.chunk",
                                            ".other.pdf." + std::to_string(child) + "-0.chunk"};
    for (const std::string& name : alike)
        std::ofstream(folder / name) << "not ours";

    const std::string whole = "%PDF-1.4 whole";
    ASSERT_TRUE(writeWholeFile(target.string(), {{whole.data(), whole.size()}}));
    std::vector<std::string> expected = alike;
    expected.push_back(fs::path(working.writePath()).filename().string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(chunks(), expected);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), whole);
    fs::remove_all(folder);
}
