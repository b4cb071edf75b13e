#pragma once
// Typed lists over GList: the same operations and the one cursor, with the
// item type in their signatures so that callers need no casts.
//
// TypedList never deletes what it holds. OwningList deletes its items: when it
// is destroyed or cleared, when removeCurrent takes one out, and whatever
// pop and takeCurrent do not hand back to the caller.
#include "model/GList.h"

#include <memory>

template <typename T>
class TypedList : public GList {
public:
    void push(T* item) { GList::push(item); }
    void insert(T* before, T* item) { GList::insert(before, item); }
    T* pop() { return static_cast<T*>(GList::pop()); }
    T* next() { return static_cast<T*>(GList::next()); }
};

template <typename T>
class OwningList : public TypedList<T> {
public:
    OwningList() = default;
    // From the last item to the first, each through its own destructor.
    ~OwningList() { clear(); }
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;

    // The list takes the item over.
    void push(T* item) { TypedList<T>::push(item); }
    void insert(T* before, T* item) { TypedList<T>::insert(before, item); }
    void push(std::unique_ptr<T> item) { push(item.release()); }
    // Takes the item over and places it before the first item of a greater
    // key, so that equal keys stay in the order they came.
    template <typename KeyOf>
    void insertByKey(T* item, KeyOf keyOf)
    {
        const auto key = keyOf(item);
        T* before = nullptr;
        this->rewind();
        while (T* c = this->next()) {
            if (keyOf(c) > key) {
                before = c;
                break;
            }
        }
        insert(before, item);
    }
    // The last item, now the caller's; null when the list is empty.
    std::unique_ptr<T> pop() { return std::unique_ptr<T>(TypedList<T>::pop()); }
    // Unlinks the item that next() returned last and hands it to the caller;
    // null when there is none.
    std::unique_ptr<T> takeCurrent()
    {
        T* item = static_cast<T*>(GList::current());
        GList::removeCurrent();
        return std::unique_ptr<T>(item);
    }
    // Unlinks and deletes the item that next() returned last.
    void removeCurrent() { takeCurrent(); }
    void clear()
    {
        while (pop()) {
        }
    }
};
