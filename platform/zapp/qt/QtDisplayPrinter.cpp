#include "platform/zapp/qt/QtDisplayPrinter.h"

#include "platform/zapp/qt/QtDisplayImpl.h"
#include "platform/zapp/qt/QtKit.h"
#include "platform/zapp/qt/QtPdfDisplay.h"
#include "platform/win/Files.h"
#include "platform/zapp/zTestDriver.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>
#include <fstream>

struct QtDisplayPrinter::Printer {
    QPrinter printer{QPrinter::HighResolution};
    bool ended = false;
    bool written = false;
    // A PDF file is written beside the one it replaces.
    std::unique_ptr<FileReplacement> file;
};

namespace {

// Qt's PDF writer does not report a write that failed: a whole file ends in
// its trailer, whose cross-reference offset points at the table.
bool pdfIsWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size < 32)
        return false;
    const std::streamoff tailSize = std::min<std::streamoff>(size, 256);
    std::string tail(static_cast<std::size_t>(tailSize), '\0');
    in.seekg(size - tailSize);
    in.read(tail.data(), tailSize);
    const std::size_t start = tail.rfind("startxref");
    const std::size_t eof = tail.rfind("%%EOF");
    if (!in || start == std::string::npos || eof == std::string::npos || eof < start ||
        tail.find_first_not_of("\r\n", eof + 5) != std::string::npos)
        return false;
    const long long offset = std::atoll(tail.c_str() + start + 9);
    if (offset <= 0 || offset + 4 > size)
        return false;
    std::string table(4, '\0');
    in.seekg(offset);
    in.read(table.data(), 4);
    return in && table == "xref";
}

// A PDF file goes to a name of its own until it is known whole.
void writeBesideTheFile(QtDisplayPrinter::Printer& printer)
{
    QPrinter& p = printer.printer;
    if (p.outputFormat() != QPrinter::PdfFormat || p.outputFileName().isEmpty())
        return;
    printer.file = std::make_unique<FileReplacement>(p.outputFileName().toStdString());
    if (printer.file->valid())
        p.setOutputFileName(QString::fromStdString(printer.file->writePath()));
}

} // namespace

QtDisplayPrinter::QtDisplayPrinter() : QtDisplay(zDisplayPrinter), printer_(std::make_unique<Printer>())
{
    d->begin(&printer_->printer);
}

QtDisplayPrinter::QtDisplayPrinter(const std::string& pdfPath, double pageWidthMm, double pageHeightMm)
    : QtDisplay(zDisplayPrinter), printer_(std::make_unique<Printer>())
{
    QPrinter& p = printer_->printer;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdfPath));
    QPageSize size(QSizeF(pageWidthMm, pageHeightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    p.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    p.setFullPage(true);
    writeBesideTheFile(*printer_);
    d->begin(&p);
}

QtDisplayPrinter::QtDisplayPrinter(std::unique_ptr<Printer> printer)
    : QtDisplay(zDisplayPrinter), printer_(std::move(printer))
{
    writeBesideTheFile(*printer_);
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
    std::string file = p.outputFormat() == QPrinter::PdfFormat ? ss(p.outputFileName()) : std::string();
    if (!printDialogDriver()(file))
        return false;
    p.setOutputFormat(file.empty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
    p.setOutputFileName(qs(file));
    return true;
}

} // namespace

void setPrintDialogDriver(zPrintDialogDriver driver) { printDialogDriver() = std::move(driver); }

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
    if (p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty())
        choice.pdf = std::make_unique<QtPdfDisplay>(ss(p.outputFileName()), p, jobName);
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
    d->flushRun();
    return isOpen() && printer_->printer.newPage();
}

bool QtDisplayPrinter::end()
{
    if (printer_->ended)
        return printer_->written;
    printer_->ended = true;
    d->flushRun();
    printer_->written = isOpen() && d->painter.end();
    d->end();
    if (FileReplacement* file = printer_->file.get())
        printer_->written = printer_->written && file->valid() &&
                            (file->direct() || pdfIsWhole(file->writePath())) && file->commit();
    return printer_->written;
}

void QtDisplayPrinter::abort()
{
    if (printer_->ended)
        return;
    printer_->ended = true;
    printer_->printer.abort();
    d->end();
}
