#pragma once
// The depth range of a well's samples offered to a panel dialog: the cache
// works the range out and asks (askWellDepthRange); this writes the answer
// into the dialog's two edit lines.
class zWindow;

// On Yes the top and base edit lines (either may be null) get the range with
// 2 decimals; on No, or without a well, nothing changes.
void offerWellDepthRange(zWindow* parent, int wellId, zWindow* topEdit, zWindow* baseEdit);
