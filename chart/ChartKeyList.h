#pragma once
// Texts that do not fit where they belong (a title too long for its header, a
// zone label too long for its zone) are listed in the chart key under a
// number and shown as "*" and that number in their place. The list lives for
// one repaint: the chart painter empties it, has every panel of the chart
// register its texts before the first draws, and empties it after the last;
// equal texts (compared exactly) share one number, given in order of first
// registration. Texts are kept whole, however long, so that
// two long texts that differ only near their ends keep two numbers.
//
// Once every panel has registered, the painter closes the key: what a panel
// then draws must have been registered, or the key would depend on what the
// paint covers. A drawing that would add an entry adds none; it is noted.
#include <limits>
#include <map>
#include <string>
#include <vector>

class ChartKeyList {
public:
    struct Entry {
        int number;
        std::string text;
        // Its number stands on the chart; not where the text itself names
        // the place of what it stands for (a zone too thin for its number).
        bool numberShown = true;
        // What it stands for writes it shortened where the key has no room
        // for it; the key's room goes first to the texts nothing else shows.
        bool shortenable = false;
    };

    // The number of the equal text registered before, or a new number; 0
    // for a new text once the key is closed. A text is shortenable only
    // where every place that registers it can write it shortened.
    int addKey(const std::string& text, bool numberShown = true, bool shortenable = false);
    // The number of the equal text registered, 0 for none.
    int find(const std::string& text) const;
    // Empties the key and opens it again.
    void clear();
    // Counts the keys begun: what was planned for one key holds while its
    // count is the key's.
    unsigned generation() const { return generation_; }
    const std::vector<Entry>& entries() const { return entries_; }
    int lastNumber() const { return int(entries_.size()); }

    // How many entries, from the first, the chart's key lists: the painter
    // sets it once every panel has registered (none for a chart without a
    // key panel, fewer where a key runs out of room); all until it does.
    void setListed(int count)
    {
        listed_ = count;
        chosen_.clear();
    }
    // The entries of these numbers, where the key lists some and not others.
    void setListed(const std::vector<int>& numbers);
    // Whether the key lists the entry of that number: only then is the
    // number written where its text would stand.
    bool lists(int number) const
    {
        return number > 0 && (number <= listed_ || (std::size_t(number) <= chosen_.size() && chosen_[number - 1]));
    }
    // "*" and the number where the key lists it, else nothing.
    std::string mark(int number) const;

    void close() { closed_ = true; }
    bool closed() const { return closed_; }
    // Whether an entry not in the key yet (a text, a lithology) may join it:
    // not once it is closed, when the entry is noted as come too late.
    bool admits(const std::string& entry);
    // The entries refused since the last call.
    std::vector<std::string> takeLateEntries();

private:
    std::vector<Entry> entries_;
    std::vector<std::string> late_;
    bool closed_ = false;
    unsigned generation_ = 0;
    int listed_ = std::numeric_limits<int>::max();
    std::vector<bool> chosen_;
};

// The program's chart key list.
extern ChartKeyList chartKeyList;

// The numbers the chart key will give texts registered in order from now
// (a text already in the key keeps its number), for texts that are placed
// by the width of their numbers before they are registered.
class KeyNumbering {
public:
    // The number the text would get registered next.
    int numberOf(const std::string& text) const;
    // Registered next (in the plan, not in the key).
    void take(const std::string& text);

private:
    std::map<std::string, int> planned_;
    int next_ = chartKeyList.lastNumber() + 1;
};
