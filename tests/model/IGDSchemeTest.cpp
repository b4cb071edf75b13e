// IGD schemes and terms, the dictionary look-ups of zones, interpretation
// versions, palaeoenvironment schemes and interval comments.
#include "model/ChartCaches.h"
#include "model/EnvScheme.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Intcom.h"
#include "model/Interpretation.h"
#include "model/ItemList.h"
#include "model/Well.h"
#include "model/igd_sch.h"
#include "tests/model/IGDFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> names(const igdDictList& terms)
{
    std::vector<std::string> out;
    for (const igdDict* t : terms)
        out.push_back(t->getName());
    return out;
}

} // namespace

class IGDScheme : public IGDFixture {};

TEST_P(IGDScheme, TermsCarryAgesColoursAndLevels)
{
    igd_sch chrono(10, true);
    EXPECT_EQ(chrono.getSchemeId(), 10);
    EXPECT_EQ(chrono.getName(), "Chronostratigraphy 2020");
    EXPECT_EQ(chrono.getType(), 3);
    EXPECT_EQ(chrono.getCreator(), "ADM");
    EXPECT_TRUE(chrono.termsLoaded());
    EXPECT_FALSE(chrono.agesOnly());
    EXPECT_EQ(chrono.lowestLevel(), 1);
    EXPECT_EQ(chrono.highestLevel(), 7);
    // The count covers the range from the lowest to the highest level, 1 to 7, and includes levels
    // without terms, such as level 2.
    EXPECT_EQ(chrono.numberOfLevels(), 7);
    EXPECT_FLOAT_EQ(chrono.youngestAge(), 2.58f);
    EXPECT_FLOAT_EQ(chrono.oldestAge(), 23.03f);
    EXPECT_EQ(names(chrono.levelList(7)), (std::vector<std::string>{"Tortonian", "Serravallian"}));
    // Stored with level 0, read as level 1.
    EXPECT_EQ(names(chrono.levelList(1)), (std::vector<std::string>{"Pliocene"}));
    EXPECT_TRUE(chrono.levelList(2).empty());
    EXPECT_EQ(names(chrono.termsByName()),
              (std::vector<std::string>{"Miocene", "Neogene", "Pliocene", "Serravallian", "Tortonian"}));

    // Pure black is turned into white, but the darkest colour next to it, 0, 0, 1, is kept as it
    // is.
    const struct {
        int id;
        float upper, lower;
        zColor colour;
        const char* abbreviation;
    } terms[] = {
        {1001, 2.58f, 23.03f, {255, 230, 25}, "NG"},
        {1002, 5.33f, 23.03f, {255, 255, 255}, "MIO"},   // black is white
        {1003, 7.25f, 11.63f, {0, 0, 1}, "TORT"},
    };
    for (const auto& t : terms) {
        igdDict term(t.id);
        EXPECT_EQ(term.getTermId(), t.id);
        EXPECT_EQ(term.getSchemeId(), 10);
        EXPECT_FLOAT_EQ(term.getUpperAge(), t.upper);
        EXPECT_FLOAT_EQ(term.getLowerAge(), t.lower);
        EXPECT_EQ(term.getColour(), t.colour) << t.id;
        EXPECT_EQ(term.getAbbreviation(), t.abbreviation);
    }
    // A term that is not found shows itself by the id 0. Its colour stays black, since the change
    // to white applies to colours that were read.
    igdDict missing(9999);
    EXPECT_EQ(missing.getTermId(), 0);
    EXPECT_EQ(missing.getColour(), zColor(0, 0, 0));
}

TEST_P(IGDScheme, LevelListsRunFromYoungestAndShorterFirst)
{
    igd_sch order(41, true);
    EXPECT_EQ(names(order.levelList(4)), (std::vector<std::string>{"Long", "Short", "Late"}));
    EXPECT_EQ(order.numberOfLevels(), 4);
}

