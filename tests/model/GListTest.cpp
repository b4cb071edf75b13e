#include "model/GList.h"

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
