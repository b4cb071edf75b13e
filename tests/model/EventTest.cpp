/*
 * Checks how events get their names, order and samples when read from the database, for wells and
 * for composite standards. SetUp adds three dictionary events to the model fixture's well, and
 * tests that add further rows commit them before loading. One dictionary list is shared by
 * everything a test loads: well events and standard events take their names from its entries, so
 * it has to outlive them. A well's samples are loaded before its events, since an event takes its
 * depth from its sample.
 */
#include "model/CompositeStandard.h"
#include "model/Event.h"
#include "model/EventDictionary.h"
#include "model/LOC.h"
#include "model/Well.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>

class EventTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        buildWell();
        // 1 "Globigerina" top and base of 101 (paired), 2 "Ammonia" (single, 102), 3 "Ash layer" (no taxon).
        run("INSERT INTO EVENTDIC (ev_id, spec_id, ev_type, generate, name, creator, created) VALUES "
            "(1, 101, 'R', 'Y', 'Globigerina', 'ADM', '2020-02-03')");
        run("INSERT INTO EVENTDIC (ev_id, spec_id, ev_type, name) VALUES (2, 102, 'S', 'Ammonia')");
        run("INSERT INTO EVENTDIC (ev_id, spec_id, ev_type, name) VALUES (3, 0, 'S', 'Ash layer')");
        commit();
    }
    // The fixture frees the dictionary entries itself, popping until the list answers null. By
    // then the wells and standards local to a test body are gone, so no event is left pointing at
    // a deleted entry.
    ~EventTest() override
    {
        while (void* e = dictionary_.pop())
            delete static_cast<EVdict*>(e);
    }
    // Well 1, discipline M, analyst 1 and the qualifier are the same for all rows added here. The
    // kind is 'F' for a top, 'L' for a base and 'S' for a single event, which gets no prefix.
    void addEvent(int interp, int evId, int sampId, const std::string& kind)
    {
        run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type, disc_id, analyst, qualifier) VALUES (1, " +
            std::to_string(interp) + "," + std::to_string(evId) + "," + std::to_string(sampId) + ",'" + kind +
            "', 'M', '1', 'cf.')");
    }
    // Walking the list moves its cursor to the end, so a caller that wants an item afterwards has
    // to rewind again.
    static std::vector<std::string> names(EVtList& list)
    {
        std::vector<std::string> out;
        list.rewind();
        while (void* item = list.next()) {
            std::string name;
            static_cast<EVt*>(item)->formatName(name);
            out.push_back(name);
        }
        return out;
    }

    EVdictList dictionary_;
};

TEST_P(EventTest, PrefixesNameTopsAndBases)
{
    loadEventPrefixes();
    EXPECT_EQ(wellTopPrefix, "Top of ");
    EXPECT_EQ(standardBasePrefix, "Base of ");
    run("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('EVENTPRXWT', 'HO')");
    run("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('EVENTPRXWB', 'A very long base prefix')");
    commit();
    loadEventPrefixes();
    EXPECT_EQ(wellTopPrefix, "HO ");
    // A prefix is cut to 19 characters, which here ends inside the word "prefix" and leaves no
    // room for a closing space; the short "HO" above does get one.
    EXPECT_EQ(wellBasePrefix, "A very long base pr");
    EXPECT_EQ(standardTopPrefix, "Top of ");

    SampleList samples;
    SampleIdIndex index(samples);
    struct Case { char kind; const char* want; };
    // Both prefixed names must show exactly one space before "Globigerina", although "HO " already
    // ends in a space and the cut base prefix does not.
    for (const Case& c : std::vector<Case>{{'F', "HO Globigerina"}, {'L', "A very long base pr Globigerina"},
                                           {'S', "Globigerina"}}) {
        EVt e(1, 0, 1, c.kind, 2, index, dictionary_);
        std::string name;
        e.formatName(name);
        EXPECT_EQ(name, c.want);
    }
    // Events of a standard use the standard prefixes, so the HO set for well tops must not appear
    // here.
    compStdEvt top(1, 'F', 12.5f, dictionary_);
    std::string name;
    top.formatName(name);
    EXPECT_EQ(name, "Top of Globigerina");
    // Samples that ended up in the list are freed by the test, after the events made in the loop
    // have gone out of scope.
    while (void* s = samples.pop())
        delete static_cast<Sample*>(s);
}

