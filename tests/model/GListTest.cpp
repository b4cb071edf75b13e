#include "model/GList.h"
#include "model/OwningList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Items are the letters of a text; each step of a script is one operation.
struct Fixture {
    explicit Fixture(const std::string& letters)
    {
        for (char c : letters)
            list.push(item(c));
    }
    void* item(char c) { return &items[static_cast<unsigned char>(c)]; }
    char letter(void* p) const { return p ? static_cast<char>(static_cast<char*>(p) - items) : '-'; }
    // The list walked from the front.
    std::string contents()
    {
        std::string s;
        list.rewind();
        while (void* p = list.next())
            s += letter(p);
        return s;
    }
    char items[256] = {};
    GList list;
};

} // namespace

TEST(GList, CursorOperations)
{
    // Ops: r rewind, n next, p pop, u moveCurrentUp, x removeCurrent,
    // s swapWithPrevious, iXY insert X before Y (Y '-' for none), +X push X.
    // `seen` records what next and pop returned ('-' for null).
    struct Case { const char* start; const char* ops; const char* seen; const char* after; };
    const std::vector<Case> cases = {
        {"", "rn", "-", ""},
        {"", "pn", "--", ""},
        {"ABC", "rnnnn", "ABC-", "ABC"},
        {"ABC", "p", "C", "AB"},
        {"", "+An", "A", "A"},                // no rewind needed after the first push
        {"ABC", "iXBn", "X", "AXBC"},         // the cursor moves to the new item
        {"ABC", "iXBnn", "XB", "AXBC"},
        {"ABC", "rniXBnnn", "AXBC", "AXBC"},  // insert in the middle of an iteration
        {"ABC", "iXAn", "X", "XABC"},
        {"ABC", "iX-", "", "ABCX"},           // no before: appended
        {"ABC", "iXZ", "", "ABCX"},           // before not in the list: appended
        {"ABC", "rnnxn", "ABC", "AC"},        // removal goes on with the following item
        {"ABC", "rnnnx", "ABC", "AB"},
        {"ABC", "rnxxn", "AB", "BC"},         // current is gone after a removal
        {"ABC", "x", "", "ABC"},
        {"ABC", "rnnnu", "ABC", "ACB"},
        {"ABC", "rnnnun", "ABCB", "ACB"},     // the cursor holds the item that moved back
        {"ABC", "rnnu", "AB", "BAC"},
        {"ABC", "rnu", "A", "ABC"},           // the front cannot move up
        {"ABC", "ru", "", "ABC"},
        {"ABC", "rnns", "AB", "ACB"},         // cursor C changes place with B
        {"ABC", "rs", "", "ABC"},
        {"ABC", "rnnnp", "ABCC", "AB"},
        {"ABC", "rnnpn", "ABC-", "AB"},       // the popped node was the cursor's
        {"AB", "ppp", "BA-", ""},
        {"AB", "rnnpp+Cn", "ABBAC", "C"},
    };
    for (const Case& c : cases) {
        Fixture f(c.start);
        std::string seen;
        for (const char* op = c.ops; *op; ++op) {
            switch (*op) {
            case 'r': f.list.rewind(); break;
            case 'n': seen += f.letter(f.list.next()); break;
            case 'p': seen += f.letter(f.list.pop()); break;
            case 'u': f.list.moveCurrentUp(); break;
            case 'x': f.list.removeCurrent(); break;
            case 's': f.list.swapWithPrevious(); break;
            case '+': f.list.push(f.item(*++op)); break;
            case 'i': {
                void* item = f.item(*++op);
                char before = *++op;
                f.list.insert(before == '-' ? nullptr : f.item(before), item);
                break;
            }
            }
        }
        EXPECT_EQ(seen, c.seen) << c.start << " / " << c.ops;
        EXPECT_EQ(f.contents(), c.after) << c.start << " / " << c.ops;
        EXPECT_EQ(f.list.count(), static_cast<int>(std::string(c.after).size())) << c.start << " / " << c.ops;
    }
}

TEST(GList, NeverDeletesItsItems)
{
    struct Tracked {
        ~Tracked() { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    Tracked a{&deaths}, b{&deaths};
    {
        GList list;
        list.push(&a);
        list.push(&b);
    }
    EXPECT_EQ(deaths, 0);
}

namespace {

// Records its letter when it dies.
struct Mortal {
    Mortal(char letter, std::string* deaths) : letter(letter), deaths(deaths) {}
    ~Mortal() { *deaths += letter; }
    char letter;
    std::string* deaths;
};

std::string letters(TypedList<Mortal>& list)
{
    std::string s;
    list.rewind();
    while (Mortal* m = list.next())
        s += m->letter;
    return s;
}

} // namespace

TEST(OwningList, DeletesWhatItHoldsAndNothingItGaveAway)
{
    std::string deaths;
    {
        OwningList<Mortal> list;
        for (char c : std::string("ABCDE"))
            list.push(new Mortal(c, &deaths));
        list.insert(nullptr, new Mortal('F', &deaths));
        EXPECT_EQ(letters(list), "ABCDEF");

        // removeCurrent deletes; an iteration goes on with the following item.
        list.rewind();
        list.next();
        list.next();
        list.removeCurrent();
        EXPECT_EQ(deaths, "B");
        EXPECT_EQ(list.next()->letter, 'C');

        // takeCurrent and pop hand the item over: it dies with its new owner.
        std::unique_ptr<Mortal> taken = list.takeCurrent();
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->letter, 'C');
        EXPECT_FALSE(list.takeCurrent());   // nothing current after a removal
        std::unique_ptr<Mortal> last = list.pop();
        EXPECT_EQ(last->letter, 'F');
        EXPECT_EQ(letters(list), "ADE");
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(deaths, "B");
        last.reset();
        EXPECT_EQ(deaths, "BF");
    }
    // The item taken dies with its holder, then the list's own from the last to the first.
    EXPECT_EQ(deaths, "BFCEDA");

    deaths.clear();
    OwningList<Mortal> list;
    list.push(std::make_unique<Mortal>('X', &deaths));
    list.push(new Mortal('Y', &deaths));
    list.clear();
    EXPECT_EQ(deaths, "YX");
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.pop());
}

TEST(OwningList, TypedListsOwnNothing)
{
    std::string deaths;
    Mortal a('A', &deaths), b('B', &deaths);
    {
        TypedList<Mortal> list;
        list.push(&a);
        list.insert(&a, &b);
        EXPECT_EQ(letters(list), "BA");
        EXPECT_EQ(list.pop(), &a);
    }
    EXPECT_EQ(deaths, "");
}
