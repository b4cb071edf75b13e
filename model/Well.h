#pragma once
// The in-memory record of one well: its identity and header (WELL_IDENT,
// WELLS, kept in step with WELLS_MASTER where that table exists), and the
// containers that its samples, details, occurrences and events are loaded
// into as panels ask for them. Owned by the well cache.
#include "model/ClinePoint.h"
#include "model/CoreShift.h"
#include "model/CoredInt.h"
#include "model/Event.h"
#include "model/LOC.h"
#include "model/Sample.h"
#include "model/SampleList.h"
#include "model/TVDepth.h"
#include "model/depthPair.h"
#include "platform/rw/RWDate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class EVdictList;
class TaxonList;

// The next version of a well's data or mapping, unique in the run.
unsigned long nextWellVersion();

// What a well's depth mapping is made from: the chart's scale type (0
// measured, 1 TVD, 2 equally spaced samples, 3 age), the disciplines of all
// the well's panels (their letters, each once, in any order), the two
// core-shift options and the interpretation.
struct ScaleKey {
    int mode = 0;
    std::string disciplines;
    int coreOption = 0;
    int otherOption = 0;
    int interpretation = 0;
    bool operator==(const ScaleKey&) const = default;
};

class Well {
public:
    // Builds the record of a well id: identity, then the header. A well id
    // that WELL_IDENT lacks gives placeholder name and code.
    explicit Well(int wellId);
    ~Well();
    Well(const Well&) = delete;
    Well& operator=(const Well&) = delete;

    // ---- header
    void loadHeader();
    // Brings the header in step with WELLS_MASTER; with update set, writes the
    // values that differ to WELLS and commits them (rolled back when a
    // statement fails), so no statement may be open when a well is built.
    // 1 when it wrote.
    int syncFromMaster(int update);
    const std::string& name() const { return well_name; }
    // 1 the unit letter, 2 "m" or "'", 3 "metres" or "feet", 4 "M" or "FT".
    std::string unitText(int kind) const;
    char latitudeHemisphere() const { return lat_dec >= 0 ? 'N' : 'S'; }
    char longitudeHemisphere() const { return long_dec >= 0 ? 'E' : 'W'; }
    int latitudeDegrees() const;
    int longitudeDegrees() const;
    int latitudeMinutes() const;
    int longitudeMinutes() const;
    double latitudeSeconds() const;
    double longitudeSeconds() const;

    // ---- loading (samples first, then details, occurrences, taxa)
    void loadSamples(int reload);
    void LoadSampleDetails(char disc, const std::string& analyst);
    void loadFss(char disc, const std::string& analyst, int reload);
    // Every sample's lithology shares (VXSLITH with LITHDESC) in one query;
    // a failed one is reported and leaves the lists empty.
    void loadSampleLithology();
    void unloadDiscipline(char disc, const std::string& analyst);
    // Adds a new Taxon for every taxon of the discipline (0: all) that occurs
    // in the well and that the list lacks; whoever owns the list deletes them.
    void collectSampleTaxa(char disc, TaxonList& list);
    // Orders the list by name, then for key 1 by highest and key 2 by lowest
    // occurrence (keys 3 and 4 mark them and keep the name order, key 5 only
    // sorts by name). Returns the number of leading taxa found in the well.
    int sortTaxa(TaxonList& list, int key, char disc, int inSitu, int window, float top, float base, char unit,
                 int analystSwitch, const std::string& analyst);
    // Replaces the well's events by the EVENTS rows of an interpretation: the
    // list holds the events of one interpretation at a time.
    void loadEvents(int interpretation, EVdictList& dictionary, int orderByName, int basesFirst);
    // Puts the EVENTS rows of an interpretation beside the events of the
    // others, in place of what the list held of it. A failing query is
    // reported and leaves that interpretation without events: false.
    bool addVersionEvents(int interpretation, EVdictList& dictionary);
    void removeVersionEvents(int interpretation);
    void removeEvent(int evId);
    // Inserts a sample at its depth place unless one of the same non-zero id is held.
    void addSample(Sample* sample);
    void mergeSynonyms(char disc, const std::string& analyst, TaxonList& list);
    void refreshSampleDepths();
    // Anything that changes what the samples hold or where they lie (loads,
    // merges, depth changes, core shifts) calls this, so that an ordering or
    // a layout computed before is not taken for a current one. Versions are
    // never given twice in a run: a well read again into a new object is not
    // taken for the one before.
    void samplesChanged() { dataVersion = nextWellVersion(); }

