/*
 * Holds the palaeoenvironment schemes with their coloured terms and reads them for the open chart.
 * EnvSchemeList reads the schemes first and sorts them by name, then hands each term row to the
 * scheme with its id. One shared holder keeps the list: environmentSchemes may read it,
 * heldEnvironmentSchemes takes only what is there, and forgetEnvironmentSchemes drops it.
 */
#include "model/EnvScheme.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/ChartCaches.h"
#include "model/IGDBase.h"

#include <cstring>
#include <memory>
#include <vector>

env_scheme::env_scheme(int envschId, std::string name) : name_(limitText(name, nameWidth)), envschId_(envschId)
{
    // Blue stands for a term until a colour is stored for it.
    for (auto& c : termColours_)
        c = zColor(0, 0, 255);
}

void env_scheme::addTerm(const std::string& name, zColor colour)
{
    if (termCount_ >= maxTerms)
        return;
    std::string term = name;
    trimLeft(term);
    termNames_[termCount_] = limitText(term, nameWidth);
    termNamed_[termCount_] = true;
    termColours_[termCount_] = colour;
    ++termCount_;
}

std::string env_scheme::termName(int index) const
{
    if (index >= 0 && index < termCount_ && termNamed_[index])
        return termNames_[index];
    // The index counts from 0 and the text from 1: index 4 in a scheme of three terms gives "term:
    // 5".
    return "ERROR term: " + std::to_string(index + 1) + " is not in Palaeoenvironment scheme";
}

zColor env_scheme::termColour(int index) const
{
    if (index >= 0 && index < termCount_)
        return termColours_[index];
    return zColor(255, 255, 255);
}

// A count of 45 becomes 30 and one of -1 becomes 0. Where names or colours has fewer entries than
// count, the remaining slots keep the name or colour they had.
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
    std::vector<env_scheme*> read;
    if (!forEachRow("SELECT envsch_id, name FROM " + qualifyTableName("ENV_SCH") + " ORDER BY name, envsch_id",
                    [&](const SqlQuery& query) { read.push_back(new env_scheme(query.integer(1), query.text(2))); })) {
        // These schemes are not in the list yet, so they must be deleted here; the list stays
        // empty and whole_ false.
        for (env_scheme* scheme : read)
            delete scheme;
        return;
    }
    for (env_scheme* scheme : read) {
        // Kept in strcmp order of the names, which the database's order may not be.
        env_scheme* before = nullptr;
        rewind();
        while (env_scheme* s = next()) {
            // Only a strictly greater name stops the search, so schemes of equal name stay in
            // envsch_id order.
            if (std::strcmp(s->getName().c_str(), scheme->getName().c_str()) > 0) {
                before = s;
                break;
            }
        }
        insert(before, scheme);
    }
    // Terms are appended as the rows come, so an index is the place in that order: term_no 1, 2
    // and 5 get indexes 0, 1 and 2. A failure here leaves the schemes in the list with the terms
    // read so far.
    whole_ = forEachRow("SELECT envsch_id, term_no, term, red, green, blue FROM " + qualifyTableName("ENVSCHMBR") +
                            " ORDER BY envsch_id, term_no",
                        [&](const SqlQuery& query) {
                            const int id = query.integer(1);
                            // The list owns the schemes by now; read only serves to find them by
                            // id.
                            for (env_scheme* scheme : read)
                                if (scheme->envsch_id() == id)
                                    scheme->addTerm(query.text(3), zColor(query.integer(4), query.integer(5),
                                                                          query.integer(6)));
                        });
}

env_scheme* EnvSchemeList::find(int envschId)
{
    // Moves the list's own cursor, so do not call find inside a loop that walks the same list with
    // next().
    rewind();
    env_scheme* first = next();
    if (envschId < 1)
        return first;
    for (env_scheme* s = first; s; s = next())
        if (s->envsch_id() == envschId)
            return s;
    return nullptr;
}

namespace {

// The chart's schemes: a chart opened anew reads them again.
ChartRows<std::unique_ptr<EnvSchemeList>> schemeRows(ChartRows<std::unique_ptr<EnvSchemeList>>::Read::WhenAsked,
                                                     [](std::unique_ptr<EnvSchemeList>& schemes) {
                                                         schemes = std::make_unique<EnvSchemeList>();
                                                         // A list read only in part counts as a failed read,
                                                         // which is why environmentSchemes then gives null
                                                         // and not a short list.
                                                         return schemes->whole();
                                                     });

} // namespace

EnvSchemeList* environmentSchemes()
{
    const auto* schemes = schemeRows.get();
    return schemes ? schemes->get() : nullptr;
}

EnvSchemeList* heldEnvironmentSchemes()
{
    const auto* schemes = schemeRows.held();
    return schemes ? schemes->get() : nullptr;
}

void forgetEnvironmentSchemes() { schemeRows.forget(); }
