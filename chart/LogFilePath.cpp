/*
 * Translates data file paths between the form kept with a chart, relative to the log folder, and
 * the form opened on this machine. Storing cuts off the folder in CH_WNLDIR, while loading puts
 * the current user's own folder in front. The other functions check a chosen path before it is
 * kept, open a file, or look for a well's log file by name.
 */
#include "chart/LogFilePath.h"

#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/TextLimit.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Equal characters, or two separators of either kind.
bool sameChar(char a, char b, bool ignoreCase)
{
    if (isSeparator(a) && isSeparator(b))
        return true;
    if (ignoreCase)
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    return a == b;
}

bool isWindowsAbsolute(const std::string& path);

// Letter case counts on this system (/DATA/LOGS and /data/logs are two
// folders); only a Windows user's drive or share folder ignores it, as Windows does.
bool startsWithFolder(const std::string& path, const std::string& folder)
{
    // An empty folder matches nothing, and the length test keeps std::equal from reading past the
    // end of path.
    if (folder.empty() || path.size() < folder.size())
        return false;
    const bool ignoreCase = isWindowsAbsolute(folder);
    return std::equal(folder.begin(), folder.end(), path.begin(),
                      [ignoreCase](char a, char b) { return sameChar(a, b, ignoreCase); });
}

std::string nativeSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The folder with '/' separators, ending in one unless empty.
std::string nativeFolder(const std::string& folder)
{
    std::string out = nativeSeparators(folder);
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

// A colon in second place counts as a drive whatever stands before it; a share needs two
// backslashes, so a path starting with two slashes is not one.
bool isWindowsAbsolute(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') ||
           (path.size() >= 2 && path[0] == '\\' && path[1] == '\\');
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string wirelineLogDir(int userId)
{
    std::string folder = "logs\\";
    getUserPrefText(userId, "CH_WNLDIR", "CH_UXLDIR", folder);
    return folder;
}

// Returns 1 when the path was mapped and 0 when it is left as it came. The order of the loading
// tests matters: drive or share first, then a path already in the folder, then one from the root,
// and what remains is relative.
int mapLogFilePath(int mode, std::string& path)
{
    if (mode == LogPathStoring) {
        if (!startsWithFolder(path, CH_WNLDIR))
            return 0;
        path.erase(0, CH_WNLDIR.size());
        return 1;
    }
    if (mode != LogPathLoading)
        return 0;
    const std::string folder = wirelineLogDir(currentUser.user_id);
    if (isWindowsAbsolute(path)) {
        // A drive or a share of a Windows machine: the file is looked for in
        // the user's own folder.
        std::size_t cut = path.find_last_of("\\/");
        // Only the file name survives: \\srv\data\A1.las gives A1.las in the user's folder.
        // Without a separator, as in C:A1.las, the two characters of the drive are skipped, which
        // isWindowsAbsolute has made sure exist.
        path = nativeFolder(folder) + path.substr(cut == std::string::npos ? 2 : cut + 1);
        return 1;
    }
    // Keeps the folder from being put in front twice: logs\A1.las becomes logs/A1.las, not
    // logs/logs/A1.las.
    if (startsWithFolder(path, folder)) {
        path = nativeSeparators(path);
        return 1;
    }
    if (!path.empty() && path[0] == '/')
        return 0;
    path = nativeFolder(folder) + nativeSeparators(path);
    return 1;
}

std::string dataFileToRead(const std::string& path)
{
    // A path from the root is read as it stands.
    std::string read = path;
    // An empty path must stay empty here, as the mapping would turn it into the folder itself. The
    // result can be ignored because a path that is not mapped is unchanged.
    if (!read.empty() && read[0] != '/')
        mapLogFilePath(LogPathLoading, read);
    return read;
}

std::string chosenDataFileProblem(const std::string& path, std::size_t fieldLimit)
{
    const bool unstorable = std::any_of(path.begin(), path.end(), [](char c) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as below 0x20 where
        // char is signed.
        return c == '|' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (unstorable)
        return "The file " + path + " cannot be kept with the chart: its path holds a '|' or a control character."
               "\r\nRename the file or choose another.";
    const std::size_t limit = std::min(fieldLimit, storedDataFileLimit);
    // The path fits when cutting it to the smaller of the two limits changes nothing.
    if (limitCharacters(path, limit) != path)
        return "The file " + path + " cannot be kept with the chart: its path is longer than " +
               std::to_string(limit) + " characters.\r\nMove the file or choose another.";
    return "";
}

bool acceptChosenDataFile(const std::string& path, std::size_t fieldLimit)
{
    const std::string problem = chosenDataFileProblem(path, fieldLimit);
    if (problem.empty())
        return true;
    reportDbError(problem);
    return false;
}

bool isSafePathComponent(const std::string& component)
{
    if (component.empty() || component.find("..") != std::string::npos)
        return false;
    return std::none_of(component.begin(), component.end(), [](char c) {
        return isSeparator(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

bool openRegularFile(std::ifstream& stream, const std::string& path)
{
    // Tested before opening, so that a folder or a device is never opened as a data file.
    if (path.empty() || !isRegularFile(path))
        return false;
    stream.open(path, std::ios::in | std::ios::binary);
    return stream.is_open();
}

std::string findWellLogFile(const std::string& project, const std::string& wellCode, bool withLas)
{
    std::string base = nativeFolder(CH_WNLDIR);
    // With CH_WLOGPP set, each project has its own subfolder; an empty project name falls back to
    // the common folder.
    if (CH_WLOGPP && !project.empty()) {
        if (!isSafePathComponent(project))
            return "";
        base += project + "/";
    }
    if (!isSafePathComponent(wellCode))
        return "";
    base += wellCode;
    // The order is the preference: when W1.txt and W1.dat both exist, W1.txt is returned. The .las
    // entry must stay last, because the break would also skip whatever followed it.
    for (const char* extension : {".txt", ".asc", ".dat", ".csv", ".las"}) {
        if (!withLas && std::string(extension) == ".las")
            break;
        if (isRegularFile(base + extension))
            return base + extension;
    }
    return "";
}
