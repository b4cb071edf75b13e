/*
 * Hands each message to the service in force, a writer to stderr until another is set, and keeps
 * the answer in the message object.
 */
#include "platform/zapp/zMessage.h"

#include <cstdio>

namespace {

class StderrMessageService final : public zMessageService {
public:
    int show(const zMessageRequest& r) override
    {
        std::fprintf(stderr, "[%s] %s\n", r.title.c_str(), r.text.c_str());
        std::fflush(stderr);
        // The mask keeps the button set and drops the icon bits, so that yes/no styles answer yes
        // whatever their icon.
        switch (r.style & 0xF) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDYES;
        default:
            return IDOK;
        }
    }
};

StderrMessageService defaultService;
zMessageService* current = &defaultService;

} // namespace

zMessageService& messageService() { return *current; }

zMessageService* setMessageService(zMessageService* service)
{
    // The built-in service is reported as nullptr, so passing the result back later restores it.
    zMessageService* previous = current == &defaultService ? nullptr : current;
    current = service ? service : &defaultService;
    return previous;
}

zMessage::zMessage(zWindow* owner, const std::string& text, const std::string& title, int style)
{
    answer_ = messageService().show(zMessageRequest{owner, text, title, style});
}

void zFormError(zWindow* owner) { zMessage(owner, "Error on form", "Error", MB_OK | MB_ICONINFORMATION); }
