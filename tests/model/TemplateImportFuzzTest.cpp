// A bounded fuzzing run of the template import over mutated copies of the
// files in tests/model/template_corpus: the reader never fails in any other way
// than refusing with its reason, whatever it accepts stays within the stored
// limits and reads back the same once written again, and a refused file stores
// nothing. VX_FUZZ_SECONDS sets the time of the reader's run (default 12; the
// database runs take a third of it each), VX_FUZZ_SEED the seed.
#include "db/Database.h"
#include "model/StartupPreferences.h"
#include "model/TemplateExchange.h"
#include "model/TextLimit.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

// Returns the bytes of each .dex file, sorted by content. Directory order is unspecified and the
// Mutator picks files by index, so without the sort one seed could give different runs on
// different machines.
std::vector<std::string> corpus()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VX_SOURCE_DIR "/tests/model/template_corpus")) {
        if (entry.path().extension() != ".dex")
            continue;
        // Binary mode keeps CR LF as it is on platforms that would otherwise translate it.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        files.push_back(s.str());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// An unset or empty variable gives 12 seconds. A text that is not a number gives 0, so the timed
// loops do not run and the checks after them, which ask for at least one accepted or stored file,
// fail.
double fuzzSeconds()
{
    const char* v = std::getenv("VX_FUZZ_SECONDS");
    return v && *v ? std::atof(v) : 12.0;
}

unsigned fuzzSeed()
{
    const char* v = std::getenv("VX_FUZZ_SEED");
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : 20261214u;
}

// Makes an endless series of damaged files, settled by the order of the files and the seed. The
// corpus itself is never changed, since next() works on a copy.
class Mutator {
public:
    Mutator(std::vector<std::string> files, unsigned seed) : files_(std::move(files)), rng_(seed) {}

    // Applies one to four mutations, each to the result of the one before, so a file can have
    // several faults at once.
    std::string next()
    {
        std::string text = files_[pick(files_.size())];
        const int rounds = 1 + static_cast<int>(pick(4));
        for (int r = 0; r < rounds; ++r)
            mutate(text);
        return text;
    }

private:
    // Gives an index from 0 to n - 1. For n = 0 it returns 0, because n - 1 would wrap round to
    // the largest size. The standard does not fix how the distribution uses the generator, so a
    // seed repeats its run only with the same standard library.
    std::size_t pick(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_) : 0; }

    // Holds at least the 0, so a pick from the result is valid even for an empty text. A text
    // ending in a line feed also gets its own length as a start: "a\nb\n" gives 0, 2 and 4.
    std::vector<std::size_t> lineStarts(const std::string& text)
    {
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                starts.push_back(i + 1);
        return starts;
    }
    // Includes the line feed, so a copied line stays a line of its own where it is inserted. A
    // start equal to the length of the text gives an empty string.
    std::string lineAt(const std::string& text, std::size_t start)
    {
        std::size_t end = text.find('\n', start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    }

    void mutate(std::string& text)
    {
        // A plain array of characters without a terminator, so sizeof counts exactly the entries,
        // including the NUL at the front.
        static const char special[] = {'\0', '\r', '\n', '\\', '|', '=', ':', '[', ']', ' ', '\t',
                                       'x',  'n',  '0',  '9',  '\xFF', '\xC3', '\xE2', '\x80', '%', '\''};
        // The numbers lie on and beyond the edges of the panel number range: 9999 is the last one
        // allowed, 10000 and -1 are just outside, and 99999999999 does not fit a 32-bit int.
        static const char* const words[] = {"Panel number = ", "  Attributes : ", "  Trace : ", "Template name = ",
                                            "[CHART TEMPLATE]\r\n", "[END OF FILE]\r\n", "[PROLOG]\r\n",
                                            "99999999999", "-1", "10000", "9999", "14|", "\\n", "\\x0D", "\\x5C",
                                            "\\x", "\r\n", "ATTRIBUTES:", "trace="};
        // Can equal the length of the text, which lets insertions append. The cases that change a
        // byte in place fold it back with a modulo, and therefore skip an empty text.
        const std::size_t at = pick(text.size() + 1);
        switch (pick(10)) {
        case 0: // flip a bit
            if (!text.empty())
                text[at % text.size()] ^= static_cast<char>(1 << pick(8));
            break;
        case 1: // a byte the format cares about
            if (!text.empty())
                text[at % text.size()] = special[pick(sizeof special)];
            break;
        case 2: // insert a few of them
            for (std::size_t n = 1 + pick(4); n > 0; --n)
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(std::min(at, text.size())),
                            special[pick(sizeof special)]);
            break;
        case 3: // cut a range
            // Removes 0 to 39 bytes; erase stops at the end of the text when fewer are left.
            text.erase(std::min(at, text.size()), pick(40));
            break;
        case 4: // truncate
            text.resize(std::min(at, text.size()));
            break;
        case 5: { // a line again, somewhere
            auto starts = lineStarts(text);
            // Copied before the insertion, which shifts the text and makes the offsets in starts
            // stale.
            const std::string line = lineAt(text, starts[pick(starts.size())]);
            text.insert(starts[pick(starts.size())], line);
            break;
        }
        case 6: { // a line of another file
            const std::string& other = files_[pick(files_.size())];
            auto starts = lineStarts(other);
            const std::string line = lineAt(other, starts[pick(starts.size())]);
            auto mine = lineStarts(text);
            text.insert(mine[pick(mine.size())], line);
            break;
        }
        case 7: // a word of the format
            text.insert(std::min(at, text.size()), words[pick(std::size(words))]);
            break;
        // One byte repeated 1 to 1200 times, enough to pass the limits for a text and, at the
        // longer end, the one for a whole line.
        case 8: // a long run
            text.insert(std::min(at, text.size()), std::string(1 + pick(1200), "xé\\ "[pick(4)]));
            break;
        default: { // a line dropped
            // If the pick is the start after the final line feed, the line is empty and the text
            // stays as it was.
            auto starts = lineStarts(text);
            const std::size_t s = starts[pick(starts.size())];
            text.erase(s, lineAt(text, s).size());
            break;
        }
        }
    }

    std::vector<std::string> files_;
    // Serves every choice, so adding or removing a single pick changes all files that follow for
    // the same seed.
    std::mt19937 rng_;
};

