#pragma once
// A message service for tests: records every box and answers from a script.
#include "platform/zapp/zMessage.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedMessages : public zMessageService {
public:
    ScriptedMessages();               // installs itself
    ~ScriptedMessages() override;     // restores the previous service

    int show(const zMessageRequest& request) override;

    // The answers a box of that style offers, as its buttons stand.
    static std::vector<int> buttons(int style);

    // Answers given in order; when the script runs out, the first button.
    void answer(int id) { answers_.push_back(id); }

    const std::vector<zMessageRequest>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

private:
    zMessageService* previous_;
    std::deque<int> answers_;
    std::vector<zMessageRequest> shown_;
};
