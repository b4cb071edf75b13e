#pragma once
// Paths of the data files that panels name in their stored attributes (log,
// TRV curve and chromalog files). One rule serves the three: a file may lie
// in any folder; a path is read as mapLogFilePath maps it for loading, both
// when the file is chosen and when the chart is opened again, so that the
// same file is read; log and curve paths inside the user's wireline log
// folder are stored relative to it. Stored paths may come from Windows users,
// so '\' and '/' both separate folders.
//
// A stored path is outside input: it is opened read-only and only when it
// names a regular file, and it never reaches a shell.
#include <fstream>
#include <string>

// The user's wireline log folder (preference CH_WNLDIR), or "logs\" when the
// user has none.
std::string wirelineLogDir(int userId);

enum LogPathMode : int {
    LogPathLoading = 1,
    LogPathStoring = 2,
};

// Storing: a path inside the program-wide wireline log folder (CH_WNLDIR,
// compared with letter case unless it is a Windows drive or share folder,
// either separator) loses that folder; 1
// when it did. Loading: a relative path gets the current user's folder in
// front unless it starts with it already, and a Windows path (drive letter or
// "\\server") is looked for by its file name in that folder; both answer 1. A
// path from the root stays as it is (0). The loaded path uses '/' only.
// Any other mode changes nothing and answers 0.
int mapLogFilePath(int mode, std::string& path);

// The path a data file is read from: the chosen or stored path mapped for
// loading; empty when it is empty.
std::string dataFileToRead(const std::string& path);

// The longest path a chart keeps: a stored panel text holds at most 499
// characters, its other fields included.
inline constexpr std::size_t storedDataFileLimit = 255;

// Empty when the chosen data file can be kept with the chart and found again
// when it is opened, whole in a dialog field of `fieldLimit` characters; else
// the message that tells the user why not.
std::string chosenDataFileProblem(const std::string& path, std::size_t fieldLimit = storedDataFileLimit);
// The same as the user is told it when the file is chosen: false, after the
// message, when the file cannot be kept.
bool acceptChosenDataFile(const std::string& path, std::size_t fieldLimit = storedDataFileLimit);

// False for a text that must not become component of a path: empty, or holding
// "..", '/', '\' or a control character.
bool isSafePathComponent(const std::string& component);

// Opens the file for reading when the path names a regular file (a folder, a
// device or a pipe is refused); false when it was not opened.
bool openRegularFile(std::ifstream& stream, const std::string& path);

// The log file of a well for a panel made from a template: in the wireline
// log folder (and the project's sub-folder when CH_WLOGPP is on and there is
// a project), named by the well code with the first of ".txt", ".asc",
// ".dat", ".csv" (and ".las" when asked) that names a regular file. Empty
// when there is none, or when the project or the well code is not a safe
// path component.
std::string findWellLogFile(const std::string& project, const std::string& wellCode, bool withLas);
