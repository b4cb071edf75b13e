#pragma once
// What the well columns that keep no list of their own (vertical scale,
// sample lithology) share: their start in measured depth and their binding
// to a well of the cache.
class PanelBase;
class Well;

// Range, scale and unit with a 70 mm header, unbound, in measured depth; the
// height follows.
void startWellColumn(PanelBase& panel, float top, float base, char units, float scale);
// Binds the panel to the cache's well of the id: the id and the elevation
// flag from the well's type; id 0 when the cache lacks it. The well, or null.
Well* bindCachedWell(PanelBase& panel, int wellId);
