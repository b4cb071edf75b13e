/*
 * Checks that constructing a Well reads its identity and header and, when a master table is in
 * use, copies differing values from WELLS_MASTER into WELLS. The constructor does the writing, so
 * a test prepares the tables, commits, calls useMaster, sets its triggers and then builds the
 * well. Results are read in three places: the object's fields, the test's own view through rows,
 * and what is committed through committedRows. The difference between the last two shows whether
 * an update is pending, committed or taken back, which matters most when the caller has a
 * transaction or a query of its own open.
 */
#include "db/Database.h"
#include "db/Login.h"
#include "db/SqlQuery.h"
#include "model/Well.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>

class WellTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        buildWell();
        // The master's copy of W-1, equal to WELLS.
        run("INSERT INTO WELLS_MASTER (well_code, WELL_NAME, OPERATOR, COUNTRY, FIELD, TYPE, UNITS, DATUM, TD, SL, SB, "
            "SPUD_DATE, GEODATUM) VALUES ('W-1', 'Alpha 1', 'Vantor Oil', 'Norway', 'Troll', 'W', 'M', 1, 3500.5, "
            "25.0, 310.25, '2019-04-17', 'ED50')");
        commit();
    }

    // Has to run again after a test drops or recreates WELLS_MASTER, because the stored flag does
    // not follow the table by itself. The header columns are set up after the flag.
    void useMaster()
    {
        wellsMasterExists = tableExists("WELLS_MASTER");
        initWellHeaderColumns();
    }
    // Counts the updates of WELLS rows in WELLS_UPDATES.
    void logUpdates()
    {
        db_->exec("CREATE TABLE WELLS_UPDATES (n INTEGER)");
        if (GetParam() == DbKind::SQLite)
            db_->exec("CREATE TRIGGER WELLS_LOG AFTER UPDATE ON WELLS FOR EACH ROW BEGIN "
                      "INSERT INTO WELLS_UPDATES (n) VALUES (1); END");
        else
            db_->exec("CREATE TRIGGER WELLS_LOG AFTER UPDATE ON WELLS FOR EACH ROW "
                      "INSERT INTO WELLS_UPDATES (n) VALUES (1)");
    }
    // Reads committed rows, so an update still waiting for its commit is not counted here. The
    // count comes back as text.
    std::string updates() { return committedRows("SELECT count(*) FROM WELLS_UPDATES", 1).at(0); }
    // Wells W-2 and W-3 beside W-1, and a master whose operator differs for all three.
    void addWellsThatTheMasterChanges()
    {
        for (std::string id : {"2", "3"}) {
            run("INSERT INTO WELL_IDENT (well_id, well_code, descrip) VALUES (" + id + ", 'W-" + id + "', 'Appraisal')");
            run("INSERT INTO WELLS (well_code, well_name, operator) VALUES ('W-" + id + "', 'Well " + id +
                "', 'Vantor Oil')");
            run("INSERT INTO WELLS_MASTER (well_code, WELL_NAME) VALUES ('W-" + id + "', 'Well " + id + "')");
        }
        // There is no WHERE, so W-1 gets the new operator as well as the two wells added above.
        run("UPDATE WELLS_MASTER SET OPERATOR='Nordic Energy'");
        commit();
        useMaster();
    }
    // Builds each well while a loop over WELL_IDENT is open; their operators.
    std::vector<std::string> buildWellsInALoop()
    {
        std::vector<std::string> operators;
        SqlQuery loop("SELECT well_id FROM WELL_IDENT ORDER BY well_id");
        while (loop.next()) {
            // The constructor runs its own statements and updates while the loop still has rows to
            // fetch. A commit or rollback inside it could end the open query and cut the loop
            // short.
            Well w(loop.integer(1));
            operators.push_back(w.operatorName);
        }
        return operators;
    }
    std::string committedOperators()
    {
        std::string all;
        for (const auto& row : committedRows("SELECT operator FROM WELLS ORDER BY well_code", 1))
            all += row + ";";
        return all;
    }
    // A trigger that refuses every update of WELLS.long_dec.
    void refuseLongDecUpdates()
    {
        // The SQLite trigger names the column. The other one fires on any update of a row and
        // compares the values itself, with <=> because a plain = gives NULL when one side is NULL:
        // a change from NULL to 4.5 would then slip through.
        if (GetParam() == DbKind::SQLite)
            db_->exec("CREATE TRIGGER WELLS_GUARD BEFORE UPDATE OF long_dec ON WELLS FOR EACH ROW BEGIN "
                      "SELECT RAISE(ABORT, 'long_dec is locked'); END");
        else
            db_->exec("CREATE TRIGGER WELLS_GUARD BEFORE UPDATE ON WELLS FOR EACH ROW BEGIN "
                      "IF NOT (NEW.long_dec <=> OLD.long_dec) THEN "
                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'long_dec is locked'; END IF; END");
    }
    // Joins the seven columns with '|', a NULL showing as empty text. It takes the first row
    // without an ORDER BY, so it suits tests where W-1 is the only well.
    std::string committedHeader()
    {
        return committedRows("SELECT operator, long_dec, td, type, units, spud_date, geoDatum FROM WELLS", 7).at(0);
    }
};

