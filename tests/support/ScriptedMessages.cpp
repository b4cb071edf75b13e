#include "tests/support/ScriptedMessages.h"

ScriptedMessages::ScriptedMessages() : previous_(setMessageService(this)) {}

ScriptedMessages::~ScriptedMessages() { setMessageService(previous_); }

int ScriptedMessages::show(const zMessageRequest& request)
{
    shown_.push_back(request);
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    int buttons = request.style & 0xF;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

std::vector<std::string> ScriptedMessages::texts() const
{
    std::vector<std::string> out;
    for (const auto& r : shown_)
        out.push_back(r.text);
    return out;
}
