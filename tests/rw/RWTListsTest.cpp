/*
 * Runs one set of checks over two value lists and another over two pointer lists, so the
 * containers of each pair must behave alike. The value lists are checked for order, removal and
 * range errors. The pointer lists are checked for searching by equality and for who deletes the
 * objects, with a shared counter that each destroyed Counted raises.
 */
#include "platform/rw/RWTPtrDlist.h"
#include "platform/rw/RWTPtrSlist.h"
#include "platform/rw/RWTValOrderedVector.h"
#include "platform/rw/RWTValSlist.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Counted {
    explicit Counted(int v, int* deaths) : value(v), deaths(deaths) {}
    ~Counted() { ++*deaths; }
    // Only the value counts, so a separate probe object can find a stored one.
    bool operator==(const Counted& o) const { return value == o.value; }
    int value;
    int* deaths;
};

template <class List>
std::vector<int> values(const List& list)
{
    std::vector<int> out;
    for (const auto& v : list)
        out.push_back(v);
    return out;
}

} // namespace

template <class List>
class ValueLists : public ::testing::Test {};
using ValueListTypes = ::testing::Types<RWTValSlist<int>, RWTValOrderedVector<int>>;
TYPED_TEST_SUITE(ValueLists, ValueListTypes);

TYPED_TEST(ValueLists, OrderRemovalAndBounds)
{
    TypeParam list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_THROW(list.removeFirst(), std::out_of_range);
    EXPECT_THROW(list.last(), std::out_of_range);
    list.append(2);
    list.append(3);
    list.prepend(1);
    // Position 3 equals the number of entries, which is allowed and appends: 1, 2, 3 becomes 1, 2,
    // 3, 4. The 9 then goes in front of the 2.
    list.insertAt(3, 4);
    list.insertAt(1, 9);
    EXPECT_EQ(values(list), (std::vector<int>{1, 9, 2, 3, 4}));
    EXPECT_EQ(list.entries(), 5u);
    EXPECT_EQ(list[2], 2);
    EXPECT_EQ(list.index(3), 3u);
    EXPECT_FALSE(list.contains(7));
    EXPECT_TRUE(list.remove(9));
    EXPECT_FALSE(list.remove(9));
    EXPECT_EQ(list.removeFirst(), 1);
    EXPECT_EQ(list.removeLast(), 4);
    EXPECT_EQ(values(list), (std::vector<int>{2, 3}));
    EXPECT_THROW(list.at(2), std::out_of_range);
    // Two entries are left, so 2 would be the last valid place to insert.
    EXPECT_THROW(list.insertAt(3, 0), std::out_of_range);
    list.clear();
    EXPECT_EQ(list.entries(), 0u);
}

template <class List>
class PointerLists : public ::testing::Test {};
using PointerListTypes = ::testing::Types<RWTPtrSlist<Counted>, RWTPtrDlist<Counted>>;
TYPED_TEST_SUITE(PointerLists, PointerListTypes);

TYPED_TEST(PointerLists, SearchByObjectAndDestroy)
{
    int deaths = 0;
    {
        TypeParam list;
        Counted* a = new Counted(1, &deaths);
        Counted* b = new Counted(2, &deaths);
        list.append(a);
        list.append(b);
        list.append(new Counted(3, &deaths));
        Counted probe(2, &deaths);
        EXPECT_EQ(list.find(&probe), b);
        EXPECT_EQ(list.index(&probe), 1u);
        // The list hands back the stored pointer, not the probe, and does not delete it; the
        // caller must, as happens below.
        EXPECT_EQ(list.remove(&probe), b);
        EXPECT_EQ(list.find(&probe), nullptr);
        delete b;
        EXPECT_EQ(list.entries(), 2u);
        EXPECT_EQ(list.first(), a);
        list.clearAndDestroy();
        EXPECT_TRUE(list.isEmpty());
        // One death from deleting b and two from clearAndDestroy; the fourth comes when the probe
        // leaves the block, and the emptied list must add none.
        EXPECT_EQ(deaths, 3);
    }
    EXPECT_EQ(deaths, 4);   // the probe
}
