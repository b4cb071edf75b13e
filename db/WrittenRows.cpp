#include "db/WrittenRows.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// A column and the literal it is given or compared with, as the statement wrote it.
using Value = std::pair<std::string, std::string>;

struct Rows {
    std::string table;
    std::vector<Value> values;   // an inserted row, or the equalities a DELETE names
};

std::string upper(std::string text)
{
    strToUpper(text);
    return text;
}

std::string trimmed(std::string text)
{
    trimRight(text);
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string::npos ? std::string() : text.substr(start);
}

// Whether the text at `at` is the word, in any case, standing alone.
bool wordAt(const std::string& text, std::size_t at, const char* word)
{
    const std::size_t n = std::char_traits<char>::length(word);
    if (at + n > text.size() || upper(text.substr(at, n)) != word)
        return false;
    auto nameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    return (at == 0 || !nameCharacter(text[at - 1])) && (at + n == text.size() || !nameCharacter(text[at + n]));
}

// The parts of the text between the separators that stand outside quotes and
// parentheses; false for a quote or parenthesis left open.
bool splitOutside(const std::string& text, const char* separatorWord, char separator, std::vector<std::string>& parts)
{
    parts.clear();
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            quoted = c != '\'';
            continue;
        }
        if (c == '\'')
            quoted = true;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth < 0)
            return false;
        else if (depth == 0 && separatorWord && wordAt(text, i, separatorWord)) {
            parts.push_back(trimmed(text.substr(start, i - start)));
            i += std::char_traits<char>::length(separatorWord) - 1;
            start = i + 1;
        } else if (depth == 0 && !separatorWord && c == separator) {
            parts.push_back(trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (quoted || depth != 0)
        return false;
    parts.push_back(trimmed(text.substr(start)));
    return true;
}

// The text between the parenthesis at `open` and the one that closes it; npos
// in `close` when none does.
std::string parenthesised(const std::string& text, std::size_t open, std::size_t& close)
{
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            quoted = c != '\'';
        } else if (c == '\'') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            close = i;
            return text.substr(open + 1, i - open - 1);
        }
    }
    close = std::string::npos;
    return {};
}

std::size_t skipSpace(const std::string& text, std::size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// The table name after `at`, up to a blank or a parenthesis, as written (a
// schema prefix may be told apart by its case).
std::string tableAt(const std::string& text, std::size_t& at)
{
    at = skipSpace(text, at);
    const std::size_t start = at;
    while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '(')
        ++at;
    return text.substr(start, at - start);
}

// The table named after the statement's two first words ("INSERT INTO",
// "DELETE FROM"); `at` is left at what follows it.
bool tableAfter(const std::string& sql, const char* first, const char* second, std::string& table, std::size_t& at)
{
    at = skipSpace(sql, 0);
    if (!wordAt(sql, at, first))
        return false;
    at = skipSpace(sql, at + std::char_traits<char>::length(first));
    if (!wordAt(sql, at, second))
        return false;
    at += std::char_traits<char>::length(second);
    table = tableAt(sql, at);
    at = skipSpace(sql, at);
    return !table.empty();
}

bool parseInsert(const std::string& sql, Rows& row)
{
    std::size_t at = 0;
    if (!tableAfter(sql, "INSERT", "INTO", row.table, at) || at >= sql.size() || sql[at] != '(')
        return false;
    std::size_t close = 0;
    std::vector<std::string> columns, values;
    if (!splitOutside(parenthesised(sql, at, close), nullptr, ',', columns) || close == std::string::npos)
        return false;
    at = skipSpace(sql, close + 1);
    if (!wordAt(sql, at, "VALUES"))
        return false;
    at = skipSpace(sql, at + 6);
    if (at >= sql.size() || sql[at] != '(')
        return false;
    if (!splitOutside(parenthesised(sql, at, close), nullptr, ',', values) || close == std::string::npos ||
        skipSpace(sql, close + 1) != sql.size() || values.size() != columns.size())
        return false;
    row.values.clear();
    for (std::size_t n = 0; n < columns.size(); ++n)
        row.values.push_back({upper(columns[n]), values[n]});
    return true;
}

