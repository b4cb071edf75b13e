#include "platform/win/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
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

void openInputFile(std::ifstream& stream, const std::string& name)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) {
        stream.setstate(std::ios::failbit);
        return;
    }
    stream.open(name, std::ios::in);
}

void closeInputFile(std::ifstream& stream) { stream.close(); }

void openOutputFile(std::ofstream& stream, const std::string& name, bool append)
{
    stream.open(name, append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
}

void closeOutputFile(std::ofstream& stream) { stream.close(); }

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* error)
{
    auto fail = [&](const std::string& temp) {
        const std::string why = std::strerror(errno);
        if (!temp.empty())
            ::unlink(temp.c_str());
        if (error)
            *error = "Cannot write the file " + path + ": " + why;
        return false;
    };
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail("");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail(temp);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        return fail(temp);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(temp);
    return true;
}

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
