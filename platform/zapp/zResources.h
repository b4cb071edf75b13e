#pragma once
// The program's resources by id: menus, accelerator tables, string tables,
// string lists, bitmaps and dialog templates. They are compiled into the
// program; the kit reads them by id. The texts follow the forms of resource
// scripts (see resources/), parsed here; an id in them is a number or a name
// of resources/ResourceIds.h.
#include <string>
#include <vector>

struct zMenuItemDef {
    enum Kind { Item, Separator, Popup };
    Kind kind = Item;
    int id = 0;              // command id of an item
    std::string text;        // with '&' before the mnemonic and "\t" before a shortcut name
    std::vector<zMenuItemDef> items;   // a pop-up's own items
};

struct zMenuDef {
    int id = 0;
    std::vector<zMenuItemDef> items;   // the menu bar's pop-ups
};

// Accelerator flags and virtual keys, numbered as the Windows ones.
enum zAccelFlags : int { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
enum zVirtualKey : int {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
    VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
    VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
    VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD,
};

struct zAccelDef {
    int key = 0;        // virtual key; letters and digits are their upper-case character
    int flags = 0;      // FSHIFT, FCONTROL, FALT
    int command = 0;
};

struct zAccelTableDef {
    int id = 0;
    std::vector<zAccelDef> entries;
};

// Parsers of the resource texts; false with the line and reason on a fault.
bool parseMenuResource(const std::string& text, zMenuDef& menu, std::string* error = nullptr);
bool parseAccelResource(const std::string& text, zAccelTableDef& table, std::string* error = nullptr);
// "id "text"" lines; later lines for an id replace earlier ones.
bool parseStringTable(const std::string& text, std::vector<std::pair<int, std::string>>& strings,
                      std::string* error = nullptr);
// One quoted text per line.
bool parseStringList(const std::string& text, std::vector<std::string>& list, std::string* error = nullptr);

// The compiled-in resources. These need the window kit's application (the
// resources live in it); each gives an empty result for an unknown id.
bool loadMenuResource(int id, zMenuDef& menu);
bool loadAccelResource(int id, zAccelTableDef& table);
// The string resource of that id; false (and "") when there is none.
bool loadString(int id, std::string& text);
std::string loadString(int id);
std::vector<std::string> loadStringList(int id);
// Whether a bitmap or a dialog template of that id exists.
bool bitmapResourceExists(int id);
bool dialogTemplateExists(int id);
