#pragma once
// Printing the chart: the user picks a printer, then the pages go out one by
// one, fitted to one page or cut into tiles as the fit-to-page preference
// says, under a progress window whose Cancel stops the job.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>

class MainPane1;
class zPrinter;

// The progress window of a print job: modeless, shut by the job.
class DPrintProgress : public zFormDialog {
public:
    explicit DPrintProgress(zWindow* parent);
    ~DPrintProgress() override;
    void showPage(int page, int count);
    // Cancel keeps the window until the job ends; the job asks here.
    int cancel() override;
    bool cancelled() const { return cancelled_; }
    std::string pageText() const;
    // The window of the job under way, if any.
    static DPrintProgress* shown();

private:
    bool cancelled_ = false;
};

zTemplateSpec printProgressTemplateSpec();

inline constexpr const char* printJobName = "Vantorix Chart";
inline constexpr const char* printFailure = "Error printing chart. Check the printer or the file location";

// The pages of the open chart on the printer; `progress` may be null. Gives
// the number of pages printed, -1 when the printer could not be opened or the
// document not written; a cancelled job drops its document.
int printChartPages(MainPane1& canvas, zPrinter& printer, bool fitToPage, DPrintProgress* progress);

// The plot command: printer set-up, then the job. Nothing is printed when
// the set-up is cancelled.
int printChart(MainPane1& canvas, zWindow* owner);
