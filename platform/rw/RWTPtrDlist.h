#pragma once
// A doubly linked list of pointers.
#include "platform/rw/RWTSequence.h"

#include <list>

template <class T>
class RWTPtrDlist : public rw_detail::RWTPtrSequence<T, std::list<T*>> {};