// Checks the panel type code without the reader's own code. It takes the text up to the first bar,
// or all of it when there is none, trims blanks and asks for one to three digits: " 18|log|"
// passes as "18", "Depth|1|" fails.
bool isCode(const std::string& attributes)
{
    const std::size_t bar = attributes.find('|');
    std::string code = attributes.substr(0, bar);
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t'))
        code.erase(code.begin());
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t'))
        code.pop_back();
    return !code.empty() && code.size() <= 3 && code.find_first_not_of("0123456789") == std::string::npos;
}

// What an accepted file must hold.
void checkAccepted(const TemplateFileContents& read)
{
    ASSERT_FALSE(read.sections.empty());
    for (const TemplateFileSection& section : read.sections) {
        EXPECT_LE(characterCount(section.name), templateNameLimit);
        std::set<int> numbers;
        for (const TemplateFilePanel& panel : section.panels) {
            // The insertion reports false for a number already in the set, which catches a panel
            // number used twice in one section.
            EXPECT_TRUE(numbers.insert(panel.number).second);
            EXPECT_GE(panel.number, 0);
            EXPECT_LE(panel.number, templatePanelNumberLimit);
            if (panel.hasAttributes) {
                EXPECT_LE(characterCount(panel.attributes), templateTextLimit);
                EXPECT_TRUE(isCode(panel.attributes)) << panel.attributes;
            }
            for (const std::string& trace : panel.traces)
                EXPECT_LE(characterCount(trace), templateTextLimit);
        }
        // Written again, it reads back the same.
        std::ostringstream out;
        // Each section is written as a file of its own, so exactly one must come back however many
        // the accepted file held.
        writeTemplateFile(out, "", section);
        std::istringstream in(out.str());
        TemplateFileContents again = readTemplateFile(in, "again.dex");
        ASSERT_TRUE(again.ok()) << again.error;
        ASSERT_EQ(again.sections.size(), 1u);
        EXPECT_EQ(again.sections[0].name, section.name);
        EXPECT_EQ(again.sections[0].panels, section.panels);
    }
}

// Goes through three answers in turn: the name "Keeled forms", an empty string, and no value. Both
// questions share the counter, so either of them can get any of the three.
class AlternatingChooser : public TemplateReferenceChooser {
public:
    std::optional<std::string> chooseGroup(const std::string&, const std::string&, int) override { return answer(); }
    std::optional<std::string> chooseGroupSet(const std::string&, const std::string&) override { return answer(); }
    std::optional<std::string> answer()
    {
        ++count;
        if (count % 3 == 0)
            return std::nullopt;
        return count % 3 == 1 ? std::string("Keeled forms") : std::string();
    }
    // Not reset between files, so the answers one import gets depend on how many questions came up
    // before it.
    int count = 0;
};

} // namespace

