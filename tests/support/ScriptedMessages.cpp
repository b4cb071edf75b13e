/*
 * Takes the place of the message service and answers each box at once, so no test waits for a
 * user; nested ones must end in reverse order, as each puts back the service it found.
 */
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
    return buttons(request.style).front();
}

std::vector<int> ScriptedMessages::buttons(int style)
{
    // The low four bits of the style name the button set; icon and default button flags lie above
    // them.
    switch (style & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
    }
}

std::vector<std::string> ScriptedMessages::texts() const
{
    std::vector<std::string> out;
    for (const auto& r : shown_)
        out.push_back(r.text);
    return out;
}