TEST_P(IGDScheme, SchemesWithoutTermsAndMissingSchemes)
{
    igd_sch agesOnly(10, false);
    EXPECT_TRUE(agesOnly.agesOnly());
    EXPECT_FALSE(agesOnly.termsLoaded());
    EXPECT_EQ(agesOnly.numberOfLevels(), 0);
    EXPECT_FLOAT_EQ(agesOnly.youngestAge(), 2.58f);
    EXPECT_FLOAT_EQ(agesOnly.oldestAge(), 23.03f);
    EXPECT_TRUE(agesOnly.termsByAge().empty());

    // A scheme that does not exist is no error: it leaves id 0 and an empty name, and reports
    // nothing.
    igd_sch missing(77, true);
    EXPECT_EQ(missing.getSchemeId(), 0);
    EXPECT_EQ(missing.getName(), "");
    EXPECT_FALSE(missing.termsLoaded());
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(IGDScheme, SingleTermLookUps)
{
    // 'B' gives the lower age, 11.63 for term 1003, and 'T' the upper, 7.25. The scheme id comes
    // back through the pointer. An unknown term gives an age of 0.
    int scheme = 0;
    EXPECT_FLOAT_EQ(getIgdTermAge(1003, 'B', &scheme), 11.63f);
    EXPECT_EQ(scheme, 10);
    EXPECT_FLOAT_EQ(getIgdTermAge(1003, 'T', &scheme), 7.25f);
    EXPECT_FLOAT_EQ(getIgdTermAge(9999, 'B', &scheme), 0.0f);
    std::string name;
    int level = -1;
    // The return value tells whether the term was found: its own id if so, 0 if not.
    EXPECT_EQ(getIgdTermNameAndHier(1004, &name, &level), 1004);
    EXPECT_EQ(name, "Serravallian");
    EXPECT_EQ(level, 7);
    EXPECT_EQ(getIgdTermNameAndHier(9999, &name, &level), 0);
}

TEST_P(IGDScheme, ZonesTakeAbbreviationsColoursAndNamesFromTheirTerms)
{
    Well well(1);
    IGDList ages(3, 7, 8, &well, 'M', 0, 0);
    ages.rewind();
    auto* named = static_cast<IGDZone*>(ages.next());     // Tortonian / ?Serravallian
    auto* renamed = static_cast<IGDZone*>(ages.next());   // Messinian on the Tortonian term
    ASSERT_NE(renamed, nullptr);

    EXPECT_EQ(named->getUpperLabel(1), "TORT");
    EXPECT_EQ(named->getLowerLabel(1), "SERR");
    EXPECT_EQ(named->getUpperLabel(0), "Tortonian");
    // The stored name Messinian is not that of term 1003, Tortonian, so the abbreviation TORT
    // would mislabel the zone and the stored name is returned instead. The first zone bears the
    // term's own name and gets the abbreviation.
    EXPECT_EQ(renamed->getUpperLabel(1), "Messinian");
    EXPECT_EQ(renamed->getLowerLabel(1), "");
    EXPECT_EQ(named->getUpperColour(), zColor(0, 0, 1));
    EXPECT_EQ(named->getLowerColour(), zColor(255, 255, 0));
    EXPECT_EQ(renamed->getLowerColour(), zColor(255, 255, 255));
    // Starting from "old" shows that the string is overwritten in both cases: with the term's name
    // here, and with an empty one below, where the zone has no lower term.
    std::string name = "old";
    EXPECT_EQ(renamed->getUpperTermName(&name), 1003);
    EXPECT_EQ(name, "Tortonian");
    EXPECT_EQ(renamed->getLowerTermName(&name), -1);
    EXPECT_EQ(name, "");
    EXPECT_EQ(named->getLowerTermName(nullptr), 1004);
    // Only the zone whose sample is gone is named: every term was found.
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{zancleanLeftOut});
}

TEST_P(IGDScheme, ATermThatNoLongerExistsLeavesTheStoredNameAndWhite)
{
    db_->exec("DELETE FROM IGD_DICT WHERE igd_id=1004");
    Well well(1);
    IGDList ages(3, 7, 8, &well, 'M', 0, 0);
    ages.rewind();
    auto* zone = static_cast<IGDZone*>(ages.next());
    EXPECT_EQ(zone->label(), "Tortonian / ?Serravallian");
    EXPECT_EQ(zone->getLowerLabel(1), "Serravallian");
    EXPECT_EQ(zone->getLowerColour(), zColor(255, 255, 255));
    std::string name = "old";
    // The id is still returned, so the empty name is what gives the missing term away; a zone
    // without a lower term would return -1.
    EXPECT_EQ(zone->getLowerTermName(&name), 1004);
    EXPECT_EQ(name, "");
    int scheme = 0;
    EXPECT_FLOAT_EQ(getIgdTermAge(1004, 'B', &scheme), 0.0f);

    igd_sch chrono(10, true);
    EXPECT_EQ(names(chrono.levelList(7)), (std::vector<std::string>{"Tortonian"}));
    // Nothing for the user to do here: the zone keeps its own name.
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{zancleanLeftOut});
}

