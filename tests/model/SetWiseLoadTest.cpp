// Loading a well set-wise gives what one query per sample gave, row for row,
// on every demo well (the elevation and feet wells included); the dictionary
// look-ups of a load go to the database once per term and are read afresh by
// the next load.
#include "db/Database.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/LoadScope.h"
#include "model/Sample.h"
#include "model/Surface.h"
#include "model/Taxon.h"
#include "model/Well.h"
#include "model/igd_sch.h"
#include "tests/model/DemoWellsTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// One sample's shares as the per-sample query reads them, each field as text.
std::vector<std::string> storedShares(int wellId, int sampId)
{
    // The join leaves out shares whose lithology has no description, and the order by lith_id
    // makes the rows comparable one by one with the loaded ones.
    const std::string sql = "SELECT l.descr, l.abr, s.lith_id, s.percnt FROM VXSLITH s, LITHDESC l WHERE s.well_id=" +
                            std::to_string(wellId) + " AND s.samp_id=" + std::to_string(sampId) +
                            " AND s.lith_id=l.lith_id ORDER BY s.lith_id";
    std::vector<std::string> out;
    // A slot of 0 means the statement failed. The check then reports the SQL, and the tests on
    // slot below skip both reading and closing.
    int slot = executeSql(sql);
    EXPECT_NE(slot, 0) << sql;
    while (slot && fetchRow(slot) == 0)
        out.push_back(std::to_string(sampId) + "|" + getColumnText(slot, 1) + "|" + getColumnText(slot, 2) + "|" +
                      std::to_string(getColumnLong(slot, 3)) + "|" + std::to_string(getColumnInt(slot, 4)));
    if (slot)
        closeStatement(slot);
    return out;
}

// The fields must stay in the same order and format as in storedShares, since the two results are
// compared as text.
std::vector<std::string> loadedShares(const Sample& s)
{
    std::vector<std::string> out;
    for (const Slith& l : s.lithology)
        out.push_back(std::to_string(l.samp_id) + "|" + l.description + "|" + l.abbreviation + "|" +
                      std::to_string(l.lith_id) + "|" + std::to_string(l.percnt));
    return out;
}

// Every zone end's label, abbreviation and colour of a well's zone lists.
std::vector<std::string> zoneEnds(Well& well)
{
    // Builds fresh lists on each call, so calling it again repeats the reads and the term
    // look-ups. The statement counts in the test below rely on this.
    std::vector<std::string> out;
    for (int type : {2, 3, 4, 10}) {
        IGDList list(type, 1, 8, &well, 'M', 0, 0);
        list.rewind();
        while (auto* record = static_cast<IGDBase*>(list.next())) {
            // A list can hold records other than zones; those are skipped.
            auto* zone = dynamic_cast<IGDZone*>(record);
            if (!zone)
                continue;
            const zColor up = zone->getUpperColour(), low = zone->getLowerColour();
            out.push_back(zone->getUpperLabel(0) + "|" + zone->getUpperLabel(1) + "|" + zone->getLowerLabel(1) + "|" +
                          std::to_string(up.red()) + "," + std::to_string(up.green()) + "," +
                          std::to_string(up.blue()) + "|" + std::to_string(low.red()) + "," +
                          std::to_string(low.green()) + "," + std::to_string(low.blue()));
        }
    }
    return out;
}

// Every field of a zone list's zones, in list order.
std::vector<std::string> zoneRows(IGDList& list)
{
    // Depths go through std::to_string and so are compared to six decimals. The two qualifiers are
    // single characters and are turned into strings explicitly, because adding a char to a number
    // would give a number.
    std::vector<std::string> out;
    list.rewind();
    while (auto* record = static_cast<IGDBase*>(list.next())) {
        auto* z = dynamic_cast<IGDZone*>(record);
        if (!z)
            continue;
        out.push_back(std::to_string(z->getTop()) + "|" + std::to_string(z->getBase()) + "|" +
                      std::to_string(z->getTopSampleId()) + "|" + std::to_string(z->getBaseSampleId()) + "|" +
                      z->getTopSampleType() + "|" + z->getBaseSampleType() + "|" + std::to_string(z->getSchemeId()) +
                      "|" + std::to_string(z->getHierarchy()) + "|" + std::string(1, z->getUpperQualifier()) +
                      std::string(1, z->getLowerQualifier()) + "|" + std::to_string(z->getUpperTermId()) + "|" +
                      std::to_string(z->getLowerTermId()) + "|" + z->getUpperLabel(0) + "|" + z->getLowerLabel(0) +
                      "|" + z->getSeparator(0) + "|" + std::to_string(z->topBoundaryType()) + "|" +
                      std::to_string(z->baseBoundaryType()) + "|" + std::to_string(z->getModified().julian()) + "|" +
                      z->getModifier());
    }
    return out;
}

} // namespace

