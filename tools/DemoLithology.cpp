// The lithology catalogue: descriptions, kinds, grain sizes, pattern
// definitions, log responses, and the lithology schemes of the palette.
#include "tools/DemoModel.h"

#include <cstdio>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

// Blue comes first and red last, so the sandstone colour {255, 240, 120} becomes &H78F0FF.
std::string hexColour(Rgb c)
{
    // The prefix, six digits and the terminator need 9 characters.
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%02X%02X%02X", c.b, c.g, c.r);
    return buf;
}

// Builds one catalogue entry from positional values, so that the catalogue reads as a table. The
// log responses come before the cell size in the list, which is why an entry with its own cell
// size must spell out all five responses, as the symbols do with zeros. An entry that stops after
// its pattern lines gets the default responses and a cell of 4 by 4 mm.
Lithology lith(int id, const char* descr, const char* abr, char cmp, double grain, Rgb rgb,
               std::vector<std::string> lines, double gr = 80, double dt = 120, double rhob = 2.3, double rt = 2,
               double nphi = 0.3, double cellW = 4, double cellH = 4)
{
    Lithology l;
    l.id = id;
    l.descr = descr;
    l.abr = abr;
    l.cmp = cmp;
    l.grainSize = grain;
    l.rgb = rgb;
    l.lines = std::move(lines);
    l.gr = gr;
    l.dt = dt;
    l.rhob = rhob;
    l.rt = rt;
    l.nphi = nphi;
    l.cellW = cellW;
    l.cellH = cellH;
    return l;
}

