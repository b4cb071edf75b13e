// The metafile display's records, read back the way a player reads them.
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zPen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

struct Record {
    std::uint16_t function;
    std::vector<std::int16_t> words;
    std::vector<std::uint8_t> bytes;  // the parameters as stored
};

struct Metafile {
    int type, headerWords, version;
    std::uint32_t sizeWords, maxRecordWords;
    int objects;
    std::vector<Record> records;
};

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) { return u16(b, at) | (std::uint32_t(u16(b, at + 2)) << 16); }

Metafile parse(const std::vector<std::uint8_t>& b)
{
    Metafile m{};
    m.type = u16(b, 0);
    m.headerWords = u16(b, 2);
    m.version = u16(b, 4);
    m.sizeWords = u32(b, 6);
    m.objects = u16(b, 10);
    m.maxRecordWords = u32(b, 12);
    for (std::size_t at = 18; at + 6 <= b.size();) {
        std::uint32_t size = u32(b, at);
        Record r;
        r.function = u16(b, at + 4);
        r.bytes.assign(b.begin() + long(at + 6), b.begin() + long(at + size * 2));
        for (std::size_t i = 0; i + 1 < r.bytes.size(); i += 2)
            r.words.push_back(std::int16_t(r.bytes[i] | (r.bytes[i + 1] << 8)));
        m.records.push_back(r);
        at += size * 2;
        if (size < 3)
            break;
    }
    return m;
}

enum : std::uint16_t {
    SELECT = 0x012D, DELETE = 0x01F0, PEN = 0x02FA, FONT = 0x02FB, BRUSH = 0x02FC,
    LINETO = 0x0213, MOVETO = 0x0214, TEXTOUT = 0x0521, EXTTEXTOUT = 0x0A32, WINDOWEXT = 0x020C, SAVEDC = 0x001E,
    TEXTCOLOR = 0x0209,
    RESTOREDC = 0x0127, CLIP = 0x0416, POLYLINE = 0x0325, RECTANGLE = 0x041B,
};

const Record* find(const Metafile& m, std::uint16_t function, int nth = 0)
{
    for (const auto& r : m.records)
        if (r.function == function && nth-- == 0)
            return &r;
    return nullptr;
}

// Plays the object records as a player does: each object goes into the
// lowest free slot; no record may select or delete an empty slot, nor delete
// the object in use. Gives the number of slots used.
int playObjectTable(const Metafile& m)
{
    std::vector<int> table;  // kind of the object in each slot, 0 when free
    std::map<int, int> selected;  // kind -> slot
    int largest = 0;
    for (const auto& r : m.records) {
        if (r.function == PEN || r.function == BRUSH || r.function == FONT) {
            std::size_t slot = 0;
            while (slot < table.size() && table[slot] != 0)
                ++slot;
            if (slot == table.size())
                table.push_back(0);
            table[slot] = r.function;
            largest = std::max(largest, int(slot) + 1);
        } else if (r.function == SELECT) {
            int slot = r.words.at(0);
            if (std::size_t(slot) >= table.size()) {
                ADD_FAILURE() << "slot beyond the table";
                return largest;
            }
            EXPECT_NE(table[std::size_t(slot)], 0) << "selects an empty slot";
            selected[table[std::size_t(slot)]] = slot;
        } else if (r.function == DELETE) {
            int slot = r.words.at(0);
            if (std::size_t(slot) >= table.size()) {
                ADD_FAILURE() << "slot beyond the table";
                return largest;
            }
            int kind = table[std::size_t(slot)];
            EXPECT_NE(kind, 0) << "deletes an empty slot";
            EXPECT_NE(selected[kind], slot) << "deletes the object in use";
            table[std::size_t(slot)] = 0;
        }
    }
    return largest;
}