TEST_P(IGDScheme, InterpretationVersions)
{
    Interp revision(1);
    EXPECT_EQ(revision.interp_id, 1);
    EXPECT_EQ(revision.descrip, "Revision A");
    EXPECT_EQ(revision.creator, "JDS");
    // Version 5 does not exist and comes back with id 0, the same id as the default version has,
    // so the empty description is what tells them apart.
    Interp none(5);
    EXPECT_EQ(none.interp_id, 0);
    EXPECT_EQ(none.descrip, "");

    // loadInterpList adds to what the list holds, so the entry put in first stays at the top.
    ItemList list(false);
    list.add(-1, "[None Selected]");
    loadInterpList(list);
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) {
        int id = 0;
        std::string text;
        list.getAt(i, id, text);
        texts.push_back(std::to_string(id) + " " + text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"-1 [None Selected]", "0 Default Version (Default)", "1 Revision A"}));

    EXPECT_EQ(currentInterpretationName(), "Default Version");
    // The name is held after the first read, so this change goes unseen until the held value is
    // dropped. setAside drops it but keeps it for putBack, which brings the old name back; setting
    // an empty name also makes the next call read the table.
    db_->exec("UPDATE INTERP SET descrip='Base case' WHERE interp_id=0");
    EXPECT_EQ(currentInterpretationName(), "Default Version");   // read once
    chartCaches::setAside();   // as a chart open does
    EXPECT_EQ(currentInterpretationName(), "Base case (Default)");
    chartCaches::putBack();    // the open refused
    EXPECT_EQ(currentInterpretationName(), "Default Version");
    setCurrentInterpretationName("");
    EXPECT_EQ(currentInterpretationName(), "Base case (Default)");
    setCurrentInterpretationName(std::string(150, 'v'));
    EXPECT_EQ(currentInterpretationName().size(), 101u);
    db_->exec("DELETE FROM INTERP WHERE interp_id=0");
    setCurrentInterpretationName("");
    EXPECT_EQ(currentInterpretationName(), "");
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(IGDScheme, PalaeoenvironmentSchemes)
{
    EnvSchemeList all;
    EXPECT_TRUE(all.whole());
    ASSERT_NE(all.find(1), nullptr);
    env_scheme& shelf = *all.find(1);
    EXPECT_EQ(shelf.getName(), "Shelf");
    EXPECT_EQ(shelf.termCount(), 4);
    EXPECT_EQ(shelf.termName(1), "Inner shelf");
    // termName counts from 0 and the error text from 1: index 4 is reported as term 5, and -1 as
    // term 0. The corner numbers of a palaeoenvironment count from 1 as well.
    EXPECT_EQ(shelf.termName(4), "ERROR term: 5 is not in Palaeoenvironment scheme");
    EXPECT_EQ(shelf.termName(-1), "ERROR term: 0 is not in Palaeoenvironment scheme");
    EXPECT_EQ(shelf.termColour(0), zColor(255, 255, 0));
    EXPECT_EQ(shelf.termColour(5), zColor(255, 255, 255));

    ASSERT_NE(all.find(0), nullptr);
    EXPECT_EQ(all.find(0)->getName(), "Basin");
    EXPECT_EQ(all.find(1)->getName(), "Shelf");
    EXPECT_EQ(all.find(9), nullptr);
    EXPECT_EQ(all.count(), 2);

    // The count rules over the names: three are given but two are kept, so index 2 is out of range
    // and gives the error text.
    shelf.setTerms(2, {"A", "B", "C"}, {zColor(1, 2, 3), zColor(4, 5, 6)});
    EXPECT_EQ(shelf.termCount(), 2);
    EXPECT_EQ(shelf.termName(1), "B");
    EXPECT_EQ(shelf.termColour(1), zColor(4, 5, 6));
    EXPECT_EQ(shelf.termName(2), "ERROR term: 3 is not in Palaeoenvironment scheme");
    EXPECT_TRUE(messages_->texts().empty());

    // Schemes that cannot be read whole are none of the chart's: no empty
    // list stands for "none stored", and the next need reads them again.
    forgetEnvironmentSchemes();
    db_->exec("DROP TABLE ENVSCHMBR");
    EXPECT_EQ(environmentSchemes(), nullptr);
    // Two calls give one message: this one only tells what is held and does not try the table
    // again.
    EXPECT_EQ(heldEnvironmentSchemes(), nullptr);
    EXPECT_EQ(messages_->texts().size(), 1u);
    // What these free functions hold can outlive the test, so it is cleared for the next one.
    forgetEnvironmentSchemes();
}

TEST_P(IGDScheme, IntervalCommentsInOrderOfTopDepth)
{
    Well well(1);
    IntcomList list;
    loadIntervalComments(list, &well, 0);
    std::vector<std::string> texts;
    list.rewind();
    while (auto* c = static_cast<Intcom*>(list.next()))
        texts.push_back(c->comments);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));

    db_->exec("DROP TABLE INTCMMNTS");
    // Version 1 is asked for, but the failed read leaves the two comments of version 0 in place.
    loadIntervalComments(list, &well, 1);
    EXPECT_EQ(list.count(), 2);   // kept
    EXPECT_EQ(messages_->texts().size(), 1u);
}

VX_DB_SUITE(IGDScheme);
