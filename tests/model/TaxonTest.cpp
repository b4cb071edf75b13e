/*
 * Checks how taxa print, sort and resolve synonyms against a small set of genera and species.
 * SetUp adds rows to those buildWell makes, chosen to force ties, letter case differences and
 * absent values. The tests load taxa from these rows by id; read() hands out pointers to objects
 * the fixture owns, and a TaxonList orders such pointers without owning them. Reordering a list
 * therefore leaves the vector it was filled from as it was, which the synonymy test relies on when
 * it indexes that vector after sorting.
 */
#include "db/Login.h"
#include "model/Taxon.h"
#include "model/TaxonList.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>

class TaxonTest : public ModelTest {
protected:
    // An override replaces the base version, so ModelTest::SetUp has to be called by hand, and
    // before any row is inserted.
    void SetUp() override
    {
        ModelTest::SetUp();
        buildWell();
        // 110 Globigerina cf. bulloides; 111 Globigerina spp.; 112 "bulloides sensu"; 113 N. pachyderma (dex);
        // 114 a second "Ammonia beccarii" (a tie); 115 Ammonia (Asterotalia) pulchella, category in lower case.
        run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (4, 'NPF', 'Neogloboquadrina')");
        run("INSERT INTO GENUS (gen_id, cat_mnem, genus, sub_genus) VALUES (5, 'bf', 'Ammonia', 'Asterotalia')");
        run("INSERT INTO SPECIES (spec_id, gen_id, q1, species, author, year) VALUES "
            "(110, 1, 'CF.', 'bulloides', 'Brady', 1884)");
        run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (111, 1, 'spp.')");
        run("INSERT INTO SPECIES (spec_id, gen_id, species, q2, author, year, alphaCode) VALUES "
            "(112, 1, 'bulloides', 'sensu', 'Smith', 2001, 'GLO:BUL')");
        run("INSERT INTO SPECIES (spec_id, gen_id, species, sub_spec) VALUES (113, 4, 'pachyderma', '(dex)')");
        run("INSERT INTO SPECIES (spec_id, gen_id, species, author, year) VALUES (114, 2, 'beccarii', 'Other', 1900)");
        run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (115, 5, 'pulchella')");
        run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (116, 2, 'tepida')");
        // 103 and 104 share code 20 to give the code sort a tie; 105 and 113 to 116 get no row
        // here, and the tests expect such taxa to count as code 0.
        run("INSERT INTO SIPMCODE (spec_id, ccode, sipm_code) VALUES (101, 1, 12345678)");
        run("INSERT INTO SIPMCODE (spec_id, ccode, sipm_code) VALUES (102, 1, 500)");
        run("INSERT INTO SIPMCODE (spec_id, ccode, sipm_code) VALUES (103, 1, 20)");
        run("INSERT INTO SIPMCODE (spec_id, ccode, sipm_code) VALUES (104, 1, 20)");
        commit();
    }

    // Taxa read by id, owned here; a list borrows them.
    std::vector<Taxon*> read(const std::vector<int>& ids)
    {
        std::vector<Taxon*> out;
        for (int id : ids) {
            // Each taxon sits in its own heap object, so the pointers handed out stay valid when
            // owned_ grows and moves its elements.
            owned_.push_back(std::make_unique<Taxon>(id));
            out.push_back(owned_.back().get());
        }
        return out;
    }
    static std::vector<int> ids(TaxonList& list)
    {
        std::vector<int> out;
        for (Taxon* t : list.taxa())
            out.push_back(t->id());
        return out;
    }

    // Destroyed with the fixture, after the test body has ended and its local lists are gone, so
    // no list outlives the taxa it points to.
    std::vector<std::unique_ptr<Taxon>> owned_;
};

TEST_P(TaxonTest, PrintedNames)
{
    struct Case { int id; int author, marks, abbreviate; const char* want; };
    // With marks on, a backslash precedes each printed name element. Abbreviating gives "G.
    // bulloides" for 101 but leaves the genus of 111 whole, as its species is "spp.". 112 prints
    // its author even with the author flag at 0, because the name ends in "sensu".
    const std::vector<Case> cases = {
        {101, 0, 0, 0, "Globigerina bulloides"},
        {101, 1, 1, 0, "\\Globigerina bulloides  \\d`Orbigny 1826"},
        {101, 0, 0, 1, "G. bulloides"},
        {111, 0, 1, 1, "\\Globigerina \\spp."},
        {110, 0, 1, 0, "\\Globigerina \\cf. \\bulloides"},
        {110, 1, 0, 0, "Globigerina cf. bulloides  Brady 1884"},
        {112, 0, 0, 0, "Globigerina bulloides sensu  Smith 2001"},
        {113, 0, 0, 0, "Neogloboquadrina pachyderma (dex)"},
        {115, 0, 1, 0, "\\Ammonia (Asterotalia) pulchella"},
        {999, 1, 1, 0, "*** No taxon in database for id: 999 ***"},
        {0, 0, 0, 0, "*** No taxon defined ***"},
    };
    for (const Case& c : cases) {
        Taxon t(c.id);
        EXPECT_EQ(t.displayName(c.author, c.marks, c.abbreviate, 0), c.want) << c.id;
    }

    Taxon coded(101);
    EXPECT_EQ(coded.displayName(0, 0, 0, 1), "Globigerina bulloides");
    // The fourth argument has no effect until this global is set as well. The prefix is the last
    // four digits of the code: 12345678 gives "5678".
    taxonIdPrefix = true;
    EXPECT_EQ(coded.displayName(0, 0, 0, 1), "5678 Globigerina bulloides");
    EXPECT_EQ(coded.sipmCode(1), 12345678);
    EXPECT_EQ(Taxon(113).sipmCode(1), 0);
}

