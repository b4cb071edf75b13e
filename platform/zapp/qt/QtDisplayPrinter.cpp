/*
 * Prints through a QPrinter, either the default printer or what the print dialog yields.
 * fromPrintDialog() offers the last choice of this run, lets the dialog or a driver change it,
 * remembers the result and returns either a PDF display or a printer display. The document then
 * runs from begin() in the constructor over newPage() to end() or abort(); whichever of these two
 * comes first settles the outcome, and the destructor calls end() for a document left open.
 */
#include "platform/zapp/qt/QtDisplayPrinter.h"

#include "platform/zapp/qt/QtDisplayImpl.h"
#include "platform/zapp/qt/QtKit.h"
#include "platform/zapp/qt/QtPdfDisplay.h"
#include "platform/zapp/zTestDriver.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>


struct QtDisplayPrinter::Printer {
    QPrinter printer{QPrinter::HighResolution};
    bool ended = false;
    // Stays false after an abort, so a later end() reports failure.
    bool written = false;
};

QtDisplayPrinter::QtDisplayPrinter() : QtDisplay(zDisplayPrinter), printer_(std::make_unique<Printer>())
{
    d->begin(&printer_->printer);
}

QtDisplayPrinter::QtDisplayPrinter(std::unique_ptr<Printer> printer)
    : QtDisplay(zDisplayPrinter), printer_(std::move(printer))
{
    d->begin(&printer_->printer);
}

namespace {

// What the print dialog was left with last in this run: a PDF file, or else
// a printer. The next dialog offers it again.
struct LastPrintChoice {
    QString file;
    QString printer;
};

LastPrintChoice& lastPrintChoice()
{
    static LastPrintChoice choice;
    return choice;
}

zPrintDialogDriver& printDialogDriver()
{
    static zPrintDialogDriver driver;
    return driver;
}

void offerLastChoice(QPrinter& p)
{
    const LastPrintChoice& last = lastPrintChoice();
    if (!last.file.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(last.file);
    } else if (!last.printer.isEmpty()) {
        p.setPrinterName(last.printer);
    }
}

// At most one of the two names is kept, so offerLastChoice() never has to decide between a stale
// file and a newer printer.
void rememberChoice(const QPrinter& p)
{
    LastPrintChoice& last = lastPrintChoice();
    const bool toFile = p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty();
    last.file = toFile ? p.outputFileName() : QString();
    last.printer = toFile ? QString() : p.printerName();
}

// The driver in place of the dialog: it sees the file offered and chooses.
bool driveDialog(QPrinter& p)
{
    // The driver gets the offered file name, empty for a printer, and the name held afterwards
    // decides: a name means PDF, an empty string the native printer.
    std::string file = p.outputFormat() == QPrinter::PdfFormat ? ss(p.outputFileName()) : std::string();
    if (!printDialogDriver()(file))
        return false;
    p.setOutputFormat(file.empty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
    p.setOutputFileName(qs(file));
    return true;
}

} // namespace

void setPrintDialogDriver(zPrintDialogDriver driver) { printDialogDriver() = std::move(driver); }

// Defined here, where QtPdfDisplay is a complete type, as unique_ptr needs in order to delete it.
QtDisplayPrinter::Choice::Choice() = default;
QtDisplayPrinter::Choice::Choice(Choice&&) noexcept = default;
QtDisplayPrinter::Choice::~Choice() = default;

QtDisplayPrinter::Choice QtDisplayPrinter::fromPrintDialog(zWindow* owner, const std::string& jobName,
                                                           bool landscape)
{
    auto printer = std::make_unique<Printer>();
    QPrinter& p = printer->printer;
    p.setDocName(QString::fromStdString(jobName));
    p.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    offerLastChoice(p);
    if (printDialogDriver()) {
        if (!driveDialog(p))
            return {};
    } else {
        QPrintDialog dialog(&p, owner ? qtWidget(owner) : nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return {};
    }
    rememberChoice(p);
    Choice choice;
    if (p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty()) {
        choice.file = ss(p.outputFileName());
        choice.pdf = std::make_unique<QtPdfDisplay>(choice.file, p, jobName);
    }
    else
        choice.printer.reset(new QtDisplayPrinter(std::move(printer)));
    return choice;
}

QtDisplayPrinter::~QtDisplayPrinter()
{
    end();
}

zDimension QtDisplayPrinter::sizeMm() const
{
    return {printer_->printer.widthMM(), printer_->printer.heightMM()};
}

zDimension QtDisplayPrinter::sizeDevice() const
{
    return {printer_->printer.width(), printer_->printer.height()};
}

bool QtDisplayPrinter::newPage()
{
    // Joined lines still held back belong to the page being left, so they must be drawn before the
    // page changes.
    d->flushRun();
    return isOpen() && printer_->printer.newPage();
}

bool QtDisplayPrinter::end()
{
    if (printer_->ended)
        return printer_->written;
    printer_->ended = true;
    d->flushRun();
    // The painter is ended directly for its result, which d->end() does not return.
    printer_->written = isOpen() && d->painter.end();
    d->end();
    return printer_->written;
}

void QtDisplayPrinter::abort()
{
    if (printer_->ended)
        return;
    printer_->ended = true;
    // Aborting comes before the painter ends, since ending it first would finish the document.
    printer_->printer.abort();
    d->end();
}
