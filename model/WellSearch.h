#pragma once
// The wells found by name, code, country and field (SQL LIKE patterns; a
// criterion that is "%" once its trailing blanks are gone matches all).
#include <string>
#include <vector>

struct WellSearchCriteria {
    std::string name = "%";
    std::string code = "%";
    std::string country = "%";
    std::string field = "%";
};

struct WellSearchRow {
    std::string name;
    std::string code;
    std::string country;
    std::string field;
    int wellId = 0;
};

std::string wellSearchSql(const WellSearchCriteria& criteria);
// At most `limit` wells in name order; `more` tells that others matched too.
// False after a reported failure, the rows then unchanged.
bool findWells(const WellSearchCriteria& criteria, int limit, std::vector<WellSearchRow>& rows, bool& more);
