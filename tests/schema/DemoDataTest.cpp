// The demo data keeps its promises, checked with SQL over the fixture database.
#include "db/Database.h"
#include "tests/support/DemoFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// Returns one string per row, its columns joined by a bar, so a row of 7 and A1 becomes "7|A1". A
// statement that fails is recorded as a test failure and gives an empty list, so callers that loop
// over the result simply do nothing.
std::vector<std::string> rows(const std::string& sql, int columns = 1)
{
    std::vector<std::string> out;
    int slot = executeSql(sql);
    EXPECT_NE(slot, 0) << sql << "\n" << getDbErrorText();
    // A result of 0 from fetchRow means that a row is there; slot 0 means that no statement was
    // opened, so it is neither fetched from nor closed.
    while (slot && fetchRow(slot) == 0) {
        std::string row;
        // Column numbers start at 1, and the bar goes in front of every column but the first.
        for (int c = 1; c <= columns; ++c)
            row += (c > 1 ? "|" : "") + getColumnText(slot, c);
        out.push_back(row);
    }
    if (slot)
        closeStatement(slot);
    return out;
}

// Reads the first column of the first row, meant for statements that select a single number.
long count(const std::string& sql)
{
    int slot = executeSql(sql);
    EXPECT_NE(slot, 0) << sql << "\n" << getDbErrorText();
    // Stays -1 when the statement fails or yields no row, so that neither a check for 0 nor one
    // for more than 0 can pass by accident.
    long n = -1;
    if (slot && fetchRow(slot) == 0)
        n = getColumnInt(slot, 1);
    if (slot)
        closeStatement(slot);
    return n;
}

// One promise about the data, written the negative way round: its statement must count 0.
struct Check {
    const char* what;
    const char* sql;   // counts the rows that break the promise
};

// Depth order of two stored depths of one well: elevation wells store
// elevations, which grow upwards.
#define ABOVE(a, b) "((w.type='W' AND " a " < " b ") OR (w.type='O' AND " a " > " b "))"
// As ABOVE, but two equal depths also pass, for pairs that may share one sample. Both macros refer
// to the alias w, so the statement has to bring in WELL_OF or name WELLS that way itself.
#define NOT_BELOW(a, b) "((w.type='W' AND " a " <= " b ") OR (w.type='O' AND " a " >= " b "))"
// Supplies the end of the FROM list and the start of the WHERE clause, so a caller writes a comma
// before it and goes on with AND. The argument is a quoted alias, joined in as a string literal.
// The way to the header takes two steps: the row's well_id leads to a well_code in WELL_IDENT, and
// that code to WELLS.
#define WELL_OF(x) " WELL_IDENT i, WELLS w WHERE i.well_id=" x ".well_id AND w.well_code=i.well_code "

} // namespace

// Each test runs on the database kind given as its parameter. The fixture is shared between tests,
// so a test that writes has to roll back, or the next one sees its rows.
class DemoDataTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fixture = &DemoFixture::shared(GetParam());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no check runs against a
        // database that was not built.
        ASSERT_TRUE(fixture->built());
    }
    // GoogleTest calls this once after the last test of the suite, not after each test, which is
    // what lets the tests share the fixture.
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    // Uses EXPECT, so one broken promise does not hide the others in the list. A statement that
    // cannot run counts as -1 and fails here too.
    void expectNone(const std::vector<Check>& checks)
    {
        for (const Check& c : checks)
            EXPECT_EQ(count(c.sql), 0) << c.what << "\n" << c.sql;
    }

    // Every distinct value of a column is one of the codes (NULL allowed when asked).
    void expectCodes(const std::string& table, const std::string& column, const std::set<std::string>& codes,
                     bool nullAllowed = false)
    {
        // Only the values present are checked: a listed code that no row uses is no failure, and
        // neither is an empty table. Numeric columns are compared by their text, hence codes such
        // as "10".
        for (const auto& v : rows("SELECT DISTINCT " + column + " FROM " + table)) {
            // A NULL is taken to arrive as an empty text. Without the permission it falls through
            // to the check below and fails, unless the set itself holds an empty code.
            if (v.empty() && nullAllowed)
                continue;
            EXPECT_TRUE(codes.count(v)) << table << "." << column << " holds '" << v << "'";
        }
    }

    // Borrowed from the shared fixtures and set anew in SetUp; the test object must not delete it.
    DemoFixture* fixture = nullptr;
};

