#pragma once
// One analysis of a well (an ANALY_HDR row), and the analyst lists of a sample
// or a well.
#include "platform/rw/RWDate.h"

#include <string>
#include <vector>

class Sample;

class AnalystHeader {
public:
    AnalystHeader() : date_from(RWDate::today()), date_to(RWDate::today()) {}

    // The analysis of a well by its id; the header keeps what it had when there is none.
    void loadById(int wellId, int analyId);
    // The first analysis of a well by an analyst's abbreviation.
    void loadByAnalyst(int wellId, const std::string& abbreviation);

    int analy_no = 0;
    std::string analyst;   // abbreviation
    char disc = 0;
    RWDate date_from, date_to;
    float depth_from = 0, depth_to = 0;
    std::string comments;
    int envsch_id = 0, abnsch_id = 0;

private:
    void load(const std::string& sql);
};

// The analyst keys of a sample's details (of one discipline unless disc is 0),
// each once; the list is replaced.
void loadSampleAnalysts(const Sample& sample, char disc, std::vector<std::string>& list);
// The query text that lists analyst abbreviation and analysis number of a
// well's analyses of one discipline.
void buildAnalystQuery(std::string& out, int wellId, char disc);
