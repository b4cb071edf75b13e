#pragma once
// Login from the connection text and the session set-up.
#include <string>
#include <vector>

struct ProgramUser {
    int user_id = 0;
    std::string name;          // at most 25 characters
    std::string abbreviation;  // as typed after "SID=", at most 5 characters
    char discipline = 0;       // 'M', 'N', 'P' or 'A'
    int user_priv = 0;

    bool isSuperUser() const { return (user_priv & 8) || (user_priv & 64); }
};

extern ProgramUser currentUser;
extern bool wellsMasterExists;
extern bool sampleTops;
extern bool taxonIdPrefix;

// The fields of a connection text.
struct ConnectionFields {
    std::string source, user, password, prefix, abbreviation, spd;
};

// Splits a connection text at its markers; false (with the reason) when a field
// is longer than it may be.
bool splitConnectionText(const std::string& text, ConnectionFields& fields, std::string* why = nullptr);
// The ODBC connect string built from the fields.
std::string buildConnectString(const ConnectionFields& fields);
// An ODBC connect string fit for a message: the value of every PWD= and
// PASSWORD= (a braced one whole) shown as "*****"; an empty one stays empty.
std::string maskedConnectString(const std::string& text);
// The command line's words joined with single blanks.
std::string connectionTextFromArgs(const std::vector<std::string>& args);

// 1 when the user was found and the session is ready; 0 only for an empty
// text. Every other failure ends the program with exit code 1.
int connectDatabase(const std::string& text);
void setUpSession();
bool findUserByAbbreviation(const std::string& abbreviation);

// Work that later layers attach to the session set-up (run when the optional
// WELLS_MASTER table exists).
void setWellsMasterSetUp(void (*hook)());
