/*
 * Shows the depths, CSU values, thickness and colour of one segment for editing. The caller's
 * values are copied into the dialog before it runs and copied back only after OK, so a cancelled
 * run changes nothing. The next-segment button also ends the dialog through OK, but leaves a
 * request flag for the caller.
 */
#include "dialogs/DLOCattributes.h"

#include "panels/EventsLocEditor.h"
#include "resources/ResourceIds.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zControls.h"

namespace {

constexpr const char* depthPicture = "-#####.###";
constexpr const char* csuPicture = "-####.###";
constexpr const char* thicknessPicture = "##.##";

} // namespace

std::vector<zBinding> LocValues::bindings()
{
    using K = zControlKind;
    zBinding swatchField = bindReadOnly(IDC_LOC_COLOUR, &swatch);
    // The background is taken once, when the bindings are made. Later colours have to go through
    // setColour, which updates both the value and the control.
    swatchField.background = colour;
    return {
        bindNumber(IDC_LOC_START_DEPTH, &startDepth, depthPicture),
        bindNumber(IDC_LOC_END_DEPTH, &endDepth, depthPicture),
        bindNumber(IDC_LOC_START_CSU, &startCsu, csuPicture),
        bindNumber(IDC_LOC_END_CSU, &endCsu, csuPicture),
        swatchField,
        bindControl(IDC_LOC_CHOOSE_COLOUR, K::PushButton),
        bindNumber(IDC_LOC_THICKNESS, &thickness, thicknessPicture),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_LOC_NEXT_SEGMENT, K::PushButton),
        bindControl(IDC_LOC_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

DLOCattributes::DLOCattributes(zWindow* parent) : zFormDialog(parent, IDD_LOC_ATTRIBUTES)
{
    controls_ = zBoundControls(this, values.bindings());
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_LOC_CHOOSE_COLOUR)))
        b->setHandler([this] { return chooseColour(); });
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_LOC_NEXT_SEGMENT)))
        b->setHandler([this] { return nextSegment(); });
    if (auto* b = dynamic_cast<zPushButton*>(control(IDC_LOC_HELP)))
        b->setHandler([] { return 0; });
    refreshData();
    centreOnParent();
}

void DLOCattributes::setColour(zColor colour)
{
    values.colour = colour;
    if (zControl* swatch = control(IDC_LOC_COLOUR))
        swatch->setBackgroundColor(colour);
}

void DLOCattributes::disableNextSegment()
{
    if (zControl* next = control(IDC_LOC_NEXT_SEGMENT))
        next->enable(false);
}

int DLOCattributes::chooseColour()
{
    zColorSelForm chooser(this, values.colour);
    // The chooser is asked for its result straight after construction; without an OK there the old
    // colour stays.
    if (chooser.isOk())
        setColour(chooser.color());
    return 0;
}

int DLOCattributes::nextSegment()
{
    // Set before pressOk so that the flag is already in place when the dialog completes. If it
    // does not complete, the flag is cleared again, or a later plain OK would also ask for the
    // next segment.
    values.nextSegment = 1;
    pressOk();
    // A refused store leaves the dialog open: no request then.
    if (!completed())
        values.nextSegment = 0;
    return 0;
}

int DLOCattributes::ok()
{
    // Accepts without checks of its own on the depths, their order or the thickness.
    return 1;
}

bool runLocAttributes(zWindow* parent, LocSegmentValues& values, bool offerNext)
{
    DLOCattributes dialog(parent);
    dialog.values.startDepth = values.startDepth;
    dialog.values.endDepth = values.endDepth;
    dialog.values.startCsu = values.startCsu;
    dialog.values.endCsu = values.endCsu;
    dialog.values.thickness = values.thickness;
    // The colour needs its own call because the swatch background was fixed with the default
    // colour in the constructor.
    dialog.setColour(values.colour);
    dialog.refreshData();
    // Keeps the user from asking for a next segment where the caller has none to offer.
    if (!offerNext)
        dialog.disableNextSegment();
    if (!dialog.run())
        return false;
    values.startDepth = dialog.values.startDepth;
    values.endDepth = dialog.values.endDepth;
    values.startCsu = dialog.values.startCsu;
    values.endCsu = dialog.values.endCsu;
    values.thickness = dialog.values.thickness;
    values.colour = dialog.values.colour;
    // The request flag is only passed out, not in; after a cancelled run the caller still has the
    // value it came with.
    values.nextSegment = dialog.values.nextSegment;
    return true;
}

zTemplateSpec locAttributesTemplateSpec()
{
    LocValues values;
    return templateSpec(IDD_LOC_ATTRIBUTES, values.bindings());
}
