// Files from outside whose read fails part way (a failing disk, a share that
// went away): every reader says it cannot read the file and keeps nothing of
// it, where the program used to end or to take a part for the whole.
#include "chart/PanelKind.h"
#include "model/TemplateFile.h"
#include "panels/ChromalogFile.h"
#include "panels/ChromalogPanel.h"
#include "panels/EnvironmentPanel.h"
#include "panels/Logo.h"
#include "panels/TrvFile.h"
#include "platform/win/Files.h"
#include "tests/chart/StorageFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ios>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// /proc/self/mem opens as a regular file, and reading it from its start fails.
const std::string failingFile = "/proc/self/mem";

// Gives its text, then fails the way a file's buffer does when the system's
// read fails.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text))
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("basic_filebuf::underflow error reading the file"); }

private:
    std::string text_;
};

// What a reader gave: the message it shows (or its error), and how much of
// the file it kept.
struct Outcome {
    bool read = false;
    std::string message;
    std::size_t kept = 0;
};

struct Reader {
    const char* name;
    // Reads the named file.
    std::function<Outcome(const std::string& path)> file;
    // Reads a stream that fails after the good start given.
    std::function<Outcome(std::istream& in)> stream;
    std::string goodStart;
    std::string failedMessage;   // for the file; "" when the reader shows none
};

const std::string templateStart = "[PROLOG]\r\nVersion = 1\r\n\r\n[CHART TEMPLATE]\r\nTemplate name = A 0.7\r\n\r\n"
                                  "Panel number = 1\r\n  Attributes : 1|70|0|0|15|100|0|2100.7|1000|M|0|Depth\r\n";

std::vector<Reader> readers()
{
    return {
        {"chromalog",
         [](const std::string& path) {
             ChromalogRead read;
             Outcome out;
             out.read = readChromalogFile(path, 'M', read, out.message);
             out.kept = read.intervals.size();
             return out;
         },
         [](std::istream& in) {
             const ChromalogRead read = parseChromalog(in, 'M');
             return Outcome{!read.readFailed, "", read.intervals.size()};
         },
         "Depth\n2048.29,2100.7,255,0,0\n2100.7,2200,0,128,255\n", "Unable to open Chromalog data file : \r\n\r\n" + failingFile},
        {"TRV",
         [](const std::string& path) {
             std::vector<TRVBathy> points;
             Outcome out;
             out.read = readTrvFile(path, 'M', points, out.message);
             out.kept = points.size();
             return out;
         },
         [](std::istream& in) {
             const TrvRead read = parseTrv(in, 'M');
             return Outcome{!read.readFailed, "", read.points.size()};
         },
         "Depth\n2048.29,0,3.5,2.25,4,8,0,0,0\n2100.7,0,3.7,2.5,4,8,0,0,0\n", "Unable to open TRV data file : \r\n\r\n" + failingFile},
        {"template import",
         [](const std::string& path) {
             std::ifstream in;
             openInputFile(in, path);
             const TemplateFileContents contents = readTemplateFile(in, path);
             return Outcome{contents.ok(), contents.error, contents.sections.size()};
         },
         [](std::istream& in) {
             const TemplateFileContents contents = readTemplateFile(in, "t.dex");
             return Outcome{contents.ok(), contents.error, contents.sections.size()};
         },
         templateStart + "\r\n[END OF FILE]\r\n", failingFile + ": the file cannot be read."},
        {"logo",
         [](const std::string& path) {
             const Logo logo(path);
             return Outcome{logo.fileRead(), "", 0};
         },
         nullptr, "", ""},
    };
}

} // namespace

TEST(FailingRead, EveryReaderSaysItCannotReadAndKeepsNothing)
{
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        const Outcome fromFile = r.file(failingFile);
        EXPECT_FALSE(fromFile.read);
        EXPECT_EQ(fromFile.message, r.failedMessage);
        EXPECT_EQ(fromFile.kept, 0u);
        if (!r.stream)
            continue;
        // The good start alone reads; failing after it, nothing of it is kept.
        std::istringstream whole(r.goodStart);
        const Outcome good = r.stream(whole);
        EXPECT_TRUE(good.read) << good.message;
        EXPECT_GT(good.kept, 0u);
        FailingBuffer buffer(r.goodStart);
        std::istream failing(&buffer);
        const Outcome part = r.stream(failing);
        EXPECT_FALSE(part.read);
        EXPECT_EQ(part.kept, 0u);
    }
    // The template reader's failure names the file as the import shows it.
    FailingBuffer buffer(templateStart);
    std::istream failing(&buffer);
    EXPECT_EQ(readTemplateFile(failing, "t.dex").error, "t.dex: the file cannot be read.");
}

// A chart whose chromalog and curve files cannot be read opens whole; the
// user is told which files were not read.
class FailingReadDb : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        registerPanelKinds();
    }
    void TearDown() override
    {
        clearPanelKinds();
        StorageTest::TearDown();
    }
};

TEST_P(FailingReadDb, AChartWhoseDataFilesCannotBeReadOpensAndSaysSo)
{
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, top_depth, base_depth, units, scale, "
             "hdr_height, asyn_sch, creator, created) VALUES (3, 'ADM', 'N', 'Unread 0.7', 'P', 2048.29, 2600.7, 'M', "
             "1000, 70, 0, 1, '2020-03-04')");
    const std::string common = "|70|10|20|20|552|2048.29|2600.7|1000|M|0|";
    db->exec("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES "
             "(3, 0, '1" + common + "Depth|C|0|0|1|1|Age (Ma)|0|0'), "
             "(3, 1, '27" + common + "Gas|1|0|" + failingFile + "'), "
             "(3, 2, '10" + common + "Environment|20|0|0|1|0|0|0|0|1|M|" + failingFile + "|0|1|1.0')");
    PanelList chart;
    ASSERT_EQ(chart.loadChart(3, nullptr), 1) << ::testing::PrintToString(messages->texts());
    ASSERT_EQ(chart.panels().size(), 3u);
    auto* chromalog = dynamic_cast<ChromalogPanel*>(chart.panels()[1]);
    auto* environment = dynamic_cast<EnvironmentPanel*>(chart.panels()[2]);
    ASSERT_NE(chromalog, nullptr);
    ASSERT_NE(environment, nullptr);
    EXPECT_TRUE(chromalog->intervals().empty());
    EXPECT_TRUE(environment->curvePoints().empty());
    // Both paths are kept: the chart saved again names the same files.
    EXPECT_EQ(chromalog->dataFile(), failingFile);
    EXPECT_EQ(environment->getCurveFile(), failingFile);
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{
                                     "Unable to open Chromalog data file : \r\n\r\n" + failingFile,
                                     "Unable to open TRV data file : \r\n\r\n" + failingFile,
                                 }));
}

VX_DB_SUITE(FailingReadDb);
