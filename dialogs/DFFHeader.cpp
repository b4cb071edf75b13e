/*
 * Edits the centre title and descriptive text of a free-format header. Line breaks are single LFs
 * while the text is on screen and become CR LF again in tidy, which the caller runs after an
 * accepted dialog.
 */
#include "dialogs/DFFHeader.h"

#include "panels/TitlePanel.h"

namespace {

// Line breaks as the edit shows them: one LF each.
std::string withLfLineBreaks(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF and a lone CR each give one LF: "a\r\nb\rc" becomes "a\nb\nc".
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

void FreeFormatValues::tidy()
{
    centreTitle = headerFieldText(centreTitle, titleLimit);
    // The limit is applied while each break is one character; the CRs are added afterwards, so the
    // result can be longer than textLimit.
    descriptiveText = withCrLfLineBreaks(headerFieldText(withLfLineBreaks(descriptiveText), textLimit));
}

std::vector<zBinding> FreeFormatValues::bindings()
{
    using K = zControlKind;
    return {
        bindEdit(IDC_CENTRE_TITLE, &centreTitle, titleLimit),
        bindEdit(IDC_DESCRIPTIVE_TEXT, &descriptiveText),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec freeFormatHeaderTemplateSpec()
{
    FreeFormatValues values;
    return templateSpec(IDD_FREE_FORMAT_HEADER, values.bindings());
}

DFFHeader::DFFHeader(zWindow* parent) : zFormDialog(parent, IDD_FREE_FORMAT_HEADER)
{
    controls_ = zBoundControls(this, values.bindings());
    centreOnParent();
}

void DFFHeader::fill(const std::string& centreTitle, const std::string& descriptiveText)
{
    values.centreTitle = centreTitle;
    values.descriptiveText = withLfLineBreaks(descriptiveText);
    refreshData();
}
