#include "model/WellAnalyses.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/Sample.h"

#include <optional>


namespace {

std::string analysesQuery(int wellId, char disc)
{
    return "SELECT u.abr, h.disc_id, h.analy_no, h.date_from, h.date_to, h.depth_from, h.depth_to, h.comments, "
           "h.envsch_id, h.abnsch_id, h.analy_id FROM " +
           qualifyTableName("ANALY_HDR") + " h," + qualifyTableName("USERDEF") + " u WHERE h.well_id=" +
           longToText(wellId) + " AND h.disc_id=" + quoteChar(disc) + " AND h.analyst=u.user_id";
}

AnalystHeader headerOf(const SqlQuery& q)
{
    AnalystHeader h;
    h.analyst = q.text(1);
    h.disc = q.character(2);
    h.analy_no = q.integer(3);
    h.date_from = parseDate(q.text(4));
    h.date_to = parseDate(q.text(5));
    h.depth_from = static_cast<float>(q.number(6));
    h.depth_to = static_cast<float>(q.number(7));
    h.comments = q.text(8);
    h.envsch_id = q.integer(9);
    h.abnsch_id = q.integer(10);
    return h;
}

} // namespace

bool loadWellAnalyses(int wellId, char disc, std::vector<AnalystHeader>& out)
{
    out.clear();
    return forEachRow(analysesQuery(wellId, disc) + " ORDER BY u.abr, h.analy_no, h.analy_id",
                      [&](const SqlQuery& q) { out.push_back(headerOf(q)); });
}

bool loadAnalysesByKeys(int wellId, char disc, const std::vector<std::string>& keys,
                        std::vector<AnalystHeader>& out)
{
    out.clear();
    // Each key is compared as analystKey writes it, so that "ABC" finds the
    // analysis numbered 1 (or none) and "ABC/2" the second. It is compared
    // here rather than in the query: an abbreviation may hold a '/' or end in
    // blanks, which the read leaves out.
    std::vector<std::optional<AnalystHeader>> found(keys.size());
    const bool read = forEachRow(analysesQuery(wellId, disc) + " ORDER BY h.analy_no, h.analy_id",
                                 [&](const SqlQuery& q) {
                                     const std::string key = analystKey(q.text(1), q.integer(3));
                                     for (std::size_t k = 0; k < keys.size(); ++k)
                                         if (!found[k] && keys[k] == key)
                                             found[k] = headerOf(q);
                                 });
    for (const auto& header : found)
        if (header)
            out.push_back(*header);
    return read;
}