// Every statement but the barren one looks for rows whose partner cannot be found. Where the well
// is part of the condition, an id that exists is not enough: an occurrence in well 3 that names a
// sample of well 4 is counted as broken.
TEST_P(DemoDataTest, OccurrencesAndDetailsReferenceWhatExists)
{
    expectNone({
        {"occurrence without its sample in the same well",
         "SELECT COUNT(*) FROM TAXONOCC t WHERE NOT EXISTS (SELECT 1 FROM SAMPLES s WHERE s.samp_id=t.samp_id AND "
         "s.well_id=t.well_id)"},
        {"occurrence without its taxon",
         "SELECT COUNT(*) FROM TAXONOCC t WHERE NOT EXISTS (SELECT 1 FROM SPECIES s WHERE s.spec_id=t.spec_id)"},
        {"occurrence without its analysis of the same well",
         "SELECT COUNT(*) FROM TAXONOCC t WHERE NOT EXISTS (SELECT 1 FROM ANALY_HDR h WHERE h.analy_id=t.analy_id AND "
         "h.well_id=t.well_id)"},
        {"occurrence without a sample detail of its analysis",
         "SELECT COUNT(*) FROM TAXONOCC t WHERE NOT EXISTS (SELECT 1 FROM SMPDTL d WHERE d.samp_id=t.samp_id AND "
         "d.analy_id=t.analy_id)"},
        {"occurrence in a sample its analysis called barren",
         "SELECT COUNT(*) FROM TAXONOCC t, SMPDTL d WHERE d.samp_id=t.samp_id AND d.analy_id=t.analy_id AND "
         "d.barren='Y'"},
        {"detail without its sample",
         "SELECT COUNT(*) FROM SMPDTL d WHERE NOT EXISTS (SELECT 1 FROM SAMPLES s WHERE s.samp_id=d.samp_id AND "
         "s.well_id=d.well_id)"},
        {"analysis by an unknown user",
         "SELECT COUNT(*) FROM ANALY_HDR h WHERE NOT EXISTS (SELECT 1 FROM USERDEF u WHERE u.user_id=h.analyst)"},
        {"abundance code not of the analysis's scheme",
         "SELECT COUNT(*) FROM TAXONOCC t, ANALY_HDR h WHERE h.analy_id=t.analy_id AND t.abund IS NOT NULL AND NOT "
         "EXISTS (SELECT 1 FROM ABNSCHMBR m WHERE m.scheme_id=h.abnsch_id AND m.abr=t.abund)"},
        {"species without its genus",
         "SELECT COUNT(*) FROM SPECIES s WHERE NOT EXISTS (SELECT 1 FROM GENUS g WHERE g.gen_id=s.gen_id)"},
        {"genus without its category",
         "SELECT COUNT(*) FROM GENUS g WHERE NOT EXISTS (SELECT 1 FROM CATEGORY c WHERE c.cat_mnem=g.cat_mnem)"},
        {"group member that is no taxon",
         "SELECT COUNT(*) FROM GROUPMBR m WHERE NOT EXISTS (SELECT 1 FROM SPECIES s WHERE s.spec_id=m.spec_id)"},
        {"group set member that is no group",
         "SELECT COUNT(*) FROM SETMBR m WHERE NOT EXISTS (SELECT 1 FROM TXGROUP g WHERE g.grp_id=m.grp_id)"},
        {"synonym preferring no taxon or in no scheme",
         "SELECT COUNT(*) FROM SYNONYMY y WHERE NOT EXISTS (SELECT 1 FROM SPECIES s WHERE s.spec_id=y.pref) OR "
         "(y.sch_id<>1 AND NOT EXISTS (SELECT 1 FROM SYNSCH h WHERE h.sch_id=y.sch_id))"},
        {"event of no dictionary entry",
         "SELECT COUNT(*) FROM EVENTS e WHERE NOT EXISTS (SELECT 1 FROM EVENTDIC d WHERE d.ev_id=e.ev_id)"},
        {"standard event of no dictionary entry",
         "SELECT COUNT(*) FROM CMPSTDEV e WHERE NOT EXISTS (SELECT 1 FROM EVENTDIC d WHERE d.ev_id=e.ev_id)"},
        {"zone naming no dictionary term",
         "SELECT COUNT(*) FROM IGD g WHERE NOT EXISTS (SELECT 1 FROM IGD_DICT d WHERE d.igd_id=g.upp_zone AND "
         "d.sch_id=g.sch_id AND d.igd_type=g.igd_type)"},
        {"pick of no surface",
         "SELECT COUNT(*) FROM SQPICK p WHERE NOT EXISTS (SELECT 1 FROM SURFACE s WHERE s.surface_id=p.surface_id)"},
        {"curve value of no curve",
         "SELECT COUNT(*) FROM LOG_TRACE t WHERE NOT EXISTS (SELECT 1 FROM LOG_CURVE c WHERE c.curve_id=t.curve_id)"},
        {"lithology without a pattern header",
         "SELECT COUNT(*) FROM LITHDESC l WHERE l.lith_id > 999 AND NOT EXISTS (SELECT 1 FROM VXLTHPAT p WHERE "
         "p.lith_id=l.lith_id AND p.line=0)"},
        {"interpreted lithology of no lithology",
         "SELECT COUNT(*) FROM VXILITH v WHERE NOT EXISTS (SELECT 1 FROM LITHDESC l WHERE l.lith_id=v.lith_id)"},
        {"well id without a header",
         "SELECT COUNT(*) FROM WELL_IDENT i WHERE NOT EXISTS (SELECT 1 FROM WELLS w WHERE w.well_code=i.well_code)"},
    });
}

