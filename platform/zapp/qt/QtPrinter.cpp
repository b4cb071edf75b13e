#include "platform/zapp/qt/QtPrinter.h"

#include "platform/zapp/qt/QtDisplayPrinter.h"
#include "platform/zapp/zPrinter.h"


namespace {

class QtPrinter final : public zPrinter {
public:
    explicit QtPrinter(std::unique_ptr<QtDisplayPrinter> display) : display_(std::move(display)) {}
    zDisplay& display() override { return *display_; }
    bool isOpen() const override { return display_->isOpen(); }
    bool newPage() override { return display_->newPage(); }
    bool end() override { return display_->end(); }
    void abort() override { display_->abort(); }

private:
    std::unique_ptr<QtDisplayPrinter> display_;
};

class QtPrinterService final : public zPrinterService {
public:
    std::unique_ptr<zPrinter> setup(zWindow* owner, const std::string& jobName,
                                    zPageOrientation orientation) override
    {
        auto display =
            QtDisplayPrinter::fromPrintDialog(owner, jobName, orientation == zPageOrientation::Landscape);
        if (!display)
            return nullptr;
        return std::make_unique<QtPrinter>(std::move(display));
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
    return std::make_unique<QtPrinter>(std::make_unique<QtDisplayPrinter>(path, pageWidthMm, pageHeightMm));
}