    // ---- depth services (WellDepth.cpp, WellCorrelation.cpp)
    // Builds `scaleMapping` for the key unless it is built for it already;
    // mode 0 changes nothing. Equally spaced samples count the samples of the
    // one discipline the key names, or every sample when it names none or
    // several, so that panels of two disciplines share one axis. True when
    // the mapping was built afresh.
    bool setScaleMode(const ScaleKey& key);
    // A depth (in the unit) on the axis of the mapping, in the same unit; mode
    // 0 or no mapping leave it as it is. A sample type text makes an exact hit
    // in modes 2 and 3 also need the pair's label; an exact hit gives the
    // pair's `to` with useTo set, else its `to2` (they differ at an age gap).
    float scaleDepth(int panelMode, float depth, char unit, const std::string& type, int useTo);
    // Measured depth (metres) to TVD (kind 1) or two-way time (kind 4) and
    // back; other kinds return the value. The hint of scaleToDepth carries the
    // position of a walk down the time table from call to call.
    float depthToScale(int kind, float depth);
    float scaleToDepth(int kind, float value, int* hint);
    // False when the read failed (reported); nothing is kept then.
    bool loadTwt();
    // Reads the table that depthToScale and scaleToDepth convert by for the
    // kind (1 the TVD table, 4 the two-way times) when not yet held, so that
    // the conversions read nothing (a failed read is reported).
    void readScaleTable(int kind);
    // CORES and CORESHIFT, read once (again with reload).
    void loadCores(int reload);
    // The depth (metres) with its core shift; an elevation well takes none.
    float shiftedDepth(float depth);
    // The core option shifts "CO" samples, the other option every sample but
    // "SC" and "LOG" ones; then the samples are put in shifted depth order.
    void applyCoreShifts(int coreOption, int otherOption);
    void resetSampleShifts();
    void resortSamples(int addShift);
    void loadLoc();
    // The value pairs at the gaps of the interpretation's age axis: from the
    // lines of correlation when any are held (what loadLoc read last), else
    // from the strontium ages the age scale keeps. Returns the number of pairs.
    int getAgeGaps(std::vector<float>& first, std::vector<float>& second, int interpretation);
    // Finds the depth of a correlation line's item in this well and, when
    // found, appends the point to `clinePoints`.
    void locateCorrelationItem(const ClinePoint& request);
    // The first point of the item and kind: 1 with its depth (metres, core
    // shifted as the options say), boundary type and label; 0 when the well
    // has none.
    int clinePointDepth(float* depth, int itemId, char kind, int coreOption, int otherOption, int* bnd,
                        std::string* label);
    void clearClinePoints() { clinePoints.clear(); }
    void editLoc();

    DepthPairList scaleMapping;
    // The strontium ages the age mapping left out because they would turn it
    // back up: the sample's depth text (in the well's unit, with its type)
    // and its age in Ma.
    struct LeftOutAge {
        std::string depth;
        float age = 0;
    };
    std::vector<LeftOutAge> leftOutAges;
    // The age gaps (age, age below, in Ma) of the strontium ages the age
    // mapping kept, in sample order.
    std::vector<std::pair<float, float>> scaleAgeGaps;
    // Renewed (never given twice) whenever the mapping is built again.
    unsigned long mappingVersion = 0;
    std::unique_ptr<TVDepth> tvd;       // created on first use
    DepthPairList twt;                  // measured depth to two-way time
    int twtLoaded = 0;
    std::vector<std::unique_ptr<LOC>> locs;
    std::vector<ClinePoint> clinePoints;
    std::vector<std::unique_ptr<CoredInt>> cores;
    CoreShiftList coreShifts;
    bool tvdMissingReported = false;

    int well_id = 0;
    std::string well_name;
    std::string well_code;
    std::string operatorName;   // WELLS.operator
    std::string country;
    std::string field;
    int grid_x = 0, grid_y = 0;
    RWDate spud_date, comp_date;
    double td = 0, sl = 0, sb = 0, rte = 0, kicko = 0;
    char type = 'W';    // 'O' an elevation well
    char units = 'M';   // 'M' or 'F'
    std::string ocs;
    std::string county;
    SampleList samples;
    int samplesLoaded = 0;
    int cacheLoaded = 0;   // the well cache has given it its samples and core shifts
    int detailsLoaded[4] = {0, 0, 0, 0};
    int occurrencesLoaded[4] = {0, 0, 0, 0};
    EVtList events;
    LithoList lithology;
    int lithologyLoaded = 0;
    int coresLoaded = 0;
    int scaleMode = -1;
    int scaleVersion = 0;
    // What the mapping was built for (its disciplines only in mode 2).
    ScaleKey scaleKey;
    std::string descrip;
    int datum = 1;
    double lat_dec = 0, long_dec = 0;
    std::string geoDatum;
    unsigned long dataVersion = 0;

private:
    // With replace, the list is emptied first and a failing query is fatal.
    // An order below 0 keeps the list's order.
    bool readEvents(int interpretation, EVdictList& dictionary, int orderByName, int basesFirst, bool replace);
    // Writes the header columns whose bits are set (in the order of the
    // master column table) to WELLS; 1 when every statement ran.
    int updateWellsRow(unsigned long changed);
    bool removeSample(Sample* sample);

    bool geoDatumColumn_ = true;
};

// The columns of WELLS_MASTER that the synchronisation compares, each with
// whether the table has it; set up once after login when the table exists.
void initWellHeaderColumns();

// The strontium ages of every sample of the well for an interpretation, each
// sample's earlier record of it replaced; a sample without a row gets an
// empty age (all zeros).
void loadSampleSrAges(Well& well, int interpretation);

// During a load (LoadScope): reads at once, one query per table, the rows
// that locate the lines' items in the wells, for locateCorrelationItem to
// use until the load ends; outside a load it does nothing.
void prefetchCorrelationRows(const std::vector<ClinePoint>& requests, const std::vector<Well*>& wells);
