// Lines made in bulk from the wells' intervals, and the lines written out
// for other programs, on both databases.
#include "chart/Cline.h"
#include "chart/ClineAttributes.h"
#include "chart/ClineEvents.h"
#include "chart/CorrelateZone.h"
#include "chart/ClineExport.h"
#include "chart/CorrelateIntervals.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/EventDictionary.h"
#include "model/IGDBase.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "tests/chart/ClineDbFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

// Fills the fresh schema with three small wells whose intervals differ by version, boundary style
// and scheme. The tests below make lines from these rows through the global clineList and
// wellList, then read the results back from those same lists, so the ids, depths and colours set
// here are the numbers they expect.
class ClineCommands : public ClineDbFixture {
protected:
    void SetUp() override
    {
        ClineDbFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the inserts would run against a schema that was not created.
        if (HasFatalFailure())
            return;
        // Three wells in name order; the second's name holds a comma.
        run("INSERT INTO WELLS (well_code, well_name, rte, sl) VALUES ('W-1', 'Alpha', 25, 0)");
        // The identity rows name wells 1, 2 and 3 outright, which relies on a fresh WELLS table
        // numbering its rows from 1 in the order of insertion.
        run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'W-1')");
        run("INSERT INTO WELLS (well_code, well_name) VALUES ('W-2', 'Beta, North')");
        run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (2, 'W-2')");
        run("INSERT INTO WELLS (well_code, well_name) VALUES ('W-3', 'Gamma')");
        run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (3, 'W-3')");
        // Intervals name these samples by id as their top and base. The depths expected later are
        // the base_depth values: Alpha's interval from sample 1 to sample 2 gives 1010 and 1234.5,
        // not 1000 and 1200.
        run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
            "(1, 1, 1000, 1010, 'CO'), (2, 1, 1200, 1234.5, 'CU'), (3, 2, 2100, 2100.7, 'SC'), "
            "(4, 2, 2300, 2310, 'CU'), (5, 3, 3000, 3010, 'CU'), (6, 3, 3100, 3110, 'CU')");
        // Paleocene has its own colour; Eocene is stored black, which reads as none.
        run("INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, u_age, l_age, red, green, blue) VALUES "
            "(60, 1, 3, 2, 'Paleocene', 56, 66, 200, 100, 0), (61, 1, 3, 2, 'Eocene', 34, 56, 0, 0, 0), "
            "(70, 5, 4, 1, 'NN1', 20, 21, 10, 20, 30), (71, 6, 4, 1, 'NN2', 22, 23, 10, 20, 30)");
        // One interval whose lower term is its upper term, in two wells of version 0;
        // the third well picks Paleocene in version 7 only.
        run("INSERT INTO IGD (well_id, igd_type, interp_id, hier, sch_id, top_id, base_id, top_bnd, base_bnd, "
            "upp_zone, low_zone) VALUES (1, 3, 0, 2, 1, 1, 2, 2, 3, 60, 60), (2, 3, 0, 2, 1, 3, 4, 1, 3, 60, 60), "
            "(3, 3, 7, 2, 1, 5, 6, 3, 3, 60, 60), (1, 3, 7, 2, 1, 1, 2, 3, 3, 61, 61), "
            "(1, 4, 0, 1, 5, 1, 2, 3, 3, 70, 70), (2, 4, 0, 1, 6, 3, 4, 3, 3, 71, 71)");
        commitTransaction();
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        // The process id and the database kind keep test runs that go on side by side out of each
        // other's folder.
        folder_ = fs::temp_directory_path() / ("vx-cline-" + std::to_string(::getpid()) + "-" +
                                               TestDatabase::kindName(GetParam()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        ClineDbFixture::TearDown();
        fs::remove_all(folder_);
    }
    static std::vector<std::string> lineTexts()
    {
        std::vector<std::string> v;
        for (const Cline* l : clineList)
            v.push_back(std::to_string(l->lineNo) + " " + l->kind + std::to_string(l->itemId) + " " + l->label);
        return v;
    }
    // Counts the points of all wells together, repeats included, so a pick stored twice in one
    // well shows up as a higher total.
    static std::size_t pointsHeld()
    {
        std::size_t n = 0;
        for (Well* w : wellList.wells())
            n += w->clinePoints.size();
        return n;
    }
    // Levels 1 to 9 take in the seeded terms, which stand at levels 1 and 2, so version, type and
    // scheme decide what is found. The blue is unlike any seeded colour, which shows when a line
    // fell back on it.
    static CorrelateIntervalsSettings chrono(int tops, int bases, int version = 0)
    {
        CorrelateIntervalsSettings s;
        s.versionId = version;
        s.dataType = 3;
        s.minLevel = 1;
        s.maxLevel = 9;
        s.colour = zColor(0, 0, 200);
        s.tops = tops;
        s.bases = bases;
        return s;
    }

    fs::path folder_;
};

