#pragma once
// A display on a printer. Its size is the printable area of the page; the
// document ends with end() or when the display is destroyed.
#include "platform/zapp/qt/QtDisplay.h"

#include <memory>
#include <string>

class QtPdfDisplay;
class zWindow;

class QtDisplayPrinter : public QtDisplay {
public:
    // The system's default printer.
    QtDisplayPrinter();
    // What the user picks in the print dialog for a job of that name: a
    // printer, or a PDF file written by the program's own writer; neither
    // when the user cancelled.
    struct Choice {
        std::unique_ptr<QtDisplayPrinter> printer;
        std::unique_ptr<QtPdfDisplay> pdf;
        std::string file; // the PDF file's name
        Choice();
        Choice(Choice&&) noexcept;
        ~Choice();
    };
    static Choice fromPrintDialog(zWindow* owner, const std::string& jobName, bool landscape);
    ~QtDisplayPrinter() override;

    zDimension sizeMm() const override;
    zDimension sizeDevice() const override;

    bool newPage();
    // Finishes the document; false when it could not be written.
    bool end();
    // Drops the document unfinished.
    void abort();

    struct Printer;

private:
    explicit QtDisplayPrinter(std::unique_ptr<Printer> printer);

    std::unique_ptr<Printer> printer_;
};
