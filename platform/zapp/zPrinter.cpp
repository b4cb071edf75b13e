/*
 * Keeps one replaceable service pointer, which it never deletes, and forwards each set-up to it,
 * or returns null without one.
 */
#include "platform/zapp/zPrinter.h"

namespace {

zPrinterService* service = nullptr;

} // namespace

zPrinterService* setPrinterService(zPrinterService* s)
{
    zPrinterService* previous = service;
    service = s;
    return previous;
}

std::unique_ptr<zPrinter> zPrinterSetup(zWindow* owner, const std::string& jobName, zPageOrientation orientation)
{
    return service ? service->setup(owner, jobName, orientation) : nullptr;
}
