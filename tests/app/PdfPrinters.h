#pragma once
// The printer set-up answered with a PDF file of pages of one size in the
// orientation the set-up started with, as a user accepts it, or cancelled.
#include "platform/zapp/zPrinter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PdfPrinters : public zPrinterService {
public:
    // A4 unless told: the sides of the page in mm.
    explicit PdfPrinters(std::string path, double shortSide = 210, double longSide = 297)
        : path_(std::move(path)), shortSide_(shortSide), longSide_(longSide), previous_(setPrinterService(this))
    {
    }
    ~PdfPrinters() override { setPrinterService(previous_); }
    std::unique_ptr<zPrinter> setup(zWindow*, const std::string& jobName, zPageOrientation orientation) override
    {
        jobs.push_back(jobName);
        orientations.push_back(orientation);
        if (cancel)
            return nullptr;
        return orientation == zPageOrientation::Landscape ? zPdfPrinter(path_, longSide_, shortSide_)
                                                          : zPdfPrinter(path_, shortSide_, longSide_);
    }
    bool cancel = false;
    std::vector<std::string> jobs;
    std::vector<zPageOrientation> orientations;

private:
    std::string path_;
    double shortSide_, longSide_;
    zPrinterService* previous_;
};
