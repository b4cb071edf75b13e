/*
 * Turns one line of connection text into a live database session and a known program user.
 * connectDatabase drives it: the text is split at its markers, the fields are rebuilt into an ODBC
 * connect string, the connection is opened, setUpSession probes the tables, and the user is looked
 * up by abbreviation. Results land in globals: the table prefix, currentUser and the flags below.
 * The prefix is set before the first query, and failures after the empty-text check set
 * fatalDbError before they are reported.
 */
#include "db/Login.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "platform/zapp/zMessage.h"

#include <cctype>

ProgramUser currentUser;
bool wellsMasterExists = false;
bool sampleTops = false;
bool taxonIdPrefix = true;

namespace {

// Null until a later layer sets it; setUpSession calls it during login, so it has to be attached
// before connectDatabase runs.
void (*wellsMasterSetUp)() = nullptr;

struct FieldSpec {
    const char* marker;   // the marker that ends the field
    std::size_t width;
    const char* name;
};

// Entry i describes the i-th field: the marker that ends it, its greatest width, and the marker
// that opened it, for the message. The order must match the `out` array in splitConnectionText.
// The last field has no end marker and takes the rest.
const FieldSpec fieldSpecs[] = {
    {"UID=", 399, "data source"},
    {"PWD=", 19, "UID="},
    {"PFX=", 19, "PWD="},
    {"SID=", 50, "PFX="},
    {"SPD=", 5, "SID="},
    {nullptr, 19, "SPD="},
};

bool endsWithMdb(const std::string& s)
{
    // Without this check, size() - 4 would wrap round for a shorter text and substr would throw.
    if (s.size() < 4)
        return false;
    std::string tail = s.substr(s.size() - 4);
    strToLower(tail);
    return tail == ".mdb";
}

// A query whose failure the program cannot survive: the report ends it.
void endUnlessRan(const SqlQuery& query, const std::string& leadIn)
{
    if (query.failed())
        query.reportFailure(true, leadIn);
}

// The connection could not be made: the source, then the reason, in one
// box; the program ends.
int refuseConnection(const std::string& source, const std::string& why)
{
    fatalDbError = true;
    reportDbError("Failed to connect to database driver\nDriver: " + maskedConnectString(source) + "\n" + why);
    return 0;
}

} // namespace

void setWellsMasterSetUp(void (*hook)()) { wellsMasterSetUp = hook; }

// Markers are looked for in table order, each from the end of the one before. "wells UID=ann
// PWD=x" gives source "wells", user "ann" and password "x"; as no "PFX=" follows, the password
// takes all that is left and the later fields stay empty. On false, the fields before the faulty
// one are already filled.
bool splitConnectionText(const std::string& text, ConnectionFields& f, std::string* why)
{
    std::string* out[] = {&f.source, &f.user, &f.password, &f.prefix, &f.abbreviation, &f.spd};
    f = ConnectionFields{};
    std::size_t pos = 0;
    bool ended = false;
    for (int i = 0; i < 6; ++i) {
        if (ended)
            break;
        std::size_t end = std::string::npos;
        if (fieldSpecs[i].marker)
            end = text.find(fieldSpecs[i].marker, pos);
        std::string value = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        trimRight(value);
        if (value.size() > fieldSpecs[i].width) {
            if (why)
                *why = std::string("The connection text's ") + fieldSpecs[i].name + " value is longer than " +
                       std::to_string(fieldSpecs[i].width) + " characters.";
            return false;
        }
        *out[i] = value;
        // A marker that is not found means this field took the rest of the text. Otherwise the
        // next field starts 4 characters on, the length of each marker in the table.
        if (end == std::string::npos)
            ended = true;
        else
            pos = end + 4;
    }
    // "dbo" becomes "dbo."; a prefix that already holds a point is kept as it is. The added point
    // counts towards the width, so 50 characters without a point pass the loop but are refused
    // here as 51.
    if (!f.prefix.empty() && f.prefix.find('.') == std::string::npos)
        f.prefix += '.';
    if (f.prefix.size() > 50) {
        if (why)
            *why = "The connection text's PFX= value is longer than 50 characters.";
        return false;
    }
    return true;
}

// Source "wells" with user "ann" and no password gives "DSN=wells;UID=ann;Mars_Connection=yes". A
// source ending in ".mdb", in any case, goes in without "DSN=".
std::string buildConnectString(const ConnectionFields& f)
{
    std::string s = endsWithMdb(f.source) ? "" : "DSN=";
    s += f.source;
    if (!f.user.empty())
        s += ";UID=" + f.user;
    if (!f.password.empty())
        s += ";PWD=" + f.password;
    s += ";Mars_Connection=yes";
    return s;
}

std::string maskedConnectString(const std::string& text)
{
    std::string out;
    for (const ConnectPiece& piece : connectStringPieces(text)) {
        if (piece.equals == std::string::npos) {
            out += text.substr(piece.begin, piece.stop - piece.begin);
        } else {
            const std::string key = connectPieceKey(text, piece);
            out += text.substr(piece.begin, piece.equals + 1 - piece.begin);
            if ((key == "PWD" || key == "PASSWORD") && piece.stop > piece.equals + 1)
                out += "*****";
            else
                out += text.substr(piece.equals + 1, piece.stop - piece.equals - 1);
        }
        // The pieces exclude their separators, so each ';' is put back here; the last piece ends
        // with the text and gets none.
        if (piece.stop < text.size())
            out += ';';
    }
    return out;
}

std::string connectionTextFromArgs(const std::vector<std::string>& args)
{
    std::string text;
    for (const auto& a : args) {
        if (!text.empty())
            text += ' ';
        text += a;
    }
    return text;
}

