/*
 * Reads menus, accelerator tables, string tables and string lists from line-based text. Each
 * parser empties its result, then hands forEachLine a lambda that checks one line's words and
 * appends what they describe; an empty string from the lambda means the line was accepted,
 * otherwise it is the reason for the refusal. The first refusal stops the reading, and entries
 * from earlier lines stay in the result, so callers must go by the returned bool.
 */
#include "platform/zapp/zResources.h"

#include "resources/ResourceIds.h"

#include <cctype>
#include <sstream>

namespace {

// Splits one line into words and quoted texts (with \t, \n, \\ and \" escapes);
// a '#' outside quotes starts a comment.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& why)
{
    words.clear();
    quoted.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Commas separate like blanks, and a carriage return is a blank too, so lines ending in CR
        // LF read the same. The cast is needed because isspace is undefined for negative values
        // other than EOF.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string w;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    // Other escaped characters stand for themselves, which is how an escaped quote
                    // or backslash gets into the text without ending it.
                    w += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                } else {
                    w += d;
                }
            }
            if (!closed) {
                why = "unterminated text";
                return false;
            }
            // An empty quoted text is still a word, so a line holding just that is not skipped as
            // blank.
            words.push_back(w);
            quoted.push_back(true);
        } else {
            std::string w;
            // Only a blank or a comma ends a bare word, so a # or a quote inside it, as in a#b,
            // belongs to the word.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != ',')
                w += line[i++];
            words.push_back(w);
            quoted.push_back(false);
        }
    }
    return true;
}

bool toInt(const std::string& s, int& v)
{
    if (s.empty())
        return false;
    std::size_t used = 0;
    try {
        // Base 0 takes the base from the prefix: 0x10 is 16 and 010 is 8. Text that is no number,
        // or one too large for an int, throws and gives false.
        v = std::stoi(s, &used, 0);
    } catch (...) {
        return false;
    }
    // Refuses 12ab, where only two characters were used; v already holds 12 by then, so it means
    // nothing after a false result.
    return used == s.size();
}

// An id written as a number or as a name of the resource id header.
bool toId(const std::string& s, int& v) { return toInt(s, v) || resourceIdByName(s, v); }

bool fail(std::string* error, int lineNo, const std::string& why)
{
    if (error)
        *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
}

// Runs `parse` on the words of every line that has any; the first line it
// refuses (it returns why) ends the reading with that line's number.
template <typename Parse>
bool forEachLine(const std::string& text, std::string* error, int& lineNo, Parse parse)
{
    std::istringstream in(text);
    std::string line, why;
    std::vector<std::string> words;
    std::vector<bool> quoted;
    lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!tokenize(line, words, quoted, why))
            return fail(error, lineNo, why);
        if (words.empty())
            continue;
        why = parse(words, quoted);
        if (!why.empty())
            return fail(error, lineNo, why);
    }
    return true;
}

struct NamedKey {
    const char* name;
    int key;
};

const NamedKey namedKeys[] = {
    {"VK_BACK", VK_BACK}, {"VK_TAB", VK_TAB}, {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE},
    {"VK_SPACE", VK_SPACE}, {"VK_PRIOR", VK_PRIOR}, {"VK_NEXT", VK_NEXT}, {"VK_END", VK_END},
    {"VK_HOME", VK_HOME}, {"VK_LEFT", VK_LEFT}, {"VK_UP", VK_UP}, {"VK_RIGHT", VK_RIGHT},
    {"VK_DOWN", VK_DOWN}, {"VK_INSERT", VK_INSERT}, {"VK_DELETE", VK_DELETE}, {"VK_ADD", VK_ADD},
    {"VK_SUBTRACT", VK_SUBTRACT}, {"VK_F1", VK_F1}, {"VK_F2", VK_F2}, {"VK_F3", VK_F3},
    {"VK_F4", VK_F4}, {"VK_F5", VK_F5}, {"VK_F6", VK_F6}, {"VK_F7", VK_F7}, {"VK_F8", VK_F8},
    {"VK_F9", VK_F9}, {"VK_F10", VK_F10}, {"VK_F11", VK_F11}, {"VK_F12", VK_F12},
    {"VK_OEM_PLUS", VK_OEM_PLUS}, {"VK_OEM_MINUS", VK_OEM_MINUS},
};

} // namespace