// The two kinds of well need opposite rules. In type W depths grow downwards from 0 to td, so a
// top may not exceed its base. In type O the values are elevations between td, the lowest, and
// kicko, the highest, so a top may not be less than its base.
TEST_P(DemoDataTest, SampleDepthsLieInsideTheirWell)
{
    // The 0.01 leaves room for rounding: with a td of 3000, a base at 3000.005 passes and one at
    // 3000.02 is counted. In the last check a deepest sample at 2000 allows a td of up to 2200.
    // Wells without samples are left out there by the EXISTS. A NULL top makes its comparisons
    // unknown, so it does not get a row counted.
    expectNone({
        {"sample of an ordinary well outside 0 to total depth, or its top below its base",
         "SELECT COUNT(*) FROM SAMPLES s," WELL_OF("s") "AND w.type='W' AND (s.base_depth < 0 OR s.base_depth > w.td "
         "+ 0.01 OR s.top_depth < 0 OR s.top_depth > s.base_depth)"},
        {"sample of an elevation well outside its elevations, or its top below its base",
         "SELECT COUNT(*) FROM SAMPLES s," WELL_OF("s") "AND w.type='O' AND (s.base_depth < w.td OR s.base_depth > "
         "w.kicko OR s.top_depth > w.kicko OR s.top_depth < s.base_depth)"},
        {"sample of a well that has no header",
         "SELECT COUNT(*) FROM SAMPLES s WHERE NOT EXISTS (SELECT 1 FROM WELL_IDENT i WHERE i.well_id=s.well_id)"},
        // Header depths are metres, as all well data, whatever the unit letter.
        {"ordinary well whose total depth lies far below its deepest sample, or whose sea bed lies below its "
         "shallowest",
         "SELECT COUNT(*) FROM WELLS w WHERE w.type='W' AND EXISTS (SELECT 1 FROM SAMPLES s, WELL_IDENT i WHERE "
         "i.well_code=w.well_code AND s.well_id=i.well_id) AND (w.td > 1.1 * (SELECT MAX(s.base_depth) FROM SAMPLES "
         "s, WELL_IDENT i WHERE i.well_code=w.well_code AND s.well_id=i.well_id) OR w.sb > (SELECT MIN(s.base_depth) "
         "FROM SAMPLES s, WELL_IDENT i WHERE i.well_code=w.well_code AND s.well_id=i.well_id))"},
    });
    // Samples without a top have to be present, so that the data really includes the case which
    // the comparisons above pass over.
    EXPECT_GT(count("SELECT COUNT(*) FROM SAMPLES WHERE top_depth IS NULL"), 0) << "sidewall cores with a depth only";
}

TEST_P(DemoDataTest, IntervalsReferenceSamplesOfTheirOwnWell)
{
    // Names a column that holds a sample id, in a table that also has a well_id.
    struct Ref {
        const char* table;
        const char* column;
    };
    const Ref refs[] = {
        {"IGD", "top_id"},     {"IGD", "base_id"},     {"IGD_ENV", "top_id"},  {"IGD_ENV", "base_id"},
        {"SQPICK", "samp_id"}, {"EVENTS", "samp_id"},  {"BCMMNTS", "usamp_id"}, {"BCMMNTS", "lsamp_id"},
        {"VXSSR", "samp_id"},  {"VXSLITH", "samp_id"},
    };
    // Builds the same statement for each pair. A NULL reference is allowed, but one that is set
    // must name a sample with the same well_id as the row, so a valid id from a neighbouring well
    // is caught as well.
    for (const Ref& r : refs)
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + r.table + " x WHERE x." + r.column +
                        " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SAMPLES s WHERE s.samp_id=x." + r.column +
                        " AND s.well_id=x.well_id)"),
                  0)
            << r.table << "." << r.column;
}

