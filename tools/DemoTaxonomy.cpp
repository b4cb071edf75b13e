// The taxonomy: categories, genera with the ages they lived in, species with
// an age range, a chance to be found and an abundance, marker species whose
// tops define the zone boundaries, junior synonyms, taxon groups and sets, and
// the event dictionary.
#include "tools/DemoModel.h"

#include <algorithm>
#include <cmath>
#include <set>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

// A genus takes its discipline from the row whose mnemonic equals its category, and the discipline
// then decides the authors and the list its taxa join. BF has no genera in the table below;
// benthic foraminifera are entered under BFC and BFA.
const Category categoryRows[] = {
    {"PF", "PLANKTONIC FORAMINIFERA", 'M', {255, 128, 0}},
    {"BF", "BENTHIC FORAMINIFERA", 'M', {0, 128, 255}},
    {"BFC", "BENTHIC FORAMINIFERA - CALCAREOUS", 'M', {0, 160, 220}},
    {"BFA", "BENTHIC FORAMINIFERA - AGGLUTINATED", 'M', {120, 80, 40}},
    {"OS", "OSTRACODA", 'M', {160, 0, 160}},
    {"RAD", "RADIOLARIA", 'M', {200, 0, 0}},
    {"DIA", "DIATOMS", 'M', {0, 150, 130}},
    {"NC", "CALCAREOUS NANNOFOSSILS", 'N', {0, 0, 200}},
    {"NCD", "CALCAREOUS NANNOFOSSILS - DISCOASTERS", 'N', {90, 0, 200}},
    {"PD", "DINOFLAGELLATE CYSTS", 'P', {0, 140, 0}},
    {"PS", "SPORES", 'P', {150, 110, 0}},
    {"PP", "POLLEN", 'P', {200, 170, 0}},
    {"PA", "ACRITARCHS AND ALGAE", 'P', {0, 180, 180}},
    {"AM", "AMMONITES", 'A', {140, 60, 20}},
    {"ABV", "BIVALVES", 'A', {100, 100, 100}},
    {"AG", "GASTROPODS", 'A', {160, 120, 60}},
    {"AE", "ECHINOIDS", 'A', {180, 60, 120}},
    {"AR", "BRACHIOPODS", 'A', {60, 120, 60}},
    {"AS", "BELEMNITES", 'A', {90, 60, 140}},
};

struct GenusRow {
    const char* name;
    const char* cat;
    double youngest, oldest;
};

