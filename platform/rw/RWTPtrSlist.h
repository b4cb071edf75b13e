#pragma once
// A singly linked list of pointers.
#include "platform/rw/RWTSequence.h"

#include <list>

template <class T>
class RWTPtrSlist : public rw_detail::RWTPtrSequence<T, std::list<T*>> {};