// What counts as above depends on the kind of well: a top at 1200 over a base at 1350 is right in
// a type W well, while in a type O well the top must have the larger value. Intervals given by
// samples are compared by the base_depth of both samples, the others by their own two depths.
TEST_P(DemoDataTest, TopsLieAboveBases)
{
    // Zones, cores and comments must have some thickness, so equal depths fail. Events use the
    // looser NOT_BELOW, since the F and L rows of one event may lie in the same sample; the two
    // are paired by well, version and dictionary entry, and an event with only one of them is not
    // compared. Dictionary ages grow towards the base, so u_age has to be the smaller.
    expectNone({
        {"zone whose top sample is not above its base sample",
         "SELECT COUNT(*) FROM IGD x, SAMPLES t, SAMPLES b," WELL_OF("x") "AND t.samp_id=x.top_id AND "
         "b.samp_id=x.base_id AND NOT " ABOVE("t.base_depth", "b.base_depth")},
        {"environment interval whose top is not above its base",
         "SELECT COUNT(*) FROM IGD_ENV x, SAMPLES t, SAMPLES b," WELL_OF("x") "AND t.samp_id=x.top_id AND "
         "b.samp_id=x.base_id AND NOT " ABOVE("t.base_depth", "b.base_depth")},
        {"event top below its base",
         "SELECT COUNT(*) FROM EVENTS x, EVENTS l, SAMPLES t, SAMPLES b," WELL_OF("x") "AND x.ev_type='F' AND "
         "l.ev_type='L' AND l.well_id=x.well_id AND l.interp_id=x.interp_id AND l.ev_id=x.ev_id AND "
         "t.samp_id=x.samp_id AND b.samp_id=l.samp_id AND NOT " NOT_BELOW("t.base_depth", "b.base_depth")},
        {"interval comment upside down",
         "SELECT COUNT(*) FROM INTCMMNTS x," WELL_OF("x") "AND NOT " ABOVE("x.top_depth", "x.base_depth")},
        {"core upside down",
         "SELECT COUNT(*) FROM CORES x," WELL_OF("x") "AND NOT " ABOVE("x.top_depth", "x.base_depth")},
        {"lithology interval upside down",
         "SELECT COUNT(*) FROM VXILITH x," WELL_OF("x") "AND NOT " ABOVE("x.top_depth", "x.base_depth")},
        {"comment interval upside down",
         "SELECT COUNT(*) FROM BCMMNTS x, SAMPLES t, SAMPLES b," WELL_OF("x") "AND t.samp_id=x.usamp_id AND "
         "b.samp_id=x.lsamp_id AND NOT " ABOVE("t.base_depth", "b.base_depth")},
        {"dictionary term younger at its base", "SELECT COUNT(*) FROM IGD_DICT WHERE u_age >= l_age"},
    });
}

// Zones share a column when well, type, version, level and scheme agree. The first check asks
// whether the top of y lies strictly inside x, in either depth direction. Zones 1000 to 1200 and
// 1100 to 1300 are counted, while 1000 to 1200 and 1200 to 1300 only touch and pass. Two zones
// with the same top slip through that strict test, so the second check finds them by grouping on
// top_id.
TEST_P(DemoDataTest, ZonesOfOneColumnNeitherOverlapNorRepeat)
{
    // The zone loader refuses a zone that overlaps another of its list.
    expectNone({
        {"zone starting inside another of the same type, level, scheme and version",
         "SELECT COUNT(*) FROM IGD x, IGD y, SAMPLES xt, SAMPLES xb, SAMPLES yt WHERE y.well_id=x.well_id AND "
         "y.igd_type=x.igd_type AND y.interp_id=x.interp_id AND y.hier=x.hier AND y.sch_id=x.sch_id AND "
         "xt.samp_id=x.top_id AND xb.samp_id=x.base_id AND yt.samp_id=y.top_id AND ((xt.base_depth < yt.base_depth "
         "AND yt.base_depth < xb.base_depth) OR (xt.base_depth > yt.base_depth AND yt.base_depth > xb.base_depth))"},
        {"two zones with one top in one column",
         "SELECT COUNT(*) FROM (SELECT well_id, igd_type, interp_id, hier, sch_id, top_id FROM IGD GROUP BY well_id, "
         "igd_type, interp_id, hier, sch_id, top_id HAVING COUNT(*) > 1) d"},
    });
}