// Ages in Ma, young end first. The ranges limit what can be generated: a marker needs a genus that
// is alive at the boundary and reaches at least 0.6 Ma further back. Narrowing a range can
// therefore leave a zone boundary without a marker. The category must be spelled as in
// categoryRows, or the genus keeps its default discipline.
const GenusRow genusRows[] = {
    {"Globigerina", "PF", 0, 40},          {"Globigerinoides", "PF", 0, 23},
    {"Globorotalia", "PF", 0, 23},         {"Neogloboquadrina", "PF", 0, 12},
    {"Orbulina", "PF", 0, 15},             {"Globoquadrina", "PF", 5, 23},
    {"Catapsydrax", "PF", 14, 40},         {"Paragloborotalia", "PF", 10, 30},
    {"Turborotalia", "PF", 33, 46},        {"Acarinina", "PF", 37, 62},
    {"Morozovella", "PF", 45, 63},         {"Subbotina", "PF", 22, 65},
    {"Hantkenina", "PF", 33.9, 49},        {"Chiloguembelina", "PF", 27, 63},
    {"Pseudohastigerina", "PF", 32, 56},   {"Globigerinatheka", "PF", 33.9, 46},
    {"Cassigerinella", "PF", 15, 34},      {"Praeorbulina", "PF", 14.5, 17.5},
    {"Globotruncana", "PF", 66, 87},       {"Heterohelix", "PF", 66, 100},
    {"Hedbergella", "PF", 66, 126},        {"Rugoglobigerina", "PF", 66, 83},
    {"Whiteinella", "PF", 88, 96},         {"Praeglobotruncana", "PF", 90, 101},
    {"Rotalipora", "PF", 93.9, 108},       {"Planomalina", "PF", 99, 103},
    {"Globanomalina", "PF", 55, 62},       {"Parasubbotina", "PF", 40, 64},
    {"Sphaeroidinellopsis", "PF", 3, 15},  {"Pulleniatina", "PF", 0, 6},
    {"Favusella", "PF", 99, 140},          {"Blowiella", "PF", 110, 130},
    {"Uvigerina", "BFC", 0, 40},           {"Bolivina", "BFC", 0, 100},
    {"Bulimina", "BFC", 0, 80},            {"Cibicidoides", "BFC", 0, 70},
    {"Gyroidina", "BFC", 0, 100},          {"Lenticulina", "BFC", 0, 145},
    {"Nodosaria", "BFC", 0, 145},          {"Stilostomella", "BFC", 0.7, 65},
    {"Pullenia", "BFC", 0, 80},            {"Melonis", "BFC", 0, 40},
    {"Elphidium", "BFC", 0, 30},           {"Ammonia", "BFC", 0, 20},
    {"Cassidulina", "BFC", 0, 30},         {"Gavelinella", "BFC", 66, 125},
    {"Stensioeina", "BFC", 66, 90},        {"Osangularia", "BFC", 30, 110},
    {"Nonion", "BFC", 0, 60},              {"Oridorsalis", "BFC", 0, 80},
    {"Anomalinoides", "BFC", 10, 70},      {"Pleurostomella", "BFC", 5, 100},
    {"Globobulimina", "BFC", 0, 40},       {"Sigmoilopsis", "BFC", 0, 40},
    {"Quinqueloculina", "BFC", 0, 60},     {"Epistomina", "BFC", 95, 145},
    {"Spiroplectammina", "BFA", 20, 70},   {"Reticulophragmium", "BFA", 20, 60},
    {"Haplophragmoides", "BFA", 0, 120},   {"Rhabdammina", "BFA", 0, 100},
    {"Bathysiphon", "BFA", 0, 100},        {"Ammodiscus", "BFA", 0, 140},
    {"Glomospira", "BFA", 25, 90},         {"Karrerulina", "BFA", 10, 80},
    {"Trochammina", "BFA", 0, 100},        {"Cyclammina", "BFA", 0, 45},
    {"Recurvoides", "BFA", 20, 100},       {"Rzehakina", "BFA", 56, 80},
    {"Textularia", "BFA", 0, 60},          {"Gaudryina", "BFA", 20, 110},
    {"Dorothia", "BFA", 30, 110},          {"Ammobaculites", "BFA", 0, 130},
    {"Hormosina", "BFA", 40, 100},         {"Cytheridea", "OS", 0, 40},
    {"Krithe", "OS", 0, 80},               {"Bairdia", "OS", 0, 145},
    {"Cythereis", "OS", 66, 120},          {"Loxoconcha", "OS", 0, 30},
    {"Henryhowella", "OS", 0, 40},         {"Cytherella", "OS", 0, 145},
    {"Trachyleberis", "OS", 20, 70},       {"Cenosphaera", "RAD", 30, 100},
    {"Spongodiscus", "RAD", 0, 60},        {"Dictyomitra", "RAD", 66, 130},
    {"Coscinodiscus", "DIA", 0, 56},       {"Triceratium", "DIA", 20, 60},
    {"Stephanopyxis", "DIA", 0, 70},       {"Coccolithus", "NC", 0, 66},
    {"Reticulofenestra", "NC", 0, 50},     {"Cyclicargolithus", "NC", 10, 40},
    {"Sphenolithus", "NC", 3.6, 60},       {"Helicosphaera", "NC", 0, 50},
    {"Pontosphaera", "NC", 0, 50},         {"Calcidiscus", "NC", 0, 25},
    {"Emiliania", "NC", 0, 0.3},           {"Gephyrocapsa", "NC", 0, 2},
    {"Pseudoemiliania", "NC", 0.4, 4},     {"Chiasmolithus", "NC", 30, 63},
    {"Toweius", "NC", 45, 62},             {"Ericsonia", "NC", 30, 62},
    {"Prinsius", "NC", 58, 66},            {"Cruciplacolithus", "NC", 52, 66},
    {"Fasciculithus", "NC", 55, 63},       {"Heliolithus", "NC", 57, 60},
    {"Isthmolithus", "NC", 32, 37},        {"Watznaueria", "NC", 66, 145},
    {"Eiffellithus", "NC", 66, 110},       {"Prediscosphaera", "NC", 66, 115},
    {"Micula", "NC", 66, 89},              {"Arkhangelskiella", "NC", 66, 84},
    {"Broinsonia", "NC", 72, 100},         {"Lithraphidites", "NC", 66, 125},
    {"Nannoconus", "NC", 90, 145},         {"Zeugrhabdotus", "NC", 66, 145},
    {"Tribrachiatus", "NC", 52, 55.5},     {"Ellipsolithus", "NC", 50, 60},
    {"Neochiastozygus", "NC", 47, 62},     {"Amaurolithus", "NC", 4.5, 7.4},
    {"Ceratolithus", "NC", 0, 6},          {"Discoaster", "NCD", 1.9, 58},
    {"Catinaster", "NCD", 9.5, 11.3},      {"Spiniferites", "PD", 0, 130},
    {"Operculodinium", "PD", 0, 60},       {"Achomosphaera", "PD", 0, 130},
    {"Impagidinium", "PD", 0, 90},         {"Wetzeliella", "PD", 33, 56},
    {"Deflandrea", "PD", 30, 70},          {"Apectodinium", "PD", 53, 57},
    {"Cerodinium", "PD", 55, 80},          {"Palaeoperidinium", "PD", 56, 100},
    {"Thalassiphora", "PD", 20, 60},       {"Glaphyrocysta", "PD", 30, 60},
    {"Areoligera", "PD", 25, 66},          {"Hystrichosphaeridium", "PD", 20, 120},
    {"Cordosphaeridium", "PD", 25, 65},    {"Enneadocysta", "PD", 30, 45},
    {"Phthanoperidinium", "PD", 35, 56},   {"Eatonicysta", "PD", 45, 51},
    {"Diphyes", "PD", 40, 60},             {"Chiropteridium", "PD", 22, 32},
    {"Distatodinium", "PD", 15, 45},       {"Cleistosphaeridium", "PD", 10, 60},
    {"Hystrichokolpoma", "PD", 20, 60},    {"Lingulodinium", "PD", 0, 50},
    {"Bitectatodinium", "PD", 0, 10},      {"Reticulatosphaera", "PD", 5, 25},
    {"Palaeocystodinium", "PD", 15, 66},   {"Isabelidinium", "PD", 66, 90},
    {"Odontochitina", "PD", 66, 110},      {"Chatangiella", "PD", 66, 90},
    {"Trithyrodinium", "PD", 66, 75},      {"Spinidinium", "PD", 50, 80},
    {"Alterbidinium", "PD", 66, 80},       {"Areosphaeridium", "PD", 33, 45},
    {"Unipontidinium", "PD", 13, 15},      {"Deltoidospora", "PS", 0, 145},
    {"Laevigatosporites", "PS", 0, 145},   {"Cicatricosisporites", "PS", 20, 145},
    {"Osmundacidites", "PS", 0, 145},      {"Stereisporites", "PS", 0, 100},
    {"Gleicheniidites", "PS", 40, 145},    {"Appendicisporites", "PS", 90, 125},
    {"Pinuspollenites", "PP", 0, 80},      {"Inaperturopollenites", "PP", 0, 100},
    {"Tricolporopollenites", "PP", 0, 66}, {"Alnipollenites", "PP", 0, 60},
    {"Caryapollenites", "PP", 5, 66},      {"Tiliaepollenites", "PP", 0, 50},
    {"Momipites", "PP", 20, 66},           {"Sequoiapollenites", "PP", 10, 100},
    {"Classopollis", "PP", 66, 145},       {"Aquilapollenites", "PP", 66, 80},
    {"Triporopollenites", "PP", 10, 90},   {"Cerebropollenites", "PP", 100, 145},
    {"Micrhystridium", "PA", 0, 145},      {"Veryhachium", "PA", 0, 145},
    {"Leiosphaeridia", "PA", 0, 145},      {"Paralecaniella", "PA", 40, 70},
    {"Botryococcus", "PA", 0, 145},        {"Tasmanites", "PA", 0, 145},
    {"Hoploscaphites", "AM", 66, 72},      {"Acanthoceras", "AM", 93, 96},
    {"Mantelliceras", "AM", 97, 100},      {"Hoplites", "AM", 105, 110},
    {"Baculites", "AM", 66, 90},           {"Deshayesites", "AM", 120, 125},
    {"Schloenbachia", "AM", 94, 100},      {"Inoceramus", "ABV", 66, 100},
    {"Pecten", "ABV", 0, 60},              {"Ostrea", "ABV", 0, 100},
    {"Nucula", "ABV", 0, 145},             {"Glycymeris", "ABV", 0, 100},
    {"Arctica", "ABV", 0, 60},             {"Spondylus", "ABV", 0, 100},
    {"Limopsis", "ABV", 0, 70},            {"Turritella", "AG", 0, 100},
    {"Natica", "AG", 0, 66},               {"Aporrhais", "AG", 0, 100},
    {"Conus", "AG", 0, 50},                {"Micraster", "AE", 84, 92},
    {"Echinocorys", "AE", 66, 90},         {"Conulus", "AE", 90, 100},
    {"Echinocardium", "AE", 0, 30},        {"Terebratulina", "AR", 0, 100},
    {"Kingena", "AR", 90, 100},            {"Belemnitella", "AS", 66, 80},
    {"Actinocamax", "AS", 85, 95},         {"Neohibolites", "AS", 100, 125},
};