TEST_P(TaxonTest, AuthorYearCodesAndCoiling)
{
    Taxon qualified(110), plain(101), coiled(113), coded(112), none(103);
    // With flag 0 a taxon qualified by "CF." withholds its author, while the unqualified 101 still
    // gives one; flag 1 gives it for both.
    EXPECT_EQ(qualified.authorYearText(0), "");
    EXPECT_EQ(qualified.authorYearText(1), " Brady 1884");
    EXPECT_EQ(plain.authorYearText(0), " d`Orbigny 1826");
    EXPECT_EQ(none.authorYearText(1), "");
    EXPECT_TRUE(coiled.coilingSuffix());
    EXPECT_TRUE(coiled.coilingMarker());
    EXPECT_FALSE(plain.coilingSuffix());
    // Part 1 is what follows the colon, so "GLO:BUL" gives "BUL"; part 0 is the whole code.
    EXPECT_EQ(coded.codePart(1), "BUL");
    EXPECT_EQ(coded.codePart(0), "GLO:BUL");
    EXPECT_EQ(plain.codePart(1), "");
    EXPECT_EQ(plain.category(), "PF");
    EXPECT_EQ(plain.element(Taxon::Species), "bulloides");
    // The element comes back as stored, in capitals, although displayName prints it as "cf.".
    EXPECT_EQ(qualified.element(Taxon::PreSpeciesQualifier), "CF.");
}

TEST_P(TaxonTest, CoilingMarkersAreWordsOrBracketedMarks)
{
    struct Case {
        const char* species;
        const char* subspecies;   // null for none
        bool coiling, dextral;
    };
    // A marker may stand in the subspecies or at the end of the species, in either letter case.
    // The single letters D and s appear here in brackets, and "(ds)" shows that brackets alone are
    // not enough.
    const Case cases[] = {
        {"menardii", "(dex)", true, true},
        {"menardii", "dextral", true, true},
        {"menardii", "(D)", true, true},
        {"menardii", "DEX", true, true},
        {"menardii", "dex.", true, true},
        {"pachyderma (dex)", nullptr, true, true},
        {"pachyderma", "sinistral", true, false},
        {"pachyderma", "(s)", true, false},
        {"pachyderma", "SIN", true, false},
        {"pachyderma (sin)", nullptr, true, false},
        // Epithets that merely hold the letters.
        {"index", nullptr, false, false},
        {"sinensis", nullptr, false, false},
        {"dextrorsa", nullptr, false, false},
        {"menardii", "sindexa", false, false},
        {"cordata", "(ds)", false, false},
    };
    int id = 200;
    for (const Case& c : cases) {
        // The id is raised before use, so rows start at 201, clear of the fixture's ids, and Taxon
        // t(id) below reads the row just inserted.
        run("INSERT INTO SPECIES (spec_id, gen_id, species, sub_spec) VALUES (" + std::to_string(++id) + ", 4, '" +
            c.species + "', " + (c.subspecies ? "'" + std::string(c.subspecies) + "'" : std::string("NULL")) + ")");
        commit();
        Taxon t(id);
        EXPECT_EQ(t.coilingSuffix(), c.coiling) << t.displayName();
        EXPECT_EQ(t.coilingMarker(), c.dextral) << t.displayName();
    }
}

