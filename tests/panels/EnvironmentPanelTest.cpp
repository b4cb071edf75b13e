// The palaeoenvironment panel against small wells on a fresh database of
// either kind: the width rule, the interval fills cut into the term columns,
// the sample marks, the TRV curve and its reader, a database without
// schemes, a missing well, the hit rectangles and the stored text.
//
// Scheme 4 "Shelf to basin" has six terms, term k coloured (10k, 20k, 30k);
// scheme 7 "Delta" three, and sorts first by name. Well 1 "Alpha 1" (metres)
// holds an interval of term 3 alone and one from terms 1-2 at its top to 3-5
// at its base; well 2 "Beta 1" one naming terms 2 and 5 with qualifier 3;
// well 3 "Gamma 1" one with a corner beyond the scheme; well 4 "Feet 1" in
// feet.
#include "chart/HitRectangles.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PendingMessage.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/EnvScheme.h"
#include "model/IGDList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/EnvironmentPanel.h"
#include "panels/TrvFile.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/StoredPanels.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Fig = RecordedFigure;

zColor termColour(int k)
{
    return zColor(10 * k, 20 * k, 30 * k);
}

class EnvironmentPanelDb : public SchemaTest {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : fixtureRows)
            run(sql);
        for (int id : {1, 2, 3, 4})
            ensureWellLoaded(id);
        forgetEnvironmentSchemes();
        takePendingMessage();
        folder_ = fs::temp_directory_path() / ("vx-env-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        wellList.deleteWells();
        forgetEnvironmentSchemes();
        takePendingMessage();
        fs::remove_all(folder_);
        SchemaTest::TearDown();
    }

    // Draws well 4's panel (six columns, no intervals) with the curve of a
    // TRV file of so many points.
    void drawCurve(const std::string& path, std::size_t points, RecordingDisplay& d)
    {
        auto p = panel(4, 900.0f, 1400.0f);
        p->curveOn = 1;
        p->readCurveFile(path);
        EXPECT_EQ(p->curvePoints().size(), points);
        p->draw(&d, nullptr);
    }

    // At x 10 on the page's top, 1 mm a metre (1:1000) from 900 m, columns 10 mm.
    std::unique_ptr<EnvironmentPanel> panel(int wellId, float top = 900.0f, float base = 1400.0f, char units = 'M')
    {
        auto p = std::make_unique<EnvironmentPanel>(top, base, units, 1000.0f, wellId, 4, 0.0f);
        p->x = 10.0f;
        p->setColumnWidth(10.0f);
        return p;
    }

    std::string writeFile(const std::string& name, const std::string& text)
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::vector<Fig> polygonsOf(const RecordingDisplay& d, zColor colour)
    {
        std::vector<Fig> out;
        for (const Fig& f : d.figuresOf(Fig::Polygon))
            if (f.brush.color() == colour)
                out.push_back(f);
        return out;
    }
    // The bounding box of a figure's points (logical units).
    static zRect boxOf(const Fig& f)
    {
        zRect r{f.points[0].x, f.points[0].y, f.points[0].x, f.points[0].y};
        for (const zPoint& p : f.points) {
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    }

    static constexpr const char* fixtureRows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1'), (3, 'G1'), (4, 'F1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('B1', 'Beta 1', 'W', 'M', 1), ('G1', 'Gamma 1', 'W', 'M', 1), ('F1', 'Feet 1', 'W', 'F', 1)",
        "INSERT INTO ENV_SCH (envsch_id, name) VALUES (4, 'Shelf to basin'), (7, 'Delta')",
        "INSERT INTO ENVSCHMBR (envsch_id, term_no, term, red, green, blue) VALUES "
        "(4, 1, 'Inner shelf', 10, 20, 30), (4, 2, 'Middle shelf', 20, 40, 60), (4, 3, 'Outer shelf', 30, 60, 90), "
        "(4, 4, 'Upper slope', 40, 80, 120), (4, 5, 'Lower slope', 50, 100, 150), (4, 6, 'Basin', 60, 120, 180), "
        "(7, 1, 'Plain', 1, 2, 3), (7, 2, 'Front', 4, 5, 6), (7, 3, 'Prodelta', 7, 8, 9)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1000, 1000, 'CU'), (102, 1, 1100, 1100, 'CU'), (103, 1, 1200, 1200, 'CU'), "
        "(201, 2, 1000, 1000, 'CU'), (202, 2, 1100, 1100, 'CU'), (203, 2, 1050, 1050, 'CU'), "
        "(301, 3, 1000, 1000, 'CU'), (302, 3, 1100, 1100, 'CU'), (401, 4, 2500.3, 2500.3, 'CU')",
        "INSERT INTO IGD_ENV (well_id, interp_id, envsch_id, top_id, base_id, up, ud, lp, ld, qual) VALUES "
        "(1, 0, 4, 101, 102, 3, 3, 3, 3, 0), (1, 0, 4, 102, 103, 1, 2, 3, 5, 0), "
        "(2, 0, 4, 201, 202, 2, 2, 5, 5, 3), (3, 0, 4, 301, 302, 2, 9, 2, 2, 0)",
        "INSERT INTO USERDEF (user_id, name, abr) VALUES (1, 'Anne B', 'ABC')",
        "INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no) VALUES (20, 2, 1, 'M', 1)",
        "INSERT INTO SMPDTL (samp_id, well_id, analy_id, proximal, distal) VALUES (203, 2, 20, 3, 4)",
    };

    ChartSettingsGuard settings;
    fs::path folder_;
};

} // namespace