// Drawn at random for a genus, so the pairing of names is arbitrary. An entry listed twice, such
// as arca, is only drawn more often; it is the set of used names that keeps a species from
// occurring twice in one genus.
const char* const epithets[] = {
    "bulloides",    "menardii",    "margaritae",   "obliqua",      "acostaensis",  "siphonifera",  "triloba",
    "sacculifera",  "mayeri",      "dehiscens",    "kugleri",      "opima",        "ampliapertura", "cerroazulensis",
    "frontosa",     "aragonensis", "subbotinae",   "velascoensis", "angulata",     "pseudobulloides", "trinidadensis",
    "contusa",      "arca",        "elevata",      "asymetrica",   "concavata",    "helvetica",    "cushmani",
    "appenninica",  "ticinensis",  "bentonensis",  "planispira",   "elegans",      "peregrina",    "pigmentaria",
    "hirsuta",      "mexicana",    "costata",      "girardana",    "ungeriana",    "affinis",      "pomeroli",
    "barbadensis",  "subglobosa",  "soldanii",     "dutemplei",    "beccarii",     "crassa",       "carinata",
    "inflata",      "truncatulinoides", "puncticulata", "scitula",   "praescitula",  "conoidea",     "miozea",
    "zealandica",   "pachyderma",  "incompta",     "universa",     "suturalis",    "venezuelana",  "primordius",
    "altispira",    "seminulina",  "nana",         "euapertura",   "tripartita",   "linaperta",    "index",
    "rotundata",    "grandis",     "kemperi",      "coronata",     "stuarti",      "lapparenti",   "arca",
    "marginata",    "sigali",      "renzi",        "pelagica",     "pulchra",      "tumida",       "lunata",
    "pseudoumbilica", "floridana", "abisectus",    "bisecta",      "reticulata",   "scrippsae",    "formosa",
    "barbadiensis", "saipanensis", "tani",         "multiradiatus", "mohleri",     "bramlettei",   "lodoensis",
    "sublodoensis", "kuepperi",    "orthostylus",  "contortus",    "tenuis",       "pertusus",     "danicus",
    "barnesiae",    "eximius",     "cavus",        "quadrata",     "cretacea",     "floralis",     "ramosus",
    "furcatus",     "gartneri",    "hayi",         "parca",        "cymbiformis",  "staurophora",  "ponticula",
    "mirabilis",    "membranaceus", "ramosa",      "pseudofurcatus", "fusiformis", "polyedrica",   "hirtus",
    "ventriosum",   "pellitum",    "pavimentum",   "galeatum",     "minor",        "major",        "simplex",
    "robusta",      "spinosa",     "ovalis",       "gracilis",     "oblonga",      "communis",     "vulgaris",
    "cingulata",    "striata",     "laevis",       "granulata",    "punctata",     "echinata",     "tenuissima",
    "magna",        "parva",       "longicornis",  "brevispinosa", "mollis",       "aspera",       "plicata",
    "reticulosa",   "sphaerica",   "fragilis",     "compacta",     "varians",      "hispida",      "borealis",
    "septentrionalis", "australis", "orientalis",  "occidentalis", "caldrae",      "harrowensis",  "kellasensis",
};