// The corpus files must all be accepted unchanged before any is damaged. After that each mutated
// file must be either refused with a message or pass checkAccepted().
TEST(TemplateImportFuzz, TheReaderRefusesOrAcceptsWithinItsLimits)
{
    const std::vector<std::string> files = corpus();
    // Also protects the Mutator, whose next() would index the first file even in an empty list.
    ASSERT_GE(files.size(), 5u);
    for (const std::string& file : files) {
        std::istringstream in(file);
        TemplateFileContents read = readTemplateFile(in, "corpus.dex");
        ASSERT_TRUE(read.ok()) << read.error << "\n" << file;
        checkAccepted(read);
    }
    Mutator mutator(files, fuzzSeed());
    // The steady clock keeps the length of the run independent of changes to the system time.
    const auto stop = std::chrono::steady_clock::now() + std::chrono::duration<double>(fuzzSeconds());
    long runs = 0, accepted = 0;
    while (std::chrono::steady_clock::now() < stop) {
        const std::string file = mutator.next();
        std::istringstream in(file);
        TemplateFileContents read = readTemplateFile(in, "mutated.dex");
        ++runs;
        if (read.ok()) {
            ++accepted;
            checkAccepted(read);
        } else {
            EXPECT_TRUE(read.sections.empty());
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the file name.
            EXPECT_EQ(read.error.rfind("mutated.dex", 0), 0u) << read.error;
        }
        // Stops at the first failing file and prints it whole with run and seed, so that the case
        // can be repeated.
        if (HasFailure()) {
            ADD_FAILURE() << "run " << runs << " of seed " << fuzzSeed() << " on:\n" << file;
            break;
        }
    }
    RecordProperty("runs", static_cast<int>(runs));
    RecordProperty("accepted", static_cast<int>(accepted));
    // Together with the next check this shows that the mutations reached both outcomes. A run with
    // only accepted or only refused files would have tested half of the reader.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, runs);
}

class TemplateImportFuzzDb : public ModelTest {};

// Each file is read twice, once directly and once through the import. The direct reading decides
// which result the import must show: nothing stored and one message, or as many committed
// templates as it reports.
TEST_P(TemplateImportFuzzDb, ARefusedFileStoresNothing)
{
    logTemplateTraces = true;
    // Has the name that AlternatingChooser answers with, so that answer refers to a group that
    // exists.
    run("INSERT INTO TXGROUP (grp_id, name) VALUES (31, 'Keeled forms')");
    // This row belongs to another owner and has the id 1, so the count for 'JP' leaves it out and
    // the clean-up below keeps it.
    run("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (1, 'ADM', 'N', 'Harrow depth key')");
    commit();
    // Joins the row counts of the three tables into one text, such as "1/0/0", so a single
    // comparison shows a change in any of them.
    auto counts = [&] {
        return rows("SELECT COUNT(*) FROM VXTEMPLT", 1)[0] + "/" + rows("SELECT COUNT(*) FROM VXPANELS", 1)[0] + "/" +
               rows("SELECT COUNT(*) FROM VXLOGTPL", 1)[0];
    };
    const std::string start = counts();
    TempFolder folder;
    const std::string path = folder.file("mutated.dex");
    // The offsets give each kind of database its own series of files, different from that of the
    // reader's run, which uses the seed itself.
    Mutator mutator(corpus(), fuzzSeed() + (GetParam() == DbKind::SQLite ? 1 : 2));
    AlternatingChooser chooser;
    const auto stop = std::chrono::steady_clock::now() + std::chrono::duration<double>(fuzzSeconds() / 3.0);
    long runs = 0, stored = 0;
    while (std::chrono::steady_clock::now() < stop) {
        const std::string file = mutator.next();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the import opens it.
        std::ofstream(path, std::ios::binary) << file;
        std::istringstream in(file);
        const bool readable = readTemplateFile(in, path).ok();
        // Drops the messages of earlier files, since a refused file must show exactly one.
        messages_->clear();
        TemplateImportOutcome outcome = importTemplateFile(nullptr, path, "JP", chooser);
        ++runs;
        if (!readable) {
            EXPECT_EQ(counts(), start);
            EXPECT_TRUE(outcome.storedNames.empty());
            ASSERT_EQ(shownTexts().size(), 1u);
            EXPECT_NE(shownTexts()[0].find("No template was imported."), std::string::npos);
        } else {
            // Adds the number of stored templates, not of files: one file can hold several
            // sections.
            stored += static_cast<long>(outcome.storedNames.size());
            EXPECT_EQ(committedRows("SELECT COUNT(*) FROM VXTEMPLT WHERE owner = 'JP'", 1)[0],
                      std::to_string(outcome.storedNames.size()));
            // Back to the start for the next file.
            run("DELETE FROM VXLOGTPL");
            // Keeps template 1, so the tables match the counts in start again when a later file is
            // refused.
            run("DELETE FROM VXPANELS WHERE temp_id > 1");
            run("DELETE FROM VXTEMPLT WHERE temp_id > 1");
            // The check above counts committed rows, so the deletions must be committed too or the
            // next file would find this one's templates.
            commit();
        }
        if (HasFailure()) {
            ADD_FAILURE() << "run " << runs << " on:\n" << file;
            break;
        }
    }
    RecordProperty("runs", static_cast<int>(runs));
    // Without a stored template the run would have shown nothing about the storing path.
    EXPECT_GT(stored, 0);
}

VX_DB_SUITE(TemplateImportFuzzDb);
