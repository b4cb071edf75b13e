/*
 * Tests a typed name for a NUL character and for length, and reports the first problem found in
 * one box.
 */
#include "app/charts/TypedNames.h"

#include "model/TextLimit.h"
#include "platform/zapp/zMessage.h"

bool typedNameFits(zWindow* owner, const std::string& field, const std::string& text, std::size_t limit,
                   const std::string& caption)
{
    std::string problem;
    // The limit itself still fits: with 25, a text of 25 characters passes and 26 is refused.
    if (text.find('\0') != std::string::npos)
        problem = "The " + field + " holds a NUL character, which cannot be stored. Please remove it.";
    else if (characterCount(text) > limit)
        problem = "The " + field + " is longer than " + std::to_string(limit) + " characters. Please shorten it.";
    if (problem.empty())
        return true;
    zMessage(owner, problem, caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