struct AuthorRow {
    const char* name;
    // The earliest year for this author; add() puts up to 40 years on top, so 1927 with a draw of
    // 12 becomes 1939.
    int year;
};

const AuthorRow microAuthors[] = {
    {"d'Orbigny", 1826}, {"Cushman", 1927}, {"Bolli", 1957},   {"Blow", 1959},        {"Brady", 1884},
    {"Reuss", 1851},     {"Subbotina", 1953}, {"Loeblich & Tappan", 1957}, {"Plummer", 1926},
    {"Parker & Jones", 1865}, {"Kaminski", 1988}, {"Gradstein & Berggren", 1981}, {"Brotzen", 1936},
    {"Hofker", 1957},    {"Chapman", 1900}, {"Schwager", 1866}, {"Hantken", 1875},   {"Grzybowski", 1896},
};
const AuthorRow nannoAuthors[] = {
    {"Bramlette & Sullivan", 1961}, {"Martini", 1971}, {"Hay & Mohler", 1967}, {"Bukry", 1973},
    {"Deflandre", 1952}, {"Stradner", 1961}, {"Perch-Nielsen", 1971}, {"Roth", 1970}, {"Gartner", 1969},
    {"Kamptner", 1963},  {"Black", 1967},   {"Reinhardt", 1966}, {"Okada & Bukry", 1980}, {"Theodoridis", 1984},
};
const AuthorRow palyAuthors[] = {
    {"Davey & Williams", 1966}, {"Eisenack", 1954}, {"Williams & Downie", 1966}, {"Wetzel", 1933},
    {"Costa & Downie", 1976},   {"Stover", 1977},   {"Bujak", 1980},  {"Potonie", 1956},  {"Thomson & Pflug", 1953},
    {"Krutzsch", 1959},         {"Cookson & Eisenack", 1958}, {"Drugg", 1967}, {"Lentin & Williams", 1973},
    {"Wall", 1967},             {"Ehrenberg", 1838},
};
const AuthorRow macroAuthors[] = {
    {"Sowerby", 1817}, {"Lamarck", 1801}, {"Schlotheim", 1820}, {"Mantell", 1822}, {"d'Orbigny", 1841},
    {"Linnaeus", 1758}, {"Parkinson", 1811}, {"Phillips", 1829}, {"Woods", 1912}, {"Spath", 1926},
};

// Taxa per category at the default size, before markers.
struct CategoryCount {
    const char* cat;
    // A target for the whole category: buildTaxonomy subtracts the markers already made and fills
    // up the rest. The category needs at least one genus, because the new taxa are dealt out by a
    // remainder of the number of genera.
    int count;
};
const CategoryCount categoryCounts[] = {
    {"PF", 55}, {"BFC", 55}, {"BFA", 35}, {"OS", 12}, {"RAD", 6}, {"DIA", 7}, {"NC", 85}, {"NCD", 10},
    {"PD", 75}, {"PS", 15},  {"PP", 22},  {"PA", 10}, {"AM", 8},  {"ABV", 10}, {"AG", 6}, {"AE", 5},
    {"AR", 3},  {"AS", 5},
};

// Makes taxa and appends them to the taxonomy of world, which it holds by reference. All its draws
// come from one stream, so adding, removing or reordering a draw changes the taxa generated after
// it. Genera are passed by their position in the genera list, not by id.
struct TaxonFactory {
    DemoWorld& world;
    DemoRandom rnd;
    // Full names, genus and species, handed out so far. The synonyms in buildTaxonomy also reserve
    // their names here.
    std::set<std::string> used;

    Taxonomy& tx() { return world.taxonomy; }