TEST_P(DemoDataTest, EachDisciplineHasData)
{
    for (const char* d : {"M", "N", "P", "A"}) {
        // The quotes are part of the value, so q can be appended directly as an SQL text literal.
        std::string q = std::string("'") + d + "'";
        EXPECT_GT(count("SELECT COUNT(*) FROM TAXONOCC t, ANALY_HDR h WHERE t.analy_id=h.analy_id AND h.disc_id=" + q),
                  0)
            << d;
        EXPECT_GT(count("SELECT COUNT(*) FROM CATEGORY WHERE disc_id=" + q), 0) << d;
        EXPECT_GT(count("SELECT COUNT(*) FROM USERDEF WHERE disc=" + q + " AND user_priv=1"), 0) << d;
        // Exactly one row, since a second one for a discipline would double the result of every
        // join with DISCS.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DISCS WHERE disc_id=" + q), 1) << d;
    }
    // Discipline A is left out here, and the event checks below ask only for M and N, so the data
    // need not hold such rows for the others.
    for (const char* d : {"M", "N", "P"})
        EXPECT_GT(count(std::string("SELECT COUNT(*) FROM BCMMNTS WHERE disc_id='") + d + "'"), 0) << d;
    EXPECT_GT(count("SELECT COUNT(*) FROM EVENTS WHERE disc_id='M'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM EVENTS WHERE disc_id='N'"), 0);
}

