// Runs one query on its own connection and prints each row's columns joined
// by '|': a second connection that tests use to see what was committed.
#include "db/Database.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: vx_dbpeek <connect string> <columns> <sql>\n");
        return 2;
    }
    if (!openConnection(argv[1])) {
        std::fprintf(stderr, "cannot connect: %s\n", getDbErrorText().c_str());
        return 1;
    }
    detectDbmsKind();
    int columns = std::atoi(argv[2]);
    int slot = executeSql(argv[3]);
    if (slot == 0) {
        std::fprintf(stderr, "%s\n", getDbErrorText().c_str());
        return 1;
    }
    while (fetchRow(slot) == 0) {
        for (int c = 1; c <= columns; ++c)
            std::printf("%s%s", c > 1 ? "|" : "", getColumnText(slot, c).c_str());
        std::printf("\n");
    }
    closeStatement(slot);
    disconnectDatabase();
    return 0;
}
