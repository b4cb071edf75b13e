#pragma once
// Writing the demo rows: values as SQL text, INSERTs that carry as many rows as
// fit into one statement of the program's database layer, and a commit after
// every batch of statements. A failure throws DemoError with the statement and
// the driver's text.
#include <stdexcept>
#include <string>
#include <vector>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

struct DemoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DemoDate {
    int year = 0, month = 0, day = 0;
    DemoDate addDays(int days) const;
    std::string iso() const;   // yyyy-mm-dd
};

// SQL value texts.
std::string sqlInt(int value);
std::string sqlReal(double value, int decimals = 4);
std::string sqlText(const std::string& text);   // NULL for an empty text
std::string sqlChar(char c);                    // NULL for 0
std::string sqlDate(const DemoDate& date);
inline const std::string sqlNull = "NULL";

// A number with a fixed count of decimals, '.' whatever the locale.
std::string fixedText(double value, int decimals);

class DemoSql {
public:
    explicit DemoSql(int statementsPerCommit = 400) : perCommit_(statementsPerCommit) {}
    // Runs one statement that returns no rows.
    void run(const std::string& sql);
    void commit();
    long statements() const { return statements_; }

private:
    int perCommit_;
    int sinceCommit_ = 0;
    long statements_ = 0;
};

class RowWriter {
public:
    RowWriter(DemoSql& sql, const std::string& table, const std::string& columns);
    // One row: the values in column order, already SQL texts.
    void add(const std::vector<std::string>& values);
    // Writes the rows held so far; call before the writer goes.
    void flush();
    long rows() const { return rows_; }

private:
    DemoSql& sql_;
    std::string head_;
    std::string pending_;
    long rows_ = 0;
};

} // namespace vxdemo