TEST_P(ClineCommands, CorrelateIntervalsJoinsEachBoundaryOnceAcrossTheWells)
{
    // The result is the number of lines made, not of picks: the top and the base of Paleocene give
    // 2, although two wells hold them.
    EXPECT_EQ(correlateIntervals(chrono(1, 1)), 2);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"0 T60 Top Paleocene", "1 B60 Base Paleocene"}));
    for (const Cline* l : clineList) {
        EXPECT_EQ(l->colour, zColor(200, 100, 0)) << "the term keeps its own colour";
        // Top and base lines both carry 56, the term's u_age; its l_age of 66 is not used for the
        // base.
        EXPECT_FLOAT_EQ(l->age, 56.0f);
        EXPECT_EQ(l->interpId, 0);
    }
    float depth = 0;
    Well* beta = findWell(wellList, 2, 0);
    // Beta's interval ends at sample 4, whose base_depth is 2310. A result of 1 means a point was
    // found and depth was set.
    ASSERT_EQ(beta->clinePointDepth(&depth, 60, 'B', 0, 0, nullptr, nullptr), 1);
    EXPECT_FLOAT_EQ(depth, 2310.0f);
    // Taken before the second call, so that the repeat is measured against it.
    const std::size_t held = pointsHeld();
    EXPECT_EQ(held, 4u) << "two boundaries in two wells";

    // Again with the same settings: no line and no point more.
    EXPECT_EQ(correlateIntervals(chrono(1, 1)), 0);
    EXPECT_EQ(clineList.count(), 2u);
    EXPECT_EQ(pointsHeld(), held);

    // In version 7 Paleocene already has its line (version 0): Gamma, which
    // picks it only in version 7, is not given the other version's pick.
    EXPECT_EQ(correlateIntervals(chrono(1, 0, 7)), 1);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"0 T61 Top Eocene", "1 T60 Top Paleocene", "2 B60 Base Paleocene"}));
    EXPECT_EQ(clineList.at(0)->colour, zColor(0, 0, 200)) << "a term without colour takes the dialog's";
    EXPECT_EQ(clineList.at(0)->interpId, 7);
    // A result of 0 means that Gamma holds no such point; depth is not looked at.
    EXPECT_EQ(findWell(wellList, 3, 0)->clinePointDepth(&depth, 60, 'T', 0, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(ClineCommands, BiozonesNeedTheirScheme)
{
    CorrelateIntervalsSettings s = chrono(1, 0);
    s.dataType = 4;
    EXPECT_EQ(correlateIntervals(s), 0) << "no scheme picked: no biozone line";
    // Scheme 5 holds NN1, picked in Alpha. Beta's NN2 matches in type and version but belongs to
    // scheme 6, so it gets no line.
    s.schemeId = 5;
    EXPECT_EQ(correlateIntervals(s), 1);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"0 T70 Top NN1"}));
}

TEST_P(ClineCommands, ExportWritesEveryPickOfEveryLine)
{
    CorrelateIntervalsSettings s = chrono(1, 1);
    s.style = 0;   // Inherited: each well's pick names its style
    correlateIntervals(s);
    // A line made by hand, without a term, whose label holds quotes to test the escaping. It is
    // not deleted here once insertLineAt has put it in the list.
    auto* sea = new Cline;
    sea->kind = 'Y';
    sea->style = 3;
    sea->label = "Sea level \"MSL\"";
    insertLineAt(sea, 2);
    ClinePoint request;
    // Only Alpha was given rte and sl values, so of the three wells it alone yields a sea level
    // pick, at 25.
    request.kind = 'Y';
    for (Well* w : wellList.wells())
        w->locateCorrelationItem(request);

    const fs::path file = folder_ / "lines.csv";
    ASSERT_TRUE(writeCorrelationLineFile(nullptr, file.string()));
    // Binary mode keeps the line ends as written, so the \r\n pairs can be compared on every
    // platform.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With the inherited style the last column follows each interval's own boundary code: Alpha's
    // top has 2 and reads Probable, Beta's has 1 and reads Possible, both bases have 3 and read
    // Confident. A field with a comma or a quote is put in quotes, and its inner quotes are
    // doubled.
    EXPECT_EQ(text.str(), "Well, Depth, Line No., Line, Type of Line\r\n"
                          "\r\n"
                          "Alpha, 1010, CO,0, Top Paleocene, Probable\r\n"
                          "\"Beta, North\", 2100.7, SC,0, Top Paleocene, Possible\r\n"
                          "Alpha, 1234.5, CU,1, Base Paleocene, Confident\r\n"
                          "\"Beta, North\", 2310, CU,1, Base Paleocene, Confident\r\n"
                          "Alpha, 25, ,2,\"Sea level \"\"MSL\"\"\", Confident\r\n");
    EXPECT_TRUE(messages_->texts().empty());

    // A chart without lines: the header and the empty line only.
    clearLines();
    EXPECT_EQ(correlationLineFileText(), "Well, Depth, Line No., Line, Type of Line\r\n\r\n");

    // A file that cannot be made is reported, not passed over.
    const std::string nowhere = (folder_ / "missing" / "lines.csv").string();
    EXPECT_FALSE(writeCorrelationLineFile(nullptr, nowhere));
    ASSERT_EQ(messages_->texts().size(), 1u);
    EXPECT_EQ(messages_->texts()[0], "Unable to open file " + nowhere);
    EXPECT_FALSE(fs::exists(nowhere));
}


