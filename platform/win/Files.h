#pragma once
// File and folder services. Stored paths may come from Windows users, so
// both '\' and '/' separate folders.
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Folder up to the last separator and the file name after it; false for a
// path under 2 characters. A path without a separator is all file name and
// leaves the folder untouched.
bool splitPath(const std::string& path, std::string& folder, std::string& fileName);
// Cuts the path at its last separator, leaving the folder.
void stripFileName(std::string& path);

// Opens only a regular file, for reading: a path that names a folder, a pipe
// or a device leaves the stream failed without touching it.
void openInputFile(std::ifstream& stream, const std::string& name);
void closeInputFile(std::ifstream& stream);
void openOutputFile(std::ofstream& stream, const std::string& name, bool append);
void closeOutputFile(std::ofstream& stream);

// Why a file cannot be written at `path`: it names a folder, a pipe, a device
// or a socket (a pipe would hold the writer until someone reads it). "" for a
// regular file, a link to one, or a new name.
std::string outputFileRefusal(const std::string& path);

// Writes the chunks one after the other into a new file beside `path` and puts
// it in place of `path` only once all of it is written: a full disk or any
// other failure leaves a file already there as it was, and no half-written
// file behind (one left by a writer that was killed goes when the same file is
// written again). A link is followed to the file it names, which keeps its
// permissions; a target that outputFileRefusal refuses is not touched. False
// on failure.
struct FileChunk {
    const void* data;
    std::size_t size;
};
bool writeWholeFile(const std::string& path, std::initializer_list<FileChunk> chunks);

// The same for a writer that opens the file by name itself: it writes to
// writePath(), and commit() puts that in place of the target. Dropped, and
// the target left as it was, unless committed.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False for a target that outputFileRefusal refuses.
    bool valid() const { return valid_; }
    const std::string& writePath() const { return write_; }
    // The written file, made durable, with the older file's permissions, in
    // its place; false (the older file kept) when that fails.
    bool commit();

private:
    std::string target_;
    std::string write_;
    bool valid_ = false;
    bool exists_ = false;
    unsigned mode_ = 0;
    bool committed_ = false;
};

// Reads one line without its line end (LF or CR LF); false at the end.
bool readTextLine(std::istream& in, std::string& line);

// Reads a text file from outside the program a line at a time, from one
// buffer. A line ends at a line feed, a carriage return and line feed (also
// doubled: "\r\r\n"), or a carriage return alone, wherever it stands; a last
// line without one counts. A line longer than the limit keeps only
// its start and the rest is passed over, so no line is ever held whole,
// however long, and line numbers stay those of the file; the buffer grows
// with the lines read, up to twice the limit. A read that fails
// (a failing disk, a share gone) ends the lines and is remembered: what came
// before is then not the whole file.
class TextLineReader {
public:
    // `lookedAt`: the file's start is looked at first: a UTF-8 byte-order
    // mark is passed over and a UTF-16 file gives no lines.
    enum class Start { asItComes, lookedAt };

    TextLineReader(std::istream& in, std::size_t limit, Start start = Start::asItComes);

    // The next line; false at the end of the input or when the read failed.
    // The view lives until the next call.
    bool next(std::string_view& line);
    bool next(std::string& line);
    // The last line was longer than the limit; `firstCut` is its first
    // character passed over.
    bool cut() const { return cut_; }
    char firstCut() const { return firstCut_; }
    bool failed() const { return failed_; }
    bool utf16() const { return utf16_; }
    // The last line ended with a line end; false when the input ended
    // inside it (a file whose writer stopped or was cut off).
    bool ended() const { return ended_; }
    // Bytes taken from the input so far, line ends included.
    std::size_t bytesRead() const { return taken_ - (end_ - begin_); }

private:
    void start();
    void fill();
    bool take(std::string_view& line, std::size_t from, std::size_t length);
    std::size_t findLineEnd(std::size_t from);
    void passLineEnd(std::size_t at);
    bool passCarriageReturn();

    std::istream& in_;
    std::size_t limit_;
    Start start_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t taken_ = 0;
    bool carriageReturnNext_ = false; // begin_ is at the carriage return that ended the last line
    // No line feed stands in [noLineFeedFrom_, lineFeedAt_); one stands at
    // lineFeedAt_ unless it is where the buffer ended when last searched.
    std::size_t noLineFeedFrom_ = 0;
    std::size_t lineFeedAt_ = 0;
    char firstCut_ = 0;
    bool started_ = false;
    bool atEnd_ = false;
    bool failed_ = false;
    bool utf16_ = false;
    bool cut_ = false;
    bool ended_ = true;
    std::string held_;
};

// Creates a new empty file with a unique name in the temporary folder and
// returns its full name ("" when none could be made).
std::string getTempFileName();
// The folder that was current at the first call.
std::string getCurrentFolder();
