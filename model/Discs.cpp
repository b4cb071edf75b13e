#include "model/Discs.h"

#include "db/Database.h"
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
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql, true);
        return;
    }
    while (fetchRow(slot) == 0) {
        char code = getColumnChar(slot, 1);
        Discipline& d = slots[static_cast<std::size_t>(disciplineIndex(code))];
        d.code = code;
        d.name = limitText(getColumnText(slot, 2), 30);
        d.abbreviation = limitText(getColumnText(slot, 3), 5);
        d.adjective = limitText(getColumnText(slot, 4), 30);
    }
    closeStatement(slot);
}

const Discipline& Discs::slot(int index)
{
    static const Discipline none;
    if (index < 0 || index >= disciplineCount)
        return none;
    return slots[static_cast<std::size_t>(index)];
}
