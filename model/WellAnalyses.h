#pragma once
// The analyses of a well (ANALY_HDR with the analyst's abbreviation from
// USERDEF) that a striplog lists in its header: all of a discipline, or the
// one an analyst key ("ABC", "ABC/2") names.
#include "model/AnalystHeader.h"

#include <string>
#include <vector>

// Every analysis of the well's discipline, each loaded by its own id, in order
// of abbreviation and number. False when the query failed (reported).
bool loadWellAnalyses(int wellId, char disc, std::vector<AnalystHeader>& out);
// The analyses of the well's discipline that the keys name, in the keys'
// order, in one read; a key naming none adds nothing. False when the query
// failed (reported).
bool loadAnalysesByKeys(int wellId, char disc, const std::vector<std::string>& keys,
                        std::vector<AnalystHeader>& out);
