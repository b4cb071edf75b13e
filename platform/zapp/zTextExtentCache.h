#pragma once
// Text extents remembered per font and text. Charts lay out thousands of
// labels on every paint, and measuring a text costs more than drawing it, so
// each font and text is measured once and the answer reused.
#include "platform/zapp/zFont.h"
#include "platform/zapp/zTextMeasurer.h"

#include <cstddef>
#include <string>
#include <unordered_map>

// Folds a value's hash into a key's.
inline void hashMix(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

class zTextExtentCache : public zTextMeasurer {
public:
    // Measures through `measurer`, which must outlive the cache.
    explicit zTextExtentCache(zTextMeasurer* measurer, std::size_t capacity = 1u << 16);

    zDimension textDim(const zFont* font, const char* text, int length) override;
    double advance(const zFont* font, char32_t character) override { return measurer_->advance(font, character); }
    zFontMetrics metrics(const zFont* font) override { return measurer_->metrics(font); }

    zTextMeasurer* measurer() const { return measurer_; }
    // How many texts were measured (not found in the cache).
    std::size_t measured() const { return measured_; }
    std::size_t size() const { return extents_.size(); }
    void clear() { extents_.clear(); }

private:
    struct Key {
        zLogFont font;
        bool hasFont = false;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    zTextMeasurer* measurer_;
    std::size_t capacity_;
    std::size_t measured_ = 0;
    std::unordered_map<Key, zDimension, KeyHash> extents_;
};
