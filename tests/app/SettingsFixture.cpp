#include "tests/app/SettingsFixture.h"

#include "chart/CategoryColours.h"
#include "chart/ChartLabels.h"
#include "chart/ChartScales.h"
#include "chart/ReservedColours.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zFormDialog.h"

#include <cstdlib>

ScriptedColours::ScriptedColours() : previous_(setColorChooserService(this)) {}

// Puts back the service found at construction, so scripted choosers that overlap must be destroyed
// in reverse order of creation.
ScriptedColours::~ScriptedColours() { setColorChooserService(previous_); }

bool ScriptedColours::choose(zWindow*, zColor initial, zColor& chosen)
{
    started.push_back(initial);
    // An empty queue acts like a cancelled chooser, so an unexpected question changes no colour.
    // The colour it started with is still recorded, and a test can find the extra call there.
    if (answers_.empty())
        return false;
    Answer a = answers_.front();
    answers_.pop_front();
    // On a cancelled answer the caller's variable is left untouched.
    if (a.ok)
        chosen = a.colour;
    return a.ok;
}

// Everything program-wide that the settings dialogs change.
struct SettingsTest::Saved {
    // The initialisers do the copying: constructing a Saved takes the snapshot. A setting added
    // here needs its line in restore() too, or its change leaks into the next test.
    ProgramUser user = currentUser;
    std::vector<int> scales = chartScales;
    std::string font = chartFontFace;
    float multiplier = CHRTTIMUL;
    float left = CH_LMARGIN, top = CH_TMARGIN, header = CH_PANELHD, hheight = CH_HHEIGHT, txcolw = CH_TXCOLW,
          txstco = CH_TXSTCO, tdepth = CH_TDEPTH, bdepth = CH_BDEPTH, scale = CH_SCALE, snap = snapStep;
    int snapLevel = CH_SNAPPNG, mono = CH_MONOLTH, lithsch = CH_LITHSCH, border = CH_BORDER, thfr = CH_THFR,
        spcline = CH_SPCLINE, igdcli = CH_IGDCLI, corecr = CH_CORECR, othercr = CH_OTHERCR, wlogpp = CH_WLOGPP,
        scalet = CH_SCALET, well = CH_WELL, syn = SYN_SCH, asyn = ASYN_SCH, merge = CH_MSYN, interp = INTERP_ID,
        fit = CH_FITPAGE;
    char units = CH_UNITS;
    std::string logDir = CH_WNLDIR;
    zColor log = logColour, rew = reworkedColour, cav = cavedColour, env = environmentColour, gap = zoneGapColour,
           core = coreSampleColour, sidewall = sidewallCoreColour;
    zColor biozones[4] = {biozoneColours[0], biozoneColours[1], biozoneColours[2], biozoneColours[3]};
    zColor tracts[3] = {tractColours[0], tractColours[1], tractColours[2]};

    void restore() const
    {
        currentUser = user;
        chartScales = scales;
        chartFontFace = font;
        CHRTTIMUL = multiplier;
        CH_LMARGIN = left, CH_TMARGIN = top, CH_PANELHD = header, CH_HHEIGHT = hheight, CH_TXCOLW = txcolw;
        CH_TXSTCO = txstco, CH_TDEPTH = tdepth, CH_BDEPTH = bdepth, CH_SCALE = scale, snapStep = snap;
        CH_SNAPPNG = snapLevel, CH_MONOLTH = mono, CH_LITHSCH = lithsch, CH_BORDER = border, CH_THFR = thfr;
        CH_SPCLINE = spcline, CH_IGDCLI = igdcli, CH_CORECR = corecr, CH_OTHERCR = othercr, CH_WLOGPP = wlogpp;
        CH_SCALET = scalet, CH_WELL = well, SYN_SCH = syn, ASYN_SCH = asyn, CH_MSYN = merge, INTERP_ID = interp;
        CH_FITPAGE = fit;
        CH_UNITS = units;
        CH_WNLDIR = logDir;
        logColour = log, reworkedColour = rew, cavedColour = cav, environmentColour = env, zoneGapColour = gap;
        coreSampleColour = core, sidewallCoreColour = sidewall;
        for (int i = 0; i < 4; ++i)
            biozoneColours[i] = biozones[i];
        for (int i = 0; i < 3; ++i)
            tractColours[i] = tracts[i];
        // Labels have no copy in this struct; they are loaded anew instead.
        loadChartLabels(false);
    }
};

void SettingsTest::SetUp()
{
    programApplication();
    // Taken before the database and the test user are set up, so restore() brings back the earlier
    // user and settings. A shared_ptr can hold Saved although the header only declares it, because
    // the deleter is made here, where the type is complete.
    saved_ = std::make_shared<Saved>();
    db = std::make_unique<TestDatabase>(GetParam());
    std::string message;
    // On failure this leaves SetUp with boxes and colours still null. TearDown runs all the same,
    // so it must cope with a fixture that is only partly built.
    ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
    db->exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'P', 8)");
    currentUser = ProgramUser{};
    currentUser.user_id = 1;
    currentUser.abbreviation = "ADM";
    currentUser.discipline = 'P';
    currentUser.user_priv = 8;
    // Colours remembered from an earlier test's database must not answer for this one; TearDown
    // does the same for the next test.
    forgetCategoryColours();
    boxes = std::make_unique<ScriptedMessages>();
    colours = std::make_unique<ScriptedColours>();
}

void SettingsTest::TearDown()
{
    setDialogDriver(nullptr);
    colours.reset();
    boxes.reset();
    // Ends a transaction the test left open, while the database object still exists.
    rollbackTransaction();
    db.reset();
    forgetCategoryColours();
    if (saved_)
        saved_->restore();
}

std::vector<std::string> SettingsTest::rows(const std::string& sql, int columns) { return queryRows(sql, columns); }

std::vector<std::string> SettingsTest::peek(const std::string& sql, int columns)
{
    return peekRows(db->connectString(), columns, sql);
}

std::string SettingsTest::imagePath(const std::string& name)
{
    const char* folder = std::getenv("VX_TEST_IMAGES");
    // An unset or empty variable gives an empty path, which callers take as a sign to save no
    // image.
    return folder && *folder ? std::string(folder) + "/" + name + ".png" : std::string();
}