// Six terms; intervals naming 2 and 5 with qualifier 3: three columns when
// only used ones are shown, six otherwise, one in single-column mode.
TEST_P(EnvironmentPanelDb, WidthFollowsTheUsedTerms)
{
    struct Case {
        int wellId, usedOnly, single;
        float width;
    } cases[] = {
        {2, 1, 0, 30.0f}, {2, 0, 0, 60.0f}, {2, 1, 1, 10.0f}, {2, 0, 1, 10.0f},
        {4, 1, 0, 10.0f},   // no intervals: one column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wellId) + " " + std::to_string(c.usedOnly) + std::to_string(c.single));
        auto p = panel(c.wellId);
        p->setPlotUsedColumnsOnly(c.usedOnly);
        p->singleColumnOnly = c.single;
        p->setColumnWidth(10.0f);
        EXPECT_FLOAT_EQ(p->getWidth(), c.width);
    }
    EXPECT_TRUE(shownTexts().empty());
}

// Term 3 alone fills column 2 from its top to its base; the quadrilateral of
// terms 1-2 over 3-5 leaves a piece in each of columns 0 to 4 in its term's
// colour. A corner beyond the scheme draws nothing and breaks nothing.
TEST_P(EnvironmentPanelDb, IntervalsFillTheirColumns)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // 1000 m lies at 71.5 + 100 mm, 1100 m at 271.5, 1200 m at 371.5.
    const auto third = polygonsOf(d, termColour(3));
    ASSERT_EQ(third.size(), 2u) << d.script();
    EXPECT_EQ(boxOf(third[0]), (zRect{300, 1715, 400, 2715}));
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const auto pieces = polygonsOf(d, termColour(k));
        ASSERT_FALSE(pieces.empty()) << d.script();
        const zRect box = boxOf(pieces.back());
        EXPECT_GE(box.left, 100 + (k - 1) * 100);
        EXPECT_LE(box.right, 100 + k * 100);
        EXPECT_GE(box.top, 2715);
        EXPECT_LE(box.bottom, 3715);
    }
    EXPECT_TRUE(polygonsOf(d, termColour(6)).empty());
    // The top spans columns 0 and 1: column 2's piece meets the top only at
    // its left corner and is a third of a column wide a third of the way down.
    EXPECT_EQ(boxOf(polygonsOf(d, termColour(1)).back()).top, 2715);
    const Fig piece = polygonsOf(d, termColour(3)).back();
    EXPECT_NE(std::find(piece.points.begin(), piece.points.end(), zPoint{400, 3048}), piece.points.end())
        << d.script();

    auto beyond = panel(3);
    RecordingDisplay none;
    beyond->draw(&none, nullptr);
    EXPECT_EQ(none.count(Fig::Polygon), 0) << none.script();
    EXPECT_TRUE(takePendingMessage().empty());
}

