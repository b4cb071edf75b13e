/*
 * Keeps a chain of nodes with two marks in it: cursor_ is the node that next() gives next,
 * current_ the one it gave last. Each change to the chain must keep the marks, both ends and the
 * count in step, so pop and removeCurrent both go through unlink.
 */
#include "model/GList.h"

#include <cstdio>
#include <cstdlib>
#include <new>

GList::~GList()
{
    while (last_) {
        Node* prev = last_->prev;
        delete last_;
        last_ = prev;
    }
}

GList::Node* GList::newNode(void* item, const char* where)
{
    Node* node = new (std::nothrow) Node{item, nullptr, nullptr};
    if (!node) {
        std::fprintf(stderr, "\n Out of memory in %s", where);
        std::exit(1);
    }
    return node;
}

void GList::push(void* item)
{
    Node* node = newNode(item, "GList::push");
    node->prev = last_;
    if (last_) {
        last_->next = node;
    } else {
        first_ = node;
        cursor_ = node;
    }
    last_ = node;
    ++count_;
}

void GList::insert(void* before, void* item)
{
    Node* at = nullptr;
    // The search runs from the end, so an item listed twice is found at its last place.
    if (before)
        for (at = last_; at && at->item != before; at = at->prev) {
        }
    if (!at) {
        push(item);
        return;
    }
    Node* node = newNode(item, "GList::insert");
    node->next = at;
    node->prev = at->prev;
    if (at->prev)
        at->prev->next = node;
    else
        first_ = node;
    at->prev = node;
    cursor_ = node;
    ++count_;
}

void GList::unlink(Node* node)
{
    if (node->prev)
        node->prev->next = node->next;
    else
        first_ = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        last_ = node->prev;
    // The cursor steps off the node before it is deleted, which lets a walk go on after
    // removeCurrent.
    if (cursor_ == node)
        cursor_ = node->next;
    if (current_ == node)
        current_ = nullptr;
    delete node;
    --count_;
}

void* GList::pop()
{
    if (!last_)
        return nullptr;
    void* item = last_->item;
    if (cursor_ == last_)
        cursor_ = nullptr;
    unlink(last_);
    return item;
}

void GList::rewind()
{
    cursor_ = first_;
    current_ = nullptr;
}

void* GList::next()
{
    if (!cursor_)
        return nullptr;
    current_ = cursor_;
    cursor_ = cursor_->next;
    return current_->item;
}

void GList::removeCurrent()
{
    if (current_)
        unlink(current_);
}

void GList::swapWithPrevious()
{
    if (!cursor_ || !cursor_->prev)
        return;
    // Only the items change places; the nodes, the links and both ends stay as they are.
    void* item = cursor_->item;
    cursor_->item = cursor_->prev->item;
    cursor_->prev->item = item;
}

void GList::moveCurrentUp()
{
    // After the last item the cursor is null and current_ is the node to move; otherwise it is the
    // one before the cursor. In A, B, C with B just returned, the result is B, A, C and next()
    // gives A again.
    Node* node = cursor_ ? cursor_->prev : current_;
    if (!current_ || !node || !node->prev)
        return;
    cursor_ = node;
    swapWithPrevious();
}
