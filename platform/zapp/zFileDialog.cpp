/*
 * Passes open and save requests to one replaceable dialog service, turning the text arguments into
 * the fields of its request. Both calls fail at once while no service is set, and they write the
 * caller's path only after the service reports a choice. A save path also goes through the
 * extension rule on its way back.
 */
#include "platform/zapp/zFileDialog.h"

namespace {

zFileDialogService* service = nullptr;

} // namespace

zFileDialogService* setFileDialogService(zFileDialogService* s)
{
    zFileDialogService* previous = service;
    service = s;
    return previous;
}

std::vector<zFileFilter> parseFileFilter(const std::string& filter)
{
    std::vector<zFileFilter> out;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts between two bars are kept, so that descriptions and patterns stay paired by
    // position.
    for (std::size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(filter.substr(start, bar - start));
    if (start < filter.size())
        parts.push_back(filter.substr(start));
    // A last description without a pattern is dropped: "A|*.a|B" splits into three parts and gives
    // one filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty())
            out.push_back({parts[i], parts[i + 1]});
    if (out.empty())
        out.push_back({"All files (*.*)", "*.*"});
    return out;
}

std::string initialFileName(const std::string& path)
{
    std::size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string applySaveNameRule(const std::string& path)
{
    // Dots are counted in the file part alone, so a dotted folder has no effect: "/a.b/c.txt"
    // comes back whole, "/a.b/c.d.txt" becomes "/a.b/c.d".
    std::string name = initialFileName(path);
    std::size_t first = name.find('.');
    if (first == std::string::npos || name.find('.', first + 1) == std::string::npos)
        return path;
    return path.substr(0, path.rfind('.'));
}

bool openFileDialog(zWindow* owner, const std::string& title, const std::string& folder,
                    const std::string& filter, std::string& path)
{
    if (!service)
        return false;
    zFileDialogRequest r{owner, false, title, folder, parseFileFilter(filter), initialFileName(path), ""};
    std::string chosen;
    if (!service->choose(r, chosen))
        return false;
    path = chosen;
    return true;
}

bool saveFileDialog(zWindow* owner, const std::string& title, const std::string& folder,
                    const std::string& filter, std::string& path, const std::string& defaultExtension)
{
    if (!service)
        return false;
    zFileDialogRequest r{owner, true, title, folder, parseFileFilter(filter), "", defaultExtension};
    std::string chosen;
    if (!service->choose(r, chosen))
        return false;
    path = applySaveNameRule(chosen);
    return true;
}