TEST_P(EventTest, TheDictionaryNamesEventsWithTheirTaxa)
{
    EVdict* paired = dictionary_.findOrLoad(1);
    EVdict* single = dictionary_.findOrLoad(2);
    EVdict* ash = dictionary_.findOrLoad(3);
    // A second request for id 1 must return the same object, because events hold pointers to the
    // entries and compare equal by them.
    EXPECT_EQ(dictionary_.findOrLoad(1), paired);
    EXPECT_EQ(paired->generate, 'Y');
    EXPECT_EQ(paired->creator, "ADM");
    // The arguments run day, month, year: the stored 2020-02-03 is 3 February.
    EXPECT_TRUE(paired->created == RWDate(3, 2, 2020));
    std::string text;
    paired->getDisplayName(text);
    EXPECT_EQ(text, "Globigerina:   Globigerina bulloides  (paired)");
    single->getDisplayName(text);
    EXPECT_EQ(text, "Ammonia:   Ammonia beccarii  (single)");
    ash->getDisplayName(text);
    // An event with spec_id 0 has no taxon and says so in the display name, while the plain name
    // below leaves out both taxon and kind.
    EXPECT_EQ(text, "Ash layer:   (No taxon)  (single)");
    ash->getPlainName("", text);
    EXPECT_EQ(text, "Ash layer");

    // In strcmp order of the names.
    std::vector<std::string> order;
    dictionary_.rewind();
    while (void* item = dictionary_.next())
        order.push_back(static_cast<EVdict*>(item)->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Ammonia", "Ash layer", "Globigerina"}));
    EXPECT_EQ(dictionary_.findById(3), ash);
    EXPECT_EQ(dictionary_.findById(9), nullptr);
    // Unlike findById, which gives null for id 9, findOrLoad returns an entry even when the table
    // has no such row; its name is empty and its type blank.
    EVdict* unknown = dictionary_.findOrLoad(9);
    EXPECT_EQ(unknown->name, "");
    EXPECT_EQ(unknown->ev_type, ' ');
}

TEST_P(EventTest, AWellsEventsRunDownTheWellTopsFirst)
{
    // Sample 1 (1210 m) has a base and a top of Globigerina; sample 2 (1010 m)
    // Ammonia; sample 4 (1310 m) the ash; another interpretation elsewhere;
    // and an event whose sample is gone.
    addEvent(0, 1, 1, "L");
    // The top is stored after the base of the same sample, so a list that merely followed the
    // order of insertion would fail the first case.
    addEvent(0, 1, 1, "F");
    addEvent(0, 2, 2, "S");
    addEvent(0, 3, 4, "S");
    addEvent(1, 3, 2, "S");
    addEvent(2, 2, 99, "F");
    commit();

    Well well(1);
    well.loadSamples(0);
    struct Case { int byName, basesFirst; std::vector<std::string> want; };
    // By depth the samples give 1010, 1210 and 1310 m, and basesFirst decides only between the top
    // and base that share 1210 m. By name the sort ignores the prefix: "Top of Globigerina"
    // follows "Ash layer" and still precedes its base.
    const std::vector<Case> cases = {
        {0, 0, {"Ammonia", "Top of Globigerina", "Base of Globigerina", "Ash layer"}},
        {0, 1, {"Ammonia", "Base of Globigerina", "Top of Globigerina", "Ash layer"}},
        {1, 0, {"Ammonia", "Ash layer", "Top of Globigerina", "Base of Globigerina"}},
    };
    for (const Case& c : cases) {
        well.loadEvents(0, dictionary_, c.byName, c.basesFirst);
        EXPECT_EQ(names(well.events), c.want) << c.byName << c.basesFirst;
    }
    // The list holds the events of one interpretation: another one replaces them.
    well.loadEvents(1, dictionary_, 0, 0);
    EXPECT_EQ(names(well.events), std::vector<std::string>{"Ash layer"});

    // The comma expression rewinds first and then yields the first event, which is needed because
    // names() left the cursor at the end.
    EVt* e = (well.events.rewind(), well.events.next());
    EXPECT_EQ(e->interp_id, 1);
    EXPECT_EQ(e->disc_id, 'M');
    EXPECT_EQ(e->analyst, "1");
    EXPECT_EQ(e->qualifier, "cf.");

    well.loadEvents(0, dictionary_, 0, 0);
    EXPECT_EQ(well.events.count(), 4);
    well.removeEvent(3);
    EXPECT_EQ(names(well.events), (std::vector<std::string>{"Ammonia", "Top of Globigerina", "Base of Globigerina"}));

    // The event of a sample that is gone keeps no sample, and the well gains none.
    int before = well.samples.count();
    well.loadEvents(2, dictionary_, 0, 0);
    EXPECT_EQ(well.samples.count(), before);
    ASSERT_EQ(well.events.count(), 1);
    EVt* orphan = (well.events.rewind(), well.events.next());
    EXPECT_EQ(orphan->interp_id, 2);
    EXPECT_EQ(orphan->sample, nullptr);
    // Without a sample the depth falls back to 0 instead of reading through the null pointer.
    EXPECT_DOUBLE_EQ(orphan->depth(), 0.0);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(EventTest, CompositeStandardsAndLinesOfCorrelation)
{
    run("INSERT INTO CMPSTD (std_id, name, creator, minage, maxage, topcsu, basecsu, units) VALUES "
        "(5, 'North Sea', 'ADM', 80, 10, 0, 0, NULL)");
    run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (5, 1, 'F', 20.5)");
    run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (5, 2, 'L', 70)");
    run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (5, 3, 'L', 45)");
    run("INSERT INTO CMPSTD (std_id, name, minage, maxage) VALUES (6, 'Ascending', 5, 60)");
    run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (6, 1, 'F', 20.5)");
    run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (6, 2, 'L', 7)");
    commit();

    compStd descending(5, dictionary_);
    EXPECT_EQ(descending.name, "North Sea");
    EXPECT_EQ(descending.units, "CSU");
    // The row stores 0 for both topcsu and basecsu, so the limits come from minage 80 and maxage
    // 10. As 80 is greater than 10, the scale counts as descending.
    EXPECT_FLOAT_EQ(descending.topcsu, 80.0f);
    EXPECT_FLOAT_EQ(descending.basecsu, 10.0f);
    EXPECT_EQ(descending.descending, 1);
    std::vector<float> csu;
    for (auto& e : descending.events)
        csu.push_back(e->csu);
    // Events follow the direction of the scale: 70, 45, 20.5 when descending, whereas the
    // ascending standard below starts with 7.
    EXPECT_EQ(csu, (std::vector<float>{70.0f, 45.0f, 20.5f}));
    EXPECT_EQ(descending.events[0]->dict->name, "Ammonia");

    compStd ascending(6, dictionary_);
    EXPECT_EQ(ascending.descending, 0);
    EXPECT_FLOAT_EQ(ascending.events.front()->csu, 7.0f);

    compStd missing(77, dictionary_);
    // An id that is not in the table leaves an empty standard with id 0 and, as the last check
    // shows, no message.
    EXPECT_EQ(missing.std_id, 0);
    EXPECT_TRUE(missing.events.empty());

    LOC segment;
    EXPECT_FLOAT_EQ(segment.lineWidth, 0.5f);
    segment.depth1 = 1200;
    segment.csu1 = 30;
    segment.depth2 = 1350;
    segment.csu2 = 42;
    // Depth and CSU of an end move together: 1200/30 and 1350/42 change places, so the greater
    // depth comes first and the line itself stays the same.
    segment.orderEnds();
    EXPECT_FLOAT_EQ(segment.depth1, 1350);
    EXPECT_FLOAT_EQ(segment.csu1, 42);
    EXPECT_FLOAT_EQ(segment.depth2, 1200);
    EXPECT_FLOAT_EQ(segment.csu2, 30);
    EXPECT_TRUE(shownTexts().empty());
}

// Events at one depth, and events of one age in a composite standard, come
// in the order of their ids whatever order the database stored them in, so
// every database lists them alike.
TEST_P(EventTest, EventsOfOneDepthOrAgeComeInTheOrderOfTheirIds)
{
    // Event 3 is stored before event 2 at the same sample, so only a tie broken by id gives the
    // order expected below.
    addEvent(0, 3, 1, "S");
    addEvent(0, 2, 1, "S");
    run("INSERT INTO CMPSTD (std_id, name, minage, maxage) VALUES (5, 'North Sea', 80, 10)");
    for (int id : {3, 1, 2})
        run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (5, " + std::to_string(id) + ", 'L', 45.7)");
    run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (5, 1, 'F', 20.29)");
    commit();

    Well well(1);
    well.loadSamples(0);
    well.loadEvents(0, dictionary_, 0, 0);
    EXPECT_EQ(names(well.events), (std::vector<std::string>{"Ammonia", "Ash layer"}));

    compStd standard(5, dictionary_);
    std::vector<std::pair<int, float>> events;
    for (auto& e : standard.events)
        events.emplace_back(e->ev_id, e->csu);
    // Event 1 occurs twice, as a base at 45.7 and as a top at 20.29. The id decides only among the
    // three at 45.7; the floats are compared exactly, so the values must come back from the
    // database unrounded.
    EXPECT_EQ(events, (std::vector<std::pair<int, float>>{{1, 45.7f}, {2, 45.7f}, {3, 45.7f}, {1, 20.29f}}));
    EXPECT_TRUE(shownTexts().empty());
}

VX_DB_SUITE(EventTest);
