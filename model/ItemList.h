#pragma once
// Ids with names, the model behind the list and combo boxes that show
// database rows: kept in load order, or in name order (byte order, so upper
// case sorts before lower case).
#include "model/OwningList.h"

#include <string>

class zComboBoxBase;
class zListBoxBase;

class Item {
public:
    static constexpr std::size_t maxName = 199;

    Item(int id, const std::string& name);
    std::string getName() const { return name; }
    void setName(const std::string& text);   // cut at maxName

    int id;
    std::string name;
};

class ItemList : public OwningList<Item> {
public:
    explicit ItemList(bool sorted);

    bool isSorted() const { return sorted_; }
    int count() const { return count_; }

    // Takes ownership of the item. With `before` it goes in front of that
    // item; otherwise in name order (after equal names) when sorted, else at
    // the end.
    void insert(Item* item, Item* before = nullptr);
    void add(int id, const std::string& name);

    Item* findById(int id);
    int findByName(const std::string& name);   // 0 when absent
    int indexOf(int id);                       // -1 when absent
    // The id and name at a position; -1 and an empty name outside the list.
    void getAt(int index, int& id, std::string& name);
    int idAt(int index);
    // Removes and deletes every item with that id.
    bool remove(int id);
    void clear();

    // Empty the box, add every name in list order, and select the row of the
    // first item with that id, or row 0 when none has it.
    void fillListBox(zListBoxBase& box, int id);
    void fillComboBox(zComboBoxBase& box, int id);
    // The id and name of the selected row; -1, an empty name and false when
    // no row is selected. `name` may be null.
    bool getListBoxSelection(const zListBoxBase& box, int& id, std::string* name);
    bool getComboSelection(const zComboBoxBase& box, int& id, std::string* name);
    // Selects the row of the first item with that id; nothing when absent.
    void selectInComboBox(zComboBoxBase& box, int id);

    // Refills the list from a table's id and name columns, in name order,
    // with an optional WHERE condition. A failure is reported and leaves the
    // list empty.
    void loadFromTable(const std::string& table, const std::string& idColumn, const std::string& nameColumn,
                       const std::string& condition = "");

private:
    // Adds every name to an emptied box and selects the row of the id.
    template <typename Box>
    void fillBox(Box& box, int id);

    bool sorted_;
    int count_ = 0;
};