class SetWiseLoad : public DemoWellsTest {
protected:
    // Runs even when a failed ASSERT leaves the test body early, so changes made to the dictionary
    // tables do not reach the next test.
    void TearDown() override { rollbackTransaction(); }
};

TEST_P(SetWiseLoad, EveryWellsSampleLithologyMatchesThePerSampleRowsInOneQuery)
{
    const std::vector<int> wells = readIds("SELECT well_id FROM WELL_IDENT ORDER BY well_id");
    ASSERT_GE(wells.size(), 3u);
    // Both counters guard against an empty comparison: the wells must supply samples with shares
    // as well as samples without.
    long shares = 0, emptySamples = 0;
    for (int id : wells) {
        Well well(id);
        well.loadSamples(0);
        ASSERT_GT(well.samples.count(), 0) << well.name();
        // The count is read right around the load. storedShares runs a statement of its own for
        // each sample and must stay outside this span.
        const long before = statementCount();
        well.loadSampleLithology();
        EXPECT_EQ(statementCount() - before, 1) << well.name();
        for (Sample* s : well.samples.samples()) {
            SCOPED_TRACE(well.name() + " sample " + std::to_string(s->samp_id));
            EXPECT_EQ(loadedShares(*s), storedShares(id, s->samp_id));
            // The flag is set for samples without shares too, so that an empty result can be told
            // from one not yet read.
            EXPECT_EQ(s->lithologyLoaded, 1);
            shares += static_cast<long>(s->lithology.size());
            emptySamples += s->lithology.empty();
        }
        // A load again replaces the shares, never adds to them.
        std::vector<std::vector<std::string>> first;
        for (Sample* s : well.samples.samples())
            first.push_back(loadedShares(*s));
        // Compares the shares before and after a second load. Shares that were appended would show
        // up twice.
        well.loadSampleLithology();
        std::vector<std::vector<std::string>> second;
        for (Sample* s : well.samples.samples())
            second.push_back(loadedShares(*s));
        EXPECT_EQ(second, first) << well.name();
    }
    // The comparison covered samples with shares and samples without.
    EXPECT_GT(shares, 0);
    EXPECT_GT(emptySamples, 0);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(SetWiseLoad, ZoneTermsAreTheSameInALoadAndLookedUpOncePerTerm)
{
    for (int id : readIds("SELECT well_id FROM WELL_IDENT ORDER BY well_id")) {
        Well well(id);
        well.loadSamples(0);
        // Read without a LoadScope, this is the reference for what the look-ups should give.
        const std::vector<std::string> alone = zoneEnds(well);
        long inLoad = 0, outside = 0;
        std::vector<std::string> loaded;
        {
            // The scope lasts for this block only, and what it keeps is dropped at the closing
            // brace.
            LoadScope load;
            const long before = statementCount();
            loaded = zoneEnds(well);
            zoneEnds(well);   // a second panel of the same well
            inLoad = statementCount() - before;
        }
        // Two calls again, as inside the scope, so the two counts cover the same work. They run
        // after the scope has ended and therefore have to read everything anew.
        const long before = statementCount();
        zoneEnds(well);
        zoneEnds(well);
        outside = statementCount() - before;
        EXPECT_EQ(loaded, alone) << well.name();
        // The lists themselves still cost statements in a load, so the test asks for fewer and not
        // for none.
        EXPECT_LT(inLoad, outside) << well.name();
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(SetWiseLoad, ZoneListsOfALoadAreTheListsReadAloneRowForRow)
{
    // Every zone type, whole and in level ranges, and biozones of one scheme
    // and of two, elevation and feet wells among them.
    const std::vector<int> schemes = readIds("SELECT DISTINCT sch_id FROM IGD WHERE igd_type=4 ORDER BY sch_id");
    // The last two requests below use two different biozone schemes.
    ASSERT_GE(schemes.size(), 2u);
    struct Ask {
        int type, low, high;
        std::vector<int> schemes;
    };
    // Four types with three level ranges each make 12 requests, and the two with schemes bring
    // them to 14.
    std::vector<Ask> asks;
    for (int type : {2, 3, 4, 10})
        for (auto [low, high] : {std::pair{1, 8}, std::pair{2, 3}, std::pair{1, 1}})
            asks.push_back({type, low, high, {}});
    asks.push_back({4, 1, 8, {schemes[0]}});
    // The list names one scheme twice, includes a 0 and is not in ascending order, so that the
    // filter of a load is tried with untidy input as well.
    asks.push_back({4, 1, 8, {schemes[1], schemes[0], 0, schemes[1]}});
    long zones = 0;
    for (int id : readIds("SELECT well_id FROM WELL_IDENT ORDER BY well_id")) {
        Well well(id);
        well.loadSamples(0);
        for (char units : {'M', 'F'}) {
            // Both vectors are filled in the order of asks, so a difference can be traced to its
            // request by position.
            std::vector<std::vector<std::string>> alone, loaded;
            for (const Ask& a : asks) {
                // Without schemes a null pointer and a count of 0 are passed, which asks for no
                // restriction. The pointer is only needed while the list is built.
                IGDList list(a.type, a.low, a.high, &well, units, 0, 0, a.schemes.empty() ? nullptr : a.schemes.data(),
                             static_cast<int>(a.schemes.size()));
                alone.push_back(zoneRows(list));
                zones += static_cast<long>(alone.back().size());
            }
            long statements = 0;
            {
                // One scope covers all 14 requests, so the later ones can be answered from what
                // the first one read. A new scope is opened for each unit, which keeps metres and
                // feet apart.
                LoadScope load;
                const long before = statementCount();
                for (const Ask& a : asks) {
                    IGDList list(a.type, a.low, a.high, &well, units, 0, 0,
                                 a.schemes.empty() ? nullptr : a.schemes.data(), static_cast<int>(a.schemes.size()));
                    loaded.push_back(zoneRows(list));
                }
                statements = statementCount() - before;
            }
            EXPECT_EQ(loaded, alone) << well.name() << " " << units;
            // One read of the well's zones (the labels' look-ups aside).
            EXPECT_LT(statements, static_cast<long>(asks.size())) << well.name();
        }
    }
    // Two empty results would be equal as well; this makes sure that real zones were compared.
    EXPECT_GT(zones, 100);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(SetWiseLoad, TermsReadTogetherAreTheTermsLookedUpAlone)
{
    // More ids than one statement can name, and one without a row.
    std::vector<int> ids = readIds("SELECT igd_id FROM IGD_DICT ORDER BY igd_id DESC");
    ASSERT_GT(ids.size(), 150u);
    // An id without a row, to check that a term known to be missing is also remembered.
    ids.push_back(-987654);
    // When a term is not found its fields are ignored and the text is none, so the contents of an
    // unfilled IgdTerm cannot affect the comparison.
    auto asText = [](bool found, const IgdTerm& t) {
        return found ? t.name + "|" + t.abbreviation + "|" + std::to_string(t.red) + "," + std::to_string(t.green) +
                           "," + std::to_string(t.blue) + "|" + std::to_string(t.hier) + "|" +
                           std::to_string(t.sch_id) + "|" + std::to_string(t.u_age) + "|" + std::to_string(t.l_age)
                     : std::string("none");
    };
    std::vector<std::string> alone, together;
    for (int id : ids) {
        // A new object for each id, so nothing from the term before can be carried over.
        IgdTerm t;
        const bool found = lookUpIgdTerm(id, t);
        alone.push_back(asText(found, t));
    }
    {
        LoadScope load;
        const long before = statementCount();
        // Reads the terms in batches and keeps them for the load, before any single look-up is
        // made.
        prefetchIgdTerms(ids);
        const long read = statementCount() - before;
        // There must be more than one batch, or the splitting would go untested. The upper limit
        // asks for more than 20 ids per statement on average: 152 ids allow at most 6 statements.
        EXPECT_GT(read, 1);
        EXPECT_LT(read, static_cast<long>(ids.size()) / 20);
        for (int id : ids) {
            IgdTerm t;
            const bool found = lookUpIgdTerm(id, t);
            together.push_back(asText(found, t));
        }
        // The look-ups after the prefetch must add no statement at all, and that includes the id
        // without a row.
        EXPECT_EQ(statementCount() - before, read);
    }
    EXPECT_EQ(together, alone);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(SetWiseLoad, TheNextLoadReadsTheDictionaryAfresh)
{
    const std::vector<int> terms = readIds("SELECT MIN(igd_id) FROM IGD_DICT WHERE igd_id > 0");
    ASSERT_EQ(terms.size(), 1u);
    const int term = terms[0];
    const std::vector<int> liths = readIds("SELECT MIN(lith_id) FROM LITHDESC");
    ASSERT_EQ(liths.size(), 1u);
    // Read outside any scope, so these are the values stored before the change.
    IgdTerm before;
    LithDescription lithBefore;
    ASSERT_TRUE(lookUpIgdTerm(term, before));
    ASSERT_EQ(lookUpLithDescription(liths[0], lithBefore), LookUp::Found);
    // ASSERT_NE may only be used in a function returning void, which this lambda is. A failure
    // leaves the lambda and not the test. The statement is closed at once because an update has no
    // rows to fetch.
    auto run = [](const std::string& sql) {
        int slot = executeSql(sql);
        ASSERT_NE(slot, 0) << sql << "\n" << getDbErrorText();
        closeStatement(slot);
    };
    {
        LoadScope load;
        IgdTerm t;
        LithDescription l;
        // The first look-up inside the scope fills it. Without this step the reads after the
        // update would find the new values.
        ASSERT_TRUE(lookUpIgdTerm(term, t));
        ASSERT_EQ(lookUpLithDescription(liths[0], l), LookUp::Found);
        // Changed during the load (and rolled back at the end of the test).
        run("UPDATE IGD_DICT SET abr='Zq7' WHERE igd_id=" + std::to_string(term));
        run("UPDATE LITHDESC SET abr='Zq8' WHERE lith_id=" + std::to_string(liths[0]));
        // Taken after the two updates, so their own statements are not counted.
        const long statements = statementCount();
        ASSERT_TRUE(lookUpIgdTerm(term, t));
        ASSERT_EQ(lookUpLithDescription(liths[0], l), LookUp::Found);
        EXPECT_EQ(statementCount(), statements);
        // The scope still gives the old abbreviation although the row has changed.
        EXPECT_EQ(t.abbreviation, before.abbreviation);
        EXPECT_EQ(l.abbreviation, lithBefore.abbreviation);
        // A term that does not exist is not found, in the load as out of it.
        EXPECT_FALSE(lookUpIgdTerm(-987654, t));
        // Asked twice, so the second answer comes after the first has already found nothing.
        EXPECT_FALSE(lookUpIgdTerm(-987654, t));
    }
    // The scope has ended, so these look-ups go to the database. The update is not committed, but
    // it was made in the same transaction and is therefore visible.
    IgdTerm after;
    LithDescription lithAfter;
    ASSERT_TRUE(lookUpIgdTerm(term, after));
    ASSERT_EQ(lookUpLithDescription(liths[0], lithAfter), LookUp::Found);
    EXPECT_EQ(after.abbreviation, "Zq7");
    EXPECT_EQ(lithAfter.abbreviation, "Zq8");
    EXPECT_EQ(after.name, before.name);
    rollbackTransaction();
}

TEST_P(SetWiseLoad, ALoadReadsEachTaxonSurfaceSchemeAndSampleListOnceAndTheNextReadsThemAfresh)
{
    const std::vector<int> taxa = readIds("SELECT MIN(spec_id) FROM TAXONOCC");
    ASSERT_EQ(taxa.size(), 1u);
    // The genus row is found through the chosen taxon, so that changing it changes what that Taxon
    // gives.
    const std::vector<int> genera = readIds("SELECT gen_id FROM SPECIES WHERE spec_id=" + std::to_string(taxa[0]));
    ASSERT_EQ(genera.size(), 1u);
    // Taken from the picks and not from the surface table, so it is a surface in use.
    const std::vector<int> surfaces = readIds("SELECT MIN(surface_id) FROM SQPICK");
    ASSERT_EQ(surfaces.size(), 1u);
    const std::vector<int> schemes = readIds("SELECT MIN(sch_id) FROM IGD WHERE igd_type=4");
    ASSERT_EQ(schemes.size(), 1u);
    const std::vector<int> schemeTerms =
        readIds("SELECT MAX(igd_id) FROM IGD_DICT WHERE sch_id=" + std::to_string(schemes[0]));
    ASSERT_EQ(schemeTerms.size(), 1u);
    const std::vector<int> wells = readIds("SELECT MAX(well_id) FROM SAMPLES");
    ASSERT_EQ(wells.size(), 1u);
    const std::vector<int> samples =
        readIds("SELECT MIN(samp_id) FROM SAMPLES WHERE well_id=" + std::to_string(wells[0]));
    ASSERT_EQ(samples.size(), 1u);

    // Describes one kind of object in a form that a single loop can check: how to read it as text,
    // and an update that alters this text.
    struct Thing {
        const char* name;
        std::function<std::string()> read;
        std::string change;   // makes read() give something else
        long kept;            // statements of one read that a load runs once
    };
    // The lambdas refer to the id vectors above by reference, which is fine as long as both live
    // in this function. Each change writes a value beginning with Zq, which the loop searches for
    // later.
    const std::vector<Thing> things = {
        {"taxon species",
         [&] { return Taxon(taxa[0]).element(Taxon::Species); },
         "UPDATE SPECIES SET species='Zq1' WHERE spec_id=" + std::to_string(taxa[0]), 2},
        {"taxon genus",
         [&] { return Taxon(taxa[0]).element(Taxon::Genus); },
         "UPDATE GENUS SET genus='Zq2' WHERE gen_id=" + std::to_string(genera[0]), 2},
        {"surface",
         [&] { return Surface(surfaces[0]).name; },
         "UPDATE SURFACE SET name='Zq3' WHERE surface_id=" + std::to_string(surfaces[0]), 1},
        {"scheme terms",
         [&] {
             // Builds the scheme anew on each call and puts all its terms into one text, so a
             // change to any one of them shows.
             igd_sch scheme(schemes[0], true);
             std::string names;
             for (const igdDict* term : scheme.termsByAge())
                 names += term->getName() + "|" + term->getAbbreviation() + "|" +
                          std::to_string(term->getHierarchy()) + "|" + std::to_string(term->getUpperAge()) + ";";
             return names;
         },
         "UPDATE IGD_DICT SET name='Zq4' WHERE igd_id=" + std::to_string(schemeTerms[0]), 1},
        {"samples",
         [&] {
             // Both forms of loadSamples are called, and each has one statement that a load keeps,
             // hence the 2 below.
             Well well(wells[0]);
             well.loadSamples(0);
             well.loadSamples(1);
             std::string labels;
             for (Sample* s : well.samples.samples())
                 labels += std::to_string(s->samp_id) + ":" + s->getLabel() + ":" +
                           std::to_string(s->getDepth('M')) + ";";
             return labels;
         },
         "UPDATE SAMPLES SET label='Zq5' WHERE samp_id=" + std::to_string(samples[0]), 2},
    };
    for (const Thing& thing : things) {
        SCOPED_TRACE(thing.name);
        // Read once before counting, so that work done only on the first read is not included in
        // the count that follows.
        const std::string stored = thing.read();
        ASSERT_FALSE(stored.empty());
        // The variable first holds the starting count and then the difference, which is the cost
        // of one read without a scope.
        long outside = statementCount();
        EXPECT_EQ(thing.read(), stored);
        outside = statementCount() - outside;
        ASSERT_GT(outside, 0);
        {
            LoadScope load;
            // Fills the scope before the row is changed.
            EXPECT_EQ(thing.read(), stored);
            // Changed during the load (and rolled back below): the load keeps what it read.
            const int slot = executeSql(thing.change);
            ASSERT_NE(slot, 0) << thing.change << "\n" << getDbErrorText();
            closeStatement(slot);
            // Starts after the update, so only the repeated read is counted.
            long again = statementCount();
            EXPECT_EQ(thing.read(), stored);
            again = statementCount() - again;
            // The check is exact. A read that costs 2 statements outside, with both of them kept,
            // must cost 0 here; statements that are not kept still run each time.
            EXPECT_EQ(again, outside - thing.kept);
        }
        const std::string after = thing.read();
        EXPECT_NE(after, stored);
        // Shows that the difference comes from the update above and from nothing else.
        EXPECT_NE(after.find("Zq"), std::string::npos);
        // Undone before the next round, since the two taxon entries read the same taxon and would
        // otherwise see each other's changes. The read after it confirms that the stored value is
        // back.
        rollbackTransaction();
        EXPECT_EQ(thing.read(), stored);
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(SetWiseLoad, SchemeTermsReadTogetherAreTheTermsReadOneByOne)
{
    const std::vector<int> schemes = readIds("SELECT DISTINCT sch_id FROM IGD_DICT ORDER BY sch_id");
    ASSERT_GE(schemes.size(), 3u);
    // Includes the creation date and the creator, so that every field compared here has to be
    // filled by the joint read as well.
    auto asText = [](const igdDict& t) {
        const zColor c = t.getColour();
        return std::to_string(t.getTermId()) + "|" + std::to_string(t.getSchemeId()) + "|" +
               std::to_string(t.getType()) + "|" + std::to_string(t.getHierarchy()) + "|" + t.getName() + "|" +
               t.getAbbreviation() + "|" + std::to_string(t.getUpperAge()) + "|" + std::to_string(t.getLowerAge()) +
               "|" + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue()) +
               "|" + std::to_string(t.getCreated().julian()) + "|" + t.getCreator();
    };
    long terms = 0;
    for (int id : schemes) {
        igd_sch scheme(id, true);
        std::vector<std::string> together, alone;
        for (const igdDict* term : scheme.termsByAge()) {
            together.push_back(asText(*term));
            // Reads the same term again by its id alone, which gives the reference for this row.
            alone.push_back(asText(igdDict(term->getTermId())));
        }
        EXPECT_EQ(together, alone) << id;
        // A term missing from the joint read would be missing from both vectors, so the comparison
        // above could not notice it. The number of rows in the table does.
        EXPECT_EQ(together.size(), readIds("SELECT igd_id FROM IGD_DICT WHERE sch_id=" + std::to_string(id)).size());
        terms += static_cast<long>(together.size());
    }
    EXPECT_GT(terms, 100);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(SetWiseLoad, AWellsOccurrencesTakeTheHeapOfTheirOwnSizeOnly)
{
    // The well with the most occurrences comes first and is the one measured. The second is used
    // only to warm up.
    const std::vector<int> wells = readIds("SELECT well_id FROM TAXONOCC GROUP BY well_id ORDER BY COUNT(*) DESC");
    ASSERT_GE(wells.size(), 2u);
    // The reading layer's own buffers, taken once for such reads, are not the well's.
    {
        // This well is released at the end of the block, so what remains in use afterwards are
        // buffers kept for later reads.
        Well other(wells[1]);
        other.loadSamples(0);
        for (char disc : {'M', 'N', 'P', 'A'}) {
            other.LoadSampleDetails(disc, "");
            other.loadFss(disc, "", 0);
        }
    }
    Well well(wells[0]);
    well.loadSamples(0);
    // The details are read before the measurement starts, so their memory is not counted as that
    // of the occurrences.
    for (char disc : {'M', 'N', 'P', 'A'})
        well.LoadSampleDetails(disc, "");
    // glibc's figure for the bytes in allocated blocks. It covers the whole process, so nothing
    // else may allocate and keep memory between the two readings.
    const auto inUse = [] { return static_cast<long>(mallinfo2().uordblks); };
    const long before = inUse();
    for (char disc : {'M', 'N', 'P', 'A'})
        well.loadFss(disc, "", 0);
    const long held = inUse() - before;
    // Counted through the samples, so only occurrences that really ended up in the well share the
    // bytes.
    long occurrences = 0;
    for (Sample* s : well.samples.samples())
        for (char disc : {'M', 'N', 'P', 'A'})
            occurrences += s->countOccurrences(disc, "");
    // With more than 1000 records the fixed costs per analysis hardly matter. The limit below
    // allows 12 bytes beyond the record itself. On a 64-bit system a separate heap object would
    // need an 8-byte pointer and an 8-byte block header, 16 in all, and would exceed it.
    ASSERT_GT(occurrences, 1000);
    // No heap object, pointer or spare room per occurrence: its own size and
    // a share of its analysis' block.
    EXPECT_LT(static_cast<double>(held) / static_cast<double>(occurrences), sizeof(Fssabnd) + 12.0)
        << held << " bytes for " << occurrences << " occurrences";
    EXPECT_TRUE(messages.texts().empty());
}

VX_DB_SUITE(SetWiseLoad);
