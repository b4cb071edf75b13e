#pragma once
// The measured-depth / true-vertical-depth table of a well (WELLTVD), in
// ascending measured depth, metres.
#include <vector>

class TVDepth {
public:
    static constexpr float emptySlot = -9999.0f;

    // Room for `capacity` pairs, every slot empty.
    explicit TVDepth(int capacity);

    // Reads the well's table; a table with unsaved changes is kept (reported).
    // False when the read failed (reported): the table is left empty.
    bool load(int wellId);
    int count() const { return count_; }
    int capacity() const { return static_cast<int>(md_.size()); }
    bool unsaved() const { return unsaved_; }
    // The pair at the index (0, 0 past the end), in feet for unit 'F'.
    void getPair(int index, float* md, float* tvd, char unit) const;

    // Interpolated through the table; fewer than 2 pairs leave x unchanged.
    // Beyond the deepest pair the deepest value holds; above the first pair
    // the value is proportional to x.
    float mdToTvd(float x) const;
    float tvdToMd(float x) const;

private:
    float convert(const std::vector<float>& keys, const std::vector<float>& values, bool ascending, float x) const;

    std::vector<float> md_;
    std::vector<float> tvd_;
    int count_ = 0;
    bool unsaved_ = false;
    // Whether the stored columns never fall: the searches are then binary.
    bool mdAscending_ = true;
    bool tvdAscending_ = true;
};
