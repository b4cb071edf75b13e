/*
 * Numbers texts for the chart key by position, so an entry's number is its index plus one. Entries
 * are only appended until clear() empties them. KeyNumbering predicts those numbers without
 * registering anything.
 */
#include "chart/ChartKeyList.h"

#include <utility>

ChartKeyList chartKeyList;

int ChartKeyList::addKey(const std::string& text, bool numberShown, bool shortenable)
{
    if (const int number = find(text)) {
        // After closing, a repeat still gets its number but leaves the flag alone.
        if (!closed_)
            entries_[std::size_t(number - 1)].shortenable &= shortenable;
        return number;
    }
    if (!admits(text))
        return 0;
    entries_.push_back({lastNumber() + 1, text, numberShown, shortenable});
    return entries_.back().number;
}

void ChartKeyList::setListed(const std::vector<int>& numbers)
{
    // With a zero count, lists() goes by chosen_ alone; out-of-range numbers are dropped.
    listed_ = 0;
    chosen_.assign(entries_.size(), false);
    for (int n : numbers)
        if (n > 0 && std::size_t(n) <= chosen_.size())
            chosen_[std::size_t(n - 1)] = true;
}

int ChartKeyList::find(const std::string& text) const
{
    for (const Entry& e : entries_)
        if (e.text == text)
            return e.number;
    return 0;
}

std::string ChartKeyList::mark(int number) const
{
    return lists(number) ? "*" + std::to_string(number) : std::string();
}

void ChartKeyList::clear()
{
    // late_ is kept, so refused entries can still be taken afterwards.
    entries_.clear();
    listed_ = std::numeric_limits<int>::max();
    chosen_.clear();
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

int KeyNumbering::numberOf(const std::string& text) const
{
    if (const int n = chartKeyList.find(text))
        return n;
    const auto it = planned_.find(text);
    return it != planned_.end() ? it->second : next_;
}

void KeyNumbering::take(const std::string& text)
{
    // A text already planned fails to emplace, so repeats use up no number.
    if (chartKeyList.find(text) == 0 && planned_.emplace(text, next_).second)
        ++next_;
}
