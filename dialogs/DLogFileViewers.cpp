/*
 * Fills two list dialogs from outside data: one shows the opening lines of a text file, the other
 * offers the log defaults read from the database. The viewer is built empty and gets its content
 * when loadFile runs logFilePreview; the picker fills its list while it is constructed. A picker
 * row travels as one tab-separated text, joined by logDefaultRows and cut again by
 * abbreviationOfRow, so the two must agree on the tab.
 */
#include "dialogs/DLogFileViewers.h"

#include "chart/LogFilePath.h"
#include "db/Database.h"
#include "dialogs/PanelDialog.h"
#include "panels/LogSources.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zControls.h"

#include <fstream>

namespace {

constexpr int previewLines = 101;
constexpr std::size_t previewWidth = 298;
constexpr int helpTopic = 839;

} // namespace

std::vector<std::string> logFilePreview(const std::string& path, std::string* error)
{
    std::vector<std::string> out;
    std::ifstream in;
    // A path that does not open leaves `error` untouched: the caller gets an empty list and no
    // message.
    if (!openRegularFile(in, path))
        return out;
    TextLineReader reader(in, previewWidth, TextLineReader::Start::lookedAt);
    std::string_view line;
    while (static_cast<int>(out.size()) < previewLines && reader.next(line))
        out.emplace_back(line);
    // Trouble can show up after some lines were read, so those are dropped. A read failure is
    // named ahead of UTF-16 when both hold.
    if (reader.failed() || reader.utf16()) {
        out.clear();
        if (error)
            *error = reader.failed() ? unreadableLogMessage(path) : std::string(utf16LogMessage) + ": " + path;
    }
    return out;
}

DFileBrowser::DFileBrowser(zWindow* parent) : zFormDialog(parent, IDD_VIEW_LOG_FILE)
{
    new zStaticText(this, IDC_VIEW_FILE_NAME);
    new zListBox(this, IDC_VIEW_FILE_TEXT);
    // Its only button, "&Cancel", is the form's first: it closes the viewer.
    new zPushButton(this, IDC_OK);
    centreOnParent();
}

void DFileBrowser::loadFile(const std::string& path)
{
    path_ = path;
    std::string error;
    lines_ = logFilePreview(path, &error);
    // After an error the path still goes into the label and the list is emptied, so no lines of
    // the file shown before remain under the new name.
    if (!error.empty())
        reportDbError(error);
    if (auto* label = control(IDC_VIEW_FILE_NAME))
        label->setText(path);
    if (auto* box = dynamic_cast<zListBox*>(control(IDC_VIEW_FILE_TEXT))) {
        box->clear();
        for (const std::string& line : lines_)
            box->add(line);
    }
}

std::vector<std::string> logDefaultRows()
{
    std::vector<LogDefault> rows;
    std::vector<std::string> out;
    readLogDefaults(rows);
    for (const LogDefault& row : rows)
        out.push_back(row.abr + "\t" + row.title);
    return out;
}

// "GR\tGamma Ray" gives "GR". Without a tab, find returns npos and the whole row comes back; an
// empty row gives an empty text.
std::string abbreviationOfRow(const std::string& row)
{
    return row.substr(0, row.find('\t'));
}

DPickLogDefault::DPickLogDefault(zWindow* parent) : zFormDialog(parent, IDD_PICK_LOG_DEFAULT)
{
    auto* list = new zListBox(this, IDC_LOG_DEFAULTS_LIST, &chosen_);
    for (const std::string& row : logDefaultRows())
        list->add(row);
    // A double click acts as OK, but only while a row is selected.
    list->setNotifyDoubleClick([this, list] {
        if (list->selection() >= 0)
            pressOk();
        return 0;
    });
    new zPushButton(this, IDC_OK);
    new zPushButton(this, IDC_CANCEL);
    new zPushButton(this, IDC_LOG_DEFAULTS_HELP);
    bindHelpButton(*this, IDC_LOG_DEFAULTS_HELP, helpTopic);
    centreOnParent();
}

std::string DPickLogDefault::selectedAbbreviation() const
{
    return abbreviationOfRow(chosen_);
}

zTemplateSpec fileBrowserTemplateSpec()
{
    return {IDD_VIEW_LOG_FILE,
            {{IDC_VIEW_FILE_NAME, zControlKind::StaticText},
             {IDC_VIEW_FILE_TEXT, zControlKind::ListBox},
             {IDC_OK, zControlKind::PushButton}}};
}

zTemplateSpec pickLogDefaultTemplateSpec()
{
    return {IDD_PICK_LOG_DEFAULT,
            {{IDC_LOG_DEFAULTS_LIST, zControlKind::ListBox},
             {IDC_OK, zControlKind::PushButton},
             {IDC_LOG_DEFAULTS_HELP, zControlKind::PushButton},
             {IDC_CANCEL, zControlKind::PushButton}}};
}
