#include "platform/zapp/qt/QtDisplayPrinter.h"

#include "platform/zapp/qt/QtDisplayImpl.h"
#include "platform/zapp/qt/QtKit.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

struct QtDisplayPrinter::Printer {
    QPrinter printer{QPrinter::HighResolution};
    bool ended = false;
    bool written = false;
};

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
    d->begin(&p);
}

QtDisplayPrinter::QtDisplayPrinter(std::unique_ptr<Printer> printer)
    : QtDisplay(zDisplayPrinter), printer_(std::move(printer))
{
    d->begin(&printer_->printer);
}

std::unique_ptr<QtDisplayPrinter> QtDisplayPrinter::fromPrintDialog(zWindow* owner, const std::string& jobName)
{
    auto printer = std::make_unique<Printer>();
    printer->printer.setDocName(QString::fromStdString(jobName));
    QPrintDialog dialog(&printer->printer, owner ? qtWidget(owner) : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::unique_ptr<QtDisplayPrinter>(new QtDisplayPrinter(std::move(printer)));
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
