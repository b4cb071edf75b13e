#pragma once
// The common part of the template lists: a thin layer over a standard
// sequence container. Positions are 0-based; at() throws std::out_of_range.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace rw_detail {

template <class T, class Container>
class RWTSequence {
public:
    using value_type = T;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;

    std::size_t entries() const { return c_.size(); }
    bool isEmpty() const { return c_.empty(); }

    void append(const T& v) { c_.push_back(v); }
    void prepend(const T& v) { c_.insert(c_.begin(), v); }
    void insert(const T& v) { c_.push_back(v); }
    void insertAt(std::size_t i, const T& v)
    {
        if (i > c_.size())
            throw std::out_of_range("RWTSequence::insertAt");
        c_.insert(std::next(c_.begin(), static_cast<std::ptrdiff_t>(i)), v);
    }

    T& at(std::size_t i) { return *std::next(c_.begin(), static_cast<std::ptrdiff_t>(check(i))); }
    const T& at(std::size_t i) const { return *std::next(c_.begin(), static_cast<std::ptrdiff_t>(check(i))); }
    T& operator[](std::size_t i) { return at(i); }
    const T& operator[](std::size_t i) const { return at(i); }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { check(0); return c_.back(); }
    const T& last() const { check(0); return c_.back(); }

    // Takes out and returns the first (or last) entry.
    T removeFirst()
    {
        check(0);
        T v = std::move(c_.front());
        c_.erase(c_.begin());
        return v;
    }
    T removeLast()
    {
        check(0);
        T v = std::move(c_.back());
        c_.pop_back();
        return v;
    }
    T get() { return removeFirst(); }
    T removeAt(std::size_t i)
    {
        auto it = std::next(c_.begin(), static_cast<std::ptrdiff_t>(check(i)));
        T v = std::move(*it);
        c_.erase(it);
        return v;
    }

    void clear() { c_.clear(); }

    iterator begin() { return c_.begin(); }
    iterator end() { return c_.end(); }
    const_iterator begin() const { return c_.begin(); }
    const_iterator end() const { return c_.end(); }

protected:
    std::size_t check(std::size_t i) const
    {
        if (i >= c_.size())
            throw std::out_of_range("RWTSequence: index out of range");
        return i;
    }
    Container c_;
};

// Lists of values: searches compare the values themselves.
template <class T, class Container>
class RWTValSequence : public RWTSequence<T, Container> {
public:
    std::size_t index(const T& v) const
    {
        std::size_t i = 0;
        for (const T& e : this->c_) {
            if (e == v)
                return i;
            ++i;
        }
        return static_cast<std::size_t>(-1);
    }
    bool contains(const T& v) const { return index(v) != static_cast<std::size_t>(-1); }
    // Removes the first entry equal to v; false when there is none.
    bool remove(const T& v)
    {
        auto it = std::find(this->c_.begin(), this->c_.end(), v);
        if (it == this->c_.end())
            return false;
        this->c_.erase(it);
        return true;
    }
};

// Lists of pointers that do not own what they point to, except through
// clearAndDestroy. Searches compare the objects pointed to.
template <class T, class Container>
class RWTPtrSequence : public RWTSequence<T*, Container> {
public:
    std::size_t index(const T* v) const
    {
        std::size_t i = 0;
        for (const T* e : this->c_) {
            if (e && v && *e == *v)
                return i;
            ++i;
        }
        return static_cast<std::size_t>(-1);
    }
    bool contains(const T* v) const { return index(v) != static_cast<std::size_t>(-1); }
    // The first entry whose object equals *v, or null.
    T* find(const T* v) const
    {
        std::size_t i = index(v);
        return i == static_cast<std::size_t>(-1) ? nullptr : this->at(i);
    }
    // Takes out the first entry whose object equals *v and returns it, or null.
    T* remove(const T* v)
    {
        std::size_t i = index(v);
        return i == static_cast<std::size_t>(-1) ? nullptr : this->removeAt(i);
    }
    // Deletes every object and empties the list.
    void clearAndDestroy()
    {
        for (T* e : this->c_)
            delete e;
        this->c_.clear();
    }
};

} // namespace rw_detail
