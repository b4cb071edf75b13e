#pragma once
// How a text that does not fit its room stands on the chart: whole, by the
// number the chart's key lists it under, or shortened with the mark.
#include "chart/ChartKeyList.h"
#include "drawing/DrawPrimitives.h"
#include "model/Taxon.h"

#include <cstdlib>
#include <string>

// Whether the written text names the text in one of those ways.
inline bool namesText(const std::string& written, const std::string& text)
{
    const std::string mark = shortenedMark;
    if (written == text)
        return true;
    if (written.size() > 1 && written[0] == '*') {
        const int number = std::atoi(written.c_str() + 1);
        return chartKeyList.lists(number) && "*" + std::to_string(number) == written &&
               chartKeyList.find(text) == number;
    }
    if (written.size() <= mark.size() || written.compare(written.size() - mark.size(), mark.size(), mark) != 0)
        return false;
    const std::string head = written.substr(0, written.size() - mark.size());
    return head.size() < text.size() && text.compare(0, head.size(), head) == 0;
}

// Whether the written text ends in the mark.
inline bool shortened(const std::string& written)
{
    const std::string mark = shortenedMark;
    return written.size() > mark.size() && written.compare(written.size() - mark.size(), mark.size(), mark) == 0;
}

// A taxon's name as a column writes it, without its marks of italics.
inline std::string plainName(Taxon& taxon)
{
    std::string plain;
    for (char c : taxon.displayName(0, 1, 0, 0))
        if (c != '\\')
            plain += c;
    return plain;
}
