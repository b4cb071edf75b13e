// The chromalog data file as the panel reads it: the header line passed over,
// depths in the panel's unit held in metres, colours as their lowest eight
// bits, the end at an empty line, lines the reader cannot take passed over and
// counted, and paths that are no regular file refused with the user's message.
#include "panels/ChromalogFile.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a case expects of one interval. The depths are in metres even where the text is in feet,
// and the colours are plain ints, so that 255 compares and prints as a number.
struct Expected {
    float top, base;
    int red, green, blue;
};

// Runs the parser on a stream in memory, so the line rules are tested without a file on disk. The
// default unit 'M' leaves the depths as they are written.
ChromalogRead parse(const std::string& text, char units = 'M')
{
    std::istringstream in(text);
    return parseChromalog(in, units);
}

} // namespace

TEST(ChromalogFile, LinesGiveIntervalsInFileOrder)
{
    // Behind "1,2,3,4,5," this makes a line of 610 characters. The line holds five good values, so
    // only its length can be why it is passed over.
    const std::string longTail(600, 'x');
    struct Case {
        const char* name;
        std::string text;
        char units;
        std::vector<Expected> intervals;
        // The line that ends the data is not counted here: an empty or one-character line stops
        // the reading and leaves this at 0.
        int passedOver;
        int firstPassedOver;
    };
    // Colours keep value modulo 256: 300 gives 44, -1 gives 255, 256 gives 0. A quoted colour is
    // read as its number, but a quoted depth gives 0. "1e999" is 1 as a colour, where reading
    // stops at the "e", and 0 as a depth, where it is out of range. The line at the limit is nine
    // characters plus limit - 9 blanks. The binary case passes its length, 15, because the zero
    // byte would otherwise end the string early.
    const Case cases[] = {
        {"commas and quoted tabs", "Top,Base,R,G,B\n1200.5,1250,255,0,0\n1250\t1300\t\"0\"\t\"128\"\t\"255\"\n", 'M',
         {{1200.5f, 1250.0f, 255, 0, 0}, {1250.0f, 1300.0f, 0, 128, 255}}, 0, 0},
        {"runs of blanks, a carriage return, text after the fifth value",
         "h\r\n  0.7 ,, 0.29\t 1 2 3 trailing words\r\n", 'M', {{0.7f, 0.29f, 1, 2, 3}}, 0, 0},
        {"only a header", "1,2,3,4,5\n", 'M', {}, 0, 0},
        {"an empty second line ends the data", "h\n\n100,200,1,2,3\n", 'M', {}, 0, 0},
        {"a line of one character ends the data", "h\n1,2,3,4,5\nx\n3,4,5,6,7\n", 'M', {{1, 2, 3, 4, 5}}, 0, 0},
        {"the last line without a line feed is read", "h\n1,2,3,4,5\n2048.29,2500.7,9,8,7", 'M',
         {{1, 2, 3, 4, 5}, {2048.29f, 2500.7f, 9, 8, 7}}, 0, 0},
        {"feet held in metres", "h\n100,200,0,0,0\n6720.7,8000.29,0,0,0\n", 'F',
         {{30.48f, 60.96f, 0, 0, 0}, {6720.7f * 0.3048f, 8000.29f * 0.3048f, 0, 0, 0}}, 0, 0},
        {"colours keep their lowest eight bits", "h\n1,2,300,-1,256\n1,2,99999999999,\"-256\",65535\n", 'M',
         {{1, 2, 44, 255, 0}, {1, 2, 255, 0, 255}}, 0, 0},
        {"a base above its top, overlaps and duplicates stay", "h\n500,400,1,1,1\n450,600,2,2,2\n450,600,2,2,2\n",
         'M', {{500, 400, 1, 1, 1}, {450, 600, 2, 2, 2}, {450, 600, 2, 2, 2}}, 0, 0},
        {"what is no number reads as 0, a quoted depth too", "h\nabc,\"12\",x,1e999,0x10\n", 'M',
         {{0, 0, 0, 1, 0}}, 0, 0},
        {"depths out of range read as 0", "h\n1e999,-1e999,1,1,1\nnan,inf,1,1,1\n1e300,-2e39,1,1,1\n", 'F',
         {{0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}}, 0, 0},
        {"lines of fewer than five values are passed over", "h\n10,20,1,2\n30,40,5,6,7\n50\n", 'M',
         {{30, 40, 5, 6, 7}}, 2, 2},
        {"an over-long line is passed over whole", "h\n1,2,3,4,5," + longTail + "\n6,7,8,9,10\n", 'M',
         {{6, 7, 8, 9, 10}}, 1, 2},
        {"a line of exactly the limit is read", "h\n1,2,3,4,5" + std::string(chromalogLineLimit - 9, ' ') + "\n",
         'M', {{1, 2, 3, 4, 5}}, 0, 0},
        {"nothing at all", "", 'M', {}, 0, 0},
        {"bytes of a binary file", std::string("h\n\x01\xff\x00\x7f,\x80,1,2,3\n", 15), 'M', {{0, 0, 1, 2, 3}}, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChromalogRead read = parse(c.text, c.units);
        // The loop below indexes both lists with one counter, so a different size has to stop the
        // test here.
        ASSERT_EQ(read.intervals.size(), c.intervals.size());
        for (std::size_t i = 0; i < c.intervals.size(); ++i) {
            const ChromalogInterval& got = read.intervals[i];
            const Expected& want = c.intervals[i];
            EXPECT_FLOAT_EQ(got.top, want.top) << i;
            EXPECT_FLOAT_EQ(got.base, want.base) << i;
            EXPECT_EQ(int(got.colour[0]), want.red) << i;
            EXPECT_EQ(int(got.colour[1]), want.green) << i;
            EXPECT_EQ(int(got.colour[2]), want.blue) << i;
            // The file gives three colour values only; the fourth byte has to be 0 and not left
            // unset.
            EXPECT_EQ(int(got.colour[3]), 0);
        }
        EXPECT_EQ(read.linesPassedOver, c.passedOver);
        EXPECT_EQ(read.firstPassedOver, c.firstPassedOver);
    }
}

TEST(ChromalogFile, OnlyARegularFileThatOpensIsRead)
{
    TempFolder temp;
    auto tempPath = [&](const std::string& name) { return temp.file(name); };
    const std::string good = tempPath("chromalog 0.7.chl");
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before it is read below.
    std::ofstream(good, std::ios::binary) << "Depth\n2048.29,2100.7,10,20,30\n";
    const std::string folder = tempPath("chromalog-folder");
    std::filesystem::create_directories(folder);
    const std::string partly = tempPath("partly.chl");
    std::ofstream(partly, std::ios::binary) << "h\n1,2\n3,4,5,6,7\n";

    // One result and one message serve all the calls below, so each call must replace what the
    // call before left in them.
    ChromalogRead read;
    std::string message;
    EXPECT_TRUE(readChromalogFile(good, 'M', read, message));
    EXPECT_EQ(message, "");
    ASSERT_EQ(read.intervals.size(), 1u);
    EXPECT_FLOAT_EQ(read.intervals[0].base, 2100.7f);

    struct Refused {
        const char* name;
        std::string path;
    };
    // "/dev/zero" opens but never ends and never yields a line feed, so it must be refused before
    // reading. "/proc/self/mem" opens too, but reading from its start fails, which covers an error
    // after a good open.
    const Refused refused[] = {
        {"missing", tempPath("no such file.chl")},
        {"a folder", folder},
        {"a device", "/dev/zero"},
        {"empty", ""},
        {"a read that fails", "/proc/self/mem"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        // Three stale intervals go in, so that an empty list afterwards shows that a refused file
        // clears the result.
        read.intervals.assign(3, ChromalogInterval());
        EXPECT_FALSE(readChromalogFile(r.path, 'M', read, message));
        EXPECT_TRUE(read.intervals.empty());
        EXPECT_EQ(message, "Unable to open Chromalog data file : \r\n\r\n" + r.path);
    }

    // A file with bad lines still counts as read: the result is true and the message is filled, so
    // a caller has to look at both.
    EXPECT_TRUE(readChromalogFile(partly, 'M', read, message));
    EXPECT_EQ(read.intervals.size(), 1u);
    EXPECT_EQ(message, "Chromalog data file : \r\n\r\n" + partly +
                           "\r\n\r\n1 line(s) without five values or longer than 498 characters passed over, the "
                           "first at line 2.");
}

TEST(ChromalogFile, TheHeaderShowsTheNameAfterTheLastSeparator)
{
    EXPECT_EQ(chromalogFileName("/data/wells/A-1 0.29.chl"), "A-1 0.29.chl");
    EXPECT_EQ(chromalogFileName("C:\\logs\\A1.txt"), "A1.txt");
    // A bare name gives an empty string, not the name itself, so callers need to pass a path with
    // a separator.
    EXPECT_EQ(chromalogFileName("A1.txt"), "") << "no separator, no name";
    EXPECT_EQ(chromalogFileName(""), "");
    EXPECT_EQ(chromalogFileName("/data/"), "");
}
