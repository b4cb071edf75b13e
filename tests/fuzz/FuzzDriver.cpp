// Runs one fuzz target without libFuzzer: every corpus file once, then inputs
// made from them by random mutation (a fixed seed, so that a run can be
// repeated), until a number of runs or of seconds is reached. A crash or a
// broken check leaves the input in "crash-<target>" in the current folder.
//
//   vx_fuzz_<target> [--runs N] [--seconds S] [--seed K] <corpus folder or file>...
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Input = std::vector<std::uint8_t>;

// Texts that parsers of this program treat specially.
const char* const tokens[] = {
    "'",     "''",    "|",     "\\",    ";",     "=",     "{",      "}",      " ",       "\t",     "\r\n",
    "\n",    "\0",    "\xff",  "\xc3\xa9", "UID=", "PWD=", "PFX=", "SID=", "SPD=",    ".mdb",   "DSN=",
    "[",     "]",     "[PROLOG]", ":",   "-",     "+",     ".",      "e",      "E+308",   "1e-320", "nan",
    "inf",   "0x",    "%",     "*",     "UPPER(", "lower (", "where", "WHERE", "2147483648", "-2147483649",
    "9999",  "0000",  "-0",    "31",    "12",    "29",    "1900-02-29", "2000-02-29", "?", "`", "\"",
};

