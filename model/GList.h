#pragma once
// The program's own list: a doubly linked list of untyped item pointers with
// one built-in cursor. It never owns its items; classes built on it decide
// who deletes them.
//
// One iteration at a time: rewind(), then next() until it gives null. Code
// that walks a list must not call anything that walks the same list meanwhile.
// Running out of memory for a node ends the program with exit code 1.

class GList {
public:
    GList() = default;
    ~GList();   // deletes the nodes, never the items
    GList(const GList&) = delete;
    GList& operator=(const GList&) = delete;

    // Appends the item. In an empty list the cursor is set to it, so next()
    // returns it without a rewind.
    void push(void* item);
    // Puts the item in front of `before` and sets the cursor to it, so next()
    // returns the new item and then `before` again. Without `before`, or when
    // `before` is not in the list, the same as push.
    void insert(void* before, void* item);
    // Takes out the last item and returns it; null when the list is empty.
    void* pop();
    void rewind();
    // The item at the cursor (which becomes the current one), the cursor
    // moving on; null at the end.
    void* next();
    // Unlinks the item that next() returned last (the item is not deleted);
    // an iteration goes on with the following item.
    void removeCurrent();
    // Exchanges the item at the cursor with the one in front of it; the
    // cursor then holds the item that moved back.
    void swapWithPrevious();
    // Moves the item that next() returned last one place towards the front.
    void moveCurrentUp();
    int count() const { return count_; }

protected:
    // The item that next() returned last; null when there is none or it was removed.
    void* current() const { return current_ ? current_->item : nullptr; }

private:
    struct Node {
        void* item;
        Node* prev;   // towards the front
        Node* next;   // towards the end
    };
    Node* newNode(void* item, const char* where);
    void unlink(Node* node);

    // Both ends and the length are kept: walks over long lists start and
    // size them often.
    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int count_ = 0;
    Node* cursor_ = nullptr;
    Node* current_ = nullptr;
};
