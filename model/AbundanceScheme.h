#pragma once
// Abundance schemes (ABNSCHME, ABNSCHMBR): named lists of at most 12 levels,
// lowest abundance first, that turn counts into codes and codes into counts.
#include <string>
#include <vector>

class Abns {
public:
    static constexpr int maxLevels = 12;
    static constexpr std::size_t nameWidth = 25;
    static constexpr std::size_t abbreviationWidth = 4;
    static constexpr std::size_t entryNameWidth = 25;

    struct Level {
        std::string abbreviation;   // "+" stands for presence without a count
        std::string entryName;
        int minimum = 0;
        int outputValue = 0;
    };

    Abns() = default;

    // Reads the name of the scheme and its levels; a scheme that is not in the
    // database keeps id 0 and no levels. False after a failed read (reported),
    // which leaves id 0 and no levels too.
    bool loadById(int schemeId);
    bool loadLevels();

    const std::string& name() const { return name_; }
    int schemeId() const { return scheme_id; }
    int getLevelCount() const { return static_cast<int>(levels_.size()); }
    std::string getAbbreviation(int index) const;   // "Undefined" out of range
    std::string getEntryName(int index) const;      // "Undefined" out of range
    int getMinimum(int index) const;                // 0 out of range

    std::string abbreviationForCount(int count) const;
    int countForAbbreviation(const std::string& abbreviation) const;
    // 1-based; 1 when no level fits.
    int levelOfAbbreviation(const std::string& abbreviation) const;
    int levelForCount(float count) const;

    int scheme_id = 0;

private:
    std::string name_;
    std::vector<Level> levels_;
};

// The cached scheme of an id, loaded on first request and kept for the open
// chart (a chart opened anew reads it again) or until releaseAbundanceSchemes. An id without a stored scheme gives a scheme with
// id 0 and no levels (cached as well, so it is asked for once). Null when the
// read failed (reported); nothing is kept then.
Abns* findAbundanceScheme(int schemeId);
std::string abbreviationForCountInScheme(int count, int schemeId);
// 0 for "+" and for a scheme that is not in the database (reported once per id).
int countForAbbreviationInScheme(const std::string& abbreviation, int schemeId);
// Deletes the cached and working schemes (program end, or a new database).
void releaseAbundanceSchemes();