TEST_P(ClineCommands, EventsArePickedByIdAndNamedByTheirKind)
{
    // Events 11 and 12 share a name on purpose. Type R reads as paired in the list and S as
    // single.
    run("INSERT INTO EVENTDIC (ev_id, ev_type, generate, name) VALUES (11, 'R', 'N', 'FO Globigerina'), "
        "(12, 'R', 'N', 'FO Globigerina'), (13, 'S', 'N', 'Ash bed'), (14, 'R', 'N', 'Acme Zeta')");
    EVdictList dictionary;
    for (int id : {11, 12, 13, 14})
        dictionary.insertByName(new EVdict(id));
    std::vector<EventChoice> choices = eventChoices(dictionary);
    std::vector<std::string> texts;
    std::vector<int> ids;
    for (const EventChoice& c : choices) {
        texts.push_back(c.text);
        ids.push_back(c.evId);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Acme Zeta:   (No taxon)  (paired)", "Ash bed:   (No taxon)  (single)",
                                               "FO Globigerina:   (No taxon)  (paired)",
                                               "FO Globigerina:   (No taxon)  (paired)"}));
    // The order of two equal names is left open; a sum of 23 together with the inequality below
    // fits 11 and 12 either way round.
    EXPECT_EQ(ids[2] + ids[3], 23) << "two events of one name stay two, each with its id";
    EXPECT_NE(ids[2], ids[3]);

    // The prefixes are globals that outlive this test, so they are put back at the end.
    const std::string savedTop = wellTopPrefix, savedBase = wellBasePrefix;
    // A paired event gives kind F for its top and L for its base, while a single one gives a blank
    // kind and no prefix.
    struct Case {
        int id;
        bool top;
        const char* topPrefix;
        char kind;
        const char* label;
    } cases[] = {
        {12, true, "Top of ", 'F', "Top of FO Globigerina"},
        {12, false, "Top of ", 'L', "Base of FO Globigerina"},
        {13, false, "Top of ", ' ', "Ash bed"},   // a single event, "Base" or not
        {14, true, "LAD", 'F', "LAD Acme Zeta"},  // a blank after a prefix without one
        {14, true, "", 'F', "Acme Zeta"},
    };
    for (const Case& c : cases) {
        wellTopPrefix = c.topPrefix;
        wellBasePrefix = "Base of ";
        Cline line;
        setEventLine(line, *dictionary.findById(c.id), c.top);
        EXPECT_EQ(line.kind, c.kind) << c.label;
        EXPECT_EQ(line.label, c.label);
        EXPECT_EQ(line.itemId, c.id);
    }
    wellTopPrefix = savedTop;
    wellBasePrefix = savedBase;
    // The entries were made with new in this test and are deleted once nothing looks them up any
    // more.
    dictionary.rewind();
    while (auto* e = static_cast<EVdict*>(dictionary.next()))
        delete e;
}