// First the columns are compared with fixed lists of codes, then come the rules that tie two
// columns or tables together, and last the colour keys, whose allowed values depend partly on the
// data itself. A new code in the demo data has to be added to its list here.
TEST_P(DemoDataTest, CodedColumnsHoldOnlyTheListedCodes)
{
    const std::set<std::string> disciplines = {"M", "N", "P", "A"};
    const std::set<std::string> yesNo = {"Y", "N"};
    const std::set<std::string> boundaries = {"1", "2", "3", "4", "5", "6", "7"};
    expectCodes("DISCS", "disc_id", disciplines);
    expectCodes("ANALY_HDR", "disc_id", disciplines);
    expectCodes("BCMMNTS", "disc_id", disciplines);
    expectCodes("EVENTS", "disc_id", disciplines);
    expectCodes("CATEGORY", "disc_id", disciplines);
    expectCodes("USERDEF", "disc", disciplines);
    expectCodes("SAMPLES", "type", {"CU", "SC", "CO", "OC", "LOG"});
    expectCodes("WELLS", "type", {"W", "O"});
    expectCodes("WELLS", "units", {"M", "F"});
    expectCodes("WELLS_MASTER", "TYPE", {"W", "O"});
    expectCodes("WELLS_MASTER", "UNITS", {"M", "F"});
    expectCodes("WELLS", "datum", {"1", "3"});
    expectCodes("IGD", "igd_type", {"2", "3", "4", "10"});
    expectCodes("IGD_SCH", "igd_type", {"2", "3", "4", "10"});
    // Shorter than the list for IGD and IGD_SCH: type 10 is not accepted in the column map.
    expectCodes("IGD_COLMAP", "igd_type", {"2", "3", "4"});
    expectCodes("IGD", "top_bnd", boundaries);
    expectCodes("IGD", "base_bnd", boundaries);
    expectCodes("SQPICK", "bnd", boundaries);
    expectCodes("IGD", "hier", {"1", "2", "3", "4", "5", "6", "7", "8"});
    expectCodes("IGD", "q_uzone", yesNo);
    expectCodes("IGD", "q_lzone", yesNo);
    // The one column here that may be NULL: a pick has either a question mark or no qualifier.
    expectCodes("SQPICK", "qualifier", {"?"}, true);
    expectCodes("SURFACE", "type", {"1", "2", "3"});
    expectCodes("TAXONOCC", "status", {"I", "R"});
    expectCodes("TAXONOCC", "ident_type", {"P", "?"});
    expectCodes("TAXONOCC", "caved", yesNo);
    expectCodes("TAXONOCC", "marker", yesNo);
    expectCodes("SMPDTL", "barren", yesNo);
    expectCodes("CORES", "recovered", yesNo);
    expectCodes("EVENTS", "ev_type", {"F", "L", "S"});
    expectCodes("EVENTDIC", "ev_type", {"R", "S"});
    expectCodes("EVENTDIC", "generate", yesNo);
    expectCodes("CMPSTDEV", "ev_type", {"F", "L"});
    expectCodes("LITHDESC", "cmp", {"N", "Y", "A", "S"});
    expectCodes("VXQLITH", "type", {"A", "Q", "S", "Z"});
    expectCodes("VXQLITH", "alignment", {"L", "R", "C"});
    expectCodes("LOGDEF", "aslog", yesNo);
    expectCodes("LOCNODE", "bnd", {"0", "1", "2", "4", "5"});
    expectCodes("PREF_SYSTEM", "pref_value", {"false", "Top", "Base", "LAD", "FAD"});

    // Lithology ids above 999 carry their kind in the thousands: N below 2000, Y from 2000, A from
    // 3000, S from 4000, so id 2500 with cmp N is counted. Environment values are positions in
    // their scheme: with five members a 6 is too high. Only up is also held to at least 1. The
    // colour pattern asks for two commas and does not look at what stands between them.
    expectNone({
        {"zone type of another type than its scheme",
         "SELECT COUNT(*) FROM IGD g, IGD_SCH s WHERE s.sch_id=g.sch_id AND s.igd_type<>g.igd_type"},
        {"lithology id outside the range of its kind",
         "SELECT COUNT(*) FROM LITHDESC WHERE lith_id > 999 AND NOT ((cmp='N' AND lith_id < 2000) OR (cmp='Y' AND "
         "lith_id BETWEEN 2000 AND 2999) OR (cmp='A' AND lith_id BETWEEN 3000 AND 3999) OR (cmp='S' AND lith_id "
         "BETWEEN 4000 AND 4999))"},
        {"qualifier whose lithology is of another kind",
         "SELECT COUNT(*) FROM VXQLITH q, LITHDESC l WHERE q.type<>'Z' AND l.lith_id=q.lith_id AND NOT ((q.type='Q' "
         "AND l.cmp='Y') OR (q.type='A' AND l.cmp='A') OR (q.type='S' AND l.cmp='S'))"},
        {"free text qualifier without text", "SELECT COUNT(*) FROM VXQLITH WHERE type='Z' AND txt IS NULL"},
        {"environment term beyond its scheme",
         "SELECT COUNT(*) FROM IGD_ENV e WHERE e.up < 1 OR e.up > (SELECT COUNT(*) FROM ENVSCHMBR m WHERE "
         "m.envsch_id=e.envsch_id) OR e.ud > (SELECT COUNT(*) FROM ENVSCHMBR m WHERE m.envsch_id=e.envsch_id) OR "
         "e.lp > (SELECT COUNT(*) FROM ENVSCHMBR m WHERE m.envsch_id=e.envsch_id) OR e.ld > (SELECT COUNT(*) FROM "
         "ENVSCHMBR m WHERE m.envsch_id=e.envsch_id)"},
        {"abundance level abbreviation longer than an occurrence's code",
         "SELECT COUNT(*) FROM ABNSCHMBR WHERE LENGTH(abr) > 2"},
        {"user colour not three numbers", "SELECT COUNT(*) FROM USERDEF WHERE COLOUR IS NOT NULL AND COLOUR NOT LIKE "
                                          "'%,%,%'"},
    });

    // Colour keys: category mnemonics, taxon group ids in decimal, reserved codes.
    std::set<std::string> keys = {"**LOG", "**REW", "**CAV", "**ENV", "*BCZA", "*BCZM", "*BCZN", "*BCZP",
                                  "*IGDU", "*IGDG", "*CORE", "*SCOR", "**HST", "**TST", "**LST"};
    // The remaining keys come from the data, so a new category or taxon group may have a colour
    // without any change to this test.
    for (const auto& m : rows("SELECT cat_mnem FROM CATEGORY"))
        keys.insert(m);
    for (const auto& g : rows("SELECT grp_id FROM TXGROUP"))
        keys.insert(g);
    expectCodes("CATCOL", "abr", keys);
    // Only the number of rows is checked: there is one *IGDG colour without red or green, whatever
    // its blue value.
    EXPECT_EQ(rows("SELECT blue FROM CATCOL WHERE abr='*IGDG' AND red=0 AND green=0").size(), 1u);

    // Login: a Super user ADM and PREF_SYSTEM.
    EXPECT_EQ(rows("SELECT user_priv FROM USERDEF WHERE abr='ADM'"), std::vector<std::string>{"64"});
}