// The text at (100, 200) in Arial of the cell height; gives its measured width.
int writeText(zMetafileDisplay& md, const std::string& text, int height)
{
    zLogFont lf;
    lf.height = height;
    lf.faceName = "Arial";
    zFont font(lf);
    md.pushFont(&font);
    md.TextOutA(100, 200, text.data(), int(text.size()));
    const int width = md.getTextDim(text.data(), int(text.size())).width;
    md.popFont();
    return width;
}

} // namespace

TEST(MetafileDisplay, HeaderDescribesTheRecordsAndEndsWithTheEndRecord)
{
    zMetafileDisplay md;
    zPen pen(zColor(10, 20, 30), PS_SOLID, 5);
    md.pushPen(&pen);
    md.moveTo(0, 0);
    md.lineTo(100, 200);
    zPoint star[] = {{0, 0}, {100, 0}, {50, 80}, {20, 10}, {90, 30}};
    md.polygon(star, 5);
    md.popPen();
    const auto& bits = md.bits();

    Metafile m = parse(bits);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.headerWords, 9);
    EXPECT_EQ(m.version, 0x0300);
    EXPECT_EQ(m.sizeWords * 2, bits.size());
    std::uint32_t largest = 0;
    for (const auto& r : m.records)
        largest = std::max<std::uint32_t>(largest, std::uint32_t(3 + r.bytes.size() / 2));
    EXPECT_EQ(m.maxRecordWords, largest);
    ASSERT_FALSE(m.records.empty());
    EXPECT_EQ(m.records.back().function, 0);
    EXPECT_TRUE(m.records.back().bytes.empty());

    const Record* pr = find(m, PEN);
    ASSERT_NE(pr, nullptr);
    EXPECT_EQ(pr->words[0], PS_SOLID);
    EXPECT_EQ(pr->words[1], 5);
    EXPECT_EQ(pr->words[3], 10 | (20 << 8));
    EXPECT_EQ(pr->words[4], 30);
    const Record* line = find(m, POLYLINE);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->words, (std::vector<std::int16_t>{2, 0, 0, 100, 200}));

    // Drawing after the end adds nothing.
    md.lineTo(5, 5);
    EXPECT_EQ(md.bits().size(), bits.size());
}

namespace {

std::vector<const Record*> all(const Metafile& m, std::uint16_t function)
{
    std::vector<const Record*> found;
    for (const Record& r : m.records)
        if (r.function == function)
            found.push_back(&r);
    return found;
}

} // namespace

TEST(MetafileDisplay, JoinedLinesAreWrittenAsOnePolyline)
{
    zMetafileDisplay md;
    zPen red(zColor(255, 0, 0), PS_SOLID, 0);
    // A frame drawn line by line, a run along one straight line, a line
    // elsewhere, then a line after a change of pen.
    md.moveTo(0, 0);
    md.lineTo(100, 0);
    md.lineTo(100, 50);
    md.moveTo(100, 50);
    md.lineTo(0, 50);
    md.lineTo(0, 0);
    md.moveTo(0, 70);
    md.lineTo(10, 70);
    md.lineTo(25, 70);
    md.lineTo(29, 70);
    md.moveTo(300, 300);
    md.lineTo(301, 300);
    md.pushPen(&red);
    md.lineTo(301, 310);
    md.popPen();
    Metafile m = parse(md.bits());
    std::vector<const Record*> runs = all(m, POLYLINE);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0]->words, (std::vector<std::int16_t>{5, 0, 0, 100, 0, 100, 50, 0, 50, 0, 0}));
    EXPECT_EQ(runs[1]->words, (std::vector<std::int16_t>{2, 0, 70, 29, 70}));
    EXPECT_EQ(runs[2]->words, (std::vector<std::int16_t>{2, 300, 300, 301, 300}));
    EXPECT_EQ(runs[3]->words, (std::vector<std::int16_t>{2, 301, 300, 301, 310}));
    EXPECT_EQ(find(m, LINETO), nullptr);
    EXPECT_EQ(find(m, MOVETO), nullptr);
    // The red run is drawn with the red pen selected.
    std::size_t red_at = 0, last_run = 0;
    for (std::size_t i = 0; i < m.records.size(); ++i) {
        if (m.records[i].function == PEN && m.records[i].words[3] == 255)
            red_at = i;
        if (m.records[i].function == POLYLINE)
            last_run = i;
    }
    EXPECT_GT(red_at, 0u);
    EXPECT_LT(red_at, last_run);
}

