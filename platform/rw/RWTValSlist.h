#pragma once
// A singly linked list of values.
#include "platform/rw/RWTSequence.h"

#include <list>

template <class T>
class RWTValSlist : public rw_detail::RWTValSequence<T, std::list<T>> {};
