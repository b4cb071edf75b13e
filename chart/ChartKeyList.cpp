#include "chart/ChartKeyList.h"

ChartKeyList chartKeyList;

int ChartKeyList::addKey(const std::string& text)
{
    for (const Entry& e : entries_)
        if (e.text == text)
            return e.number;
    entries_.push_back({lastNumber() + 1, text});
    return entries_.back().number;
}

void ChartKeyList::clear()
{
    entries_.clear();
}