TEST(MetafileDisplay, AHatchedBrushIsWrittenAsLinesInsideTheFigure)
{
    zMetafileDisplay md;
    zBrush hatch(zColor(0, 255, 255), BS_HATCHED, HS_DIAGCROSS);
    md.pushBrush(&hatch);
    md.rectangle(100, 200, 229, 290);
    zPoint triangle[] = {{400, 400}, {600, 400}, {500, 550}};
    md.polygon(triangle, 3);
    md.popBrush();
    Metafile m = parse(md.bits());
    // No player is left to draw the hatch: the brush fills nothing.
    const std::int16_t cyanLow = std::int16_t(0xFF00);
    int cyanBrushes = 0;
    for (const Record* b : all(m, BRUSH))
        if (b->words[1] == cyanLow) {
            ++cyanBrushes;
            EXPECT_EQ(b->words[0], 1);   // BS_NULL
        }
    EXPECT_EQ(cyanBrushes, 1);
    std::vector<const Record*> lines = all(m, POLYLINE);
    int inRectangle = 0, inTriangle = 0;
    for (const Record* l : lines) {
        ASSERT_EQ(l->words[0], 2);
        for (int k = 0; k < 2; ++k) {
            int x = l->words[1 + 2 * k], y = l->words[2 + 2 * k];
            bool rect = x >= 100 && x <= 229 && y >= 200 && y <= 290;
            // Inside the triangle, on its edges within a unit.
            bool tri = y >= 399 && y <= 551 && std::abs(x - 500) <= (550 - y) * 100 / 150 + 1;
            EXPECT_TRUE(rect || tri) << x << "," << y;
            if (k == 0) {
                inRectangle += rect;
                inTriangle += tri;
            }
        }
        // Diagonal lines, both ways.
        EXPECT_EQ(std::abs(l->words[3] - l->words[1]), std::abs(l->words[4] - l->words[2]));
    }
    // 2 mm apart: some ten lines each way across each figure.
    EXPECT_GE(inRectangle, 16);
    EXPECT_GE(inTriangle, 16);
    // The hatch's pen is the brush's colour.
    bool cyanPen = false;
    for (const Record* p : all(m, PEN))
        cyanPen = cyanPen || (p->words[3] == cyanLow && p->words[4] == 255);
    EXPECT_TRUE(cyanPen);
}

// A player creates each object in the lowest free slot of its table. The
// records must never select a slot that holds nothing, nor delete an object
// that is still selected, and the header must count every slot used.
TEST(MetafileDisplay, ObjectTableStaysConsistentForAPlayer)
{
    zMetafileDisplay md;
    zPen a(zColor(255, 0, 0), PS_SOLID, 1), b(zColor(0, 255, 0), PS_DASH, 0);
    zBrush fill(zColor(0, 0, 255)), hatch(zColor(0, 0, 0), BS_HATCHED, HS_CROSS);
    zLogFont lf;
    lf.height = 30;
    lf.faceName = "Arial";
    zFont font(lf);

    md.pushPen(&a);
    md.pushBrush(&fill);
    md.pushPen(&b);
    md.pushFont(&font);
    md.popPen();
    md.pushBrush(&hatch);
    md.popBrush();
    md.popBrush();
    md.popPen();  // onto the default pen
    md.popFont();
    md.pushPen(&b);
    md.rectangle(0, 0, 50, 50);  // its fill with a pen of its own
    md.setClipRegion({0, 0, 100, 100});
    md.pushPen(&a);
    md.removeClipRegion();
    md.popPen();
    md.popPen();
    Metafile m = parse(md.bits());

    const int largest = playObjectTable(m);
    EXPECT_EQ(m.objects, largest);
    // The clip was set inside a saved state and taken away by restoring it.
    ASSERT_NE(find(m, SAVEDC), nullptr);
    ASSERT_NE(find(m, RESTOREDC), nullptr);
    EXPECT_EQ(find(m, CLIP)->words, (std::vector<std::int16_t>{100, 100, 0, 0}));
}

