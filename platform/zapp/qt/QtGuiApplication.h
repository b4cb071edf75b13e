#pragma once
// Makes the QApplication that Qt's fonts, images, printers and widgets need
// when the program has not made one yet (tools and tests), and installs the
// shared text measurer.
void ensureGuiApplication();