TEST_P(TaxonTest, SortsKeepTheirKeysAndTies)
{
    // 114 and 102 are both Ammonia beccarii; 115 has category "bf", 102 "BF".
    std::vector<Taxon*> taxa = read({104, 114, 101, 103, 102, 115, 105});
    struct Case { int mode; std::vector<int> want; };
    // Ties keep the order of the input: 114 was read before 102 and stays ahead of it, and 104
    // stays ahead of 103 under their shared code 20. In mode 0 "bf" comes last because capitals
    // sort before small letters.
    const std::vector<Case> cases = {
        {1, {114, 102, 115, 104, 101, 105, 103}},   // genus, species, subspecies
        {3, {114, 102, 104, 101, 105, 103, 115}},   // species, genus
        {4, {114, 115, 105, 104, 103, 102, 101}},   // code: none (0) first, then 20, 20, 500, 12345678
        {0, {114, 102, 104, 101, 105, 103, 115}},   // category exactly: BF, NAN, PF, bf
    };
    for (const Case& c : cases) {
        // A new list for each mode starts again from the same input order; sorting one list
        // repeatedly would carry ties over from the mode before.
        TaxonList list;
        list.assign(taxa);
        list.sort(c.mode, -1);
        EXPECT_EQ(ids(list), c.want) << "mode " << c.mode;
        EXPECT_EQ(list.sortMode, c.mode);
    }
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(TaxonTest, AddSortedKeepsTheNameOrder)
{
    std::vector<Taxon*> taxa = read({104, 101, 103, 102, 114});
    TaxonList list;
    EXPECT_EQ(list.addSorted(taxa[0], 1), 0);
    EXPECT_EQ(list.sortMode, 1);
    EXPECT_EQ(list.addSorted(taxa[1], 1), 1);   // after Discoaster, at the end
    EXPECT_EQ(list.addSorted(taxa[2], 1), 2);   // after G. bulloides
    // The return value is not the plain index here: 102 lands at index 0 and gives 1, and 114
    // below lands at 1 and gives 2. Taxa appended at the end give their index.
    EXPECT_EQ(list.addSorted(taxa[3], 1), 1);   // before Discoaster
    EXPECT_EQ(list.addSorted(taxa[4], 0), 2);   // an equal name goes after the one held
    EXPECT_EQ(ids(list), (std::vector<int>{102, 114, 104, 101, 103}));
    // A separate object with an id already held is refused with -1, so duplicates are found by id
    // and not by pointer.
    Taxon again(101);
    EXPECT_EQ(list.addSorted(&again, 1), -1);
    EXPECT_EQ(list.count(), 5);

    // Adding in category order takes categories that differ only in case as
    // equal; sorting compares them exactly.
    std::vector<Taxon*> more = read({116, 115});
    TaxonList byCategory;
    // Passing 0 to addSorted keeps the order the list already has, so the mode is set on the list
    // first.
    byCategory.sortMode = 2;
    byCategory.addSorted(more[0], 0);   // BF Ammonia tepida
    byCategory.addSorted(more[1], 0);   // bf Ammonia pulchella: before it by species
    EXPECT_EQ(ids(byCategory), (std::vector<int>{115, 116}));
    byCategory.sort(2, -1);
    EXPECT_EQ(ids(byCategory), (std::vector<int>{116, 115}));
}

TEST_P(TaxonTest, SynonymySchemesGiveThePreferredTaxa)
{
    run("INSERT INTO SYNONYMY (spec_id, sch_id, pref) VALUES (101, 2, 103)");
    commit();
    std::vector<Taxon*> taxa = read({105, 101, 104});
    TaxonList list;
    list.assign(taxa);
    list.applySynonymy(1, 0);
    EXPECT_EQ(list.synonymyScheme, 1);
    ASSERT_NE(taxa[0]->preferredTaxon(), nullptr);
    EXPECT_EQ(taxa[0]->preferredTaxon()->id(), 101);
    EXPECT_EQ(taxa[0]->preferredTaxon()->displayName(), "Globigerina bulloides");
    EXPECT_EQ(taxa[1]->preferredTaxon(), nullptr);

    // Sorting through the synonyms puts diplostoma where bulloides stands.
    list.sort(1, 0);
    EXPECT_EQ(ids(list), (std::vector<int>{104, 105, 101}));
    list.sort(1, -1);
    EXPECT_EQ(ids(list), (std::vector<int>{104, 101, 105}));

    // Once applied, the same scheme is not looked up again unless forced.
    run("UPDATE SYNONYMY SET pref=104 WHERE spec_id=105");
    commit();
    list.applySynonymy(1, 0);
    EXPECT_EQ(taxa[0]->preferredTaxon()->id(), 101);
    // Scheme 0 leaves the synonyms already found in place.
    list.applySynonymy(0, 0);
    EXPECT_EQ(taxa[0]->preferredTaxon()->id(), 101);
    list.applySynonymy(1, 1);
    EXPECT_EQ(taxa[0]->preferredTaxon()->id(), 104);

    // The second scheme applies on top of the first.
    run("UPDATE SYNONYMY SET pref=101 WHERE spec_id=105");
    commit();
    list.applySynonymy(1, 1);
    // The second lookup starts from the first one's result: 105 leads to 101 in scheme 1, and 101
    // to 103 in scheme 2. 101 has no synonym in scheme 1 and goes to 103 directly.
    list.applySecondSynonymy(2, 0);
    EXPECT_EQ(list.synonymyScheme, 1);
    EXPECT_EQ(list.secondSynonymyScheme, 2);
    // The fatal assertion leaves the test here, before the lines below would follow a null
    // pointer.
    for (Taxon* t : taxa) {
        if (t->id() == 104)
            EXPECT_EQ(t->secondPreferredTaxon(), nullptr);
        else
            ASSERT_NE(t->secondPreferredTaxon(), nullptr) << t->id();
    }
    EXPECT_EQ(taxa[0]->secondPreferredTaxon()->id(), 103);
    EXPECT_EQ(taxa[1]->secondPreferredTaxon()->id(), 103);
    EXPECT_EQ(synonymySchemeName(1), "");
}

VX_DB_SUITE(TaxonTest);
