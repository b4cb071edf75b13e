#pragma once
// Two small dialogs of the wireline log set-up: the log file viewer ("View
// Log File", template 570), which shows the beginning of a log file to find
// its title and data rows, and the log defaults picker ("Select from Log
// Defaults", template 571), which lists LOGDEF by abbreviation.
#include "model/LogCurves.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

// The first 101 lines of a file, each cut at 298 characters; none when the
// path names no regular file, or (with the reason in `error`) when the file
// cannot be read or is UTF-16.
std::vector<std::string> logFilePreview(const std::string& path, std::string* error = nullptr);

class DFileBrowser : public zFormDialog {
public:
    explicit DFileBrowser(zWindow* parent);
    void loadFile(const std::string& path);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::string path_;
    std::vector<std::string> lines_;
};

// "abbreviation\ttitle" rows of LOGDEF, by abbreviation.
std::vector<std::string> logDefaultRows();
// The abbreviation of a row: its text up to the first tab.
std::string abbreviationOfRow(const std::string& row);

class DPickLogDefault : public zFormDialog {
public:
    explicit DPickLogDefault(zWindow* parent);
    // The chosen row's abbreviation; empty when none is chosen.
    std::string selectedAbbreviation() const;

private:
    std::string chosen_;
};

zTemplateSpec fileBrowserTemplateSpec();
zTemplateSpec pickLogDefaultTemplateSpec();