bool parseMenuResource(const std::string& text, zMenuDef& menu, std::string* error)
{
    menu.items.clear();
    // The open pop-ups, innermost last; the menu bar is the bottom of the stack.
    std::vector<std::vector<zMenuItemDef>*> open{&menu.items};
    int lineNo = 0;
    bool read = forEachLine(text, error, lineNo, [&](const std::vector<std::string>& words,
                                                     const std::vector<bool>& quoted) -> std::string {
        const std::string& w = words[0];
        if (w == "POPUP") {
            // The size test comes first so that quoted[1] is not read on a one-word line.
            if (words.size() != 2 || !quoted[1])
                return "POPUP needs one quoted text";
            zMenuItemDef popup;
            popup.kind = zMenuItemDef::Popup;
            popup.text = words[1];
            // Pointers to a vector's elements die when it grows. Here only the innermost list
            // grows, and the pointers to its own pop-ups left the stack at their END, so every
            // pointer still on it stays valid.
            open.back()->push_back(popup);
            open.push_back(&open.back()->back().items);
        } else if (w == "END") {
            // The menu bar itself is never popped, so the stack always has a back().
            if (open.size() < 2)
                return "END without POPUP";
            open.pop_back();
        } else if (w == "MENUITEM") {
            if (open.size() < 2)
                return "MENUITEM outside a POPUP";
            zMenuItemDef item;
            if (words.size() == 2 && !quoted[1] && words[1] == "SEPARATOR") {
                item.kind = zMenuItemDef::Separator;
            } else if (words.size() == 3 && quoted[1] && !quoted[2]) {
                if (!toId(words[2], item.id))
                    return "unknown id " + words[2];
                item.text = words[1];
            } else {
                return "MENUITEM needs a quoted text and an id, or SEPARATOR";
            }
            open.back()->push_back(item);
        } else {
            return "unknown word " + w;
        }
        return {};
    });
    if (!read)
        return false;
    // One entry, the bar, is left when each POPUP had its END; otherwise the error carries the
    // number of the last line read.
    if (open.size() != 1)
        return fail(error, lineNo, "POPUP without END");
    return true;
}

bool parseAccelResource(const std::string& text, zAccelTableDef& table, std::string* error)
{
    table.entries.clear();
    int lineNo = 0;
    return forEachLine(text, error, lineNo, [&](const std::vector<std::string>& words,
                                                const std::vector<bool>& quoted) -> std::string {
        if (words.size() < 2)
            return "a key and a command id are needed";
        zAccelDef a;
        const std::string& k = words[0];
        // A quoted letter or digit is stored as its upper-case code, which is also its Windows
        // virtual-key code: "s" gives 0x53. Anything else must match a name in namedKeys exactly.
        if (quoted[0] && k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
            a.key = std::toupper(static_cast<unsigned char>(k[0]));
        } else {
            bool found = false;
            for (const auto& n : namedKeys)
                if (k == n.name) {
                    a.key = n.key;
                    found = true;
                }
            if (!found)
                return "unknown key " + k;
        }
        if (quoted[1] || !toId(words[1], a.command))
            return "bad command id " + words[1];
        for (std::size_t i = 2; i < words.size(); ++i) {
            // Accepted without effect on the entry; the other flags may come in any order and add
            // up, so SHIFT CONTROL sets both bits.
            if (words[i] == "VIRTKEY")
                continue;
            if (words[i] == "SHIFT")
                a.flags |= FSHIFT;
            else if (words[i] == "CONTROL")
                a.flags |= FCONTROL;
            else if (words[i] == "ALT")
                a.flags |= FALT;
            else
                return "unknown flag " + words[i];
        }
        table.entries.push_back(a);
        return {};
    });
}

bool parseStringTable(const std::string& text, std::vector<std::pair<int, std::string>>& strings, std::string* error)
{
    strings.clear();
    int lineNo = 0;
    return forEachLine(text, error, lineNo, [&](const std::vector<std::string>& words,
                                                const std::vector<bool>& quoted) -> std::string {
        int id = 0;
        if (words.size() != 2 || quoted[0] || !quoted[1])
            return "an id and one quoted text are needed";
        if (!toId(words[0], id))
            return "unknown id " + words[0];
        // A repeated id keeps its first place in the list and takes the later text.
        for (auto& s : strings)
            if (s.first == id) {
                s.second = words[1];
                return {};
            }
        strings.emplace_back(id, words[1]);
        return {};
    });
}

bool parseStringList(const std::string& text, std::vector<std::string>& list, std::string* error)
{
    list.clear();
    int lineNo = 0;
    return forEachLine(text, error, lineNo, [&](const std::vector<std::string>& words,
                                                const std::vector<bool>& quoted) -> std::string {
        // Order and repeats are kept, so an entry's index is the count of texts before it; an
        // empty quoted text counts too.
        if (words.size() != 1 || !quoted[0])
            return "one quoted text is needed";
        list.push_back(words[0]);
        return {};
    });
}
