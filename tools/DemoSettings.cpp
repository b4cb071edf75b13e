// Users, disciplines, preferences, colours, chart labels, scales, abundance
// schemes and log definitions.
#include "tools/DemoModel.h"

#include <cstdio>

// The demo builder's own types stay apart from the program's model.
namespace vxdemo {

namespace {

// The order matters: userFor picks by position among the users of a discipline and falls back to
// the first entry, so the administrator has to stay at the front.
const std::vector<DemoUser> users = {
    {1, "ADM", "Administrator", 'M', 64, {0, 0, 0}},
    {2, "JMH", "J. M. Halloran", 'M', 1, {0, 128, 0}},
    {3, "RKT", "R. K. Tennant", 'M', 1, {0, 0, 160}},
    {4, "SLB", "S. L. Brodie", 'N', 1, {160, 0, 160}},
    {5, "DPW", "D. P. Wardlaw", 'P', 1, {200, 100, 0}},
    {6, "CAF", "C. A. Forsyth", 'P', 1, {0, 128, 128}},
    {7, "EHG", "E. H. Gilchrist", 'A', 1, {128, 64, 0}},
};

// Gives the channels as decimal text, so {0, 128, 0} becomes "0,128,0". USERDEF takes this form,
// while LOGDEF takes the packed number of logColour.
std::string colourText(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Packs red into the lowest byte, then green, then blue: {0, 128, 255} gives 128 * 256 + 255 *
// 65536 = 16744448. Each channel must stay within 0 to 255, or it spills into its neighbour.
int logColour(Rgb c) { return c.r | (c.g << 8) | (c.b << 16); }

} // namespace

const std::vector<DemoUser>& demoUsers() { return users; }

// Finds the user numbered which, counting from 0, among those of the discipline with priv 1. For
// 'M', 0 gives JMH and 1 gives RKT. A number past the end gives the first match, so 'N' with 1
// still gives SLB, and a discipline without users gives the first entry of the table.
const DemoUser& userFor(char disc, int which)
{
    int seen = 0;
    const DemoUser* first = nullptr;
    for (const auto& u : users) {
        if (u.priv != 1 || u.disc != disc)
            continue;
        if (!first)
            first = &u;
        // The count goes up only after the comparison, which makes which zero-based.
        if (seen++ == which)
            return u;
    }
    return first ? *first : users.front();
}

// Fills the settings tables one after another, each through its own RowWriter. A writer holds its
// rows back, so each needs its flush before the function ends. The taxonomy and the well plans
// must already be in the world, because category and group colours and the first well's values are
// read from them.
void writeSettings(DemoWorld& world, DemoSql& sql)
{
    RowWriter discs(sql, "DISCS", "disc_id,disc_name,disc_abr,disc_adj");
    discs.add({sqlChar('M'), sqlText("Micropalaeontology"), sqlText("Micro"), sqlText("Micropalaeontological")});
    discs.add({sqlChar('N'), sqlText("Nannopalaeontology"), sqlText("Nanno"), sqlText("Nannopalaeontological")});
    discs.add({sqlChar('P'), sqlText("Palynology"), sqlText("Paly"), sqlText("Palynological")});
    discs.add({sqlChar('A'), sqlText("Macropalaeontology"), sqlText("Macro"), sqlText("Macropalaeontological")});
    discs.flush();

    RowWriter userRows(sql, "USERDEF", "user_id,name,abr,disc,user_priv,COLOUR");
    // Only users with priv 1 get a colour; the administrator's column is NULL.
    for (const auto& u : users)
        userRows.add({sqlInt(u.id), sqlText(u.name), sqlText(u.abr), sqlText(std::string(1, u.disc)), sqlInt(u.priv),
                      u.priv == 1 ? sqlText(colourText(u.rgb)) : sqlNull});
    userRows.flush();

    RowWriter system(sql, "PREF_SYSTEM", "pref_key,pref_value");
    system.add({sqlText("sampletops"), sqlText("false")});
    system.add({sqlText("EVENTPRXWT"), sqlText("Top")});
    system.add({sqlText("EVENTPRXWB"), sqlText("Base")});
    system.add({sqlText("EVENTPRXCT"), sqlText("LAD")});
    system.add({sqlText("EVENTPRXCB"), sqlText("FAD")});
    system.flush();

    // Per-user settings: the discipline of each user; the first well and the
    // log folder of the demo for all.
    RowWriter prefs(sql, "PREF_USER", "user_id,pref_key,pref_value");
    // The slash is added only to a folder that was named. An empty option stays empty, and the
    // loop below then leaves out CH_WNLDIR for every user.
    std::string logDir = world.options.logFolder.empty() ? "" : world.options.logFolder + "/";
    for (const auto& u : users) {
        // The discipline is stored as the decimal code of its letter, so 'M' is written as the
        // text 77.
        prefs.add({sqlInt(u.id), sqlText("DISC_ID"), sqlText(std::to_string(static_cast<int>(u.disc)))});
        if (!logDir.empty())
            prefs.add({sqlInt(u.id), sqlText("CH_WNLDIR"), sqlText(logDir)});
    }
    // This needs at least one planned well: front() on an empty list is undefined.
    const WellPlan& first = world.wells.front();
    // The chart preferences go to user 1 alone. Their numbers are texts with six decimals, so the
    // scale is stored as 5000.000000.
    prefs.add({sqlInt(1), sqlText("CH_WELL"), sqlText(std::to_string(first.id))});
    prefs.add({sqlInt(1), sqlText("CH_TDEPTH"), sqlText(fixedText(0.0, 6))});
    prefs.add({sqlInt(1), sqlText("CH_BDEPTH"), sqlText(fixedText(first.td, 6))});
    prefs.add({sqlInt(1), sqlText("CH_SCALE"), sqlText(fixedText(5000.0, 6))});
    prefs.add({sqlInt(1), sqlText("CH_PROJECT"), sqlText("Caldra Basin")});
    prefs.flush();

    // Colours: categories, taxon groups (by id; black ones are not stored),
    // and the program's reserved codes.
    RowWriter colours(sql, "CATCOL", "abr,red,green,blue");
    // Category mnemonics, group ids and reserved codes all share the abr column. Group ids are
    // turned into text to fit it, so a new code must not equal an existing mnemonic or id.
    auto colour = [&](const std::string& abr, Rgb c) {
        colours.add({sqlText(abr), sqlInt(c.r), sqlInt(c.g), sqlInt(c.b)});
    };
    for (const auto& c : world.taxonomy.categories)
        colour(c.mnem, c.rgb);
    // One channel above or below zero is enough for a group to be stored.
    for (const auto& g : world.taxonomy.groups)
        if (g.rgb.r || g.rgb.g || g.rgb.b)
            colour(std::to_string(g.id), g.rgb);
    colour("**LOG", {0, 0, 0});
    colour("**REW", {0, 160, 0});
    colour("**CAV", {200, 0, 200});
    colour("**ENV", {0, 0, 255});
    colour("*BCZA", {0, 255, 0});
    colour("*BCZM", {0, 0, 0});
    colour("*BCZN", {0, 0, 255});
    colour("*BCZP", {255, 0, 0});
    colour("*IGDU", {0, 255, 255});
    colour("*IGDG", {0, 0, 2});
    colour("*CORE", {0, 0, 0});
    colour("*SCOR", {128, 0, 0});
    colour("**HST", {255, 0, 0});
    colour("**TST", {0, 255, 0});
    colour("**LST", {0, 0, 255});
    colours.flush();

    RowWriter labels(sql, "CHLABELS", "global,local");
    labels.add({sqlText("Paly."), sqlText("Palyn.")});
    labels.flush();

    RowWriter scales(sql, "VXSCALES", "scale");
    for (int s : {200, 500, 1000, 2000, 2500, 5000, 10000, 20000, 25000, 50000})
        scales.add({sqlInt(s)});
    scales.flush();

    RowWriter abn(sql, "ABNSCHME", "scheme_id,name");
    abn.add({sqlInt(1), sqlText("Relative abundance")});
    abn.add({sqlInt(2), sqlText("Nannofossil abundance")});
    abn.add({sqlInt(3), sqlText("Presence")});
    abn.flush();
    RowWriter levels(sql, "ABNSCHMBR", "scheme_id,entry_no,entry_name,abr,min,output_val");
    // The scheme number must be one of the ids written to ABNSCHME above. Within a scheme the
    // entries count up from 1 and min rises with them, as in 1, 3, 6, 11, 26 for the first.
    struct Level {
        int scheme, entry;
        const char* name;
        const char* abr;
        int min, output;
    };
    const Level levelRows[] = {
        {1, 1, "Rare", "R", 1, 0},      {1, 2, "Few", "F", 3, 0},     {1, 3, "Common", "C", 6, 0},
        {1, 4, "Abundant", "A", 11, 0}, {1, 5, "Very abundant", "VA", 26, 0},
        {2, 1, "Rare", "R", 1, 1},      {2, 2, "Few", "F", 2, 5},     {2, 3, "Common", "C", 10, 15},
        {2, 4, "Abundant", "A", 30, 50}, {2, 5, "Dominant", "D", 100, 150},
        {3, 1, "Present", "+", 1, 0},   {3, 2, "Common", "C", 5, 0},
    };
    for (const auto& l : levelRows)
        levels.add({sqlInt(l.scheme), sqlInt(l.entry), sqlText(l.name), sqlText(l.abr), sqlInt(l.min),
                    sqlInt(l.output)});
    levels.flush();

    RowWriter logdef(sql, "LOGDEF", "abr,title,units,minval,maxval,aslog,linecolour");
    // min and max are the two ends of the scale in order, and min may be the larger: DT runs from
    // 140 to 40 and NPHI from 0.45 to -0.15. Sorting the pair would turn those scales round.
    struct Def {
        const char* abr;
        const char* title;
        const char* units;
        double min, max;
        char log;
        Rgb colour;
    };
    // RDEP is the one logarithmic entry, so its lower end has to stay above zero.
    const Def defs[] = {
        {"GR", "Gamma Ray", "GAPI", 0, 150, 'N', {0, 128, 0}},
        {"DT", "Sonic", "US/F", 140, 40, 'N', {0, 0, 255}},
        {"RHOB", "Bulk Density", "G/C3", 1.95, 2.95, 'N', {255, 0, 0}},
        {"NPHI", "Neutron Porosity", "V/V", 0.45, -0.15, 'N', {0, 128, 255}},
        {"RDEP", "Deep Resistivity", "OHMM", 0.2, 2000, 'Y', {0, 0, 0}},
        {"CALI", "Caliper", "IN", 6, 16, 'N', {128, 128, 128}},
        {"SP", "Spontaneous Potential", "MV", -80, 20, 'N', {128, 0, 128}},
    };
    for (const auto& d : defs)
        logdef.add({sqlText(d.abr), sqlText(d.title), sqlText(d.units), sqlReal(d.min), sqlReal(d.max), sqlChar(d.log),
                    sqlInt(logColour(d.colour))});
    logdef.flush();
}

} // namespace vxdemo
