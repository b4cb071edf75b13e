#include "platform/win/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::size_t lastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

constexpr std::size_t readChunk = 1 << 16;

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

namespace {

bool writeAll(int fd, std::initializer_list<FileChunk> chunks)
{
    for (const FileChunk& chunk : chunks) {
        const char* p = static_cast<const char*>(chunk.data);
        std::size_t left = chunk.size;
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    return true;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The start of the names of the target's chunks ("." name "."), short enough
// that a whole chunk name ("." pid "-" n ".chunk" follow) fits where the
// target's own name fits: a long name is cut and a hash of it appended.
std::string chunkPrefix(const std::filesystem::path& target)
{
    static constexpr std::size_t longestName = 255;
    static constexpr std::size_t tail = 1 + 10 + 1 + 10 + 6; // "." pid "-" n ".chunk"
    static constexpr std::size_t room = longestName - 1 - tail;
    const std::string name = target.filename().string();
    if (name.size() <= room)
        return "." + name + ".";
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    std::size_t cut = room - 9;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut; // not within a UTF-8 character
    return "." + name.substr(0, cut) + "~" + hex + ".";
}

// The process id in the name of a chunk of the target ("." name "." pid "-"
// n ".chunk"); 0 when the name is no such chunk.
pid_t chunkOwner(const std::string& fileName, const std::string& prefix)
{
    static const std::string suffix = ".chunk";
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string::npos || !allDigits(middle.substr(0, dash)) || !allDigits(middle.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

// A writer killed before its commit leaves its chunk behind: the chunks of
// the target whose process has ended are removed before it is written again.
void removeStaleChunks(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    const std::string prefix = chunkPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = chunkOwner(it->path().filename().string(), prefix);
        if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        if (fs::is_regular_file(fs::symlink_status(it->path(), ignored)))
            fs::remove(it->path(), ignored);
    }
}

} // namespace

std::string outputFileRefusal(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return "";
    const char* what = S_ISDIR(st.st_mode)                           ? "a folder"
                       : S_ISFIFO(st.st_mode)                        ? "a named pipe"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISSOCK(st.st_mode)                        ? "a socket"
                                                                     : "no regular file";
    return "Cannot write to " + path + ": it is " + what + ", not a file. Choose a file name.";
}

FileReplacement::FileReplacement(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path real = fs::weakly_canonical(target, ec);
        if (ec)
            return;
        target = real;
    }
    target_ = target.string();
    if (!outputFileRefusal(target_).empty())
        return;
    struct stat st;
    exists_ = ::stat(target.c_str(), &st) == 0;
    valid_ = true;
    mode_ = exists_ ? st.st_mode & 07777 : 0;
    static std::atomic<int> counter{0};
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    removeStaleChunks(folder, target);
    write_ = (folder / (chunkPrefix(target) + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".chunk"))
                 .string();
}

FileReplacement::~FileReplacement()
{
    if (valid_ && !committed_)
        ::unlink(write_.c_str());
}

bool FileReplacement::commit()
{
    if (!valid_)
        return false;
    int fd = ::open(write_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool done = (!exists_ || ::fchmod(fd, mode_) == 0) && ::fsync(fd) == 0;
    done = ::close(fd) == 0 && done;
    committed_ = done && ::rename(write_.c_str(), target_.c_str()) == 0;
    return committed_;
}

bool writeWholeFile(const std::string& path, std::initializer_list<FileChunk> chunks)
{
    FileReplacement file(path);
    if (!file.valid())
        return false;
    int fd = ::open(file.writePath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, chunks);
    return ::close(fd) == 0 && written && file.commit();
}

bool readTextLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

TextLineReader::TextLineReader(std::istream& in, std::size_t limit, Start start)
    : in_(in), limit_(limit), start_(start), buffer_(readChunk)
{
}

void TextLineReader::fill()
{
    if (atEnd_)
        return;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        // What is known of the next line feed moves with the bytes.
        noLineFeedFrom_ = std::max(noLineFeedFrom_, begin_) - begin_;
        lineFeedAt_ = std::max(lineFeedAt_, begin_) - begin_;
        begin_ = 0;
    }
    // A line longer than the buffer: it grows to hold lines up to the limit,
    // only as far as the lines read need.
    if (end_ == buffer_.size() && buffer_.size() < 2 * limit_ + 2)
        buffer_.resize(std::min(2 * buffer_.size(), 2 * limit_ + 2));
    std::streamsize got = 0;
    try {
        in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
        got = in_.gcount();
    } catch (const std::exception&) {
        failed_ = true;
    }
    if (failed_ || in_.bad()) {
        failed_ = true;
        atEnd_ = true;
        return;
    }
    end_ += static_cast<std::size_t>(got);
    taken_ += static_cast<std::size_t>(got);
    if (!in_)
        atEnd_ = true;
}

void TextLineReader::start()
{
    started_ = true;
    fill();
    if (start_ == Start::asItComes)
        return;
    const auto* b = reinterpret_cast<const unsigned char*>(buffer_.data());
    const std::size_t n = end_;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        begin_ = 3;
    // A byte-order mark, or a text whose every other byte is 0.
    utf16_ = (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) ||
             (n >= 4 && ((b[0] && !b[1] && b[2] && !b[3]) || (!b[0] && b[1] && !b[2] && b[3])));
    if (utf16_) {
        begin_ = end_;
        atEnd_ = true;
        return;
    }
}

// The first line end at or after `from`, or end_ when none is in the buffer.
// The next line feed found is kept for the lines before it: a file whose
// lines end in a carriage return alone is searched once for a line feed,
// not from each line to the buffer's end.
std::size_t TextLineReader::findLineEnd(std::size_t from)
{
    const char* base = buffer_.data();
    if (from < noLineFeedFrom_ || from > lineFeedAt_)
        noLineFeedFrom_ = lineFeedAt_ = from;
    if (lineFeedAt_ == end_ || base[lineFeedAt_] != '\n') {
        const auto* lf = static_cast<const char*>(std::memchr(base + lineFeedAt_, '\n', end_ - lineFeedAt_));
        lineFeedAt_ = lf ? static_cast<std::size_t>(lf - base) : end_;
    }
    const auto* cr = static_cast<const char*>(std::memchr(base + from, '\r', lineFeedAt_ - from));
    return cr ? static_cast<std::size_t>(cr - base) : lineFeedAt_;
}

// Moves to the line end at `at`. A carriage return's line end may go on
// into bytes still to be read; it is passed over when the next line is asked for.
void TextLineReader::passLineEnd(std::size_t at)
{
    begin_ = at + 1;
    if (buffer_[at] == '\r') {
        begin_ = at;
        carriageReturnNext_ = true;
    }
}

// Passes over the line end at begin_ that starts with a carriage return:
// "\r\n", "\r\r\n" (line ends converted twice) or "\r" alone. False when
// more must be read to know.
bool TextLineReader::passCarriageReturn()
{
    const std::size_t left = end_ - begin_;
    if (left < 3 && !atEnd_)
        return false;
    const char* p = buffer_.data() + begin_;
    if (left >= 3 && p[1] == '\r' && p[2] == '\n')
        begin_ += 3;
    else if (left >= 2 && p[1] == '\n')
        begin_ += 2;
    else
        begin_ += 1;
    carriageReturnNext_ = false;
    return true;
}

bool TextLineReader::take(std::string_view& line, std::size_t from, std::size_t length)
{
    if (length > limit_) {
        cut_ = true;
        firstCut_ = buffer_[from + limit_];
        length = limit_;
    }
    line = std::string_view(buffer_.data() + from, length);
    return true;
}

bool TextLineReader::next(std::string_view& line)
{
    if (!started_)
        start();
    cut_ = false;
    std::size_t scanned = begin_;
    for (;;) {
        if (failed_)
            return false;
        if (carriageReturnNext_) {
            if (!passCarriageReturn()) {
                fill();
                continue;
            }
            scanned = begin_;
        }
        const std::size_t at = findLineEnd(scanned);
        if (at < end_) {
            const std::size_t from = begin_;
            passLineEnd(at);
            ended_ = true;
            return take(line, from, at - from);
        }
        if (end_ - begin_ > limit_ + 1) {
            // Longer than the limit: keep its start, pass over the rest.
            cut_ = true;
            firstCut_ = buffer_[begin_ + limit_];
            held_.assign(buffer_.data() + begin_, limit_);
            begin_ = end_;
            ended_ = false;
            for (;;) {
                fill();
                if (failed_)
                    return false;
                const std::size_t end = findLineEnd(begin_);
                if (end < end_) {
                    passLineEnd(end);
                    ended_ = true;
                    break;
                }
                begin_ = end_;
                if (atEnd_)
                    break;
            }
            line = held_;
            return true;
        }
        if (atEnd_) {
            if (begin_ == end_)
                return false;
            const std::size_t from = begin_;
            begin_ = end_;
            ended_ = false;
            return take(line, from, end_ - from);
        }
        const std::size_t pending = end_ - begin_;
        fill();
        scanned = begin_ + pending;
    }
}

bool TextLineReader::next(std::string& line)
{
    std::string_view view;
    const bool read = next(view);
    line.assign(read ? view : std::string_view());
    return read;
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
