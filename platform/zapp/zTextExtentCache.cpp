/*
 * Puts a hash table in front of another text measurer. A request becomes a key made of the font's
 * description and a copy of the text; a known key is answered from the table, an unknown one is
 * passed to the measurer behind and its answer stored. Fonts are compared by their description and
 * not by address, so two font objects with equal descriptions share entries. When the table is
 * full it is emptied at once, with no record kept of which entries were used last.
 */
#include "platform/zapp/zTextExtentCache.h"

#include <functional>

// The measurer is kept as a plain pointer and is not deleted here. A capacity of 0 is raised to 1,
// so the latest extent can always be stored.
zTextExtentCache::zTextExtentCache(zTextMeasurer* measurer, std::size_t capacity)
    : measurer_(measurer), capacity_(capacity > 0 ? capacity : 1)
{
}

// Equal keys must give equal hashes, or a stored extent would not be found again. The hash
// therefore uses nothing that the key's own comparison ignores; a part left out of it would merely
// make more keys collide.
std::size_t zTextExtentCache::KeyHash::operator()(const Key& key) const
{
    // The text is the starting value and the font's fields are folded in one after another. The
    // mixing depends on order, so two fields with swapped values, such as height and width, do not
    // simply cancel out.
    std::size_t seed = std::hash<std::string>()(key.text);
    // A key without a font carries a default description, which would add the same to each such
    // hash. The comparison still checks `hasFont`, so text in the default font is kept apart from
    // text in a font object whose description happens to equal the default one.
    if (!key.hasFont)
        return seed;
    // The numeric fields and flags are brought to int so that one loop can fold them all; the face
    // name follows on its own as a string.
    const zLogFont& f = key.font;
    for (int v : {f.height, f.width, f.escapement, f.orientation, f.weight, int(f.italic), int(f.underline),
                  int(f.strikeOut), int(f.charSet), int(f.pitchAndFamily)})
        hashMix(seed, std::hash<int>()(v));
    hashMix(seed, std::hash<std::string>()(f.faceName));
    return seed;
}

// Looks the text up by value and measures it on a miss. A hit leaves the measurer behind untouched
// and does not raise the `measured()` count.
zDimension zTextExtentCache::textDim(const zFont* font, const char* text, int length)
{
    // Starts as the key of a text without a font; the description is filled in when the caller
    // gives one.
    Key key;
    if (font) {
        key.font = font->logFont();
        key.hasFont = true;
    }
    // The text is copied because the table outlives the caller's buffer. A length of 0 or below
    // makes an empty text, whatever the pointer refers to.
    key.text.assign(text ? text : "", length > 0 ? static_cast<std::size_t>(length) : 0);
    auto found = extents_.find(key);
    if (found != extents_.end())
        return found->second;
    // Counts the misses over the life of the cache; emptying the table does not reset it, so a
    // text measured again after that counts again.
    ++measured_;
    // Measures the key's own copy, which ends in a zero byte even when the caller's text is part
    // of a longer buffer. This must come before the key is moved into the table.
    zDimension extent = measurer_->textDim(font, key.text.c_str(), static_cast<int>(key.text.size()));
    // A bound against unbounded texts (numbers written at every depth): start afresh.
    if (extents_.size() >= capacity_)
        extents_.clear();
    // Emptying before inserting keeps the size within the capacity: with a capacity of 3, the
    // fourth new text clears the table and leaves 1 entry. The key is moved from here and must not
    // be used afterwards; the extent is a separate value and can still be returned.
    extents_.emplace(std::move(key), extent);
    return extent;
}
