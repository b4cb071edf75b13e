#pragma once
// A vector of values in the order of insertion.
#include "platform/rw/RWTSequence.h"

#include <vector>

template <class T>
class RWTValOrderedVector : public rw_detail::RWTValSequence<T, std::vector<T>> {
public:
    std::size_t length() const { return this->c_.size(); }
};
