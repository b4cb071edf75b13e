/*
 * Keeps the rows of DISCS in four fixed slots shared by the whole program. Constructing a Discs
 * reads them anew, and readSlots puts each row where disciplineIndex sends its code. The slot
 * method answers from the rows held and does not start a read itself.
 */
#include "model/Discs.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartCaches.h"
#include "model/TextLimit.h"

#include <array>

namespace {

using Slots = std::array<Discipline, disciplineCount>;

bool readSlots(Slots& slots);

// The disciplines are named on the charts (biozone columns, taxon titles):
// every open reads them again.
ChartRows<Slots> disciplines(ChartRows<Slots>::Read::AtEveryOpen, readSlots);

} // namespace

int disciplineIndex(char code)
{
    switch (code) {
    case 'M': return 0;
    case 'N': return 1;
    case 'P': return 2;
    default: return 3;
    }
}

namespace {

bool readSlots(Slots& slots)
{
    std::string sql = "SELECT disc_id, disc_name, disc_abr, disc_adj FROM " + qualifyTableName("DISCS");
    return forEachRow(sql, [&](const SqlQuery& query) {
        char code = query.character(1);
        Discipline& d = slots[static_cast<std::size_t>(disciplineIndex(code))];
        d.code = code;
        d.name = limitText(query.text(2), 30);
        d.abbreviation = limitText(query.text(3), 5);
        d.adjective = limitText(query.text(4), 30);
    });
}

} // namespace

Discs::Discs()
{
    // Forgotten first, so that get reads the table again and does not answer from rows already
    // held.
    disciplines.forget();
    disciplines.get();
}

const Discipline& Discs::slot(int index)
{
    // Static because a reference to it is returned and must outlive the call.
    static const Discipline none;
    if (index < 0 || index >= disciplineCount)
        return none;
    const Slots* slots = disciplines.held();
    return slots ? (*slots)[static_cast<std::size_t>(index)] : none;
}
