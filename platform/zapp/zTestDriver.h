#pragma once
// Simulated user input, for tests that drive the windows without a person:
// keys sent to a window as the keyboard would, the mouse resting on a menu
// item. The events go through the toolkit's own delivery. And what the user
// sees of a window that the kit's interface does not tell.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zGeometry.h"

#include <functional>
#include <string>
#include <vector>

class zWindow;
class zAppFrame;
class zPopupMenu;

// A key press and release on the window. `key` is a virtual key (zResources.h);
// `flags` FSHIFT, FCONTROL, FALT. VK_ADD and VK_SUBTRACT are the numeric
// keypad's keys, VK_OEM_PLUS and VK_OEM_MINUS those of the main keyboard.
void zSimulateKey(zWindow* window, int key, int flags = 0);
// Text typed into the window that has the focus inside `window`, key by key.
void zSimulateTyping(zWindow* window, const char* text);
// A click on a button, check box or radio button, as the mouse gives it.
void zSimulateClick(zWindow* window);
// The mouse moves onto the frame's menu item of that command id.
void zSimulateMenuHover(zAppFrame* frame, int commandId);
// The frame's menus close (the mouse has left them).
void zSimulateMenuClosed(zAppFrame* frame);
// What the window shows on the screen: one pixel of it, and the whole of it
// written as an image file (the format follows the name); false when it cannot.
zColor zWindowPixel(zWindow* window, int x, int y);
// Every pixel at once, row by row, for reading many of them.
struct zWindowImage {
    int width = 0;
    int height = 0;
    std::vector<zColor> pixels;
    // Black outside the image.
    zColor at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height ? pixels[std::size_t(y) * width + x] : zColor(0, 0, 0);
    }
};
zWindowImage zGrabWindow(zWindow* window);
// Whether the window is on the screen: shown, and given its place there by
// the window system (a window shown but not yet put there shows nothing).
bool zWindowOnScreen(zWindow* window);
bool zSaveWindowImage(zWindow* window, const std::string& path);

// A click on a pane's scroll bar: on its arrow (`page` false) or in its
// trough, towards the end of the chart when `forward`. And how much of the
// bar's track its thumb covers (0 to 1; 0 without the bar).
void zSimulateScrollClick(zWindow* pane, bool vertical, bool page, bool forward);
double zScrollThumbShare(zWindow* pane, bool vertical);

// A double click on a row of a list box: the row is selected and the list
// tells its double-click handler.
void zSimulateDoubleClick(zWindow* listBox, int row);

// Mouse presses on a pane at a point of its client area (pixels): a single
// press and release, or the two presses of a double click. `button` 1 left,
// 2 right, 3 middle.
void zSimulateMouseClick(zWindow* pane, int x, int y, int button = 1);
void zSimulateMouseDoubleClick(zWindow* pane, int x, int y);

// Answers pop-up menus instead of a user: called with the menu and the point
// where it would show; gives the chosen command id, 0 for none. An empty
// driver lets the menus show again.
using zPopupDriver = std::function<int(zPopupMenu& menu, int x, int y)>;
void setPopupDriver(zPopupDriver driver);

// Answers the printer set-up dialog instead of a user: called with the PDF
// file the dialog offers ("" when it offers a printer), sets the file chosen
// ("" for the printer) and gives false to cancel. An empty driver lets the
// dialog show again.
using zPrintDialogDriver = std::function<bool(std::string& outputFile)>;
void setPrintDialogDriver(zPrintDialogDriver driver);

// The font family that the window's own text is shown in.
std::string zShownFontFamily(zWindow* window);
// The font family of the frame's menu that holds the item of that command id
// ("" when there is none).
std::string zMenuFontFamily(zAppFrame* frame, int commandId);
// Shows a box through the window kit's own message service (not the one in
// force), closes it as soon as it shows, and gives the font family of its text.
std::string zMessageBoxFontFamily(const std::string& text);
// The same, giving the size the box takes on the screen, in pixels, and the
// size of that screen's room for windows.
struct zShownBoxSize {
    zDimension box;
    zDimension screen;
};
zShownBoxSize zMessageBoxSize(const std::string& text);
// Writes what the window shows, as the screen would show it, to a PNG file.
bool zSaveWindowImage(zWindow* window, const char* path);