bool parseDelete(const std::string& sql, Rows& scope)
{
    std::size_t at = 0;
    scope.values.clear();
    if (!tableAfter(sql, "DELETE", "FROM", scope.table, at))
        return false;
    if (at == sql.size())
        return true;
    if (!wordAt(sql, at, "WHERE"))
        return false;
    std::vector<std::string> conditions;
    if (!splitOutside(sql.substr(at + 5), "AND", 0, conditions))
        return false;
    for (const std::string& condition : conditions) {
        const std::size_t equals = condition.find('=');
        if (equals == std::string::npos || condition.find('\'') < equals)
            return false;
        const std::string column = upper(trimmed(condition.substr(0, equals)));
        const std::string value = trimmed(condition.substr(equals + 1));
        if (column.empty() || value.empty() || column.find_first_of(" <>!") != std::string::npos)
            return false;
        scope.values.push_back({column, value});
    }
    return true;
}

bool isNull(const std::string& literal) { return upper(literal) == "NULL"; }

// Whether the row lies in the scope: every column the scope names holds its
// value. Unknown (false in `known`) where the row does not name the column.
bool inScope(const Rows& row, const Rows& scope, bool& known)
{
    if (upper(row.table) != upper(scope.table))
        return false;
    for (const Value& wanted : scope.values) {
        const auto has = std::find_if(row.values.begin(), row.values.end(),
                                      [&](const Value& v) { return v.first == wanted.first; });
        if (has == row.values.end()) {
            known = false;
            return false;
        }
        if (has->second != wanted.second)
            return false;
    }
    return true;
}

std::string whereClause(const std::vector<Value>& values)
{
    std::string where;
    for (const Value& v : values)
        where += (where.empty() ? " WHERE " : " AND ") + v.first + (isNull(v.second) ? " IS NULL" : "=" + v.second);
    return where;
}

// The rows of the table that the equalities select, counted; -1 when the
// read failed (its words in why).
long rowsSelected(const Rows& rows, std::string* why)
{
    SqlQuery query(lockingRead("SELECT 1 FROM " + rows.table + whereClause(rows.values)));
    long count = 0;
    while (query.next())
        ++count;
    if (!query.readFailed())
        return count;
    query.close();
    const std::string text = getDbErrorText();
    if (why)
        *why = text;
    return -1;
}

} // namespace

WritesHeld writesHeld(const std::vector<std::string>& statements, std::string* why)
{
    // The rows the transaction leaves: each insert, unless a later delete took it.
    std::vector<Rows> inserted, deleted;
    for (const std::string& sql : statements) {
        Rows rows;
        if (parseInsert(sql, rows)) {
            inserted.push_back(std::move(rows));
            continue;
        }
        if (!parseDelete(sql, rows)) {
            if (why)
                *why = "A statement of the transaction cannot be checked: " + sql;
            return WritesHeld::Unknown;
        }
        bool known = true;
        inserted.erase(std::remove_if(inserted.begin(), inserted.end(),
                                      [&](const Rows& row) { return inScope(row, rows, known); }),
                       inserted.end());
        if (!known) {
            if (why)
                *why = "A statement of the transaction cannot be checked: " + sql;
            return WritesHeld::Unknown;
        }
        deleted.push_back(std::move(rows));
    }
    for (const Rows& row : inserted) {
        const long found = rowsSelected(row, why);
        if (found < 0)
            return WritesHeld::Unknown;
        if (found == 0)
            return WritesHeld::NotHeld;
    }
    for (const Rows& scope : deleted) {
        long left = 0;
        bool known = true;
        for (const Rows& row : inserted)
            if (inScope(row, scope, known))
                ++left;
        const long found = rowsSelected(scope, why);
        if (found < 0)
            return WritesHeld::Unknown;
        if (found != left)
            return WritesHeld::NotHeld;
    }
    return WritesHeld::Held;
}