// The one source of randomness: next() advances it, and --seed replaces it before the first draw.
std::uint64_t state = 1;
std::uint64_t next()
{
    // splitmix64: the same sequence on every platform.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Gives 0 to n - 1. For n = 0 it returns 0 without dividing by zero or advancing the sequence.
std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

// Bounds mutated inputs only; corpus files run at their full length.
constexpr std::size_t longest = 4096;
// Points into a static string once main has run its first lines, so the crash handler can read it
// at any time.
const char* targetName = "target";
// The input being run, for the crash handler.
const Input* running = nullptr;

// Also reached by a broken FUZZ_CHECK, whose abort raises SIGABRT. It writes the bytes that
// `running` points to, so main must set that pointer before each call of the target.
void keepCrash(int signal)
{
    char name[256];
    std::snprintf(name, sizeof name, "crash-%s", targetName);
    // Truncating matters when an older, longer crash file has the same name: its tail would
    // otherwise stay behind the new input.
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && running) {
        [[maybe_unused]] ssize_t n = ::write(fd, running->data(), running->size());
        ::close(fd);
    }
    const char text[] = "fuzz: the input that failed is in crash-<target>\n";
    [[maybe_unused]] ssize_t n = ::write(2, text, sizeof text - 1);
    // With the default action back in place, the second raise ends the process by the original
    // signal, so the caller still sees a crash and not a normal exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Changes `in` in place. The pool must hold at least one input, as the splice indexes it
// unchecked, and `in` must not be an element of it, or the splice could insert a vector into
// itself.
void mutate(Input& in, const std::vector<Input>& pool)
{
    // One to four steps. A step that needs a byte does nothing on an empty input but still counts.
    int steps = 1 + static_cast<int>(below(4));
    for (int s = 0; s < steps; ++s) {
        switch (below(8)) {
        case 0:   // flip a bit
            if (!in.empty())
                in[below(in.size())] ^= static_cast<std::uint8_t>(1u << below(8));
            break;
        case 1:   // a random byte
            if (!in.empty())
                in[below(in.size())] = static_cast<std::uint8_t>(next());
            break;
        case 2: {   // insert a byte
            // The + 1 lets the position be the end, so bytes can be appended and an empty input
            // can grow.
            in.insert(in.begin() + static_cast<long>(below(in.size() + 1)), static_cast<std::uint8_t>(next()));
            break;
        }
        case 3: {   // erase a run
            if (in.empty())
                break;
            // The run is capped by what is left after its start: with 10 bytes and at = 7, n is 1
            // to 3 and at + n never passes 10.
            std::size_t at = below(in.size()), n = 1 + below(std::min<std::size_t>(16, in.size() - at));
            in.erase(in.begin() + static_cast<long>(at), in.begin() + static_cast<long>(at + n));
            break;
        }
        case 4:
        case 5: {   // insert a token
            const char* t = tokens[below(std::size(tokens))];
            // The token that is a lone zero byte has a strlen of 0, so it is counted as one byte
            // here; otherwise nothing would be inserted.
            std::size_t len = std::strlen(t) + (t[0] == '\0' ? 1 : 0);
            in.insert(in.begin() + static_cast<long>(below(in.size() + 1)), t, t + len);
            break;
        }
        case 6: {   // repeat a run
            if (in.empty())
                break;
            std::size_t at = below(in.size()), n = 1 + below(std::min<std::size_t>(64, in.size() - at));
            // Copied first, because a vector may not insert a range of its own elements.
            Input run(in.begin() + static_cast<long>(at), in.begin() + static_cast<long>(at + n));
            in.insert(in.begin() + static_cast<long>(below(in.size() + 1)), run.begin(), run.end());
            break;
        }
        default: {   // splice in a piece of another input
            const Input& other = pool[below(pool.size())];
            if (other.empty())
                break;
            std::size_t at = below(other.size()), n = 1 + below(other.size() - at);
            in.insert(in.begin() + static_cast<long>(below(in.size() + 1)), other.begin() + static_cast<long>(at),
                      other.begin() + static_cast<long>(at + n));
            break;
        }
        }
    }
    // Cut only after the last step, so an input may be longer in between.
    if (in.size() > longest)
        in.resize(longest);
}

// Adds one input per file. In a folder only the regular files directly inside are taken, not those
// of its subfolders.
void load(const std::filesystem::path& path, std::vector<Input>& pool)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        // Folder order is unspecified, and the pool is picked from by index: without the sort, the
        // same seed could give different runs.
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            load(f, pool);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A path that cannot be opened adds an empty input.
    pool.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int usage()
{
    std::cerr << "usage: " << targetName << " [--runs N] [--seconds S] [--seed K] <corpus folder or file>...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string self = std::filesystem::path(argv[0]).filename().string();
    // Static, because targetName keeps a pointer into it. The prefix has 8 characters:
    // "vx_fuzz_Dates" becomes "Dates".
    static std::string name = self.rfind("vx_fuzz_", 0) == 0 ? self.substr(8) : self;
    targetName = name.c_str();
    // Negative means no limit on runs. The limit in seconds holds as well, and the first one
    // reached ends the loop.
    long long runs = -1;
    double seconds = 10;
    std::vector<Input> pool;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that comes last without its value falls through to the usage text.
        if ((arg == "--runs" || arg == "--seconds" || arg == "--seed") && i + 1 < argc) {
            std::string v = argv[++i];
            if (arg == "--runs")
                runs = std::stoll(v);
            else if (arg == "--seconds")
                seconds = std::stod(v);
            else
                state = std::stoull(v);
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            load(arg, pool);
        }
    }
    // Gives the mutations something to start from when no corpus was named or the folder was
    // empty.
    if (pool.empty())
        pool.emplace_back();
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(s, keepCrash);

    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long long done = 0;
    // Every corpus input runs whatever the limits say, and counts towards `done`: --runs 0 still
    // runs them all.
    for (const Input& in : pool) {
        running = &in;
        LLVMFuzzerTestOneInput(in.data(), in.size());
        ++done;
    }
    // Entries below this index are the corpus and are never overwritten.
    const std::size_t seeds = pool.size();
    Input in;
    // The clock is read only when `done` is a multiple of 256, which keeps it cheap; the time
    // limit can be passed by up to 255 inputs.
    while ((runs < 0 || done < runs) && ((done & 255) != 0 || elapsed() < seconds)) {
        in = pool[below(pool.size())];
        mutate(in, pool);
        running = &in;
        LLVMFuzzerTestOneInput(in.data(), in.size());
        ++done;
        // Some inputs stay to be mutated further, so that the runs reach deeper.
        if (below(64) == 0) {
            // About one input in 64 is kept. The first 512 extend the pool, later ones replace a
            // random kept one, so memory stays bounded.
            if (pool.size() < seeds + 512)
                pool.push_back(in);
            else
                pool[seeds + below(512)] = in;
        }
    }
    running = nullptr;
    std::printf("fuzz %s: %lld inputs in %.1f s from %zu corpus files, none failed\n", targetName, done, elapsed(),
                seeds);
    return 0;
}
