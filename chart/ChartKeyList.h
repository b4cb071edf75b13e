#pragma once
// Texts that do not fit where they belong (a title too long for its header, a
// zone label too long for its zone) are listed in the chart key under a
// number and shown as "*" and that number in their place. The list lives for
// one repaint: the chart painter empties it, has every panel of the chart
// register its texts before the first draws, and empties it after the last;
// equal texts (compared exactly) share one number, given in order of first
// registration. Texts are kept whole, however long, so that
// two long texts that differ only near their ends keep two numbers.
#include <string>
#include <vector>

class ChartKeyList {
public:
    struct Entry {
        int number;
        std::string text;
    };

    // The number of the equal text registered before, or a new number.
    int addKey(const std::string& text);
    void clear();
    const std::vector<Entry>& entries() const { return entries_; }
    int lastNumber() const { return int(entries_.size()); }

private:
    std::vector<Entry> entries_;
};

// The program's chart key list.
extern ChartKeyList chartKeyList;