    // Positions of the genera in table order. That order matters, since the first two genera of a
    // category receive its spp. entries.
    std::vector<int> generaOf(const std::string& cat)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < tx().genera.size(); ++i)
            if (tx().genera[i].cat == cat)
                out.push_back(static_cast<int>(i));
        return out;
    }

    const AuthorRow& author(char disc)
    {
        switch (disc) {
        case 'M':
            return microAuthors[rnd.next() % std::size(microAuthors)];
        case 'N':
            return nannoAuthors[rnd.next() % std::size(nannoAuthors)];
        case 'P':
            return palyAuthors[rnd.next() % std::size(palyAuthors)];
        default:
            return macroAuthors[rnd.next() % std::size(macroAuthors)];
        }
    }

    // A species name not yet used in the genus.
    std::string epithet(int genus)
    {
        // insert() tests and reserves the name in one step: its second value is false if the genus
        // already has the species, and another one is drawn. The limit of 400 tries stops the
        // search from running on when a genus has nearly used up the list.
        for (int tries = 0; tries < 400; ++tries) {
            std::string e = epithets[rnd.next() % std::size(epithets)];
            if (used.insert(tx().genera[static_cast<std::size_t>(genus)].name + " " + e).second)
                return e;
        }
        // The number is the size of the set, which grows with each new name, so a later fallback
        // gets a higher number and cannot repeat this one.
        std::string e = "sp. " + std::to_string(used.size());
        used.insert(tx().genera[static_cast<std::size_t>(genus)].name + " " + e);
        return e;
    }

    // Appends a taxon living from fad, the old end, to lad, the young end, and returns its
    // position in taxa. addRanged, addMarker and the spp. entries all pass through here; the
    // latter two overwrite some of the drawn values afterwards.
    int add(int genus, double lad, double fad)
    {
        const Genus& g = tx().genera[static_cast<std::size_t>(genus)];
        Taxon t;
        t.id = static_cast<int>(tx().taxa.size()) + 1;
        t.genus = genus;
        t.disc = g.disc;
        t.species = epithet(genus);
        const AuthorRow& a = author(g.disc);
        t.author = a.name;
        t.year = a.year + rnd.range(0, 40);
        t.lad = std::round(lad * 1000.0) / 1000.0;
        t.fad = std::round(fad * 1000.0) / 1000.0;
        // A range of zero or reversed length is stretched to 0.05 Ma towards the past, so fad
        // stays older than lad. The peak below is drawn after this and so falls within the final
        // range.
        if (t.fad <= t.lad + 0.05)
            t.fad = t.lad + 0.05;
        t.presence = rnd.uniform(0.3, 0.75);
        // Drawing the exponent evenly favours small values: the result runs from about 1.3 to
        // 13.5, and half of the draws lie below about 4.3.
        t.abundance = std::exp(rnd.uniform(0.3, 2.6));
        t.peak = rnd.uniform(t.lad, t.fad);
        t.fraction = g.cat == "PF" ? rnd.range(0, 1) : rnd.range(0, 2);
        // One draw decides between exclusive cases by cumulative limits: 3 % become cf., 2 % aff.,
        // 2 % get a subspecies, 1 % sensu, and the remaining 92 % stay plain. A draw of 0.06
        // passes the first two limits and gives a subspecies.
        double q = rnd.uniform();
        if (q < 0.03)
            t.q1 = "cf.";
        else if (q < 0.05)
            t.q1 = "aff.";
        else if (q < 0.07) {
            t.subSpecies = epithets[rnd.next() % std::size(epithets)];
        } else if (q < 0.08) {
            t.q2 = "sensu";
        }
        // Only q1 and the subspecies enter the name; sensu stays in q2. A cf. form reads like
        // Globigerina cf. bulloides.
        t.name = g.name + " " + (t.q1.empty() ? "" : t.q1 + " ") + t.species +
                 (t.subSpecies.empty() ? "" : " " + t.subSpecies);
        // Up to four letters each of genus and species, in capitals, after the category:
        // Globigerina bulloides becomes PF:GLOBBULL. The code is not unique, as Globorotalia
        // bulloides would give the same one.
        std::string code = g.name.substr(0, 4) + t.species.substr(0, std::min<std::size_t>(4, t.species.size()));
        for (auto& c : code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        t.alphaCode = g.cat + ":" + code;
        tx().taxa.push_back(t);
        int index = static_cast<int>(tx().taxa.size()) - 1;
        // byDiscipline holds positions in taxa, so the taxon has to be appended first and the list
        // may not be reordered later.
        tx().byDiscipline[static_cast<std::size_t>(disciplineIndex(t.disc))].push_back(index);
        return index;
    }

    // A taxon within the genus's ages, lasting 1.5 Ma to most of the genus's span.
    int addRanged(int genus)
    {
        const Genus& g = tx().genera[static_cast<std::size_t>(genus)];
        double span = g.oldest - g.youngest;
        // The lower limit of 2.0 keeps the upper end of the draw above 1.5 for short-lived genera,
        // and the minimum with span keeps the taxon inside its genus. A span of 40 Ma allows 1.5
        // to 28 Ma; Emiliania, with 0.3 Ma, gets its whole span, and the top can then only lie at
        // 0.
        double duration = std::min(span, rnd.uniform(1.5, std::max(2.0, span * 0.7)));
        double lad = rnd.uniform(g.youngest, g.oldest - duration);
        return add(genus, lad, lad + duration);
    }

    // A marker whose top lies at the boundary age.
    int addMarker(const std::vector<std::string>& cats, double age)
    {
        std::vector<int> fitting;
        for (const auto& cat : cats)
            for (int g : generaOf(cat)) {
                const Genus& gen = tx().genera[static_cast<std::size_t>(g)];
                // The 0.6 Ma leave room for a range below the boundary. At 65.5 Ma a nannofossil
                // genus would have to reach 66.1 Ma, but the younger genera end at 66 and the
                // Cretaceous ones begin there, so none fits and the result is -1.
                if (gen.youngest <= age && gen.oldest >= age + 0.6)
                    fitting.push_back(g);
            }
        if (fitting.empty())
            return -1;
        int g = rnd.pick(fitting);
        const Genus& gen = tx().genera[static_cast<std::size_t>(g)];
        // The base lies 1.5 to 8 Ma below the top but not below the genus. A genus with just 0.6
        // Ma left gives a marker of 0.6 Ma.
        double fad = std::min(gen.oldest, age + rnd.uniform(1.5, 8.0));
        int i = add(g, age, fad);
        // Taken only after add(), which may move the elements of taxa when it appends. gen stays
        // valid because the genera do not grow here.
        Taxon& t = tx().taxa[static_cast<std::size_t>(i)];
        t.marker = true;
        // Replaces the draw of add(), 0.3 to 0.75, with a higher chance, so that the species
        // defining a zone are found in most places where they lived.
        t.presence = rnd.uniform(0.8, 0.92);
        t.abundance = rnd.uniform(3.0, 8.0);
        // add() may have drawn a qualifier or a subspecies. A marker is a plain species, so these
        // are cleared and the name, which could contain them, is put together again.
        t.q1.clear();
        t.q2.clear();
        t.subSpecies.clear();
        t.name = gen.name + " " + t.species;
        return i;
    }
};

} // namespace

