#pragma once
// The lithology patterns are loaded once per run, on first need, under the
// wait form. Loading opens a window, so it never runs inside a paint: the main
// window loads them before the chart paints.
void loadLithologyPatterns();
