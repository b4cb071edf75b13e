/*
 * Turns one embedded SQL script into a list of statements and creates or drops the program's
 * tables from it. The script is split once, the table names are read from the resulting
 * statements, and both lists are cached. Creation first probes which of these tables exist, and
 * goes on only when there are none; it then runs the statements in script order, adapted for
 * MariaDB, and remembers each table made. If a statement fails, the transaction is rolled back and
 * the remembered tables are dropped. Both the clean-up and the full drop go through the same
 * helper, which commits.
 */
#include "db/Schema.h"

#include "db/Database.h"

#include <cctype>

// db/schema/schema.sql, embedded by the build.
extern const char* const vxSchemaScript;

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string strip(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

// Walks the script once, collecting characters until a ';' outside quotes. Statements that are
// blank after stripping are left out, and text after the last ';' still counts as a statement. For
// example, "A; -- x\n;B" gives "A" and "B".
std::vector<std::string> splitScript(const std::string& script)
{
    // '--' comments run to the end of the line; ';' outside quotes ends a statement.
    std::vector<std::string> statements;
    std::string current;
    bool inQuote = false;
    for (std::size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (!inQuote && c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n')
                ++i;
            // The loop above stops on the line end and the for loop steps over it, so it is put
            // back here; otherwise the words before and after a comment could run together.
            current += '\n';
            continue;
        }
        // A doubled quote inside a literal flips the flag twice, so 'it''s; ok' stays one literal
        // and its ';' does not end the statement.
        if (c == '\'')
            inQuote = !inQuote;
        if (!inQuote && c == ';') {
            std::string s = strip(current);
            if (!s.empty())
                statements.push_back(s);
            current.clear();
            continue;
        }
        current += c;
    }
    std::string rest = strip(current);
    if (!rest.empty())
        statements.push_back(rest);
    return statements;
}

std::string upper(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "CREATE TABLE NAME (" -> "NAME"; "" for any other statement.
std::string createdTable(const std::string& statement)
{
    const std::string head = "CREATE TABLE ";
    // Only the keyword part is compared without regard to case; the words must be separated by
    // single blanks, as in the head.
    if (upper(statement.substr(0, head.size())) != head)
        return {};
    std::size_t b = head.size();
    while (b < statement.size() && isBlank(statement[b]))
        ++b;
    std::size_t e = b;
    while (e < statement.size() && !isBlank(statement[e]) && statement[e] != '(')
        ++e;
    return upper(statement.substr(b, e - b));
}

// MariaDB indexes no expression: "CREATE UNIQUE INDEX I ON T (UPPER(a), ...)"
// becomes invisible virtual columns I_1, ... holding the expressions and a
// unique index over them. Any other statement is returned as it is.
std::string mariaDbExpressionIndex(const std::string& statement)
{
    const std::string head = "CREATE UNIQUE INDEX ";
    const std::size_t on = statement.find(" ON ");
    const std::size_t open = statement.find('(');
    if (statement.rfind(head, 0) != 0 || on == std::string::npos || open == std::string::npos ||
        statement.find("UPPER(") == std::string::npos || statement.back() != ')')
        return statement;
    const std::string index = strip(statement.substr(head.size(), on - head.size()));
    const std::string table = strip(statement.substr(on + 4, open - on - 4));
    // The indexed expressions, split at the commas outside parentheses.
    std::vector<std::string> expressions;
    std::string expression;
    int depth = 0;
    // The range leaves out the opening parenthesis of the column list and the statement's last
    // character, which the test above found to be its closing one.
    for (char c : statement.substr(open + 1, statement.size() - open - 2)) {
        if (c == ',' && depth == 0) {
            expressions.push_back(strip(expression));
            expression.clear();
            continue;
        }
        // Only a comma at depth 0 separates expressions: "UPPER(a), COALESCE(b, c)" gives two,
        // because the second comma stands at depth 1.
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        expression += c;
    }
    expressions.push_back(strip(expression));
    std::string alter = "ALTER TABLE " + table;
    std::string keys;
    for (std::size_t n = 0; n < expressions.size(); ++n) {
        const std::string column = index + "_" + std::to_string(n + 1);
        alter += std::string(n ? "," : "") + " ADD COLUMN " + column + " VARCHAR(255) AS (" + expressions[n] +
                 ") VIRTUAL INVISIBLE";
        keys += (n ? ", " : "") + column;
    }
    return alter + ", ADD UNIQUE INDEX " + index + " (" + keys + ")";
}

// The first line of a statement, enough to name it in a message.
std::string firstLine(const std::string& statement)
{
    std::string line = statement.substr(0, statement.find('\n'));
    if (line.size() > 80)
        line = line.substr(0, 80) + "...";
    return line;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Drops in reverse order, so that a table referring to an earlier one goes before it. Tables that
// are not there are skipped, and a failure does not stop the rest from being tried.
bool dropTables(const std::vector<std::string>& tables, std::string* message)
{
    bool allDropped = true;
    for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
        if (!tableExists(*it))
            continue;
        std::string error;
        if (!executeSchemaStatement("DROP TABLE " + qualifyTableName(*it), &error)) {
            // The flag is still true only at the first failure, so later ones do not overwrite its
            // message.
            if (allDropped && message)
                *message = "Could not drop table " + *it + ": " + error;
            allDropped = false;
        }
    }
    commitTransaction();
    return allDropped;
}

} // namespace

const std::vector<std::string>& schemaStatements()
{
    // Split on the first call and kept for the rest of the run, so callers may hold the reference.
    static const std::vector<std::string> statements = splitScript(vxSchemaScript);
    return statements;
}

const std::vector<std::string>& schemaTables()
{
    static const std::vector<std::string> tables = [] {
        std::vector<std::string> names;
        for (const auto& s : schemaStatements()) {
            std::string t = createdTable(s);
            if (!t.empty())
                names.push_back(t);
        }
        return names;
    }();
    return tables;
}

std::vector<std::string> existingSchemaTables()
{
    std::vector<std::string> found;
    for (const auto& t : schemaTables())
        if (tableExists(t))
            found.push_back(t);
    return found;
}

SchemaResult createSchema(std::string* message)
{
    if (!isConnected()) {
        if (message)
            *message = "There is no connection to the database.";
        return SchemaResult::Failed;
    }
    if (!tablePrefix.empty()) {
        // The script names its tables without a prefix; probes would look elsewhere.
        if (message)
            *message = "The schema is created in the connection's own database, without a table prefix.";
        return SchemaResult::Failed;
    }
    std::vector<std::string> existing = existingSchemaTables();
    // The existing tables are a subset of the schema's tables, so equal counts mean that none is
    // absent.
    if (existing.size() == schemaTables().size()) {
        if (message)
            *message = "The database already holds the vxchart schema (" + std::to_string(existing.size()) +
                       " tables); nothing was created.";
        return SchemaResult::Exists;
    }
    if (!existing.empty()) {
        if (message)
            *message = "The database already holds " + std::to_string(existing.size()) + " of the " +
                       std::to_string(schemaTables().size()) +
                       " vxchart tables, so the schema was not created: " + joined(existing);
        return SchemaResult::Partial;
    }

    std::vector<std::string> created;
    for (const auto& text : schemaStatements()) {
        // A copy, because the cached statement must stay as the script has it while the MariaDB
        // changes are made to this one.
        std::string statement = text;
        // Texts compare exactly unless the program asks for UPPER(), as on
        // every other database: MariaDB's default collation ignores case, and
        // its binary one trailing blanks.
        if (dbmsKind == MySql && !createdTable(statement).empty())
            statement += " DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin";
        // The two MariaDB changes never meet in one statement: the suffix goes to CREATE TABLE
        // only, this rewriting to CREATE UNIQUE INDEX only.
        if (dbmsKind == MySql)
            statement = mariaDbExpressionIndex(statement);
        std::string error;
        if (!executeSchemaStatement(statement, &error)) {
            // The rollback comes first because some databases, PostgreSQL among them, refuse
            // further statements in a failed transaction. Where it has already undone the tables,
            // the probe in dropTables finds them gone and skips them.
            rollbackTransaction();
            std::string dropError;
            bool cleaned = dropTables(created, &dropError);
            if (message) {
                *message = "The schema could not be created. This statement failed:\n" + firstLine(statement) +
                           "\n" + error;
                *message += cleaned ? "\nThe tables created before it were dropped again."
                                    : "\nThe tables created before it could not all be dropped: " + dropError;
            }
            return SchemaResult::Failed;
        }
        // Recorded only after the statement succeeded, so the clean-up touches no table this run
        // did not make. Index statements, rewritten or not, give an empty name.
        std::string table = createdTable(statement);
        if (!table.empty())
            created.push_back(table);
    }
    commitTransaction();
    if (message)
        *message = "Created the vxchart schema: " + std::to_string(created.size()) + " tables.";
    return SchemaResult::Created;
}

bool dropSchemaTables(std::string* message)
{
    // Takes the whole list of the script, so it also removes what is left of a partly present
    // schema.
    return dropTables(schemaTables(), message);
}
