#include "chart/ChartKeyList.h"

#include <utility>

ChartKeyList chartKeyList;

int ChartKeyList::addKey(const std::string& text)
{
    for (const Entry& e : entries_)
        if (e.text == text)
            return e.number;
    if (!admits(text))
        return 0;
    entries_.push_back({lastNumber() + 1, text});
    return entries_.back().number;
}

std::string ChartKeyList::mark(int number) const
{
    return lists(number) ? "*" + std::to_string(number) : std::string();
}

void ChartKeyList::clear()
{
    entries_.clear();
    listed_ = std::numeric_limits<int>::max();
    closed_ = false;
    ++generation_;
}

bool ChartKeyList::admits(const std::string& entry)
{
    if (closed_)
        late_.push_back(entry);
    return !closed_;
}

std::vector<std::string> ChartKeyList::takeLateEntries()
{
    return std::exchange(late_, {});
}