int connectDatabase(const std::string& text)
{
    // The trimmed copy only decides whether there is anything to read; the split works on the text
    // as given.
    std::string trimmed = text;
    trimRight(trimmed);
    if (trimmed.empty()) {
        reportDbError("No parameters passed for database connection");
        return 0;
    }
    ConnectionFields f;
    std::string why;
    if (!splitConnectionText(text, f, &why)) {
        fatalDbError = true;
        reportDbError(why);
        return 0;
    }
    tablePrefix = f.prefix;
    currentUser.abbreviation = f.abbreviation;

    // An empty source would quietly reach the driver manager's default data source.
    if (f.source.find_first_not_of(" \t") == std::string::npos)
        return refuseConnection(f.source, "The connection text names no data source.");
    // The SQLite driver would make an empty database in place of a missing file.
    std::string connect = buildConnectString(f) + ";NoCreat=1";
    // The length is tested with the options added, so the source and user have less room than the
    // full limit.
    if (connect.size() > maxConnectString)
        return refuseConnection(f.source, "The connect string is longer than 399 characters.");
    if (!openConnection(connect.c_str()))
        return refuseConnection(f.source, getDbErrorText());
    setUpSession();

    bool known = findUserByAbbreviation(f.abbreviation);
    // A second test, made only when the text names a database user and the column exists. Case is
    // ignored: "ANN" matches UID=ann, "BOB" does not. An empty sys_name or no row leaves the user
    // accepted.
    if (known && !f.user.empty() && columnExists("userdef", "sys_name")) {
        // The program user must be the database user's own entry when it names one.
        std::string sql = "SELECT sys_name FROM " + qualifyTableName("userdef") + " WHERE user_id=" +
                          intToText(currentUser.user_id);
        SqlQuery query(sql);
        endUnlessRan(query, "Error in: ");
        if (query.next()) {
            std::string sysName = query.text(1);
            std::string a = sysName, b = f.user;
            strToUpper(a);
            strToUpper(b);
            if (!sysName.empty() && a != b)
                known = false;
        }
    }
    if (!known) {
        fatalDbError = true;
        reportDbError("Unknown user ID/abr");
        return 0;
    }
    // Starts true and is cleared only here, once the user is accepted.
    taxonIdPrefix = false;
    if (!upperFoldsBeyondAscii())
        zMessage(nullptr,
                 "On this database case-blind search covers ASCII letters only: a name with other letters "
                 "(é, ø, Ж) is found with those letters typed as stored, and charts whose names differ only in "
                 "their capitals are kept apart.",
                 "Login", MB_OK | MB_ICONINFORMATION);
    return 1;
}

namespace {

// A check of the login's tables that failed ends the program with the
// database's words: the table may well be there.
void endOnFailedCheck(const std::string& table)
{
    const bool lost = connectionLost();
    const std::string why = getDbErrorText();
    fatalDbError = true;
    reportDbError((lost ? "The connection to the database was lost as the program started.\n"
                        : "The table " + table + " could not be checked.\n") +
                  "SELECT * FROM " + qualifyTableName(table) + " WHERE 1=0\n" + why);
}

} // namespace

void setUpSession()
{
    detectDbmsKind();
    // An optional table: only a lost connection keeps its check from an answer.
    const TableCheck master = checkTable("WELLS_MASTER");
    if (master == TableCheck::Failed && connectionLost()) {
        endOnFailedCheck("WELLS_MASTER");
        return;
    }
    // The words are read and dropped: a failed check of this optional table counts as absent and
    // is not reported.
    if (master == TableCheck::Failed)
        getDbErrorText();
    wellsMasterExists = master == TableCheck::Exists;
    if (wellsMasterExists && wellsMasterSetUp)
        wellsMasterSetUp();
    const TableCheck preferences = checkTable("pref_system");
    if (preferences == TableCheck::Failed) {
        endOnFailedCheck("PREF_SYSTEM");
        return;
    }
    if (preferences == TableCheck::Absent) {
        fatalDbError = true;
        reportDbError("Check schema or table prefix. (Table PREF_SYSTEM does not exist)");
        return;
    }
    std::string sql = "SELECT pref_value FROM " + qualifyTableName("pref_system") +
                      " WHERE LOWER(pref_key)='sampletops'";
    {
        // The block ends the query before the next statement is sent. No row, or any value but
        // exactly "true", leaves sampleTops false.
        SqlQuery query(sql);
        endUnlessRan(query, "");
        sampleTops = query.next() && query.text(1) == "true";
    }
    if (dbmsKind == Oracle) {
        // Holds for this session only, so each new connection needs it again; 5 March 2021
        // converts to the text 05032021.
        SqlQuery query("ALTER SESSION SET NLS_DATE_FORMAT='ddmmyyyy' ");
        endUnlessRan(query, "");
    }
}

bool findUserByAbbreviation(const std::string& abbreviation)
{
    std::string sql = "SELECT user_id, name, disc, user_priv FROM " + qualifyTableName("userdef") +
                      " WHERE upper(abr)=upper(" + quoteText(abbreviation) + ")";
    SqlQuery query(sql);
    endUnlessRan(query, "Error in: ");
    // With no match currentUser keeps its former values. The abbreviation is not set here but by
    // connectDatabase, as typed.
    if (!query.next())
        return false;
    // Column numbers count from 1 in the order of the SELECT list; change both together.
    currentUser.user_id = query.integer(1);
    currentUser.name = query.text(2).substr(0, 25);
    currentUser.discipline = query.character(3);
    currentUser.user_priv = query.integer(4);
    return true;
}