// A term first used by an interval stored since (a colleague's): the refresh
// gives the panel of used terms its new width, before anything is painted,
// and a paint keeps it.
TEST_P(EnvironmentPanelDb, ARefreshFitsTheWidthToTheTermsNowUsedAndAPaintKeepsIt)
{
    auto p = panel(2);
    p->setPlotUsedColumnsOnly(1);
    p->setColumnWidth(10.0f);
    ASSERT_FLOAT_EQ(p->getWidth(), 30.0f);
    run("INSERT INTO IGD_ENV (well_id, interp_id, envsch_id, top_id, base_id, up, ud, lp, ld, qual) VALUES "
        "(2, 0, 4, 203, 202, 6, 6, 6, 6, 0)");
    p->reload();
    EXPECT_FLOAT_EQ(p->getWidth(), 40.0f);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    EXPECT_FLOAT_EQ(p->getWidth(), 40.0f);
    EXPECT_EQ(boxOf(polygonsOf(d, termColour(6)).front()).right, 500) << d.script();
    EXPECT_TRUE(shownTexts().empty());
}

// Used columns only, terms 2 and 5 drawn side by side; the qualifier box of
// term 3 inset a quarter column; a sample recorded as 3 to 4 marks a point
// at the left edge of the second column, where both positions fall.
TEST_P(EnvironmentPanelDb, UsedColumnsQualifierAndSampleMarks)
{
    auto p = panel(2);
    p->setPlotUsedColumnsOnly(1);
    p->setPlotSamples(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    EXPECT_EQ(boxOf(polygonsOf(d, termColour(2)).front()).left, 100);
    EXPECT_EQ(boxOf(polygonsOf(d, termColour(5)).front()).right, 400);
    bool qualifier = false;
    for (const Fig& f : d.figuresOf(Fig::Rectangle))
        if (f.brush.color() == termColour(3))
            qualifier = f.points[0].x == 225 && f.points[1].x == 275;
    EXPECT_TRUE(qualifier) << d.script();
    bool mark = false;
    for (const Fig& f : d.figuresOf(Fig::Line))
        if (f.pen.color() == zColor(0, 0, 255))
            mark = f.points[0].x == 200 && f.points[1].x == 300 && f.points[0].y == 2215;
    EXPECT_TRUE(mark) << d.script();
}

// Five points, the third with curve position 0: the cyan line joins 1-2 and
// 4-5 only; score 8 puts the tick flush right in green, score 0 one column
// width left of the edge in red.
TEST_P(EnvironmentPanelDb, CurveFromTheTrvFileWhateverItsLineEnds)
{
    const std::string text = "DEPTH VALUE CURVE SECOND MARKER SCORE\n"
                             "1000 0 1.5 1.0 2 8\n"
                             "1010 0 2.5 1.0 2 0\n"
                             "1020 0 0 1.0 2 8\n"
                             "1030 0 3.5 1.0 2 8\n"
                             "1040 0 4.5 1.0 2 8\n";
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CRLF");
        std::string file;
        for (char c : text)
            file += c == '\n' ? end : std::string(1, c);
        RecordingDisplay d;
        drawCurve(writeFile("well.out", file), 5, d);
        std::vector<std::pair<int, int>> joins;
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.pen.color() == zColor(0, 255, 255))
                joins.push_back({f.points[0].y, f.points[1].y});
        EXPECT_EQ(joins, (std::vector<std::pair<int, int>>{{1715, 1815}, {2015, 2115}})) << d.script();
        std::vector<std::pair<int, zColor>> ticks;
        for (const Fig& f : d.figuresOf(Fig::Rectangle))
            if (f.brush.color() == zColor(0, 255, 0) || f.brush.color() == zColor(255, 0, 0))
                ticks.push_back({f.points[1].x, f.brush.color()});
        ASSERT_GE(ticks.size(), 2u) << d.script();
        EXPECT_EQ(ticks[0], (std::pair<int, zColor>{700, zColor(0, 255, 0)}));
        EXPECT_EQ(ticks[1], (std::pair<int, zColor>{600, zColor(255, 0, 0)}));
    }
}

