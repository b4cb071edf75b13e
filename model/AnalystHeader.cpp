/*
 * Reads analysis headers with SQL and produces lists of analysts. Both public loaders pass their
 * SELECT to load, which copies the first row into the fields by column position. The free
 * functions use the same header and user tables: one runs its query for a sample and fills a list
 * of keys, the other just builds the text for a well and leaves running it to the caller.
 */
#include "model/AnalystHeader.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/Sample.h"

#include <algorithm>

void AnalystHeader::load(const std::string& sql)
{
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    // The column numbers follow the SELECT lists of loadById and loadByAnalyst, from the
    // abbreviation as 1 to abnsch_id as 10, so a column inserted in one must go into the other and
    // be renumbered here. Without a row the fields keep their values.
    if (query.next()) {
        analyst = query.text(1);
        disc = query.character(2);
        analy_no = query.integer(3);
        date_from = parseDate(query.text(4));
        date_to = parseDate(query.text(5));
        depth_from = static_cast<float>(query.number(6));
        depth_to = static_cast<float>(query.number(7));
        comments = query.text(8);
        envsch_id = query.integer(9);
        abnsch_id = query.integer(10);
    }
}

void AnalystHeader::loadById(int wellId, int analyId)
{
    load("SELECT u.abr, h.disc_id, h.analy_no, h.date_from, h.date_to, h.depth_from, h.depth_to, h.comments, "
         "h.envsch_id, h.abnsch_id FROM " +
         qualifyTableName("ANALY_HDR") + " h," + qualifyTableName("USERDEF") + " u WHERE h.well_id=" +
         longToText(wellId) + " AND h.analy_id=" + longToText(analyId) + " AND h.analyst=u.user_id");
}

void AnalystHeader::loadByAnalyst(int wellId, const std::string& abbreviation)
{
    load("SELECT u.abr, disc_id, analy_no, date_from, date_to, depth_from, depth_to, comments, envsch_id, "
         "abnsch_id FROM " +
         qualifyTableName("ANALY_HDR") + " h," + qualifyTableName("USERDEF") + " u WHERE well_id=" +
         longToText(wellId) + " AND u.abr=" + quoteText(abbreviation) + " AND h.analyst=u.user_id");
}

void loadSampleAnalysts(const Sample& sample, char disc, std::vector<std::string>& list)
{
    std::string sql = "SELECT u.abr, h.analy_no FROM " + qualifyTableName("SMPDTL") + " s," +
                      qualifyTableName("analy_hdr") + " h," + qualifyTableName("userdef") +
                      " u WHERE s.well_id = " + longToText(sample.well_id) + " AND s.samp_id=" +
                      longToText(sample.samp_id) + " AND s.analy_id=h.analy_id AND h.analyst=u.user_id";
    if (disc != 0)
        sql += " AND h.disc_id=" + quoteChar(disc);
    sql += " GROUP BY u.abr, h.analy_no ORDER BY u.abr, h.analy_no";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    // Cleared only once the statement has run, so a failed one leaves the caller's list as it was.
    list.clear();
    while (query.next()) {
        std::string key = analystKey(query.text(1), query.integer(2));
        if (std::find(list.begin(), list.end(), key) == list.end())
            list.push_back(key);
    }
}

void buildAnalystQuery(std::string& out, int wellId, char disc)
{
    // Unlike in loadSampleAnalysts, a disc of 0 does not lift the discipline condition here; it is
    // quoted into the text like another character.
    out = "SELECT u.abr, h.analy_no FROM " + qualifyTableName("analy_hdr") + " h," + qualifyTableName("userdef") +
          " u WHERE h.well_id = " + longToText(wellId) + " AND h.disc_id=" + quoteChar(disc) +
          " AND h.analyst=u.user_id";
}
