/*
 * Edits a chromalog panel's range, well and data file, and creates such a panel for the insert
 * command. The dialog works on its own ChlogValues; saveToPanel passes them on and has the panel
 * read the data file. A file goes through acceptChosenDataFile both when it is chosen and again on
 * OK, since its path can also be typed. The folder of an accepted choice is stored as a user
 * preference and opens the next file choice.
 */
#include "dialogs/DPlotChlog.h"

#include "chart/LogFilePath.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "panels/ChromalogPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFileDialog.h"

namespace {

constexpr const char* defaultTitle = "Chromalog";
// chromalogFolder reads and rememberChromalogFolder writes under this one key; the two must stay
// the same.
constexpr const char* folderKey = "CH_WCHLDIR";
// Room for a full path: a path cut short would name another file.
constexpr int pathLength = 1024;

} // namespace

void ChlogValues::defaults()
{
    defaultsFromChart();
    title = defaultTitle;
    dataFile.clear();
}

void ChlogValues::loadFromPanel(ChromalogPanel& panel)
{
    fillFromPanel(panel);
    dataFile = panel.dataFile();
}

void ChlogValues::saveToPanel(ChromalogPanel& panel) const
{
    writeRange(panel);
    panel.setWell(wellId);
    // The height follows the well's depth scaling: measured again with the new well.
    panel.setScale(panel.scale);
    panel.readDataFile(dataFile);
}

// A refused file changes nothing: the earlier data file and the remembered folder both stay.
void ChlogValues::takeChosenFile(const std::string& path)
{
    if (!acceptChosenDataFile(path))
        return;
    dataFile = path;
    rememberChromalogFolder(path);
}

std::vector<zBinding> ChlogValues::bindings()
{
    using K = zControlKind;
    return frameBindings({
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindEdit(IDC_CHLOG_FILE, &dataFile, pathLength),
        bindControl(IDC_CHLOG_CHOOSE_FILE, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    }, 78, IDC_CHLOG_TITLE);
}

DPlotChlog::DPlotChlog(zWindow* parent) : zFormDialog(parent, IDD_PLOT_CHLOG)
{
    values.defaults();
    // The bindings hold addresses of fields in `values`, so `values` must outlive controls_; its
    // place ahead of controls_ in the class sees to that.
    controls_ = zBoundControls(this, values.bindings());
    bindRangeFrame(*this, [this] { return chooseWellButton(); });
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_CHLOG_CHOOSE_FILE)))
        b->setHandler([this] { return chooseFile(); });
    refreshData();
    centreOnParent();
}

void DPlotChlog::loadFromPanel(ChromalogPanel& panel)
{
    values.loadFromPanel(panel);
    refreshData();
}

int DPlotChlog::chooseWellButton()
{
    return chooseWellAndRefresh(*this, values);
}

int DPlotChlog::ok()
{
    if (!storeData())
        return 1;   // the kit's own handling of a field it cannot take
    // The conditional covers the whole `||`: an empty path gives 1 without a check, and any other
    // gives 1 only when accepted. 0 refuses the OK.
    return values.dataFile.empty() || acceptChosenDataFile(values.dataFile) ? 1 : 0;
}

int DPlotChlog::chooseFile()
{
    // Lives to the end of the method, so it spans both reading the start folder and storing the
    // new one.
    OnePreferenceMessage step(OnePreferenceMessage::StepOfItsOwn);
    // Typed text is taken in first; otherwise the refreshData below would overwrite it with older
    // values.
    storeData();
    std::string path;
    if (openFileDialog(this, "Select Chromalog File", chromalogFolder(), "All types (*.*)|*.*", path)) {
        values.takeChosenFile(path);
        refreshData();
    }
    return 0;
}

zTemplateSpec chlogTemplateSpec()
{
    ChlogValues values;
    return templateSpec(IDD_PLOT_CHLOG, values.bindings());
}

std::string chromalogFolder()
{
    std::string folder;
    getUserPref(currentUser.user_id, folderKey, folder);
    return folder;
}

void rememberChromalogFolder(const std::string& path) { storeChosenFolder(folderKey, path); }

// The chart takes the dialog's range, scale and well; its column width stays.
PanelBase* insertChromalog(zWindow* parent, PanelDialogResult& result)
{
    DPlotChlog dialog(parent);
    if (!dialog.run())
        return nullptr;
    // `result` is filled only after an accepted run, and the panel is built from it before
    // saveToPanel adds the rest. The new panel is handed to the caller.
    zoneResult(dialog, result);
    auto* panel = new ChromalogPanel(result.top, result.base, CH_UNITS, result.scale, result.wellId, CH_TMARGIN);
    dialog.saveToPanel(*panel);
    return panel;
}
