#pragma once
// How the edit and insert commands run a panel kind's dialog: the runs that
// several kinds share. Each kind's own insert code lives in its dialog's file.
#include "chart/PanelKind.h"

#include <initializer_list>
#include <string>
#include <utility>

class PanelBase;
class zWindow;

// Keeps the settings for the next new panel in the user's preferences; one
// the database refuses is said with the user action (and the others kept).
void storeNewPanelSettings(std::initializer_list<std::pair<const char*, float>> settings);
// Keeps the folder of a file the user chose under the preference key, as
// storeNewPanelSettings keeps its settings.
void storeChosenFolder(const char* key, const std::string& path);

// Runs the dialog on the panel; an accepted run fills the result through
// `accept` and stores the dialog's values in the panel.
template <class Dialog, class Panel, class Accept>
PanelDialogResult editWith(zWindow* parent, PanelBase& panel, Accept accept)
{
    PanelDialogResult result;
    auto& own = static_cast<Panel&>(panel);
    Dialog dialog(parent);
    dialog.loadFromPanel(own);
    if (!dialog.run())
        return result;
    result.accepted = 1;
    accept(dialog, result);
    dialog.saveToPanel(own);
    return result;
}

// The dialogs of the kinds without a well range: edit runs the dialog on the
// panel; insert makes the kind's panel from an accepted run.
template <class Dialog, class Panel>
PanelDialogResult editPanel(zWindow* parent, PanelBase& panel)
{
    return editWith<Dialog, Panel>(parent, panel, [](Dialog&, PanelDialogResult&) {});
}

template <class Dialog, class MakePanel>
PanelBase* insertPanel(zWindow* parent, PanelDialogResult& result, MakePanel make)
{
    Dialog dialog(parent);
    if (!dialog.run())
        return nullptr;
    result.accepted = 1;
    auto* panel = make(dialog.values);
    dialog.saveToPanel(*panel);
    return panel;
}

// The zone columns' dialogs: the chart takes the dialog's range, scale, well
// and column width.
template <typename Dialog>
void zoneResult(Dialog& dialog, PanelDialogResult& result)
{
    result.accepted = 1;
    result.chartRange = 1;
    dialog.values.chartDepths(result.top, result.base, result.scale);
    result.wellId = dialog.values.wellId;
}

template <typename Dialog, typename Panel>
PanelDialogResult editZoneColumn(zWindow* parent, PanelBase& panel)
{
    return editWith<Dialog, Panel>(parent, panel, [](Dialog& dialog, PanelDialogResult& result) {
        zoneResult(dialog, result);
    });
}

template <typename Dialog, typename Make>
PanelBase* insertZoneColumn(zWindow* parent, PanelDialogResult& result, Make make)
{
    Dialog dialog(parent);
    if (!dialog.run())
        return nullptr;
    zoneResult(dialog, result);
    result.columnWidth = static_cast<float>(dialog.values.width);
    auto* panel = make(result);
    dialog.saveToPanel(*panel);
    return panel;
}