// Positions beyond the columns' range (a curve of 1e20, a marker of
// 2147483646, a second position of -1e20) are held at the panel's edges, as a
// log trace holds a value beyond its scale; a score below none keeps its tick
// in the panel.
TEST_P(EnvironmentPanelDb, APositionBeyondTheColumnsIsHeldAtTheirEdge)
{
    RecordingDisplay d;
    drawCurve(writeFile("far.out", "DEPTH VALUE CURVE SECOND MARKER SCORE\n"
                                   "1000 0 1e20 -1e20 2147483646 -2147483646\n"
                                   "1010 0 2.5 3.5 -2147483646 8\n"),
              2, d);
    // Six columns of 10 mm from x = 10 mm: 100 to 700 in logical units.
    auto centresOf = [&](zColor colour) {
        std::vector<int> xs;
        for (const Fig& f : d.figuresOf(Fig::Ellipse))
            if (f.brush.color() == colour)
                xs.push_back((f.points[0].x + f.points[1].x) / 2);
        return xs;
    };
    EXPECT_EQ(centresOf(zColor(0, 255, 255)), (std::vector<int>{700, 350})) << d.script();
    EXPECT_EQ(centresOf(zColor(0, 255, 0)), (std::vector<int>{100, 450})) << d.script();
    EXPECT_EQ(centresOf(zColor(0, 0, 0)), (std::vector<int>{700, 100})) << d.script();
    std::vector<int> ticks;
    for (const Fig& f : d.figuresOf(Fig::Rectangle))
        if (f.brush.color() == zColor(0, 255, 0) || f.brush.color() == zColor(255, 0, 0))
            ticks.push_back(f.points[1].x);
    EXPECT_EQ(ticks, (std::vector<int>{600, 700})) << d.script();
}

