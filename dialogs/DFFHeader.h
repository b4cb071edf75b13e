#pragma once
// The two texts of a free-format header (template 554, opened from the header
// dialog): the bold title in the centre and the descriptive text of several
// lines. The header dialog takes them over only when this one ends with OK.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"
#include "resources/ResourceIds.h"

#include <string>
#include <vector>

struct FreeFormatValues {
    static constexpr int titleLimit = 50;
    static constexpr int textLimit = 170;

    std::string centreTitle;
    std::string descriptiveText;

    // The texts as the header keeps them: within their limits, line breaks
    // as CR LF, no '|'. Called on the values of an accepted run.
    void tidy();
    std::vector<zBinding> bindings();
};

class DFFHeader : public zFormDialog {
public:
    explicit DFFHeader(zWindow* parent);

    // Fills both fields.
    void fill(const std::string& centreTitle, const std::string& descriptiveText);

    FreeFormatValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec freeFormatHeaderTemplateSpec();
