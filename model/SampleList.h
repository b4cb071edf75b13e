#pragma once
// A well's samples in depth order, and the searches over them: lookups by id,
// neighbours, and the highest or lowest occurrence of a taxon. The list does
// not delete its samples (the well does).
#include "model/OwningList.h"

#include <string>
#include <vector>

class Sample;

class SampleList : public TypedList<Sample> {
public:
    SampleList() = default;
    SampleList(const SampleList&) = delete;
    SampleList& operator=(const SampleList&) = delete;

    // The samples in list order (walks the list, so it moves the cursor).
    std::vector<Sample*> samples();

    // The next or previous sample in list order; null at the ends or when absent.
    Sample* sampleAfter(Sample* sample);
    Sample* sampleBefore(Sample* sample);

    // The sample of the shallowest (mode 1) or deepest (mode 2, 3 ...) occurrence
    // of a taxon among the samples of the type mask, inside top - 0.01 to
    // base + 0.01 metres with the window switch, holding the analyst key with
    // the analyst switch. With the in-situ flag, a reworked (mode 1) or caved
    // (mode 2) record does not count, unless no other record is found (the
    // fallback flag then decides). The occurrences of the taxon in the sample
    // found are marked as range ends.
    Sample* findExtremeOccurrence(int taxonId, int mode, int inSitu, int typeMask, char disc, int fallback,
                                  int window, float top, float base, int analystSwitch, const std::string& analyst);
    // A sample between top - 0.01 and base + 0.01 m (with core shift) holding
    // an occurrence of the taxon for the discipline (and analyst key, when given).
    bool hasOccurrenceInRange(int taxonId, char disc, const std::string& analyst, float top, float base);
};

// Inserts before the first sample whose depth (metres) is greater, so equal
// depths keep their arrival order.
void insertSampleByDepth(GList* list, Sample* sample, char notRead = 0);
Sample* findSampleById(GList* list, int sampId);
// The depth of a sample of the list in the unit; a sample that the list lacks
// is read from the database and inserted by depth; 0.0 when it does not exist.
double sampleDepthById(GList* list, int wellId, int sampId, char unit, int notRead = 0, int addShift = 0);
// The type code of a sample of the list; "" when absent.
std::string sampleTypeById(GList* list, int sampId);

// The samples of a list by id, for a loop that looks many up while the list
// changes only by what the loop adds (which it adds here too). An id held
// twice finds the one nearer the front, as findSampleById does. The list is
// indexed at the first look-up.
class SampleIdIndex {
public:
    explicit SampleIdIndex(SampleList& list) : list_(list) {}
    Sample* find(int sampId);
    void add(Sample* sample);
    SampleList& list() { return list_; }

private:
    void build();

    SampleList& list_;
    bool built_ = false;
    std::vector<std::pair<int, Sample*>> byId_;   // by id, then list order
};
