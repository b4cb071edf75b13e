/*
 * Keeps ids with names in an owned list and carries them into list and combo boxes and back. Box
 * rows and list positions are the same numbers: filling adds the names in list order, and a
 * selected row is turned back into an id by its position. The searches, insertions and fills share
 * the list's single cursor, so calling one of them inside a walk with next() loses the place of
 * that walk.
 */
#include "model/ItemList.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/TextLimit.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zListBox.h"

#include <cstring>

Item::Item(int id, const std::string& name) : id(id), name(limitText(name, maxName)) {}

void Item::setName(const std::string& text) { name = limitText(text, maxName); }

ItemList::ItemList(bool sorted) : sorted_(sorted) {}

void ItemList::insert(Item* item, Item* before)
{
    rewind();
    if (before) {
        OwningList::insert(before, item);
    } else if (sorted_) {
        Item* after = nullptr;
        while (Item* it = next()) {
            // The strict comparison puts a new name behind equal ones: in A, B, C a second B
            // passes the first and stops at C.
            if (std::strcmp(item->name.c_str(), it->name.c_str()) < 0) {
                after = it;
                break;
            }
        }
        if (after)
            OwningList::insert(after, item);
        else
            push(item);
    } else {
        push(item);
    }
    // The count is kept by hand here, in remove and in clear; getAt relies on it for its range
    // check.
    ++count_;
}

void ItemList::add(int id, const std::string& name) { insert(new Item(id, name)); }

Item* ItemList::findById(int id)
{
    rewind();
    while (Item* it = next())
        if (it->id == id)
            return it;
    return nullptr;
}

int ItemList::findByName(const std::string& name)
{
    rewind();
    while (Item* it = next())
        if (it->name == name)
            return it->id;
    // An item may itself have id 0, which then looks the same as no match.
    return 0;
}

int ItemList::indexOf(int id)
{
    rewind();
    int i = 0;
    while (Item* it = next()) {
        if (it->id == id)
            return i;
        ++i;
    }
    return -1;
}

void ItemList::getAt(int index, int& id, std::string& name)
{
    id = -1;
    name.clear();
    if (index < 0 || index >= count_)
        return;
    rewind();
    int i = 0;
    while (Item* it = next()) {
        if (i++ == index) {
            id = it->id;
            name = it->name;
            return;
        }
    }
}

int ItemList::idAt(int index)
{
    int id;
    std::string name;
    getAt(index, id, name);
    return id;
}

bool ItemList::remove(int id)
{
    bool found = false;
    rewind();
    // No early exit, since ids need not be unique.
    while (Item* it = next()) {
        if (it->id == id) {
            removeCurrent();
            --count_;
            found = true;
        }
    }
    return found;
}

void ItemList::clear()
{
    OwningList::clear();
    count_ = 0;
}

template <typename Box>
void ItemList::fillBox(Box& box, int id)
{
    rewind();
    while (Item* it = next())
        box.add(it->name);
    // indexOf moves the same cursor, so it has to run after the loop that adds the names. An empty
    // box gets no selection.
    int row = indexOf(id);
    if (row < 0 && box.count() > 0)
        row = 0;
    if (row >= 0)
        box.selection(row);
}

void ItemList::fillListBox(zListBoxBase& box, int id)
{
    box.clear();
    fillBox(box, id);
}

void ItemList::fillComboBox(zComboBoxBase& box, int id)
{
    box.reset();
    fillBox(box, id);
}

namespace {

bool selectedItem(ItemList& list, int rows, int row, int& id, std::string* name)
{
    std::string text;
    if (rows <= 0 || row < 0) {
        id = -1;
        if (name)
            name->clear();
        return false;
    }
    // The row is taken as a list position, which holds only while the box shows the names in the
    // list's present order.
    list.getAt(row, id, text);
    if (name)
        *name = text;
    return true;
}

} // namespace

bool ItemList::getListBoxSelection(const zListBoxBase& box, int& id, std::string* name)
{
    return selectedItem(*this, box.count(), box.selection(), id, name);
}

bool ItemList::getComboSelection(const zComboBoxBase& box, int& id, std::string* name)
{
    return selectedItem(*this, box.count(), box.selection(), id, name);
}

void ItemList::selectInComboBox(zComboBoxBase& box, int id)
{
    // Unlike fillComboBox there is no fallback to row 0: an unknown id leaves the selection as it
    // is.
    int row = indexOf(id);
    if (row >= 0)
        box.selection(row);
}

void ItemList::loadFromTable(const std::string& table, const std::string& idColumn, const std::string& nameColumn,
                             const std::string& condition)
{
    clear();
    // Table, columns and condition are joined into the statement as given, so the condition must
    // be complete SQL text.
    std::string sql = "SELECT " + idColumn + "," + nameColumn + " FROM " + qualifyTableName(table);
    if (!condition.empty())
        sql += " WHERE " + condition;
    sql += " ORDER BY " + nameColumn;
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        int id = query.integer(1);
        // A sorted list places each row again by byte order, whatever order the database gave; an
        // unsorted one keeps the query's order.
        insert(new Item(id, query.text(2)));
    }
}
