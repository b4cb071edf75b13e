#pragma once
// One sample of a well (a SAMPLES row): its depth interval, type and label,
// and per discipline and analysis its sample details with the occurrences
// found in them; its lithology shares and strontium ages.
#include "model/OwningList.h"
#include "model/Occurrence.h"
#include "platform/rw/RWDate.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TaxonList;

// Sample types: "CU" 1, "SC" 2, "CO" 4, "OC" 8, "LOG" 16; any other code is "CU".
int sampleTypeMask(const std::string& code);
// The code a type text stands for: trimmed, upper case, "CU" when unknown.
std::string sampleTypeCode(const std::string& text);
constexpr int allSampleTypes = 31;

// The key of an analysis: the analyst's abbreviation, then "/" and the
// analysis number when that is above 1 ("ABC", "ABC/2").
std::string analystKey(const std::string& abbreviation, int analysisNumber);
// A key taken apart: a '/' and a number above 1 at its end are the analysis
// number, whatever slashes the abbreviation itself holds ("A/B" is one
// abbreviation, "A/B/2" its second analysis).
struct AnalystKeyParts {
    std::string abbreviation;
    int number = 1;
};
AnalystKeyParts splitAnalystKey(const std::string& key);

// One lithology share of a sample (VXSLITH with LITHDESC).
struct Slith {
    int samp_id = 0;
    int lith_id = 0;
    std::string description;
    std::string abbreviation;
    int percnt = 0;
};

// Strontium isotope age of a sample for an interpretation (VXSSR).
struct SrAge {
    int interp_id = 0;
    float ratio = 0, age = 0, age_below = 0, ageplus = 0, ageminus = 0;
};

class Sample {
public:
    // One analysis of one discipline on the sample (SMPDTL with its ANALY_HDR).
    struct Smpdtl {
        char disc = 0;
        std::string analyst;   // analyst key: abbreviation, "/" and the analysis number above 1
        std::string picker;
        std::string source;
        std::string notes;     // at most 240 characters
        RWDate modified;
        std::string modifier;
        char barren = 'N';     // 'Y' barren
        int fromDatabase = 0;
        float weight = 0;      // analysed weight, for count scaling
        float coarse = 0, medium = 0, fine = 0;   // split fractions
        // Held by value, one block per analysis: a well's many occurrences
        // are not a heap object each.
        std::vector<Fssabnd> occurrences;
        int occurrencesComplete = 0;
        int proximal = 0, distal = 0;
        int red = 0, green = 0, blue = 0;
        int abnsch_id = 0;
    };

    static constexpr std::size_t labelWidth = 15;
    static constexpr std::size_t notesWidth = 240;

    // A loaded row: an empty type is "CU"; missing depths are filled from each other.
    Sample(int well_id, int samp_id, double top, const std::string& type, int grid_x, int grid_y, double base,
           int topNull, int baseNull);
    // Reads the sample of a well; samp_id becomes 0 when it is not in the database.
    Sample(int well_id, int samp_id);
    ~Sample();
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    void fillMissingDepth();
    // The depth that places the sample: the base (the top in tops mode, or when
    // the base is 0), with the core shift when asked; feet for unit 'F'.
    double getDepth(char unit, int notRead = 0, int addShift = 0) const;
    double getTopDepth(char unit, int notRead = 0, int addShift = 0) const;
    double getBaseDepth(char unit, int notRead = 0, int addShift = 0) const;
    void setTopDepth(double value, char unit, int isNull);
    void setBaseDepth(double value, char unit, int isNull);
    void setType(const std::string& code);
    void setLabel(const std::string& text);
    const std::string& getType() const { return type; }
    const std::string& getLabel() const { return label; }
    int getTypeMask() const { return typeMask; }
    int getTypeGroup() const;   // 0 CU, 1 SC, 2 the others
    void setCreated(const RWDate& date, const std::string& creatorAbr, char disc);
    void setModified(const RWDate& date, const std::string& modifierAbr);
    void setCoreShift(float shift);