TEST_P(WellTest, AWellReadsItsIdentityAndHeader)
{
    Well w(1);
    EXPECT_EQ(w.well_id, 1);
    EXPECT_EQ(w.name(), "Alpha 1");
    EXPECT_EQ(w.well_code, "W-1");
    EXPECT_EQ(w.descrip, "Exploration well");
    EXPECT_EQ(w.operatorName, "Vantor Oil");
    EXPECT_EQ(w.country, "Norway");
    EXPECT_EQ(w.field, "Troll");
    EXPECT_DOUBLE_EQ(w.td, 3500.5);
    EXPECT_DOUBLE_EQ(w.sb, 310.25);
    EXPECT_EQ(w.type, 'W');
    EXPECT_EQ(w.units, 'M');
    EXPECT_EQ(w.datum, 1);
    EXPECT_TRUE(w.spud_date == RWDate(17, 4, 2019));
    EXPECT_FALSE(w.comp_date.isValid());
    EXPECT_EQ(w.geoDatum, "ED50");
    EXPECT_EQ(w.scaleMode, -1);
    EXPECT_TRUE(shownTexts().empty());

    // Kinds 1 to 4 are different spellings of the unit. A kind outside them, such as 9, gives the
    // same text as kind 1.
    struct Units { char units; int kind; const char* text; };
    for (const Units& u : std::vector<Units>{{'M', 1, "M"}, {'M', 2, "m"}, {'M', 3, "metres"}, {'M', 4, "M"},
                                             {'F', 1, "F"}, {'F', 2, "'"}, {'F', 3, "feet"}, {'F', 4, "FT"},
                                             {'F', 9, "F"}}) {
        w.units = u.units;
        EXPECT_EQ(w.unitText(u.kind), u.text) << u.units << u.kind;
    }

    // The sign goes into the hemisphere letter and the parts are taken from the absolute value.
    // For 60.2525, 0.2525 * 60 is 15.15 minutes, and 0.15 * 60 is 9 seconds. The last case shows
    // that the letter cannot come from the degrees: they are 0, yet the longitude is west.
    struct Angle { double lat, lon; char ns, ew; int deg, min; double sec; };
    for (const Angle& a : std::vector<Angle>{{-57.5, 3.25, 'S', 'E', 57, 30, 0.0},
                                             {60.2525, -1.75, 'N', 'W', 60, 15, 9.0},
                                             {0.0, -0.0001, 'N', 'W', 0, 0, 0.0}}) {
        w.lat_dec = a.lat;
        w.long_dec = a.lon;
        EXPECT_EQ(w.latitudeHemisphere(), a.ns);
        EXPECT_EQ(w.longitudeHemisphere(), a.ew);
        EXPECT_EQ(w.latitudeDegrees(), a.deg);
        EXPECT_EQ(w.latitudeMinutes(), a.min);
        EXPECT_NEAR(w.latitudeSeconds(), a.sec, 1e-6);
    }
    // Still the values of the last case: 0.0001 * 3600 is 0.36 seconds.
    EXPECT_EQ(w.longitudeDegrees(), 0);
    EXPECT_NEAR(w.longitudeSeconds(), 0.36, 1e-6);
}