// Expects the zone boundaries from buildStratigraphy. The order of the steps counts: genera before
// taxa, markers before the rest so that they count towards the category totals, synonyms before
// the groups so that they join them, and events last, when it is known which taxa are juniors.
void buildTaxonomy(DemoWorld& world)
{
    Taxonomy& tx = world.taxonomy;
    TaxonFactory f{world, world.random.fork(21), {}};

    for (const auto& c : categoryRows)
        tx.categories.push_back(c);
    for (const auto& row : genusRows) {
        Genus g;
        g.id = static_cast<int>(tx.genera.size()) + 1;
        g.name = row.name;
        g.cat = row.cat;
        g.youngest = row.youngest;
        g.oldest = row.oldest;
        // Copies the discipline from the category of the same mnemonic.
        for (const auto& c : categoryRows)
            if (g.cat == c.mnem)
                g.disc = c.disc;
        tx.genera.push_back(g);
    }

    // Markers first: each zone boundary is the top of one marker species.
    for (auto& b : world.strat.boundaries[0]) {
        // markerTaxon is a position in taxa, or -1. Benthic genera are tried only if no planktonic
        // genus spans the age.
        b.markerTaxon = f.addMarker({"PF"}, b.age);
        if (b.markerTaxon < 0)
            b.markerTaxon = f.addMarker({"BFC", "BFA"}, b.age);
    }
    for (auto& b : world.strat.boundaries[1])
        b.markerTaxon = f.addMarker({"NC", "NCD"}, b.age);

    double scale = world.sizeFactor(0.3, 1.0, 1.5);
    for (const auto& cc : categoryCounts) {
        std::vector<int> genera = f.generaOf(cc.cat);
        int have = 0;
        for (const auto& t : tx.taxa)
            if (tx.genera[static_cast<std::size_t>(t.genus)].cat == cc.cat)
                ++have;
        // At scale 1.0 PF aims at 55, of which 32 are markers, so 23 remain: two spp. entries and
        // 21 species. At 0.3 the target is below the number of markers, want is negative and both
        // loops are skipped. The minimum of 3 keeps small categories from vanishing.
        int want = std::max(3, static_cast<int>(std::lround(cc.count * scale))) - have;
        // One long-ranging "spp." entry for the first genera of the category.
        for (std::size_t k = 0; k < genera.size() && k < 2 && want > 0; ++k, --want) {
            const Genus& g = tx.genera[static_cast<std::size_t>(genera[k])];
            int i = f.add(genera[k], g.youngest, g.oldest);
            // Fetched after add(), which may have moved the elements. The calls draws an epithet
            // and an author as for other taxa; these are then replaced, and the range stays that
            // of the whole genus.
            Taxon& t = tx.taxa[static_cast<std::size_t>(i)];
            t.species = "spp.";
            t.q1.clear();
            t.q2.clear();
            t.subSpecies.clear();
            t.author.clear();
            t.year = 0;
            // Keeps the entry out of the synonyms, the paired events and the lumping of species,
            // which are meant for real species.
            t.longRanging = true;
            t.presence = 0.7;
            t.abundance = 12;
            t.name = g.name + " spp.";
        }
        // Deals the species out in turn, one for each genus and then again from the first, so that
        // no genus gets two more than another here.
        for (int k = 0; k < want; ++k)
            f.addRanged(genera[static_cast<std::size_t>(k) % genera.size()]);
    }

    // Junior synonyms: the same species under another genus of its category.
    std::size_t count = tx.taxa.size();
    // count was fixed beforehand, so the juniors appended in this loop are not visited and cannot
    // get juniors themselves.
    for (std::size_t i = 0; i < count; ++i) {
        Taxon& t = tx.taxa[i];
        // Chance comes last, so a number is drawn only for taxa that qualify. The same pattern is
        // used for the events below.
        if (t.marker || t.longRanging || !f.rnd.chance(0.05))
            continue;
        std::vector<int> others;
        for (int g : f.generaOf(tx.genera[static_cast<std::size_t>(t.genus)].cat))
            if (g != t.genus)
                others.push_back(g);
        if (others.empty())
            continue;
        int g = f.rnd.pick(others);
        std::string key = tx.genera[static_cast<std::size_t>(g)].name + " " + t.species;
        // If the other genus already has this species, the taxon goes without a junior; no second
        // genus is tried.
        if (!f.used.insert(key).second)
            continue;
        // A copy, so the junior shares ages, abundance, author and discipline with its senior.
        // Only its identity is changed below.
        Taxon j = t;
        j.id = static_cast<int>(tx.taxa.size()) + 1;
        j.genus = g;
        j.q1.clear();
        j.q2.clear();
        j.subSpecies.clear();
        j.name = key;
        j.senior = static_cast<int>(i);
        j.alphaCode = tx.genera[static_cast<std::size_t>(g)].cat + ":" + j.alphaCode.substr(j.alphaCode.find(':') + 1);
        // The size before the append is the position the junior will get. This has to happen
        // before push_back, which may move the elements and leave t dangling.
        t.junior = static_cast<int>(tx.taxa.size());
        tx.taxa.push_back(j);
        // Juniors are recorded only through their senior's occurrences.
    }

    // Taxon groups.
    auto group = [&](const std::string& name, const std::string& abr, Rgb rgb, auto test) {
        TaxonGroup g;
        g.id = static_cast<int>(tx.groups.size()) + 1;
        g.name = name;
        g.abr = abr;
        g.rgb = rgb;
        for (std::size_t i = 0; i < tx.taxa.size(); ++i)
            if (test(tx.taxa[i], tx.genera[static_cast<std::size_t>(tx.taxa[i].genus)].cat))
                g.taxa.push_back(static_cast<int>(i));
        tx.groups.push_back(g);
    };
    auto inCat = [](std::initializer_list<const char*> cats) {
        // Copied into a vector because the returned test is used after this call has ended, when
        // the initializer list may be gone.
        std::vector<std::string> list(cats.begin(), cats.end());
        return [list](const Taxon&, const std::string& cat) {
            return std::find(list.begin(), list.end(), cat) != list.end();
        };
    };
    group("Planktonic foraminifera", "PLK", {255, 128, 0}, inCat({"PF"}));
    group("Calcareous benthics", "CBEN", {0, 160, 220}, inCat({"BFC"}));
    group("Agglutinated benthics", "ABEN", {120, 80, 40}, inCat({"BFA"}));
    group("Ostracods", "OSTR", {160, 0, 160}, inCat({"OS"}));
    group("Siliceous microfossils", "SIL", {200, 0, 0}, inCat({"RAD", "DIA"}));
    group("Calcareous nannofossils", "NANO", {0, 0, 200}, inCat({"NC"}));
    group("Discoasters", "DISC", {90, 0, 200}, inCat({"NCD"}));
    group("Dinoflagellate cysts", "DINO", {0, 140, 0}, inCat({"PD"}));
    group("Spores", "SPOR", {150, 110, 0}, inCat({"PS"}));
    group("Pollen", "POLL", {200, 170, 0}, inCat({"PP"}));
    group("Acritarchs and algae", "ACRI", {0, 180, 180}, inCat({"PA"}));
    group("Macrofossils", "MACR", {140, 60, 20}, inCat({"AM", "ABV", "AG", "AE", "AR", "AS"}));
    group("Foraminiferal markers", "FMRK", {255, 0, 0},
          [](const Taxon& t, const std::string&) { return t.marker && t.disc == 'M'; });
    group("Nannofossil markers", "NMRK", {0, 0, 0},
          [](const Taxon& t, const std::string&) { return t.marker && t.disc == 'N'; });
    // Tests the top of the range, so the species must have died out by the end of the Cretaceous;
    // a top at exactly 66.0 counts.
    group("Cretaceous planktonics", "KPLK", {0, 128, 0},
          [](const Taxon& t, const std::string& cat) { return cat == "PF" && t.lad >= 66.0; });
    // Takes a species whose range overlaps 23 to 66 Ma, even if part of it lies outside: 20 to 30
    // Ma passes, 10 to 23 Ma does not.
    group("Deep-water agglutinates", "DWAF", {0, 0, 0}, [](const Taxon& t, const std::string& cat) {
        return cat == "BFA" && t.lad < 66.0 && t.fad > 23.0;
    });

    // Event dictionary: a paired event (top and base) for every marker and
    // for a share of the other taxa, single acme events for a few.
    DemoRandom er = world.random.fork(23);
    for (auto& t : tx.taxa) {
        if (t.senior >= 0 || t.longRanging)
            continue;
        // Markers get an event without a draw; of the others, except macrofossils, about 8 % do.
        // nextEvent also numbers the acme events below, so the ids of both kinds are distinct, and
        // 0 is left to mean no event.
        if (t.marker || (t.disc != 'A' && er.chance(0.08)))
            t.topEvent = world.nextEvent++;
    }
    int acmes = 0;
    for (auto& t : tx.taxa)
        if (!t.marker && t.senior < 0 && t.disc != 'A' && t.presence > 0.6 && acmes < 10 && er.chance(0.2)) {
            t.singleEvent = world.nextEvent++;
            ++acmes;
        }
}