    // Details are found by discipline and analyst key; an empty key matches
    // any analyst and the first match wins.
    Smpdtl* findDetail(char disc, const std::string& analyst) const;
    bool testBarren(char disc) const;
    Smpdtl* addDetail(char disc, const std::string& analyst, const std::string& picker, const std::string& source,
                      char barren, const RWDate& modified, const std::string& modifierAbr);
    Smpdtl* newDetail(char disc, const std::string& analyst, const std::string& picker, const std::string& source,
                      const std::string& notes, char barren);
    void setDetailNotes(char disc, const std::string& analyst, const std::string& text);
    void setDetailWeight(char disc, const std::string& analyst, float weight);
    void setSplitFractions(char disc, const std::string& analyst, float coarse, float medium, float fine);
    // Reads the details of the discipline (and analyst key) from the database
    // unless one is held.
    void loadDetails(char disc, const std::string& analyst);
    void removeDetails(char disc, const std::string& analyst);
    void clearOccurrences(char disc, const std::string& analyst);
    // Takes the occurrence into the detail of the discipline and key. Without
    // such a detail the occurrence is dropped and false returned.
    bool addOccurrence(Fssabnd occurrence, char disc, const std::string& analyst, int mark);
    int countOccurrences(char disc, const std::string& analyst) const;
    void writeOccurrences(char disc, const std::string& analyst, std::ostream& out) const;
    // Adds a taxon for every taxon id of the discipline's occurrences (0: all)
    // that the list does not hold.
    void collectTaxa(char disc, TaxonList& list) const;
    // mode 1 highest, 2 lowest (the in-situ flag passes over reworked or caved
    // records), 3 any; anyDoubtful asks for a reworked or caved record.
    bool hasOccurrence(int taxonId, int mode, int inSitu, char disc, const std::string& analyst,
                       int anyDoubtful) const;
    bool hasAnalyst(const std::string& analyst) const;
    void replaceTaxon(char disc, int oldId, int newId);
    void replaceTaxon(char disc, const std::string& analyst, int oldId, int newId);
    // The count times standard weight / detail weight, when asked and the
    // discipline scales counts and the detail has a weight.
    float scaleCount(char disc, const std::string& analyst, int apply, float standardWeight, float count) const;
    void getEnvironmentRange(int& proximal, int& distal) const;

    void loadSrAges(int interpretation);
    SrAge* getSrAge(int interpretation);

    // Depth texts (searches and panels).
    std::string formatDepthRange(char wellType, char unit, int shortForm, int range, int forceOC, int addShift,
                                 int labelSwitch = -1) const;
    std::string getTopDepthText(char unit, int addShift) const;

    int well_id = 0;
    int samp_id = 0;
    double top_depth = 0;   // metres
    int topNull = 0;
    double base_depth = 0;  // metres
    int baseNull = 0;
    std::string type = "CU";
    int typeMask = 1;
    int grid_x = 0, grid_y = 0;
    RWDate created, modified;
    std::string creator, modifier;
    int hasDetails[4] = {0, 0, 0, 0};
    std::string label;
    int lithologyLoaded = 0;
    unsigned char saved = 1;
    unsigned char noOccurrences[4] = {1, 1, 1, 1};
    float coreShift = 0;
    unsigned char shifted = 0;
    std::vector<std::unique_ptr<Smpdtl>> details;
    std::vector<Slith> lithology;
    std::vector<std::unique_ptr<SrAge>> srAges;

private:
    void setTypeCode(const std::string& code);
    void deleteDetail(char disc, const std::string& analyst);
    void refreshHasDetails(char disc);
    static bool keyMatches(const Smpdtl& d, char disc, const std::string& analyst);
};

// The lithology code of the interval between two samples (VXLITHO).
class Litho {
public:
    Litho(Sample* top, Sample* base, int lithcode) : top(top), base(base), lithcode(lithcode) {}
    // Replaces the intervals that start at the top sample or end at the base
    // sample; does not commit.
    void save();

    Sample* top;
    Sample* base;
    int lithcode;
};

// The well's lithology records; it does not delete them.
class LithoList : public TypedList<Litho> {};

// Per discipline slot (M, N, P, A): whether counts are scaled by sample weight.
extern int disciplineSplitFlags[4];
// Reads the "MFSPLIT" ... "AFSPLIT" preferences of the program user; a missing key keeps 1.
void loadSplitFactorSettings();
