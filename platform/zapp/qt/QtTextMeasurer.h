#pragma once
// Makes every display measure text with Qt's fonts on the shared reference.
// The window kit installs it once a QGuiApplication exists; the Qt displays
// install it when they are made.
void installQtTextMeasurer();