TEST(TrvFile, ReadsLinesAsTheyStand)
{
    struct Case {
        const char* what;
        const char* text;
        char units;
        std::vector<float> depths;
    } cases[] = {
        {"header only", "DEPTH CURVE\n", 'M', {}},
        {"a blank line stops", "h\n1000 0 1\n\n1010 0 1\n", 'M', {1000.0f}},
        {"CR/LF and LF mixed", "h\r\n1000\t0\t1\r\n1010 0 1\n", 'M', {1000.0f, 1010.0f}},
        {"carriage returns alone", "h\r1000 0 1\r1010 0 1\r", 'M', {1000.0f, 1010.0f}},
        {"carriage returns alone after a line feed", "h\n1000 0 1\r1010 0 1\r\n1020 0 1", 'M',
         {1000.0f, 1010.0f, 1020.0f}},
        {"feet", "h\n1500.0, 0.0, 3.5, 2.25, 4, 8, 0, 0, 0\n", 'F', {457.2f}},
        {"the last line without a line feed", "h\n1000 0 1\n1010 0 1", 'M', {1000.0f, 1010.0f}},
        {"a line of one character stops", "h\n1000 0 1\nx\n1010 0 1\n", 'M', {1000.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.text);
        const auto points = parseTrv(in, c.units).points;
        std::vector<float> depths;
        for (const TRVBathy& p : points)
            depths.push_back(p.depth);
        ASSERT_EQ(depths.size(), c.depths.size());
        for (std::size_t i = 0; i < depths.size(); ++i)
            EXPECT_NEAR(depths[i], c.depths[i], 0.001f);
    }

    // Mixed separators read as single tabs; a short line keeps nothing of the
    // line before; a line longer than a data line can be is passed over.
    std::istringstream in("h\n  1500.0 ,\t 0.7,3.5 \t2.25,4, 8 ,0,0,0\n" + std::string(5000, ' ') +
                          "1505 1 2 3 4 5\n1510 0.7 0.29\n" + std::string(480, ' ') + "1520 1 2 3 4 5\n");
    const TrvRead read = parseTrv(in, 'F');
    const auto& points = read.points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].value, 0.7f);
    EXPECT_FLOAT_EQ(points[0].curve, 3.5f);
    EXPECT_FLOAT_EQ(points[0].second, 2.25f);
    EXPECT_EQ(points[0].marker, 4);
    EXPECT_EQ(points[0].score, 8);
    EXPECT_FLOAT_EQ(points[1].value, 0.7f);
    EXPECT_FLOAT_EQ(points[1].curve, 0.29f);
    EXPECT_FLOAT_EQ(points[1].second, 0.0f);
    EXPECT_EQ(points[1].marker, 0);
    EXPECT_EQ(points[1].score, 0);
    EXPECT_EQ(points[2].score, 5);
    EXPECT_EQ(read.linesPassedOver, 1);
    EXPECT_EQ(read.firstPassedOver, 3);

    // Only a regular file is opened.
    std::vector<TRVBathy> none;
    std::string message;
    EXPECT_FALSE(readTrvFile(fs::temp_directory_path().string(), 'M', none, message));
    EXPECT_EQ(message, "Unable to open TRV data file : \r\n\r\n" + fs::temp_directory_path().string());
}

