#pragma once
// Printers: the user picks one in the printer set-up dialog, and the job draws
// its pages on the printer's display. A PDF file can stand in for a printer.
// Every set-up goes through one service, so that a test can print into a file
// without a dialog.
#include <memory>
#include <string>

class zDisplay;
class zWindow;

class zPrinter {
public:
    virtual ~zPrinter() = default;
    // The display of the page being printed; its size is the printable area.
    virtual zDisplay& display() = 0;
    virtual bool isOpen() const = 0;
    // Ends the page and starts the next one.
    virtual bool newPage() = 0;
    // Sends the document; false when it could not be written.
    virtual bool end() = 0;
    // Drops the document: nothing more of it is printed.
    virtual void abort() = 0;
    // The file the document goes into; "" for a printer.
    virtual std::string outputFile() const { return {}; }
};

enum class zPageOrientation { Portrait, Landscape };

class zPrinterService {
public:
    virtual ~zPrinterService() = default;
    // The printer the user chose for a job of that name, the set-up starting
    // with pages of that orientation; null when cancelled.
    virtual std::unique_ptr<zPrinter> setup(zWindow* owner, const std::string& jobName,
                                            zPageOrientation orientation) = 0;
};

// Replaces the service (nullptr: none); returns the previous one.
zPrinterService* setPrinterService(zPrinterService* service);

// The printer set-up dialog on the default printer, offering pages of that
// orientation first; null when the user cancelled or no service is installed.
std::unique_ptr<zPrinter> zPrinterSetup(zWindow* owner, const std::string& jobName,
                                        zPageOrientation orientation = zPageOrientation::Portrait);

// A PDF file with pages of that size in mm, printable to their edges.
std::unique_ptr<zPrinter> zPdfPrinter(const std::string& path, double pageWidthMm, double pageHeightMm);
