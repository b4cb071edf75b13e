/*
 * Gathers message texts into one process-wide string until a take empties it.
 */
#include "chart/PendingMessage.h"

namespace {

std::string& pending()
{
    static std::string text;
    return text;
}

} // namespace

void setPendingMessage(const std::string& text)
{
    std::string& p = pending();
    // A substring test: with "disk full" pending, "disk" is dropped too.
    if (text.empty() || p.find(text) != std::string::npos)
        return;
    if (!p.empty())
        p += '\n';
    p += text;
}

std::string takePendingMessage()
{
    std::string text;
    text.swap(pending());
    return text;
}
