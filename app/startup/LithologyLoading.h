#pragma once
// The lithology patterns are loaded once per run, on first need, under the
// wait form. Loading opens a window, so it never runs inside a paint: the main
// window loads them before the chart paints.
void loadLithologyPatterns();

class PanelList;
// What an open reads for a chart beyond its panels, wherever it is opened (the
// main window, a benchmark): every pattern, when a chart key of the document
// shows lithology keys or the palette, open, offers them. True when they were
// read now.
bool loadPatternsForKeys(PanelList& document, bool paletteOpen);