TEST_P(ClineCommands, CorrelateIntervalsDialogValues)
{
    CorrelateIntervalsValues v;
    v.defaults();
    EXPECT_FLOAT_EQ(v.width, 0.4f) << "nothing remembered";
    EXPECT_EQ(v.styleName, "Confident");
    EXPECT_EQ(v.plotEnds, 1);
    EXPECT_EQ(v.dataType(), 3);
    EXPECT_FALSE(v.schemeEnabled());
    ASSERT_FALSE(v.levelNames.empty());
    EXPECT_EQ(v.minLevel(), 1);
    EXPECT_EQ(v.maxLevel(), static_cast<int>(v.levelNames.size()));

    // Both ends are narrowed to the first level beforehand; otherwise the change of type would
    // have nothing visible to reset at the upper end.
    v.minLevelText = v.maxLevelText = v.levelNames.front();
    v.dataTypeChanged("Biozone");
    EXPECT_TRUE(v.schemeEnabled());
    EXPECT_EQ(v.minLevelText, v.levelNames.front()) << "a new type starts from its first level";
    EXPECT_EQ(v.maxLevelText, v.levelNames.back());
    v.styleName = "Inherited";
    v.schemeId = 5;
    v.versionId = 0;
    CorrelateIntervalsSettings s = v.settings();
    EXPECT_EQ(s.dataType, 4);
    EXPECT_EQ(s.style, 0);
    EXPECT_EQ(s.schemeId, 5);
    EXPECT_EQ(correlateIntervals(s), 1);

    // In order: width, font size, label and end tags. No style is among them, and styleName still
    // reads Inherited after defaults(), so that call does not return it to Confident.
    saveLineAttributes({0.7f, 2.5f, 1, 0});
    v.defaults();
    EXPECT_FLOAT_EQ(v.width, 0.7f);
    EXPECT_FLOAT_EQ(v.fontSize, 2.5f);
    EXPECT_EQ(v.plotLabel, 1);
    EXPECT_EQ(v.plotEnds, 0);
    EXPECT_EQ(v.styleName, "Inherited");
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(ClineCommands, CorrelateTopAndBaseOfAPickedInterval)
{
    // The zone is built by hand and only its term ids tie it to the database; the points of the
    // new line come from the wells' stored intervals.
    IGDZone zone(3, 1010, 1234.5f, ' ', "Paleocene", ' ', "Paleocene");
    zone.setUpperTermId(60);
    zone.setLowerTermId(60);
    ZoneBoundary b;
    ASSERT_TRUE(zoneBoundaryToCorrelate(zone, true, 0, b));
    CorrelationLineValues v;
    fillZoneLineValues(b, v);
    EXPECT_EQ(v.labelText, "Top Paleocene");
    EXPECT_FLOAT_EQ(v.width, 1.0f) << "nothing remembered";
    EXPECT_EQ(v.plotLabel, 1);
    EXPECT_EQ(v.plotEnds, 1);
    EXPECT_EQ(v.colour, zColor(200, 100, 0));
    v.primaryDatumClicked(1);
    // Besides adding the line, this finds its points in the wells and remembers the attributes
    // used, as the checks below show.
    Cline* top = addZoneLine(b, v);
    EXPECT_EQ(top->datum, 'Y');
    EXPECT_FLOAT_EQ(top->age, 56.0f);
    float depth = 0;
    EXPECT_EQ(findWell(wellList, 2, 0)->clinePointDepth(&depth, 60, 'T', 0, 0, nullptr, nullptr), 1);
    EXPECT_FLOAT_EQ(depth, 2100.7f);
    // Starts from zeros, so the width of 1 can only have come from the store.
    RememberedLineAttributes stored{0, 0, 0, 0};
    ASSERT_TRUE(loadLineAttributes(stored));
    EXPECT_FLOAT_EQ(stored.width, 1.0f);

    // The same top again in the same version: refused; in another version: a second line.
    EXPECT_FALSE(zoneBoundaryToCorrelate(zone, true, 0, b));
    ASSERT_EQ(messages_->texts().size(), 1u);
    EXPECT_EQ(messages_->texts()[0], "Correlation of ' Top Paleocene' already exists.");
    // This only asks whether the boundary may be correlated; no line is added for version 7.
    EXPECT_TRUE(zoneBoundaryToCorrelate(zone, true, 7, b));

    // The base of an interval whose lower term is its upper one: that term, no name.
    ASSERT_TRUE(zoneBoundaryToCorrelate(zone, false, 0, b));
    EXPECT_EQ(b.termId, 60);
    CorrelationLineValues baseValues;
    fillZoneLineValues(b, baseValues);
    EXPECT_EQ(baseValues.labelText, "Base ");

    // No term picked: refused with its message.
    IGDZone bare(3, 1010, 1234.5f, ' ', "", ' ', "");
    // The id -1 stands for no term picked.
    bare.setUpperTermId(-1);
    bare.setLowerTermId(-1);
    EXPECT_FALSE(zoneBoundaryToCorrelate(bare, true, 0, b));
    EXPECT_EQ(messages_->texts().back(), "Cannot correlate: No zone from scheme picked for this interval.");

    // A term without colour leaves the dialog's black.
    IGDZone eocene(3, 1010, 1234.5f, ' ', "Eocene", ' ', "");
    // Only the top is asked for, so the lower term stays unset.
    eocene.setUpperTermId(61);
    ASSERT_TRUE(zoneBoundaryToCorrelate(eocene, true, 7, b));
    CorrelationLineValues eoceneValues;
    fillZoneLineValues(b, eoceneValues);
    EXPECT_EQ(eoceneValues.colour, zColor(0, 0, 0));
}

// Runs each test once per database kind and puts the kind's name into the test name.
INSTANTIATE_TEST_SUITE_P(Db, ClineCommands, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
