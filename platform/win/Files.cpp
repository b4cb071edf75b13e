#include "platform/win/Files.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::size_t lastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

} // namespace

bool splitPath(const std::string& path, std::string& folder, std::string& fileName)
{
    if (path.size() < 2)
        return false;
    std::size_t at = lastSeparator(path);
    if (at == std::string::npos) {
        fileName = path;
        return true;
    }
    folder = path.substr(0, at);
    fileName = path.substr(at + 1);
    return true;
}

void stripFileName(std::string& path)
{
    std::size_t at = lastSeparator(path);
    if (at != std::string::npos)
        path.resize(at);
}

void openInputFile(std::ifstream& stream, const std::string& name) { stream.open(name, std::ios::in); }

void closeInputFile(std::ifstream& stream) { stream.close(); }

void openOutputFile(std::ofstream& stream, const std::string& name, bool append)
{
    stream.open(name, append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
}

void closeOutputFile(std::ofstream& stream) { stream.close(); }

bool readTextLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

std::string getTempFileName()
{
    std::error_code ec;
    std::string folder = std::filesystem::temp_directory_path(ec).string();
    if (ec)
        folder = "/tmp";
    std::string pattern = folder + "/VXRXXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return "";
    close(fd);
    return pattern;
}

std::string getCurrentFolder()
{
    static const std::string first = [] {
        std::error_code ec;
        return std::filesystem::current_path(ec).string();
    }();
    return first;
}
