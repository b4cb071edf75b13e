/*
 * Gathers the template specs of five correlation dialogs into one list, calling each dialog's own
 * spec function in turn.
 */
#include "dialogs/CorrelationDialogs.h"

#include "dialogs/DClinePickers.h"
#include "dialogs/DCorrIGD.h"
#include "dialogs/DCorrelationLine.h"
#include "dialogs/Dclines.h"

std::vector<zTemplateSpec> correlationDialogTemplateSpecs()
{
    return {correlationLineTemplateSpec(), eventPickerTemplateSpec(), surfacePickerTemplateSpec(),
            correlationLinesTemplateSpec(), correlateIntervalsTemplateSpec()};
}