// Without any scheme the panel draws its frame and says why once after the
// paint; without its well it says "Check well in env panel" once.
namespace {

// A TRV file of one header line, a data line of `length` characters and a
// last good line, made as it is read, noting the most heap in use meanwhile.
class LongLineFile : public std::streambuf {
public:
    explicit LongLineFile(std::size_t length) : left_(length), block_(64 * 1024, '7')
    {
        setg(head_.data(), head_.data(), head_.data() + head_.size());
    }
    std::size_t mostHeapInUse() const { return most_; }

protected:
    int_type underflow() override
    {
        const struct mallinfo2 heap = mallinfo2();
        most_ = std::max(most_, heap.uordblks + heap.hblkhd);
        if (left_ > 0) {
            const std::size_t n = std::min(left_, block_.size());
            left_ -= n;
            setg(block_.data(), block_.data(), block_.data() + n);
        } else if (!tailGiven_) {
            tailGiven_ = true;
            setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::size_t left_;
    std::string block_;
    std::string head_ = "DEPTH\n";
    std::string tail_ = "\n2048.29 0.7 3.5 2.25 4 8 0 0 0\n";
    bool tailGiven_ = false;
    std::size_t most_ = 0;
};

} // namespace

TEST(TrvFile, ALongLineIsNeverHeldWhole)
{
    const struct mallinfo2 before = mallinfo2();
    LongLineFile file(48u * 1024u * 1024u);
    std::istream in(&file);
    const TrvRead read = parseTrv(in, 'M');
    ASSERT_EQ(read.points.size(), 1u);
    EXPECT_FLOAT_EQ(read.points[0].depth, 2048.29f);
    EXPECT_EQ(read.linesPassedOver, 1);
    EXPECT_EQ(read.firstPassedOver, 2);
    const std::size_t grown = file.mostHeapInUse() - std::min(file.mostHeapInUse(), before.uordblks + before.hblkhd);
    EXPECT_LT(grown, 1024u * 1024u) << "the reader held " << grown << " bytes";

    // Lines that are no numbers break the curve once, however many they are.
    std::string junk = "DEPTH\n1000 0 1.5\n";
    for (int i = 0; i < 1000; ++i)
        junk += "ab\n1010 0 0.00009\n";
    junk += "1020 0 2.5\n1030 0 0\n1040 0 0.7\n";
    std::istringstream junkIn(junk);
    std::vector<float> kept;
    for (const TRVBathy& p : parseTrv(junkIn, 'M').points)
        kept.push_back(p.depth);
    EXPECT_EQ(kept, (std::vector<float>{1000.0f, 0.0f, 1020.0f, 1030.0f, 1040.0f}));

    // From a file the user is told which lines were not read.
    const fs::path path = fs::temp_directory_path() / ("vx-long-" + std::to_string(::getpid()) + ".out");
    std::ofstream(path, std::ios::binary) << "DEPTH\n" << std::string(600, '7') << "\n2048.29 0.7 3.5\n";
    std::vector<TRVBathy> points;
    std::string message;
    EXPECT_TRUE(readTrvFile(path.string(), 'M', points, message));
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(message, "TRV data file : \r\n\r\n" + path.string() +
                           "\r\n\r\n1 line(s) longer than 498 characters passed over, the first at line 2.");
    fs::remove(path);
}

// In age mode with an age gap at 1050 m (10 to 20 Ma): the interval of term
// 3 (1000-1100 m) and the curve (1000-1100 m) stop at the gap's top and
// start again at its foot, the curve at its value at 1050 m; the gap's blank
// beneath stays white.
TEST_P(EnvironmentPanelDb, IntervalsAndTheCurveStopAtAnAgeGap)
{
    run("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 1)");
    run("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 900, 5, 0), (1, 0, 1050, 10, 0), "
        "(1, 0, 1050, 20, 4), (1, 0, 1400, 30, 0)");
    const std::string path = writeFile("gap.out", "DEPTH VALUE CURVE SECOND MARKER SCORE\n"
                                                  "1000 0 1.5 1.0 2 8\n1040 0 2.5 1.0 2 8\n"
                                                  "1060 0 3.5 1.0 2 8\n1100 0 4.5 1.0 2 8\n");
    auto p = panel(1);
    p->depthMode = 3;
    p->curveOn = 1;
    p->readCurveFile(path);
    mapAsItsChart(*p);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // 5 Ma at 900 m on y 71.5, a Ma 10 mm: the gap from y 121.5 to 221.5;
    // 1000 m at 104.8, 1040 m at 118.2, 1060 m at 224.4, 1100 m at 235.7.
    const zColor white(255, 255, 255), cyan(0, 255, 255);
    int blanks = 0;
    std::vector<std::pair<int, int>> termThree;
    std::vector<Fig> curve;
    for (const Fig& f : d.figures()) {
        if (f.kind == Fig::Rectangle && f.hasBrush && f.brush.color() == white) {
            ++blanks;
            EXPECT_EQ(boxOf(f).top, 1215);
            EXPECT_EQ(boxOf(f).bottom, 2215);
            continue;
        }
        const bool data = (f.kind == Fig::Polygon && f.brush.color() != white) ||
                          (f.kind == Fig::Line && f.pen.color() == cyan);
        if (!data)
            continue;
        const zRect box = boxOf(f);
        EXPECT_TRUE(box.bottom <= 1215 || box.top >= 2215) << "from y " << box.top << " to " << box.bottom;
        if (f.kind == Fig::Polygon && f.brush.color() == termColour(3))
            termThree.push_back({box.top, box.bottom});
        if (f.kind == Fig::Line)
            curve.push_back(f);
    }
    EXPECT_EQ(blanks, 1) << d.script();
    // The interval of term 3 alone, and the piece of term 3 in the one below.
    EXPECT_EQ(termThree, (std::vector<std::pair<int, int>>{{1048, 1215}, {2215, 2357}, {2357, 2643}})) << d.script();
    ASSERT_EQ(curve.size(), 4u) << d.script();
    EXPECT_EQ(curve[1].points[1].y, 1215);
    EXPECT_EQ(curve[2].points[0].y, 2215);
    EXPECT_EQ(curve[1].points[1].x, curve[2].points[0].x) << "its value at the gap's depth";
    EXPECT_NEAR(curve[1].points[1].x, 404, 1);
}

TEST_P(EnvironmentPanelDb, NoSchemeAndNoWellAreSaidOnce)
{
    auto p = panel(1);
    wellList.deleteWells();
    RecordingDisplay d;
    p->draw(&d, nullptr);
    p->draw(&d, nullptr);
    EXPECT_EQ(takePendingMessage(), "Check well in env panel");
    EXPECT_EQ(d.count(Fig::Polygon), 0);

    run("DELETE FROM ENVSCHMBR");
    run("DELETE FROM ENV_SCH");
    forgetEnvironmentSchemes();
    auto bare = panel(0);
    RecordingDisplay frame;
    bare->draw(&frame, nullptr);
    bare->draw(&frame, nullptr);
    EXPECT_GT(frame.count(Fig::Line), 0);
    EXPECT_EQ(takePendingMessage(),
              "The database holds no palaeoenvironment scheme: the palaeoenvironment panel shows no columns");
    EXPECT_TRUE(shownTexts().empty());
}

// Stored row, panel, text: equal; the intervals are the canvas's items.
TEST_P(EnvironmentPanelDb, StoredTextRoundTripAndHitItems)
{
    registerPanelKinds();
    const PanelKind* kind = findPanelKind(PANEL_PALAEOENVIRONMENT);
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->zonePanel);
    const std::string path = writeFile("w.out", "h\n1000 0 1.5 1 2 8\n");
    const std::string text = "10|70|10|0|60|573|900|1400|1000|M|0|Environment|10|1|4|1|0|0|0|0|1|F|" + path + "|0|1|0.7";
    run("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (4, 0, '" + text + "')");
    const auto stored = rows("SELECT attributes FROM VXCHPANL WHERE chart_id=4", 1);
    ASSERT_EQ(stored.size(), 1u);
    const PanelFields fields(stored[0]);
    PanelReadContext context = storedChartContext(fields, 900.0f, 1400.0f, 1000.0f);
    auto back = EnvironmentPanel::read(fields, context);
    auto& e = static_cast<EnvironmentPanel&>(*back);
    EXPECT_EQ(e.getWell(), 1);
    EXPECT_EQ(e.getSchemeId(), 4);
    EXPECT_EQ(e.curveUnits, 'F');
    ASSERT_EQ(e.curvePoints().size(), 1u);
    EXPECT_NEAR(e.curvePoints()[0].depth, 304.8f, 0.001f);
    EXPECT_FLOAT_EQ(e.sampleLineWidth, 0.7f);
    EXPECT_EQ(e.isZonePanel(), 1);
    back->x = 10.0f;
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);

    back->makeHitObjects();
    int hits = 0;
    hitObjects.rewind();
    while (hitObjects.next())
        ++hits;
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(back->itemListAt(0.0f)->count(), 2);
    hitObjects.clear();

    // An older text that ends after the well keeps the defaults.
    const PanelFields old("10|70|10|0|60|573|900|1400|1000|M|0|Old|7.5|1|4|1");
    auto plain = EnvironmentPanel::read(old, context);
    auto& o = static_cast<EnvironmentPanel&>(*plain);
    EXPECT_EQ(o.getPlotUsedColumnsOnly(), 0);
    EXPECT_EQ(o.curveOn, 0);
    EXPECT_EQ(o.plotIntervals, 1);
    EXPECT_FLOAT_EQ(o.sampleLineWidth, 1.0f);
    std::string written;
    plain->writeAttributes(written);
    EXPECT_EQ(PanelFields(written).text(12), "7");
    clearPanelKinds();
}

VX_DB_SUITE(EnvironmentPanelDb);
