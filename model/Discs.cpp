#include "model/Discs.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/TextLimit.h"

#include <array>

namespace {

std::array<Discipline, disciplineCount> slots;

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

Discs::Discs()
{
    slots.fill(Discipline{});
    std::string sql = "SELECT disc_id, disc_name, disc_abr, disc_adj FROM " + qualifyTableName("DISCS");
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        char code = query.character(1);
        Discipline& d = slots[static_cast<std::size_t>(disciplineIndex(code))];
        d.code = code;
        d.name = limitText(query.text(2), 30);
        d.abbreviation = limitText(query.text(3), 5);
        d.adjective = limitText(query.text(4), 30);
    }
}

const Discipline& Discs::slot(int index)
{
    static const Discipline none;
    if (index < 0 || index >= disciplineCount)
        return none;
    return slots[static_cast<std::size_t>(index)];
}
