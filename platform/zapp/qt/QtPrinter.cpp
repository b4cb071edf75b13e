/*
 * Offers printing behind one printer interface, whether the pages go to a real printer or into a
 * PDF file. The service runs the print dialog, and the display that comes back is wrapped in a
 * template that passes page and job calls straight on to it. A PDF printer can also be made
 * without the dialog.
 */
#include "platform/zapp/qt/QtPrinter.h"

#include "platform/zapp/qt/QtDisplayPrinter.h"
#include "platform/zapp/qt/QtPdfDisplay.h"
#include "platform/zapp/zPrinter.h"


namespace {

// A printer over its display: Qt's printer, or the PDF writer.
template <class Display>
class PrinterOn final : public zPrinter {
public:
    // Takes the display over and must be given one: the calls below use it without a null test.
    // The file is empty for a real printer.
    PrinterOn(std::unique_ptr<Display> display, std::string file)
        : display_(std::move(display)), file_(std::move(file))
    {
    }
    zDisplay& display() override { return *display_; }
    bool isOpen() const override { return display_->isOpen(); }
    bool newPage() override { return display_->newPage(); }
    bool end() override { return display_->end(); }
    void abort() override { display_->abort(); }
    std::string outputFile() const override { return file_; }

private:
    std::unique_ptr<Display> display_;
    std::string file_;
};

class QtPrinterService final : public zPrinterService {
public:
    std::unique_ptr<zPrinter> setup(zWindow* owner, const std::string& jobName,
                                    zPageOrientation orientation) override
    {
        QtDisplayPrinter::Choice choice =
            QtDisplayPrinter::fromPrintDialog(owner, jobName, orientation == zPageOrientation::Landscape);
        if (choice.pdf)
            return std::make_unique<PrinterOn<QtPdfDisplay>>(std::move(choice.pdf), choice.file);
        if (choice.printer)
            return std::make_unique<PrinterOn<QtDisplayPrinter>>(std::move(choice.printer), "");
        // Neither a file nor a printer came back, so callers must expect null.
        return nullptr;
    }
};

} // namespace

zPrinterService& qtPrinterService()
{
    static QtPrinterService service;
    return service;
}

std::unique_ptr<zPrinter> zPdfPrinter(const std::string& path, double pageWidthMm, double pageHeightMm)
{
    return std::make_unique<PrinterOn<QtPdfDisplay>>(std::make_unique<QtPdfDisplay>(path, pageWidthMm, pageHeightMm),
                                                     path);
}
