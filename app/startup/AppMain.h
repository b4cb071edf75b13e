#pragma once
// Start-up: the application object, the single-instance check, the main
// window and its message loop; the program-wide help object.
#include <string>

class zApp;
class zHelp;

// The connection text of an empty command line (a build setting).
std::string defaultConnectionText();

// The whole run: gives the process exit code.
int runProgram(int argc, char** argv);
// Runs the main window over the application until it closes.
void appMain(zApp* app);

// With a name: asks "Create new instance?" when another process holds the
// name's lock; No ends the process with exit code 0. In every case installs
// the program-wide number format ('.' and ',').
void checkSingleInstance(const char* name);

// The program-wide help object, made once for the help file.
void createHelp(const std::string& helpFile);
zHelp* helpObject();
// A dialog's help button shows the topic through the help object.
class zWindow;
void bindHelpButton(zWindow* dialog, int buttonId, long topic);

// Shared constants of the dialogs that build their own table fonts.
int defaultFontWeight();
int defaultTableRowHeight();
int identityLong(int value);
