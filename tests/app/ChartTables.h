#pragma once
// The tables a chart's open reads, taken from the statements it sends, and
// what a fresh process of the program draws of a chart: for the tests that
// change or damage each such table and compare the next open with it.
#include "db/Database.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class WMain;

// The tables of the schema that the statements read (after FROM or JOIN),
// in the order first read.
std::vector<std::string> tablesRead(const std::vector<SentStatement>& sent);
// The tables the statements write (INSERT, UPDATE, DELETE), upper case.
std::set<std::string> tablesWritten(const std::vector<SentStatement>& sent);

// The main window's open of the chart as a user's (its first paint
// included), with the statements it sent; whether it opened.
bool openRecordingStatements(WMain& main, int chartId, std::vector<SentStatement>& sent);

// What the user sees of the open chart: its size, each panel's place and
// size, and every figure of a paint of all of it with its pen, brush, font
// and colours, one line each.
std::string chartAsDrawn();

// The lines of one drawing that the other lacks, a few of each, for a message.
std::string drawingsDiffer(const std::string& a, const std::string& b);

// A column of a table as the schema makes it.
struct SchemaColumn {
    std::string name, type;   // type upper case: INTEGER, DOUBLE PRECISION, VARCHAR(n), DATE
    int length = 0;           // n of VARCHAR(n)
    bool key = false;         // part of the primary key
};
std::vector<SchemaColumn> schemaColumns(const std::string& table);

// A fresh process of the program: on a connection of its own it first runs
// the statements (committed), as a colleague's client would; then it starts as
// the program starts over `login` and opens each chart in turn. What each
// chart draws ("" for a chart it could not open) and the texts of the boxes
// it showed, and the tables each open read.
struct FreshDrawing {
    bool ran = false;
    std::map<int, std::string> charts;
    std::map<int, std::vector<std::string>> tables;
    std::vector<std::string> boxes;
};
FreshDrawing drawnByAFreshProcess(const std::string& connectString, const std::string& login, bool libraryRows,
                                  const std::vector<std::string>& change, const std::vector<int>& charts);
