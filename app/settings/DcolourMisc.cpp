/*
 * Edits fourteen special colours and the gap fill style in a working copy, and writes them on OK.
 * open fills the copy from the colours the program holds or, for the other rows, by category key.
 * Swatches and pick buttons are tied to a row number, and pick changes only the copy and its
 * swatch. apply then stores every row and the style, refreshes the held colours and commits. The
 * key table, the Row names and the control numbers share one row order, so they have to change
 * together.
 */
#include "app/settings/DcolourMisc.h"

#include "chart/CategoryColours.h"
#include "chart/ReservedColours.h"
#include "db/Transaction.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zResources.h"

const char* const miscColourKeys[miscColourCount] = {
    "*IGDU", "**ENV", "**LOG", "**REW", "**CAV", "*CORE", "*SCOR",
    "*BCZA", "*BCZM", "*BCZN", "*BCZP", "**HST", "**TST", "**LST",
};

namespace {

// Each name is an index into miscColourKeys and colours, so the order must follow the keys: core
// is 5, the place of "*CORE".
enum Row { gapFill, environment, logGrid, reworked, caved, core, sidewall, macro, micro, nanno, paly, hst, tst, lst };

// The rows whose colour the program holds itself; the others are looked up.
zColor* programColour(int row)
{
    switch (row) {
    case core: return &coreSampleColour;
    case sidewall: return &sidewallCoreColour;
    case macro: return &biozoneColours[0];
    case micro: return &biozoneColours[1];
    case nanno: return &biozoneColours[2];
    case paly: return &biozoneColours[3];
    case hst: return &tractColours[highstandTract];
    case tst: return &tractColours[transgressiveTract];
    case lst: return &tractColours[lowstandTract];
    default: return nullptr;
    }
}

constexpr int gapFillItems = 8;

} // namespace

int gapFillItemForBlue(int blue)
{
    // The two highest blues wrap round to the front of the list: 254 gives 256 % 256 = 0 and 255
    // gives 1, while 0 gives 2 and 5 gives 7. A blue of 6 gives 8, past the last item, and so -1.
    const int item = (blue + 2) % 256;
    return item < gapFillItems ? item : -1;
}

// Adding 256 keeps the remainder from going negative: item 0 gives 254, item 1 gives 255 and item
// 7 gives 5. The caller has to keep -1 out, as it would give 253.
int gapFillBlueForItem(int item) { return (item - 2 + 256) % 256; }

void MiscColourValues::open()
{
    // The dialog shows what a chart opened now would draw.
    holdCategoryColours();
    for (int row = 0; row < miscColourCount; ++row) {
        const zColor* held = programColour(row);
        colours[row] = held ? *held : getCategoryColour(miscColourKeys[row]);
    }
    // The fill style travels as the blue part of a colour. The raw number is kept beside the item
    // so that apply can write back a style the list does not have.
    storedFillBlue = getCategoryColour("*IGDG").blue();
    fillItem = gapFillItemForBlue(storedFillBlue);
}

void MiscColourValues::apply()
{
    auto store = [this](int row) { setCategoryColour(miscColourKeys[row], colours[row]); };
    // This list of eleven rows and the three tracts below together cover all fourteen; a new row
    // must be added to one of them or it is not stored.
    for (int row : {reworked, caved, gapFill, logGrid, environment, core, sidewall, macro, micro, nanno, paly})
        store(row);
    // A style that no item has is kept as it was stored.
    const int blue = fillItem >= 0 ? gapFillBlueForItem(fillItem) : storedFillBlue;
    setCategoryColour("*IGDG", zColor(0, 0, blue));
    for (int row : {hst, tst, lst})
        store(row);
    // The chart draws the colours as stored, as a chart opened now does (the
    // held table took each write).
    holdCategoryColours();
    commitOrRollBack();
}

std::vector<zBinding> MiscColourValues::bindings()
{
    using K = zControlKind;
    std::vector<zBinding> table = {bindCombo(IDC_GAP_FILL_STYLE, &fillStyleText)};
    for (int row = 0; row < miscColourCount; ++row) {
        // Row r has swatch 497 + r and button 511 + r. The last swatch is 510, right before the
        // first button, so a fifteenth row would make the numbers collide.
        table.push_back(bindControl(IDC_FIRST_MISC_SWATCH + row, K::Pane));
        table.push_back(bindControl(IDC_FIRST_MISC_PICK + row, K::PushButton));
    }
    table.push_back(bindControl(IDC_OK, K::PushButton));
    table.push_back(bindControl(IDC_CANCEL, K::PushButton));
    return table;
}

zTemplateSpec miscColoursTemplateSpec()
{
    MiscColourValues values;
    return templateSpec(IDD_MISC_COLOURS, values.bindings());
}

colourMiscPane::colourMiscPane(zWindow* parent, int paneId, zColor colour) : zPane(parent, paneId)
{
    setBackgroundColor(colour);
    show();
}

void colourMiscPane::setColour(zColor colour)
{
    setBackgroundColor(colour);
    invalidate();
    paintNow();
}

int colourMiscPane::size(zSizeEvt* e)
{
    invalidate();
    return zPane::size(e);
}

DcolourMisc::DcolourMisc(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    values.open();
    controls_ = zBoundControls(this, values.bindings());
    auto* styles = static_cast<zComboBox*>(control(IDC_GAP_FILL_STYLE));
    for (const std::string& text : loadStringList(IDL_GAP_FILL_STYLES))
        styles->add(text);
    styles->selection(0);
    for (int row = 0; row < miscColourCount; ++row) {
        swatches_[row] = new colourMiscPane(this, IDC_FIRST_MISC_SWATCH + row, values.colours[row]);
        static_cast<zPushButton*>(control(IDC_FIRST_MISC_PICK + row))->setHandler([this, row] { return pick(row); });
    }
    styles->selection(values.fillItem);
    values.fillStyleText = styles->textAt(values.fillItem);
    centreOnParent();
    show();
}

int DcolourMisc::pick(int row)
{
    // The chooser starts from the working copy, so a second pick on a row begins with the first
    // one's colour.
    zColorSelForm chooser(this, values.colours[row]);
    if (chooser.isOk()) {
        values.colours[row] = chooser.color();
        swatches_[row]->setColour(chooser.color());
    }
    return 0;
}

int DcolourMisc::ok()
{
    storeData();
    // apply works from the item number and not from the bound text, so the selection has to be
    // read before it is called.
    values.fillItem = static_cast<zComboBox*>(control(IDC_GAP_FILL_STYLE))->selection();
    values.apply();
    return 1;
}
