#include "model/EnvScheme.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/IGDBase.h"

#include <cstring>

env_scheme::env_scheme(int envschId) : envschId_(envschId)
{
    for (auto& c : termColours_)
        c = zColor(0, 0, 255);

    std::string sql = "SELECT name FROM " + qualifyTableName("ENV_SCH") + " WHERE envsch_id=" + longToText(envschId);
    {
        SqlQuery query(sql);
        if (query.failed()) {
            query.reportFailure();
            return;
        }
        if (query.next())
            name_ = limitText(query.text(1), nameWidth);
    }

    sql = "SELECT term_no, term, red, green, blue FROM " + qualifyTableName("ENVSCHMBR") + " WHERE envsch_id=" +
          longToText(envschId) + " ORDER BY term_no";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        if (termCount_ >= maxTerms)
            continue;
        std::string term = query.text(2);
        trimLeft(term);
        termNames_[termCount_] = limitText(term, nameWidth);
        termNamed_[termCount_] = true;
        termColours_[termCount_] = zColor(query.integer(3), query.integer(4), query.integer(5));
        ++termCount_;
    }
}

std::string env_scheme::termName(int index) const
{
    if (index >= 0 && index < termCount_ && termNamed_[index])
        return termNames_[index];
    return "ERROR term: " + std::to_string(index + 1) + " is not in Palaeoenvironment scheme";
}

zColor env_scheme::termColour(int index) const
{
    if (index >= 0 && index < termCount_)
        return termColours_[index];
    return zColor(255, 255, 255);
}

void env_scheme::setTerms(int count, const std::vector<std::string>& names, const std::vector<zColor>& colours)
{
    if (count > maxTerms)
        count = maxTerms;
    if (count < 0)
        count = 0;
    termCount_ = count;
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) < names.size()) {
            termNames_[i] = limitText(names[static_cast<std::size_t>(i)], nameWidth);
            termNamed_[i] = true;
        }
        if (static_cast<std::size_t>(i) < colours.size())
            termColours_[i] = colours[static_cast<std::size_t>(i)];
    }
}

EnvSchemeList::EnvSchemeList()
{
    std::string sql = "SELECT envsch_id FROM " + qualifyTableName("ENV_SCH") + " ORDER BY name, envsch_id";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    std::vector<int> ids;
    while (query.next())
        ids.push_back(query.integer(1));
    query.close();

    for (int id : ids) {
        auto* scheme = new env_scheme(id);
        // Kept in strcmp order of the names, which the database's order may not be.
        env_scheme* before = nullptr;
        rewind();
        while (env_scheme* s = next()) {
            if (std::strcmp(s->getName().c_str(), scheme->getName().c_str()) > 0) {
                before = s;
                break;
            }
        }
        insert(before, scheme);
    }
}

env_scheme* EnvSchemeList::find(int envschId)
{
    rewind();
    env_scheme* first = next();
    if (envschId < 1)
        return first;
    for (env_scheme* s = first; s; s = next())
        if (s->envsch_id() == envschId)
            return s;
    return nullptr;
}