TEST_P(WellTest, AWellIdWithoutIdentityGivesAPlaceholderRecord)
{
    // The master is in use here, so the zero updates at the end show that a placeholder is not
    // written back.
    useMaster();
    logUpdates();
    Well w(7);
    EXPECT_EQ(w.well_id, 7);
    EXPECT_EQ(w.name(), "**Unnamed well ID=7");
    EXPECT_EQ(w.well_code, "**No well code for ID=7");
    EXPECT_EQ(w.type, 'W');
    EXPECT_EQ(w.units, 'M');
    EXPECT_EQ(w.datum, 1);
    EXPECT_DOUBLE_EQ(w.td, 0.0);
    w.loadSamples(0);
    EXPECT_EQ(w.samples.count(), 0);
    EXPECT_EQ(updates(), "0");
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(WellTest, TheMasterBringsTheHeaderInStepOnceAndExactly)
{
    // The operator has 50 characters and an apostrophe, the longitude seven decimals, so cutting
    // or rounding would show. The type X and the units K are not taken over: the well keeps W and
    // M. The NULLs do count as values and clear the date and the geodetic datum.
    run("UPDATE WELLS_MASTER SET OPERATOR='O''Neil Petroleum Exploration and Production Ltd 50', "
        "LONG_DEC=2.1234567, TD=3500.1, TYPE='X', UNITS='K', SPUD_DATE=NULL, GEODATUM=NULL");
    commit();
    useMaster();
    logUpdates();

    auto first = std::make_unique<Well>(1);
    // The object that did the update holds the apostrophe, while the table stores a backtick in
    // its place. A later Well reads the backtick from WELLS.
    EXPECT_EQ(first->operatorName, "O'Neil Petroleum Exploration and Production Ltd 50");
    EXPECT_DOUBLE_EQ(first->long_dec, 2.1234567);
    EXPECT_DOUBLE_EQ(first->td, 3500.1);
    EXPECT_EQ(first->type, 'W');
    EXPECT_EQ(first->units, 'M');
    EXPECT_FALSE(first->spud_date.isValid());
    EXPECT_EQ(first->geoDatum, "");
    EXPECT_EQ(first->name(), "Alpha 1");
    // Committed at once, every text whole, every number as the master holds it.
    EXPECT_EQ(committedHeader(), "O`Neil Petroleum Exploration and Production Ltd 50|2.1234567|3500.1|W|M||");
    // How many updates the first open took is left open. What counts is that there were some and
    // that the number then stands still.
    std::string written = updates();
    EXPECT_NE(written, "0");
    EXPECT_TRUE(shownTexts().empty());

    // Nothing differs any more: a second open writes nothing.
    auto second = std::make_unique<Well>(1);
    // This also needs the backtick in WELLS to count as equal to the master's apostrophe, and the
    // refused X and K not to count as differences. Otherwise each open would write again.
    EXPECT_EQ(updates(), written);
    EXPECT_DOUBLE_EQ(second->td, 3500.1);
    EXPECT_DOUBLE_EQ(second->long_dec, 2.1234567);
    EXPECT_EQ(second->operatorName, "O`Neil Petroleum Exploration and Production Ltd 50");
}

TEST_P(WellTest, OnlyTheColumnsThatDifferAreWritten)
{
    run("UPDATE WELLS_MASTER SET OPERATOR='Nordic Energy'");
    commit();
    useMaster();
    logUpdates();
    Well w(1);
    EXPECT_EQ(w.operatorName, "Nordic Energy");
    // One differing column in one row gives one update.
    EXPECT_EQ(updates(), "1");
    EXPECT_EQ(committedRows("SELECT operator, well_name, td FROM WELLS", 3).at(0), "Nordic Energy|Alpha 1|3500.5");
}

TEST_P(WellTest, AFailedWriteLeavesWellsAsItWas)
{
    run("UPDATE WELLS_MASTER SET OPERATOR='Nordic Energy', LONG_DEC=4.5");
    commit();
    refuseLongDecUpdates();
    useMaster();
    std::string before = committedHeader();
    Well w(1);
    std::vector<std::string> texts = shownTexts();
    ASSERT_EQ(texts.size(), 1u);
    // The message starts with the failed statement and a line break; the database's own wording
    // after it differs, so just the beginning is compared.
    EXPECT_EQ(texts[0].rfind("UPDATE WELLS SET long_dec=4.5 WHERE well_code='W-1'\n", 0), 0u);
    EXPECT_EQ(committedHeader(), before);
    // Read through rows as well, because an operator update left pending would not show among the
    // committed rows.
    EXPECT_EQ(rows("SELECT operator FROM WELLS", 1).at(0), "Vantor Oil");
}

// The write-back neither commits nor rolls back work that is not its own.
TEST_P(WellTest, WellsBuiltInsideACallersLoopLeaveItsStatementAndWritesAlone)
{
    addWellsThatTheMasterChanges();
    const std::vector<std::string> updated(3, "Nordic Energy");

    // A loop that only reads: every row comes, and the updates are committed once it ends.
    EXPECT_EQ(buildWellsInALoop(), updated);
    EXPECT_TRUE(shownTexts().empty()) << shownTexts().at(0);
    EXPECT_EQ(committedOperators(), "Nordic Energy;Nordic Energy;Nordic Energy;");

    // A caller with a write of its own pending: the updates join its work and
    // wait for its commit.
    run("UPDATE WELLS_MASTER SET OPERATOR='Polar Drilling'");
    // Commits the master's change first, so that the preference row below is the caller's only
    // pending write.
    commit();
    run("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CALLER', 'pending')");
    EXPECT_EQ(buildWellsInALoop(), std::vector<std::string>(3, "Polar Drilling"));
    EXPECT_TRUE(shownTexts().empty()) << shownTexts().at(0);
    // The wells already show the new operator in memory, but other readers still see the old one
    // until the caller commits.
    EXPECT_EQ(committedOperators(), "Nordic Energy;Nordic Energy;Nordic Energy;");
    EXPECT_TRUE(committedRows("SELECT pref_value FROM PREF_USER", 1).empty());
    // One commit releases both the caller's row and the three updates.
    commit();
    EXPECT_EQ(committedOperators(), "Polar Drilling;Polar Drilling;Polar Drilling;");
    EXPECT_EQ(committedRows("SELECT pref_value FROM PREF_USER", 1), std::vector<std::string>{"pending"});
}

TEST_P(WellTest, AFailedWriteBackKeepsTheCallersPendingWrites)
{
    run("UPDATE WELLS_MASTER SET OPERATOR='Nordic Energy', LONG_DEC=4.5");
    commit();
    refuseLongDecUpdates();
    useMaster();
    std::string before = committedHeader();
    run("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CALLER', 'pending')");
    Well w(1);
    ASSERT_EQ(shownTexts().size(), 1u);
    // The first update (the operator) ran before the refused one: it is taken back too.
    EXPECT_EQ(rows("SELECT operator FROM WELLS", 1).at(0), "Vantor Oil");
    // What is left to commit is the caller's row alone: both it and the unchanged header are
    // checked after this.
    commit();
    EXPECT_EQ(committedHeader(), before);
    EXPECT_EQ(committedRows("SELECT pref_value FROM PREF_USER", 1), std::vector<std::string>{"pending"});
}

TEST_P(WellTest, MissingOptionalTablesAndColumns)
{
    // No WELLS_MASTER: nothing to compare, nothing written.
    db_->exec("DROP TABLE WELLS_MASTER");
    useMaster();
    EXPECT_FALSE(wellsMasterExists);
    logUpdates();
    Well plain(1);
    EXPECT_EQ(plain.operatorName, "Vantor Oil");
    EXPECT_EQ(updates(), "0");

    // A master with only some of the columns compares those.
    db_->exec("CREATE TABLE WELLS_MASTER (well_code VARCHAR(25) NOT NULL, WELL_NAME VARCHAR(25), TD DOUBLE PRECISION)");
    db_->exec("INSERT INTO WELLS_MASTER (well_code, WELL_NAME, TD) VALUES ('W-1', 'Alpha 1', 3600.25)");
    // The new master lacks most header columns, so the set to compare is worked out again. Only
    // its depth differs: 3600.25 replaces 3500.5, and the operator, which this master cannot
    // supply, stays.
    useMaster();
    Well partial(1);
    EXPECT_DOUBLE_EQ(partial.td, 3600.25);
    EXPECT_EQ(partial.operatorName, "Vantor Oil");
    EXPECT_EQ(committedRows("SELECT td, operator FROM WELLS", 2).at(0), "3600.25|Vantor Oil");

    // WELLS without its optional geodetic datum column still gives the rest of the header.
    db_->exec("ALTER TABLE WELLS DROP COLUMN geoDatum");
    // useMaster is not called after this column is dropped, so reading the header has to cope with
    // the gap by itself.
    Well noDatum(1);
    EXPECT_EQ(noDatum.geoDatum, "");
    EXPECT_DOUBLE_EQ(noDatum.sb, 310.25);
    EXPECT_TRUE(noDatum.spud_date == RWDate(17, 4, 2019));
    EXPECT_TRUE(shownTexts().empty()) << ::testing::PrintToString(shownTexts());

    // An identity table without its description column: the identity cannot
    // be read; that is said, and the record stays empty.
    db_->exec("ALTER TABLE WELL_IDENT DROP COLUMN descrip");
    Well noIdentity(1);
    // A failed query differs from a missing row: there the well keeps the id it was asked for and
    // gets placeholder names, here the id stays 0 and the name empty.
    EXPECT_EQ(noIdentity.well_id, 0);
    EXPECT_EQ(noIdentity.name(), "");
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0].rfind("SELECT v.well_code, v.descrip FROM WELLS w, WELL_IDENT v", 0), 0u);
    EXPECT_EQ(committedRows("SELECT td, operator FROM WELLS", 2).at(0), "3600.25|Vantor Oil");
}

VX_DB_SUITE(WellTest);