// Builds the whole catalogue in one fixed order. That order matters in two places: the first entry
// is what lithology() returns for an unknown id, and the main lithologies get their sort order
// from their position. The kind is 'N' for a main lithology, 'Y' for a qualifier, 'A' for an
// accessory and 'S' for a stringer, and the writer treats each entry by this letter.
std::vector<Lithology> makeCatalogue()
{
    // Pattern cells are in millimetres; lines use every code of the pattern
    // language: L line, MV and LT a path, C circle, E and EL ellipses, B and RE
    // boxes, CP pen (with its dash style), CB brush. Ids that the program
    // draws with its own painters (sands 1007 to 1015, carbonate textures
    // 1021 to 1035 and 1069, chert 1042, no recovery 1900, the qualifier and
    // accessory symbols) need only a header with their cell.
    const std::vector<std::string> claystone = {"L,0,1,1.5,1", "L,2.5,1,4,1", "L,1,3,3,3"};
    // The pen line comes before the strokes that it colours, so it has to stay first.
    const std::vector<std::string> shale = {"CP,1,1,60,60,60", "L,0,1,4,1", "L,0,3,1.5,3", "L,2.5,3,4,3"};
    const std::vector<std::string> silt = {"L,0,1,1.5,1", "L,2.5,1,4,1", "C,1,3,0.15", "C,3,3,0.15"};
    // The upright joints are offset from course to course. The one at x = 3 is split over the top
    // and base edges of the cell (0 to 1 and 3 to 4), so it joins into one 2 mm joint when cells
    // are stacked, as long as the one at x = 1 between them.
    const std::vector<std::string> bricks = {"L,0,1,4,1", "L,0,3,4,3", "L,3,0,3,1", "L,1,1,1,3", "L,3,3,3,4"};
    const std::vector<std::string> dots = {"CB,0,1,0,0,0", "C,1,1,0.2", "C,3,3,0.2"};
    // Ids must be unique, because lithology() stops at the first match. The grain size and log
    // responses are also inputs to the computed curves in writeLogs, so changing them changes the
    // demo logs as well as the catalogue. The id ranges matter too: ids below 1020 with a grain
    // size of 3 or more count as sand there, and the carbonate scheme is chosen by id.
    std::vector<Lithology> v = {
        lith(1001, "Claystone", "CLST", 'N', 1, {170, 200, 170}, claystone, 95, 140, 2.25, 1.5, 0.38),
        lith(1002, "Shale", "SH", 'N', 1, {140, 150, 140}, shale, 115, 120, 2.40, 2.5, 0.32),
        lith(1003, "Siltstone", "SLST", 'N', 2, {200, 200, 160}, silt, 80, 110, 2.35, 3, 0.25),
        lith(1004, "Mudstone", "MDST", 'N', 1, {160, 170, 160}, claystone, 100, 125, 2.35, 2, 0.33),
        lith(1005, "Marl", "MRL", 'N', 1.5, {180, 210, 220},
             {"MV,0,1", "LT,4,1", "MV,1,1", "LT,1,3", "MV,2,3", "LT,3.5,3"}, 55, 100,
             2.45, 4, 0.20),
        lith(1007, "Sandstone", "SST", 'N', 4, {255, 240, 120}, dots, 40, 95, 2.30, 1.2, 0.20),
        lith(1011, "Sandstone, argillaceous", "SSTA", 'N', 3.5, {240, 230, 140}, {"L,0,3,1.5,3", "L,2.5,3,4,3"}, 60,
             100, 2.32, 1.8, 0.24),
        lith(1012, "Sandstone, coarse", "SSTC", 'N', 6, {255, 220, 90}, {}, 35, 92, 2.25, 1.0, 0.18),
        lith(1013, "Sandstone, medium", "SSTM", 'N', 5, {255, 230, 110}, {}, 38, 94, 2.27, 1.1, 0.19),
        lith(1014, "Sandstone, fine", "SSTF", 'N', 4, {255, 240, 140}, {}, 45, 97, 2.30, 1.3, 0.21),
        lith(1015, "Sandstone, very fine", "SSTV", 'N', 3, {250, 245, 170}, {}, 55, 100, 2.32, 1.6, 0.23),
        lith(1020, "Limestone", "LST", 'N', 3, {120, 190, 255}, bricks, 20, 60, 2.60, 40, 0.08),
        lith(1021, "Lime mudstone", "LMDST", 'N', 1, {150, 200, 255}, {}, 22, 62, 2.60, 35, 0.08),
        lith(1023, "Wackestone", "WKST", 'N', 2, {140, 195, 255}, {}, 22, 62, 2.58, 30, 0.09),
        lith(1025, "Packstone", "PKST", 'N', 3, {130, 190, 255}, {}, 20, 64, 2.56, 25, 0.10),
        lith(1027, "Grainstone", "GRST", 'N', 4, {120, 185, 255}, {}, 18, 66, 2.52, 20, 0.12),
        lith(1030, "Chalk", "CHK", 'N', 1.5, {235, 245, 255}, {"L,0,2,4,2", "L,2,0,2,2", "RE,2.9,2.9,3.3,3.3"}, 15,
             80, 2.35, 8, 0.20),
        lith(1035, "Limestone, argillaceous", "LSTA", 'N', 2, {150, 200, 230}, {}, 35, 75, 2.50, 10, 0.15),
        lith(1040, "Dolomite", "DOL", 'N', 3, {200, 150, 220},
             {"L,0,1,4,1", "L,0,3,4,3", "L,3,0,2.5,1", "L,2,1,1,3", "L,3.5,3,3,4"}, 15, 50, 2.80, 80, 0.05),
        lith(1042, "Chert", "CHT", 'N', 2, {200, 200, 200}, {}, 10, 55, 2.60, 100, 0.03),
        lith(1045, "Conglomerate", "CGL", 'N', 8, {230, 190, 120},
             {"E,1,1,0.8,0.6", "EL,2.4,2.4,3.6,3.4", "C,3,0.8,0.3"}, 45, 85,
             2.40, 5, 0.15),
        lith(1050, "Anhydrite", "ANHY", 'N', 2, {220, 160, 220}, {"CP,0,1,150,60,150", "L,0,0,4,4", "L,0,4,4,0"}, 8,
             50, 2.95, 500, 0.0),
        lith(1055, "Coal", "COAL", 'N', 1, {16, 16, 16}, {"CP,0,1,110,110,110", "L,0,1,4,1", "L,0,3,4,3"}, 35, 140,
             1.40, 200, 0.50),
        lith(1060, "Tuff", "TUFF", 'N', 2, {230, 150, 150},
             {"L,0.5,1,1,2", "L,1,2,1.5,1", "L,2.5,3,3,4", "L,3,4,3.5,3"}, 70, 115, 2.20, 3, 0.35),
        lith(1069, "Dolomudstone", "DMDST", 'N', 1, {210, 170, 230}, {}, 15, 52, 2.78, 70, 0.05),
        lith(1900, "No recovery", "NR", 'N', 0, {255, 255, 255}, {}, 80, 120, 2.3, 2, 0.3),
        // Qualifiers, accessories and stringers: symbols drawn over the main lithology.
        lith(2000, "Calcareous", "calc", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(2001, "Glauconitic", "glauc", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(2003, "Pyritic", "pyr", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(2004, "Carbonaceous", "carb", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(2005, "Dolomitic", "dol", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(2006, "Shell fragments", "shfr", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(2008, "Micaceous", "mic", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(2009, "Silty", "slty", 'Y', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 4, 4),
        lith(3000, "Algae", "alg", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3003, "Bivalves", "biv", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3004, "Corals", "cor", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3005, "Bryozoa", "bryo", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3011, "Anhydrite nodules", "anod", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3013, "Ooids", "ool", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3014, "Crinoids", "crin", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3016, "Echinoids", "ech", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3018, "Fish remains", "fish", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3019, "Chert nodules", "chno", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3021, "Ammonites", "amm", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3033, "Foraminifera", "foram", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(3041, "Pyrite nodules", "pyno", 'A', 0, {0, 0, 0}, {}, 0, 0, 0, 0, 0, 5, 5),
        lith(4001, "Limestone stringers", "lsstr", 'S', 0, {120, 190, 255},
             {"L,0,0.5,4,0.5", "L,0,1.5,4,1.5", "L,2,0.5,2,1.5"}, 0, 0, 0, 0, 0, 4, 2),
        lith(4002, "Sandstone stringers", "ssstr", 'S', 0, {255, 240, 120}, {"CB,0,1,0,0,0", "C,1,1,0.2", "C,3,1,0.2"},
             0, 0, 0, 0, 0, 4, 2),
        lith(4003, "Coal stringers", "costr", 'S', 0, {16, 16, 16},
             {"CB,0,1,150,150,150", "B,1.6,0.7,2.4,1.3", "CP,0,1,150,150,150", "L,0,1,1.4,1", "L,2.6,1,4,1"}, 0, 0,
             0, 0, 0, 4, 2),
        lith(4004, "Dolomite stringers", "dostr", 'S', 0, {200, 150, 220},
             {"L,0,0.5,4,0.5", "L,0,1.5,4,1.5", "L,2,0.5,1.6,1.5"}, 0, 0, 0, 0, 0, 4, 2),
        lith(4005, "Siltstone stringers", "slstr", 'S', 0, {200, 200, 160}, {"L,0,1,1.5,1", "L,2.5,1,4,1"}, 0, 0, 0,
             0, 0, 4, 2),
    };
    return v;
}

} // namespace

// The one catalogue that the lookups and the writer share.
const std::vector<Lithology>& lithologies()
{
    // Built on the first call and kept until the program ends, so references into it stay valid
    // for callers.
    static const std::vector<Lithology> catalogue = makeCatalogue();
    return catalogue;
}

// Looks an entry up by a linear scan, which is enough for a catalogue this small even though
// writeLogs calls it at each depth step.
const Lithology& lithology(int id)
{
    for (const auto& l : lithologies())
        if (l.id == id)
            return l;
    // An unknown id gives the first entry, Claystone, so callers always get a usable lithology but
    // no sign that the id was missing.
    return lithologies().front();
}

// Writes the catalogue in two passes. The first fills the descriptions and the pattern definitions
// side by side, the second the schemes and their members. The world parameter is unnamed because
// nothing here depends on the wells.
void writeLithologyCatalogue(DemoWorld&, DemoSql& sql)
{
    RowWriter desc(sql, "LITHDESC", "lith_id,descr,abr,cmp,grain_size,sort_order");
    RowWriter pat(sql, "VXLTHPAT", "lith_id,line,descr");
    int order = 0;
    for (const auto& l : lithologies()) {
        // Only main lithologies advance the counter, so they are numbered 10, 20, 30 and so on
        // without gaps from the symbols between them; the others get 0.
        desc.add({sqlInt(l.id), sqlText(l.descr), sqlText(l.abr), sqlChar(l.cmp), sqlReal(l.grainSize),
                  sqlInt(l.cmp == 'N' ? ++order * 10 : 0)});
        // Header: scale, cell width, cell height, line count, colour (&Hbbggrr).
        std::string colour = (l.cmp == 'N' || l.cmp == 'S') ? hexColour(l.rgb) : "&H0";
        // The line count must equal the number of rows that follow. An entry without pattern lines
        // still gets its header, with a count of 0. Claystone has a count of 3 and the colour
        // &HAAC8AA; qualifiers and accessories are given black.
        std::string head = "1," + fixedText(l.cellW, 1) + "," + fixedText(l.cellH, 1) + "," +
                           std::to_string(l.lines.size()) + "," + colour;
        // Row 0 of an id is its header, and the pattern lines follow from row 1 in drawing order,
        // since pen and brush lines apply to what comes after them.
        pat.add({sqlInt(l.id), sqlInt(0), sqlText(head)});
        for (std::size_t i = 0; i < l.lines.size(); ++i)
            pat.add({sqlInt(l.id), sqlInt(static_cast<int>(i) + 1), sqlText(l.lines[i])});
    }
    desc.flush();
    pat.flush();

    RowWriter schemes(sql, "VXLTHSCH", "lthsch_id,descr");
    schemes.add({sqlInt(1), sqlText("Standard")});
    schemes.add({sqlInt(2), sqlText("Clastics")});
    schemes.add({sqlInt(3), sqlText("Carbonates")});
    schemes.flush();
    RowWriter members(sql, "VXLTHMBR", "lthsch_id,lith_id");
    // Each main lithology joins the standard scheme and exactly one of the other two; symbols and
    // stringers join none.
    for (const auto& l : lithologies()) {
        if (l.cmp != 'N')
            continue;
        members.add({sqlInt(1), sqlInt(l.id)});
        // Ids 1020 to 1044 hold the limestones, chalk, dolomite and chert; marl and dolomudstone
        // lie outside that range and are named singly. What remains goes to the clastics scheme,
        // including anhydrite, coal, tuff and the no recovery entry.
        bool carbonate = (l.id >= 1020 && l.id < 1045) || l.id == 1069 || l.id == 1005;
        members.add({sqlInt(carbonate ? 3 : 2), sqlInt(l.id)});
    }
    members.flush();
}

} // namespace vxdemo
