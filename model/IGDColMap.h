#pragma once
// The column map of a zone panel: which hierarchy levels of an IGD type each
// of its columns shows, and the column titles.
#include <string>
#include <vector>

class IGDColMap {
public:
    // Reads the map of a well, interpretation and type; a type without stored
    // columns (or a failed read) gets its default map.
    IGDColMap(int wellId, int interpId, int igdType);

    int count() const { return static_cast<int>(columns_.size()); }
    int column(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
    const std::string& title(int index) const { return titles_.at(static_cast<std::size_t>(index)); }
    int maxLevel(int index) const { return maxLevels_.at(static_cast<std::size_t>(index)); }

private:
    void append(int column, const std::string& title, int maxLevel);
    void appendDefaults(int igdType);

    std::vector<int> columns_;
    std::vector<std::string> titles_;
    std::vector<int> maxLevels_;
};
