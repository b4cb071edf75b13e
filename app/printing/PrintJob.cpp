/*
 * Prints the open chart by drawing it once for each page through the same canvas code that paints
 * the screen. printChart gets a printer from the set-up, turns down an unusable output file and
 * opens the progress window; printChartPages then counts the tiles and draws them in order. Window
 * events are handled between pages, so that is where a Cancel takes effect. The state shared with
 * the rest of the program is the global patternDetail, swapped around each page's drawing, and the
 * pointer to the progress window.
 */
#include "app/printing/PrintJob.h"

#include "app/canvas/MainPane1.h"
#include "chart/ChartPainting.h"
#include "chart/PageMapping.h"
#include "chart/PanelList.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zPrinter.h"
#include "platform/win/Files.h"
#include "resources/ResourceIds.h"

namespace {

DPrintProgress* shownProgress = nullptr;

std::vector<zBinding> printProgressBindings()
{
    using K = zControlKind;
    return {bindControl(IDC_PRINT_FRAME, K::GroupBox), bindControl(IDC_PRINT_TEXT, K::StaticText),
            bindControl(IDC_PRINT_PAGE, K::StaticText), bindControl(IDC_PRINT_BAND, K::StaticText),
            bindControl(IDC_CANCEL, K::PushButton)};
}

void printPage(MainPane1& canvas, zDisplay& page, bool fit, int index)
{
    canvas.pushDisplay(&page);
    // patternDetail is global, so the page's value holds just for this draw; left in place, it
    // would carry over into the next drawing on the screen.
    const int detail = patternDetail;
    const PageWindow w = chartPrintWindow(&page, fit, index);
    mapPrintPage(&page, w);
    patternDetail = w.patternDetail;
    canvas.draw(nullptr);
    patternDetail = detail;
    canvas.popDisplay();
}

} // namespace

zTemplateSpec printProgressTemplateSpec() { return templateSpec(IDD_PRINT_PROGRESS, printProgressBindings()); }

DPrintProgress::DPrintProgress(zWindow* parent) : zFormDialog(parent, IDD_PRINT_PROGRESS, Modeless)
{
    zBoundControls(this, printProgressBindings());
    shownProgress = this;
    centreOnParent();
    show();
}

DPrintProgress::~DPrintProgress()
{
    // A window opened later has taken over the pointer, and closing the older one must not clear
    // it.
    if (shownProgress == this)
        shownProgress = nullptr;
}

DPrintProgress* DPrintProgress::shown() { return shownProgress; }

void DPrintProgress::showPage(int page, int count)
{
    if (zControl* text = control(IDC_PRINT_PAGE))
        text->setText(std::to_string(page) + " / " + std::to_string(count));
    if (zControl* band = control(IDC_PRINT_BAND))
        band->setText("1");
    // The page is drawn next without handling events, so the window would not show the new number
    // in time unless painted at once.
    paintNow();
}

std::string DPrintProgress::pageText() const
{
    zControl* text = control(IDC_PRINT_PAGE);
    return text ? text->text() : std::string();
}

int DPrintProgress::cancel()
{
    // Only raises the flag. The job reads it before starting a further page, so a Cancel during
    // the last page no longer stops anything.
    cancelled_ = true;
    return 0;
}

int printChartPages(MainPane1& canvas, zPrinter& printer, bool fitToPage, DPrintProgress* progress)
{
    if (!printer.isOpen())
        return -1;
    zDisplay& page = printer.display();
    // The footnotes as the printer's text measures lay them out.
    const int count = chartPrintTiles(&page, fitToPage).pages();
    // Nothing changes between the pages: the key is registered once for them all.
    struct KeysHeld {
        PanelList* chart;
        explicit KeysHeld(PanelList* c) : chart(c)
        {
            if (chart)
                chart->holdKeys(true);
        }
        // Releasing in the destructor covers the cancelled return as well as the normal one.
        ~KeysHeld()
        {
            if (chart)
                chart->holdKeys(false);
        }
    } keysHeld(chartDocument);
    int printed = 0;
    for (int index = 0; index < count; ++index) {
        if (progress)
            progress->showPage(index + 1, count);
        // The first page is already open, so a job of three pages calls newPage twice.
        if (index > 0) {
            // Between pages the window answers its Cancel.
            zApp::processEvents();
            // The count returned here is not negative, so printChart shows no failure message for
            // a cancelled job.
            if (progress && progress->cancelled()) {
                printer.abort();
                return printed;
            }
            if (!printer.newPage())
                break;
        }
        printPage(canvas, page, fitToPage, index);
        ++printed;
    }
    return printer.end() ? printed : -1;
}

int printChart(MainPane1& canvas, zWindow* owner)
{
    // A chart wider than tall is offered landscape pages first.
    const zPageOrientation orientation =
        chartWidth > chartExtentHeight() ? zPageOrientation::Landscape : zPageOrientation::Portrait;
    std::unique_ptr<zPrinter> printer = zPrinterSetup(owner, printJobName, orientation);
    if (!printer)
        return 1;
    // A pipe chosen as the file would hold the program until something reads it.
    if (const std::string refusal = outputFileRefusal(printer->outputFile()); !refusal.empty()) {
        zMessage(owner, refusal, "Plot", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    int printed = 0;
    {
        DPrintProgress progress(owner);
        printed = printChartPages(canvas, *printer, CH_FITPAGE != 0, &progress);
        progress.shutdown();
    }
    // A job the printer or file refused is not passed over in silence.
    if (printed < 0)
        zMessage(owner, printFailure, "Plot", MB_OK | MB_ICONEXCLAMATION);
    return 1;
}