// Runs after buildTaxonomy and changes nothing in it. Links between taxa, genera and groups are
// positions in memory but ids in the tables, so each is looked up before it is written.
void writeTaxonomy(DemoWorld& world, DemoSql& sql)
{
    const Taxonomy& tx = world.taxonomy;
    RowWriter cats(sql, "CATEGORY", "cat_mnem,cat_name,disc_id");
    for (const auto& c : tx.categories)
        cats.add({sqlText(c.mnem), sqlText(c.name), sqlChar(c.disc)});
    cats.flush();

    RowWriter genera(sql, "GENUS", "gen_id,cat_mnem,q1,genus,q2,q3,sub_genus,q4");
    for (const auto& g : tx.genera)
        genera.add({sqlInt(g.id), sqlText(g.cat), sqlNull, sqlText(g.name), sqlNull, sqlNull, sqlNull, sqlNull});
    genera.flush();

    RowWriter species(sql, "SPECIES", "spec_id,gen_id,q1,species,q2,q3,sub_spec,q4,author,year,alphaCode");
    // Filled in the same loop as the species but flushed after them, so that the codes follow the
    // species they refer to. Groups and sets are written the same way.
    RowWriter codes(sql, "SIPMCODE", "spec_id,ccode,sipm_code");
    for (const auto& t : tx.taxa) {
        species.add({sqlInt(t.id), sqlInt(tx.genera[static_cast<std::size_t>(t.genus)].id), sqlText(t.q1),
                     sqlText(t.species), sqlText(t.q2), sqlText(t.q3), sqlText(t.subSpecies), sqlText(t.q4),
                     sqlText(t.author), sqlInt(t.year), sqlText(t.alphaCode)});
        // The discipline gives the leading digit and ten times the id the rest: id 57 in the first
        // discipline becomes 10000570. Codes of different disciplines stay apart while ids are
        // below a million.
        codes.add({sqlInt(t.id), sqlInt(1), sqlInt((disciplineIndex(t.disc) + 1) * 10000000 + t.id * 10)});
    }
    species.flush();
    codes.flush();

    RowWriter schemes(sql, "SYNSCH", "sch_id,name");
    schemes.add({sqlInt(2), sqlText("Revised taxonomy 2019")});
    schemes.add({sqlInt(3), sqlText("Lumped species (consultants)")});
    schemes.flush();

    // Scheme 1 (default) and 2 prefer the senior name of each junior synonym;
    // scheme 3 also lumps species of one genus whose ranges overlap.
    RowWriter syn(sql, "SYNONYMY", "spec_id,sch_id,pref");
    DemoRandom r = world.random.fork(25);
    for (const auto& t : tx.taxa) {
        if (t.senior < 0)
            continue;
        int pref = tx.taxa[static_cast<std::size_t>(t.senior)].id;
        syn.add({sqlInt(t.id), sqlInt(1), sqlInt(pref)});
        // About 40 % of the juniors have no row in scheme 2, so there the junior name is not
        // replaced and the schemes differ visibly.
        if (r.chance(0.6))
            syn.add({sqlInt(t.id), sqlInt(2), sqlInt(pref)});
        syn.add({sqlInt(t.id), sqlInt(3), sqlInt(pref)});
    }
    for (std::size_t i = 1; i < tx.taxa.size(); ++i) {
        const Taxon& a = tx.taxa[i - 1];
        const Taxon& b = tx.taxa[i];
        if (a.genus == b.genus && a.senior < 0 && b.senior < 0 && !a.marker && !b.marker && !a.longRanging &&
            !b.longRanging && a.lad < b.fad && b.lad < a.fad && r.chance(0.15))
            syn.add({sqlInt(b.id), sqlInt(3), sqlInt(a.id)});
    }
    syn.flush();

    RowWriter groups(sql, "TXGROUP", "grp_id,name,abr");
    RowWriter members(sql, "GROUPMBR", "grp_id,spec_id");
    for (const auto& g : tx.groups) {
        groups.add({sqlInt(g.id), sqlText(g.name), sqlText(g.abr)});
        for (int i : g.taxa)
            members.add({sqlInt(g.id), sqlInt(tx.taxa[static_cast<std::size_t>(i)].id)});
    }
    groups.flush();
    members.flush();

    RowWriter sets(sql, "GROUPSET", "grpset_id,name");
    RowWriter setMembers(sql, "SETMBR", "grpset_id,grp_id");
    struct SetRow {
        const char* name;
        std::vector<int> groups;
    };
    // The numbers are group ids, set by the order of the group() calls in buildTaxonomy: 13 and 14
    // are the two marker groups, 15 the Cretaceous planktonics. Group 16 belongs to no set.
    const SetRow setRows[] = {
        {"Micropalaeontology standard", {1, 2, 3, 4, 5}},
        {"Foraminiferal markers", {13}},
        {"Nannopalaeontology standard", {6, 7}},
        {"Palynology standard", {8, 9, 10, 11}},
        {"Macropalaeontology", {12}},
        {"All markers", {13, 14}},
        {"Cretaceous", {15}},
    };
    int setId = 1;
    for (const auto& s : setRows) {
        sets.add({sqlInt(setId), sqlText(s.name)});
        for (int g : s.groups)
            setMembers.add({sqlInt(setId), sqlInt(g)});
        ++setId;
    }
    sets.flush();
    setMembers.flush();

    RowWriter events(sql, "EVENTDIC", "ev_id,spec_id,ev_type,generate,name,creator,created");
    for (const auto& t : tx.taxa) {
        const DemoUser& u = userFor(t.disc);
        if (t.topEvent)
            events.add({sqlInt(t.topEvent), sqlInt(t.id), sqlChar('R'), sqlChar(t.marker ? 'Y' : 'N'),
                        sqlText(t.name), sqlText(u.abr), sqlDate({2020, 4, 1 + t.id % 28})});
        if (t.singleEvent)
            events.add({sqlInt(t.singleEvent), sqlInt(t.id), sqlChar('S'), sqlChar('N'), sqlText("Acme " + t.name),
                        sqlText(u.abr), sqlDate({2021, 1, 1 + t.id % 28})});
    }
    events.flush();
}

} // namespace vxdemo