TEST_P(DemoDataTest, WellsOfEveryKind)
{
    EXPECT_GE(count("SELECT COUNT(*) FROM WELLS WHERE type='O'"), 1);
    EXPECT_GE(count("SELECT COUNT(DISTINCT well_id) FROM WELLTVD"), 1);
    EXPECT_GE(count("SELECT COUNT(DISTINCT well_id) FROM WELLTWT"), 1);
    // WELLS_MASTER repeats the code, name and total depth of each well. A well that is missing
    // there, or differs in one of the three, makes the left count smaller than the number of
    // wells.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WELLS_MASTER m, WELLS w WHERE m.well_code=w.well_code AND "
                    "m.WELL_NAME=w.well_name AND m.TD=w.td"),
              count("SELECT COUNT(*) FROM WELLS"));
    // Deviated: true vertical depth never exceeds the measured depth and grows with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WELLTVD a, WELLTVD b WHERE a.well_id=b.well_id AND a.ddepth < b.ddepth AND "
                    "a.tvdepth >= b.tvdepth"),
              0);
    // At least one point must lie more than 1 above its measured depth; otherwise a vertical well,
    // with both depths equal, would satisfy the check before it.
    EXPECT_GT(count("SELECT COUNT(*) FROM WELLTVD WHERE tvdepth < ddepth - 1"), 0);
    // Versions: at least two of every interpreted kind.
    for (const char* table : {"IGD", "IGD_ENV", "SQPICK", "EVENTS", "INTCMMNTS", "BCMMNTS", "LOCNODE", "VXSSR"})
        EXPECT_GE(count(std::string("SELECT COUNT(DISTINCT interp_id) FROM ") + table), 2) << table;
    for (const char* type : {"2", "3", "4", "10"})
        EXPECT_GT(count(std::string("SELECT COUNT(*) FROM IGD WHERE igd_type=") + type), 0) << type;
    // Exactly two, so adding type 4 zones under a third scheme to the demo data means changing
    // this number.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT sch_id) FROM IGD WHERE igd_type=4"), 2);
}

// Compares the exported files with the tables they should mirror: for every well, one .las and one
// .csv file whose titles list the curves in curve_id order and whose data lines match the number
// of GR values.
TEST_P(DemoDataTest, LogFilesHoldTheCurvesOfTheLogTables)
{
    for (const auto& well : rows("SELECT i.well_id, i.well_code FROM WELL_IDENT i ORDER BY i.well_id", 2)) {
        // The id comes first and is a number, so the first bar is always the one put in by rows;
        // the code keeps any bar of its own.
        std::string id = well.substr(0, well.find('|'));
        std::string code = well.substr(well.find('|') + 1);
        // A slash in a well code would be read as a folder in the path, so the file names have an
        // underscore: A/1 is looked for as A_1.
        for (auto& c : code)
            if (c == '/')
                c = '_';
        // The order matters, because both title lines below are built from this list.
        std::vector<std::string> curves = rows("SELECT abr FROM LOG_CURVE WHERE well_id=" + id + " ORDER BY curve_id");
        ASSERT_FALSE(curves.empty()) << code;
        // GR serves as the measure for the number of depth steps: each of its values stands for
        // one line in either file.
        long grValues = count("SELECT COUNT(*) FROM LOG_TRACE t, LOG_CURVE c WHERE t.curve_id=c.curve_id AND "
                              "c.well_id=" + id + " AND c.abr='GR'");

        std::ifstream las(fixture->logFolder() + "/" + code + ".las");
        ASSERT_TRUE(las) << code;
        std::string line, titles;
        long dataLines = 0;
        bool data = false;
        while (std::getline(las, line)) {
            // Tested before the title, so the ~A line itself is not counted. From there on every
            // line counts, even a blank one, and the header sections before it are passed over.
            if (data)
                ++dataLines;
            else if (line.rfind("~A", 0) == 0) {
                titles = line;
                data = true;
            }
        }
        // Curves GR and DT, for example, would give "~A DEPT GR DT", with single blanks.
        std::string expected = "~A DEPT";
        for (const auto& c : curves)
            expected += " " + c;
        EXPECT_EQ(titles, expected) << code;
        EXPECT_EQ(dataLines, grValues) << code;

        std::ifstream csv(fixture->logFolder() + "/" + code + ".csv");
        ASSERT_TRUE(csv) << code;
        // Takes the title line off first, so that the loop below counts data lines only.
        std::getline(csv, line);
        std::string header = "DEPTH";
        for (const auto& c : curves)
            header += "," + c;
        EXPECT_EQ(line, header) << code;
        long csvLines = 0;
        while (std::getline(csv, line))
            ++csvLines;
        EXPECT_EQ(csvLines, grValues) << code;
    }
}