TEST(MetafileDisplay, CoordinatesAreScaledToTheUnitsPerInchAndClampedTo16Bits)
{
    struct Case {
        int unitsPerInch;
        zPoint logical;
        std::vector<std::int16_t> written;  // y, x
    };
    const Case cases[] = {
        {254, {1000, 2000}, {2000, 1000}},
        {127, {1000, 2000}, {1000, 500}},
        {254, {40000, -40000}, {-32768, 32767}},
        {100, {40000, 50000}, {19685, 15748}},
    };
    for (const Case& c : cases) {
        zMetafileDisplay md;
        md.setUnitsPerInch(c.unitsPerInch);
        md.setWindowExt(c.logical.x, c.logical.y);
        md.lineTo(c.logical.x, c.logical.y);
        Metafile m = parse(md.bits());
        const Record* line = find(m, POLYLINE);
        ASSERT_NE(line, nullptr) << c.unitsPerInch;
        // The line's end, x before y.
        EXPECT_EQ(std::vector<std::int16_t>(line->words.begin() + 3, line->words.end()),
                  (std::vector<std::int16_t>{c.written[1], c.written[0]}))
            << c.unitsPerInch;
        EXPECT_EQ(find(m, WINDOWEXT)->words, c.written) << c.unitsPerInch;
    }
}

TEST(MetafileDisplay, ScaledExtentsNeverShrinkToNothing)
{
    zMetafileDisplay md;
    md.setUnitsPerInch(100);
    md.setMapMode(MM_ISOTROPIC);
    md.setWindowExt(1, -2);
    Metafile m = parse(md.bits());
    EXPECT_EQ(find(m, WINDOWEXT)->words, (std::vector<std::int16_t>{-1, 1}));
}

TEST(MetafileDisplay, EveryPenHasAWidthThatAReaderScalesWithThePicture)
{
    // A pen of no width draws a pixel wide however far a reader shrinks the
    // picture; one written a unit wide shrinks with it.
    struct Case {
        int unitsPerInch, width;
        std::int16_t written;
    };
    const Case cases[] = {
        {254, 0, 1}, {254, 1, 1}, {254, 5, 5}, {221, 0, 1}, {221, 1, 1}, {221, 5, 4}, {100, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.unitsPerInch));
        zMetafileDisplay md;
        md.setUnitsPerInch(c.unitsPerInch);
        zPen pen(zColor(0, 0, 0), PS_SOLID, c.width);
        md.pushPen(&pen);
        md.moveTo(0, 0);
        md.lineTo(100, 70);
        md.popPen();
        Metafile m = parse(md.bits());
        const Record* written = find(m, PEN);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->words[1], c.written);
    }
}

TEST(MetafileDisplay, TextIsStoredInTheWindowsCodePage)
{
    zMetafileDisplay md;
    std::string text = "Å 5°C €\xff";  // the last byte is not UTF-8 and stays as it is
    md.TextOutA(12, 34, text.data(), int(text.size()));
    Metafile m = parse(md.bits());
    const Record* r = find(m, EXTTEXTOUT);
    ASSERT_NE(r, nullptr);
    std::vector<std::uint8_t> expected = {0xC5, ' ', '5', 0xB0, 'C', ' ', 0x80, 0xFF};
    EXPECT_EQ(r->words[0], 34);
    EXPECT_EQ(r->words[1], 12);
    ASSERT_EQ(r->words[2], int(expected.size()));
    EXPECT_EQ(r->words[3], 0);
    EXPECT_EQ(std::vector<std::uint8_t>(r->bytes.begin() + 8, r->bytes.begin() + 8 + long(expected.size())), expected);
}

