/*
 * Holds a chart header's settings, shows them in a dialog and writes them to the header panel. The
 * settings struct carries the rules and works without a screen; the dialog copies control contents
 * into it and reacts to clicks and edits. The room left for the texts is found by writing the
 * current settings into a temporary header and measuring its attributes text, so values must be up
 * to date before it is shown. OK stores the controls and runs the checks; saving then also binds
 * the well for a single-well header.
 */
#include "dialogs/DHeaderPanel.h"

#include "dialogs/DFFHeader.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/WellList.h"
#include "panels/TitlePanel.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>

namespace {

constexpr std::size_t storedLimit = 255;
constexpr int plotOnRightShift = 5;

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (bit pattern 10xxxxxx): "é"
// is two bytes but counts as one.
std::size_t characterCount(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The edits whose changes go through textEdited. The two free-format texts are missing here
// because they are edited in their own dialog.
const int textFields[] = {IDC_HEADER_TITLE, IDC_HEADER_SUB_TITLE, IDC_HEADER_AUTHOR, IDC_ENCLOSURE_TEXT};

} // namespace

void HeaderValues::defaults()
{
    *this = HeaderValues{};
    // A chart without a current well gives 0, which stands for no well, and an empty name.
    wellId = CH_WELL > 0 ? CH_WELL : 0;
    wellName = wellId > 0 ? getWellName(wellId) : std::string();
}

const std::vector<int>& HeaderValues::enabledFor(int style)
{
    static const std::vector<int> single = {IDC_SHOW_OPERATOR,    IDC_SHOW_WELL_CODE,   IDC_HEADER_TITLE,
                                            IDC_HEADER_SUB_TITLE, IDC_CHOOSE_WELL,      IDC_HEADER_WELL_NAME,
                                            IDC_SHOW_SPUD_COMPLETION, IDC_SHOW_LAT_LONG};
    static const std::vector<int> freeFormat = {IDC_FREE_FORMAT_TEXTS};
    // A style other than free format gets the single-well list.
    return style == IDC_FREE_FORMAT ? freeFormat : single;
}

const std::vector<int>& HeaderValues::disabledFor(int style)
{
    // What one style enables the other disables, so the two lists must not share a control; one in
    // both would be asked to be enabled and disabled at once.
    return enabledFor(style == IDC_FREE_FORMAT ? IDC_SINGLE_WELL : IDC_FREE_FORMAT);
}

void HeaderValues::loadFromPanel(TitlePanel& panel)
{
    if (panel.getSingleWell()) {
        style = IDC_SINGLE_WELL;
        wellId = panel.getWell();
    } else {
        style = IDC_FREE_FORMAT;
        // A free-format header offers the chart's current well instead of its own, so there is one
        // at hand if the user switches to single well.
        wellId = CH_WELL > 0 ? CH_WELL : 0;
    }
    size = static_cast<int>(panel.centreSize);
    wellName = wellId > 0 ? getWellName(wellId) : std::string();
    drawBorder = panel.getDrawBorder();
    showOperator = panel.getShowOperator();
    showWellCode = panel.getShowWellCode();
    showSpudCompletion = panel.showSpudCompletion;
    showLatLong = panel.showLatLong;
    height = static_cast<int>(panel.height);
    plotAt = panel.getPlotAtTop() ? IDC_PLOT_AT_TOP : IDC_PLOT_AT_BASE;
    author = panel.getAuthor();
    title = panel.getHeaderTitle();
    subTitle = panel.getSubTitle();
    freeFormatText = panel.getFreeFormatText();
    centreTitle = panel.getCentreTitle();
    enclosureText = panel.getEnclosureText();
    showProject = panel.showProject;
    boldCentre = panel.boldCentre;
    plotBold = panel.plotBold;
    plotOnRight = panel.plotOnRight;
    showDescription = panel.showDescription;
    // Remembered so that check can tell whether the user changed either number. They must be taken
    // after size and height are loaded.
    shownSize = size;
    shownHeight = height;
}

void HeaderValues::plotOnRightChanged(bool ticked)
{
    plotOnRight = ticked ? 1 : 0;
    // The shift is relative, so this must run once per change of the tick: 40 becomes 35 when
    // ticked and 40 again when cleared. A repeated call with the same state would shift the height
    // again.
    height += ticked ? -plotOnRightShift : plotOnRightShift;
}

void HeaderValues::writeSettings(TitlePanel& panel) const
{
    // Must come first, since the next test asks the panel for its style. For a single-well header
    // the free-format texts are not written, and the panel keeps those it had.
    panel.setSingleWell(style == IDC_SINGLE_WELL ? 1 : 0);
    if (!panel.getSingleWell()) {
        panel.setFreeFormatText(freeFormatText);
        panel.setCentreTitle(centreTitle);
    }
    panel.setShowOperator(showOperator);
    panel.setShowWellCode(showWellCode);
    panel.setPlotAtTop(plotAt == IDC_PLOT_AT_TOP ? 1 : 0);
    panel.setHeaderTitle(title);
    panel.setSubTitle(subTitle);
    panel.setAuthor(author);
    panel.height = keptWhole(panel.height, height);
    panel.setDrawBorder(drawBorder);
    panel.setEnclosureText(enclosureText);
    panel.showProject = showProject;
    panel.boldCentre = boldCentre;
    panel.centreSize = keptWhole(panel.centreSize, size);
    panel.showSpudCompletion = showSpudCompletion;
    panel.showLatLong = showLatLong;
    panel.plotBold = plotBold;
    panel.plotOnRight = plotOnRight;
    panel.showDescription = showDescription;
}

void HeaderValues::saveToPanel(TitlePanel& panel) const
{
    // Binding the well is kept out of writeSettings because charactersLeft calls that for a
    // temporary header, and counting must not change the chart's current well.
    writeSettings(panel);
    if (panel.getSingleWell()) {
        panel.setWell(wellId);
        if (wellId > 0)
            CH_WELL = wellId;
    }
}

int HeaderValues::charactersLeft() const
{
    // The place and size the layout gives the header change with the chart,
    // so they count at their widest.
    constexpr float widest = 9999.999f;
    // A temporary header writes its own attributes text, so the count follows the real stored
    // form, separators and numbers included, and not just the typed texts.
    TitlePanel probe(drawBorder, 1, float(height));
    probe.x = probe.y = probe.width = widest;
    writeSettings(probe);
    // The id is set directly on the temporary header because its digits may take up room in the
    // text; a free-format header counts with 0.
    probe.wellId = style == IDC_SINGLE_WELL ? wellId : 0;
    std::string text;
    probe.writeAttributes(text);
    // A text of 260 characters gives -5. The casts to int matter, as an unsigned subtraction would
    // wrap round to a huge number.
    return int(storedLimit) - int(characterCount(text));
}

std::optional<DialogRefusal> HeaderValues::check() const
{
    // The length is checked first, then the size. A new header has -1 as its shown size and
    // height, so its size is checked whenever it is 0 or more. An existing header with size 50 and
    // height 40 passes as long as neither number is changed. Changing the height alone is enough
    // to trigger the check: size 38 fits a height of 40 but is refused at 35.
    const int left = charactersLeft();
    if (left < 0)
        return DialogRefusal{"The header's texts are " + std::to_string(-left) +
                                 " characters too long to be stored with the chart. Please shorten them.",
                             "Header Panel Properties"};
    // The centre title is drawn only where it fits within the header's height.
    if ((size != shownSize || height != shownHeight) && (size < 1 || size >= height))
        return DialogRefusal{"The header cannot draw a centre title of Size " + std::to_string(size) +
                                 " mm: the Size must be from 1 mm to less than the header's Height of " +
                                 std::to_string(height) + " mm.",
                             "Header Panel Properties"};
    return std::nullopt;
}

std::vector<zBinding> HeaderValues::bindings()
{
    using K = zControlKind;
    // Each pair of radio buttons shares one field, which holds the id of the chosen button. The
    // addresses of this object's members are kept in the bindings, so it must stay in place while
    // the controls use them.
    return {
        bindRadio(IDC_SINGLE_WELL, &style),
        bindRadio(IDC_FREE_FORMAT, &style),
        bindControl(IDC_FREE_FORMAT_TEXTS, K::PushButton),
        bindFlag(IDC_BOLD_CENTRE, &boldCentre),
        bindNumber(IDC_CENTRE_SIZE, &size, widthPicture),
        bindFlag(IDC_SHOW_SPUD_COMPLETION, &showSpudCompletion),
        bindFlag(IDC_SHOW_OPERATOR, &showOperator),
        bindFlag(IDC_SHOW_WELL_CODE, &showWellCode),
        bindFlag(IDC_SHOW_PROJECT, &showProject),
        bindFlag(IDC_SHOW_LAT_LONG, &showLatLong),
        bindFlag(IDC_SHOW_DESCRIPTION, &showDescription),
        bindReadOnly(IDC_HEADER_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindEdit(IDC_HEADER_TITLE, &title, int(TitlePanel::headerTextLimit)),
        bindEdit(IDC_HEADER_SUB_TITLE, &subTitle, int(TitlePanel::headerTextLimit)),
        bindEdit(IDC_HEADER_AUTHOR, &author, int(TitlePanel::headerTextLimit)),
        bindEdit(IDC_ENCLOSURE_TEXT, &enclosureText, int(TitlePanel::headerTextLimit)),
        bindFlag(IDC_PLOT_BOLD, &plotBold),
        bindFlag(IDC_PLOT_ON_RIGHT, &plotOnRight),
        bindRadio(IDC_PLOT_AT_TOP, &plotAt),
        bindRadio(IDC_PLOT_AT_BASE, &plotAt),
        bindNumber(IDC_BAND_HEIGHT, &height, widthPicture),
        bindFlag(IDC_DRAW_BORDER, &drawBorder),
        bindControl(IDC_HEADER_ROOM, K::StaticText),
        bindControl(IDC_HEADER_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec headerTemplateSpec()
{
    HeaderValues values;
    return templateSpec(IDD_HEADER_PANEL, values.bindings());
}

DHeaderPanel::DHeaderPanel(zWindow* parent) : zFormDialog(parent, IDD_HEADER_PANEL)
{
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    notifyRadioClicks(controls_, {IDC_SINGLE_WELL, IDC_FREE_FORMAT}, [this](int button) { styleClicked(button); });
    if (auto* texts = dynamic_cast<zPushButton*>(control(IDC_FREE_FORMAT_TEXTS)))
        texts->setHandler([this] { return freeFormatClicked(); });
    if (auto* well = dynamic_cast<zPushButton*>(control(IDC_CHOOSE_WELL)))
        well->setHandler([this] { return wellClicked(); });
    if (auto* right = dynamic_cast<zCheckBox*>(control(IDC_PLOT_ON_RIGHT)))
        right->setNotifyClick([this] { return plotOnRightClicked(); });
    // The id is captured by value, so each edit reports itself.
    for (int id : textFields)
        if (auto* edit = dynamic_cast<zEditLine*>(control(id)))
            edit->setNotifyChange([this, id] { return textEdited(id); });
    bindHelpButton(*this, IDC_HEADER_HELP, headerHelpTopic);
    refreshData();
    showRoom();
    centreOnParent();
}

void DHeaderPanel::applyStyle(int style)
{
    enableControls(*this, HeaderValues::enabledFor(style), HeaderValues::disabledFor(style));
}

void DHeaderPanel::showRoom()
{
    if (zControl* room = control(IDC_HEADER_ROOM)) {
        // Counts from values and not from the controls, so callers have to update values first.
        const int left = values.charactersLeft();
        room->setText(left >= 0 ? "Characters left for the texts: " + std::to_string(left)
                                : "Texts too long by " + std::to_string(-left) + " characters");
    }
}

void DHeaderPanel::loadFromPanel(TitlePanel& panel)
{
    values.loadFromPanel(panel);
    // Only free format needs this call, as the dialog opens with the single-well style.
    if (values.style == IDC_FREE_FORMAT)
        applyStyle(IDC_FREE_FORMAT);
    refreshData();
    showRoom();
}

void DHeaderPanel::styleClicked(int button)
{
    // The style is set before the room is shown because the count depends on it: the free-format
    // texts take up room only in that style.
    values.style = button;
    applyStyle(button);
    showRoom();
}

int DHeaderPanel::freeFormatClicked()
{
    DFFHeader texts(this);
    // The second dialog works on copies, so cancelling it leaves the values here unchanged. After
    // OK the texts must be tidied before they are copied back, or they could exceed their limits.
    texts.fill(values.centreTitle, values.freeFormatText);
    if (texts.run()) {
        texts.values.tidy();
        values.centreTitle = texts.values.centreTitle;
        values.freeFormatText = texts.values.descriptiveText;
        showRoom();
    }
    return 0;
}

int DHeaderPanel::wellClicked()
{
    const int id = selectWellDialog(this);
    if (id <= 0)
        return 0;
    values.wellId = id;
    values.wellName = getWellName(id);
    // Just the name field is rewritten; a full refreshData would replace entries typed but not yet
    // stored.
    if (zControl* name = control(IDC_HEADER_WELL_NAME))
        name->setText(values.wellName);
    showRoom();
    return 0;
}

int DHeaderPanel::plotOnRightClicked()
{
    const auto* right = dynamic_cast<zCheckBox*>(control(IDC_PLOT_ON_RIGHT));
    if (!right)
        return 0;
    values.plotOnRightChanged(right->isChecked());
    if (zControl* height = control(IDC_BAND_HEIGHT))
        height->setText(std::to_string(values.height));
    return 0;
}

int DHeaderPanel::textEdited(int id)
{
    zControl* edit = control(id);
    if (!edit)
        return 0;
    std::string text = edit->text();
    // The replacement keeps the length the same. The text is set again only if a '|' was found, so
    // if setText reports another change, that second pass finds none and the calls end.
    if (text.find('|') != std::string::npos) {
        std::replace(text.begin(), text.end(), '|', '/');
        edit->setText(text);
    }
    // Must come before showRoom, which would otherwise count the text from before this edit.
    storeData();
    showRoom();
    return 0;
}

int DHeaderPanel::ok()
{
    storeData();
    if (auto refusal = values.check()) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

void DHeaderPanel::saveToPanel(TitlePanel& panel)
{
    values.saveToPanel(panel);
}

PanelBase* insertHeader(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DHeaderPanel>(parent, result, [](const HeaderValues& values) {
        return new TitlePanel(1, 1, static_cast<float>(values.height));
    });
}