// The schema as the program meets it (the tests roll their rows back).
TEST_P(DemoDataTest, SchemaHoldsTheColumnsCodesAndKeysTheProgramNeeds)
{
    // Optional columns that the program probes, and columns written in mixed case.
    const std::pair<const char*, const char*> columns[] = {
        {"WELLS", "GEODATUM"},     {"VXCHCLIN", "plotEnds"}, {"LITHDESC", "SORT_ORDER"}, {"USERDEF", "colour"},
        {"VXQLITH", "txt"},        {"VXLOGTRC", "chart_id"}, {"VXLOGTPL", "temp_id"},    {"IGD_DICT", "U_AGE"},
        {"SPECIES", "alphacode"},  {"CHLABELS", "local"},    {"ABNSCHMBR", "min"},       {"VXSSR", "age_below"},
    };
    // The names are asked for in the spelling given above, upper, lower or mixed, and must be
    // found that way on each database kind.
    for (const auto& [table, column] : columns)
        EXPECT_TRUE(columnExists(table, column)) << table << "." << column;

    // The joins that leave columns unqualified need these names kept apart.
    for (const char* column : {"disc_id", "comments", "well_id", "interp_id"})
        EXPECT_FALSE(columnExists("USERDEF", column)) << column;
    // Checked against both tables, since a join of wells usually takes in WELLS and WELL_IDENT
    // together, and a second column of the same name would make an unqualified one ambiguous.
    for (const char* column : {"name", "project", "scale", "global", "owner", "top_depth"}) {
        EXPECT_FALSE(columnExists("WELLS", column)) << column;
        EXPECT_FALSE(columnExists("WELL_IDENT", column)) << column;
    }

    // A one-character code keeps a blank; text columns take NULL (a chart
    // of no demo chart's id, whose lines are stored already).
    int slot = executeSql("INSERT INTO VXCHCLIN (chart_id, line_no, surface, datum, label) "
                          "VALUES (999, 0, ' ', NULL, NULL)");
    ASSERT_NE(slot, 0) << getDbErrorText();
    // Closed before the variable is used again for the SELECT, or the first slot number would be
    // lost.
    closeStatement(slot);
    slot = executeSql("SELECT surface FROM VXCHCLIN WHERE chart_id=999");
    ASSERT_NE(slot, 0) << getDbErrorText();
    ASSERT_EQ(fetchRow(slot), 0);
    // Fails if the blank is trimmed on the way in or out, since the character would then come back
    // as something else.
    EXPECT_EQ(getColumnChar(slot, 1), ' ');
    closeStatement(slot);
    // The SELECT above sees the row inside the open transaction; this takes it out of the shared
    // database again.
    rollbackTransaction();

    // Unique keys refuse a second row for one key.
    const char* const pairs[][2] = {
        {"INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (999, 7)",
         "INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (999, 7)"},
        {"INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (99, 'CH_SCALE', '1')",
         "INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (99, 'CH_SCALE', '2')"},
        {"INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (9999, 0, 'a')",
         "INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (9999, 0, 'b')"},
    };
    // The first row must go in, or the refusal of the second would prove nothing. In the PREF_USER
    // and VXCHPANL pairs the last value differs, which shows that it is not part of the key: user
    // 99 may have only one CH_SCALE, whether 1 or 2.
    for (const auto& p : pairs) {
        int first = executeSql(p[0]);
        ASSERT_NE(first, 0) << p[0] << ": " << getDbErrorText();
        closeStatement(first);
        // A refused statement returns 0, so there is no slot to close.
        EXPECT_EQ(executeSql(p[1]), 0) << p[1];
    }
    // Removes the first row of every pair, which the loop leaves in the transaction.
    rollbackTransaction();
}

// TEST_P only defines the tests; GoogleTest runs them once the suite has been given its parameter
// values, here the database kinds.
VX_DB_SUITE(DemoDataTest);