// Each run of a text goes out in a font of a character set that holds it,
// where the text lays it out: its characters in the set's code page, placed
// one by one but for a right-to-left script, which a reader sets itself. A
// character no set holds is a '?' and is counted.
TEST(MetafileDisplay, EachRunIsWrittenInACharacterSetThatHoldsIt)
{
    struct Run {
        int charset;
        std::vector<std::uint8_t> bytes;
        bool placed;
    };
    const struct Case {
        std::string text;
        std::vector<Run> runs;
        long unwritten;
    } cases[] = {
        {"α-zone Ω ∑ 漢字 עברית",
         {{161, {0xE1, '-', 'z', 'o', 'n', 'e', ' ', 0xD9, ' '}, true},
          {128, {0x87, 0x94, ' ', 0x8A, 0xBF, 0x8E, 0x9A, ' '}, true},
          {177, {0xF2, 0xE1, 0xF8, 0xE9, 0xFA}, false}},
         0},
        {"Zone 0.29 Кирилл", {{0, {'Z', 'o', 'n', 'e', ' ', '0', '.', '2', '9', ' '}, true},
                              {204, {0xCA, 0xE8, 0xF0, 0xE8, 0xEB, 0xEB}, true}}, 0},
        {"Öl العربية", {{0, {0xD6, 'l', ' '}, true}, {178, {0xC7, 0xE1, 0xDA, 0xD1, 0xC8, 0xED, 0xC9}, false}}, 0},
        {"Ա ა x", {{0, {'?', ' ', '?', ' ', 'x'}, true}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        zMetafileDisplay md;
        const int width = writeText(md, c.text, 35);
        EXPECT_EQ(md.unwrittenCharacters(), c.unwritten);
        Metafile m = parse(md.bits());
        std::vector<int> fontSets;  // the character set of each font, by object slot
        int selected = -1, x = 0;
        std::size_t run = 0;
        for (const Record& r : m.records) {
            if (r.function == FONT)
                fontSets.push_back(r.bytes[13]);
            else if (r.function == SELECT && std::size_t(r.words[0]) < fontSets.size())
                selected = r.words[0];
            else if (r.function == EXTTEXTOUT) {
                ASSERT_LT(run, c.runs.size());
                const Run& want = c.runs[run++];
                ASSERT_GE(selected, 0);
                EXPECT_EQ(fontSets[std::size_t(selected)], want.charset) << run;
                const int count = r.words[2];
                EXPECT_EQ(std::vector<std::uint8_t>(r.bytes.begin() + 8, r.bytes.begin() + 8 + count), want.bytes);
                // Each run starts where the text's layout puts it, after the run before.
                EXPECT_GE(r.words[1], x) << run;
                x = r.words[1];
                const std::size_t dx = 4 + std::size_t(count + 1) / 2;
                EXPECT_EQ(r.words.size(), want.placed ? dx + std::size_t(count) : dx) << run;
                if (run == c.runs.size())
                    EXPECT_LE(r.words[1], 100 + width) << run;
            }
        }
        EXPECT_EQ(run, c.runs.size());
    }
}

// A text of several runs turned by its font: each run starts as far along
// the turned baseline as it does along an upright one, so that a reader
// shows the text whole (added to x alone, a vertical label fell apart into
// pieces in the next columns). The picture's y axis may point either way.
TEST(MetafileDisplay, EachRunOfATurnedTextStartsAlongItsBaseline)
{
    const std::string text = "α-zone Ω ∑ 漢字 עברית";
    auto runStarts = [&](int escapement, int windowHeight) {
        zMetafileDisplay md;
        md.setMapMode(MM_ISOTROPIC);
        md.setWindowExt(1000, windowHeight);
        zLogFont lf;
        lf.height = 35;
        lf.escapement = lf.orientation = escapement;
        lf.faceName = "Arial";
        zFont font(lf);
        md.pushFont(&font);
        md.TextOutA(400, 300, text.data(), int(text.size()));
        md.popFont();
        std::vector<std::pair<int, int>> starts;
        for (const Record& r : parse(md.bits()).records)
            if (r.function == EXTTEXTOUT)
                starts.push_back({r.words[1] - 400, r.words[0] - 300});
        return starts;
    };
    const std::vector<std::pair<int, int>> upright = runStarts(0, 1000);
    ASSERT_EQ(upright.size(), 3u);
    for (std::size_t i = 1; i < upright.size(); ++i) {
        EXPECT_EQ(upright[i].second, 0);
        EXPECT_GT(upright[i].first, upright[i - 1].first + 30);
    }
    const struct {
        int escapement, windowHeight;
    } cases[] = {{900, 1000}, {300, 1000}, {2700, 1000}, {1350, 1000}, {300, -1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.escapement) + " " + std::to_string(c.windowHeight));
        const double a = c.escapement / 10.0 * M_PI / 180.0, down = c.windowHeight < 0 ? -1.0 : 1.0;
        const std::vector<std::pair<int, int>> turned = runStarts(c.escapement, c.windowHeight);
        ASSERT_EQ(turned.size(), upright.size());
        for (std::size_t i = 0; i < turned.size(); ++i) {
            EXPECT_NEAR(turned[i].first, upright[i].first * std::cos(a), 1.0) << i;
            EXPECT_NEAR(turned[i].second, -down * upright[i].first * std::sin(a), 1.0) << i;
        }
    }
}

// Other programs space a text's characters by their own measures of the font
// unless the record places them: small text came out crowded or spread, its
// narrow characters lost. Each character's place is written, and together
// they span the width the text is laid out with on every display.
TEST(MetafileDisplay, EachCharacterIsPlacedAsTheLayoutMeasuresIt)
{
    struct Case {
        int unitsPerInch;
        int height;
        std::string text;
    };
    const Case cases[] = {{254, 15, "200.00m"}, {254, 25, "Diverse"}, {127, 15, "200.00m"}, {254, 35, "Å€ x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.height) + " " + std::to_string(c.unitsPerInch));
        zMetafileDisplay md;
        md.setUnitsPerInch(c.unitsPerInch);
        const int width = writeText(md, c.text, c.height);
        Metafile m = parse(md.bits());
        const Record* r = find(m, EXTTEXTOUT);
        ASSERT_NE(r, nullptr);
        const int count = r->words[2];
        const std::size_t dx = 4 + std::size_t(count + 1) / 2;
        ASSERT_EQ(r->words.size(), dx + std::size_t(count));
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            const int step = r->words[dx + std::size_t(i)];
            EXPECT_GT(step, 0) << i;
            sum += step;
        }
        EXPECT_NEAR(sum, width * c.unitsPerInch / 254.0, 0.5);
    }
}

// A chart pushes a font, a pen or a colour for every item it may draw and
// often draws nothing with it: the player is told of an object or a text
// colour only when a record draws with it and it has another.
TEST(MetafileDisplay, OnlyWhatARecordDrawsWithIsSelected)
{
    zMetafileDisplay md;
    zLogFont lf;
    lf.height = 20;
    lf.faceName = "Arial";
    zFont small(lf);
    lf.height = 30;
    zFont big(lf);
    zPen red(zColor(255, 0, 0), PS_SOLID, 0), blue(zColor(0, 0, 255), PS_SOLID, 0);
    for (int i = 0; i < 10; ++i) {
        md.pushPen(&red);   // nothing drawn with it
        md.pushFont(&small);
        md.setTextColor(zColor(0, 0, 0));
        md.TextOutA(10, 10 * i, "a", 1);
        md.popFont();
        md.pushFont(&big);  // nothing drawn with it
        md.popFont();
        md.pushPen(&blue);
        md.moveTo(0, i);
        md.lineTo(50, i);
        md.popPen();
        md.popPen();
    }
    Metafile m = parse(md.bits());
    int selects = 0, colours = 0, texts = 0, lines = 0;
    for (const auto& r : m.records) {
        selects += r.function == SELECT;
        colours += r.function == TEXTCOLOR;
        texts += r.function == EXTTEXTOUT;
        lines += r.function == POLYLINE;
    }
    EXPECT_EQ(texts, 10);
    EXPECT_EQ(lines, 10);
    // The small font and the blue pen, once each: they stay selected.
    EXPECT_EQ(selects, 2);
    EXPECT_EQ(colours, 0);  // black is the player's own text colour
    EXPECT_EQ(m.objects, playObjectTable(m));
    // The blue pen draws the lines, the small font the texts.
    std::map<int, std::string> slots;
    int next = 0;
    std::string pen, font;
    for (const auto& r : m.records) {
        if (r.function == PEN)
            slots[next++] = r.words[4] == 255 ? "blue pen" : "other pen";
        if (r.function == FONT)
            slots[next++] = "font " + std::to_string(r.words[0]);
        if (r.function == SELECT)
            (slots[r.words[0]].find("pen") != std::string::npos ? pen : font) = slots[r.words[0]];
        if (r.function == POLYLINE) {
            EXPECT_EQ(pen, "blue pen");
        }
        if (r.function == EXTTEXTOUT) {
            EXPECT_EQ(font, "font 20");
        }
    }
}

TEST(MetafileDisplay, TooFewPolygonPointsRecordNothing)
{
    zMetafileDisplay md;
    std::size_t before = parse(md.bits()).records.size();
    zMetafileDisplay other;
    zPoint p{1, 1};
    other.polygon(&p, 1);
    other.polygon(nullptr, 0);
    other.polygon(&p, -4);
    EXPECT_EQ(parse(other.bits()).records.size(), before);
}

TEST(MetafileDisplay, ThinStyledPensAreWrittenSolidWithTheirPatternInPiecesOfLine)
{
    struct Case {
        const char* name;
        zPen pen;
        zPoint to;
        // The pen record's style, then the pieces of line drawn, each as its points.
        int writtenStyle;
        std::vector<std::vector<zPoint>> pieces;
    };
    const Case cases[] = {
        // 0.9 mm dots with 0.9 mm between, the end of the line left as it falls.
        {"dot", zPen(zColor(0, 0, 0), PS_DOT, 0), {40, 0}, PS_SOLID,
         {{{0, 0}, {9, 0}}, {{18, 0}, {27, 0}}, {{36, 0}, {40, 0}}}},
        // A gap at the end.
        {"dash upwards", zPen(zColor(0, 0, 0), PS_DASH, 3), {0, -60}, PS_SOLID, {{{0, 0}, {0, -54}}}},
        {"dash dot", zPen(zColor(0, 0, 0), PS_DASHDOT, 0), {80, 0}, PS_SOLID,
         {{{0, 0}, {27, 0}}, {{45, 0}, {54, 0}}, {{72, 0}, {80, 0}}}},
        // Wider than a screen pixel: solid on every display, so one plain line.
        {"wide dash", zPen(zColor(0, 0, 0), PS_DASH, 4), {80, 0}, PS_SOLID, {{{0, 0}, {80, 0}}}},
        {"solid", zPen(zColor(0, 0, 0), PS_SOLID, 0), {80, 0}, PS_SOLID, {{{0, 0}, {80, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zMetafileDisplay md;
        zPen pen = c.pen;
        md.moveTo(0, 0);
        md.pushPen(&pen);
        md.lineTo(c.to.x, c.to.y);
        md.popPen();
        Metafile m = parse(md.bits());
        ASSERT_NE(find(m, PEN), nullptr);
        EXPECT_EQ(find(m, PEN)->words[0], c.writtenStyle);
        std::vector<std::vector<zPoint>> drawn;
        for (const auto& r : m.records) {
            EXPECT_NE(r.function, LINETO);  // no piece relies on the player's position
            if (r.function != POLYLINE)
                continue;
            drawn.emplace_back();
            for (int k = 0; k < r.words[0]; ++k)
                drawn.back().push_back(zPoint{r.words[1 + 2 * k], r.words[2 + 2 * k]});
        }
        EXPECT_EQ(drawn, c.pieces);
    }
}

TEST(MetafileDisplay, ThinStyledOutlinesAreDashedRoundTheFigureAndTheFillKept)
{
    zMetafileDisplay md;
    zPen dotted(zColor(0, 0, 0), PS_DOT, 0);
    zBrush fill(zColor(255, 255, 0));
    md.pushBrush(&fill);
    md.pushPen(&dotted);
    md.rectangle(0, 0, 100, 50);
    md.popPen();
    md.popBrush();
    Metafile m = parse(md.bits());
    // The rectangle record fills with a pen that draws nothing...
    const Record* nullPen = find(m, PEN, 1);
    ASSERT_NE(nullPen, nullptr);
    EXPECT_EQ(nullPen->words[0], PS_NULL);
    int rectangles = 0, dots = 0, bent = 0;
    for (const auto& r : m.records) {
        rectangles += r.function == 0x041B;
        dots += r.function == POLYLINE;
        bent += r.function == POLYLINE && r.words[0] == 3;
    }
    EXPECT_EQ(rectangles, 1);
    // ...and the 300 units round it are 17 dots of 9 with 9 between, one of
    // them bent round a corner.
    EXPECT_EQ(dots, 17);
    EXPECT_EQ(bent, 1);
}

// A chart coloured per item draws many items in few colours: each pen and
// brush alike is selected again, not made and deleted again, and a drawing
// in more colours than the table keeps still plays correctly.
TEST(MetafileDisplay, ObjectsAlikeAreSelectedAgain)
{
    const struct {
        int colours;
        int maxPens;
    } cases[] = {{3, 3}, {1000, 1200}};
    std::size_t bytes[2] = {};
    for (const auto& c : cases) {
        zMetafileDisplay md;
        for (int item = 0; item < 1200; ++item) {
            const int k = item % c.colours;
            zPen pen(zColor(k % 256, (k / 256) * 40, 7), PS_SOLID, 1);
            zBrush brush(zColor(k % 256, 0, (k / 256) * 40));
            md.pushPen(&pen);
            md.pushBrush(&brush);
            md.rectangle(item, 0, item + 10, 10);
            md.popBrush();
            md.popPen();
        }
        Metafile m = parse(md.bits());
        int pens = 0, brushes = 0, deletes = 0;
        for (const auto& r : m.records) {
            pens += r.function == PEN;
            brushes += r.function == BRUSH;
            deletes += r.function == DELETE;
        }
        SCOPED_TRACE(c.colours);
        // The default pen the fill-only records use counts once.
        EXPECT_LE(pens, c.maxPens + 2);
        EXPECT_LE(brushes, c.maxPens + 1);
        if (c.colours == 3)
            EXPECT_EQ(deletes, 0);
        bytes[&c - cases] = md.bits().size();
        const int slots = playObjectTable(m);
        EXPECT_EQ(m.objects, slots);
        EXPECT_LE(slots, 260);
    }
    // Few colours: well under the size of a file that makes every object anew.
    EXPECT_LT(double(bytes[0]), 0.6 * double(bytes[1]));
}
