#pragma once
// The common file dialogs. The filter text holds description and pattern
// pairs separated by '|' ("Templates (*.dex)|*.dex|All files (*.*)|*.*").
#include <string>
#include <vector>

class zWindow;

struct zFileFilter {
    std::string description;
    std::string pattern;   // one or more patterns separated by ';'
};

// The entries of a filter text; an empty text gives "All files (*.*)".
std::vector<zFileFilter> parseFileFilter(const std::string& filter);
// The name the dialog starts with: after the path's last separator.
std::string initialFileName(const std::string& path);
// A chosen save name whose file part holds more than one '.' loses its last extension.
std::string applySaveNameRule(const std::string& path);

struct zFileDialogRequest {
    zWindow* owner = nullptr;
    bool save = false;
    std::string title;
    std::string folder;
    std::vector<zFileFilter> filters;
    std::string fileName;          // initial name in the name box
    std::string defaultExtension;  // save only; appended to a name typed without one
};

class zFileDialogService {
public:
    virtual ~zFileDialogService() = default;
    // The chosen full path, or false when the user cancelled.
    virtual bool choose(const zFileDialogRequest& request, std::string& path) = 0;
};

zFileDialogService* setFileDialogService(zFileDialogService* service);

// True when a file was chosen; the path is then in `path`, else unchanged.
bool openFileDialog(zWindow* owner, const std::string& title, const std::string& folder,
                    const std::string& filter, std::string& path);
bool saveFileDialog(zWindow* owner, const std::string& title, const std::string& folder,
                    const std::string& filter, std::string& path, const std::string& defaultExtension);
