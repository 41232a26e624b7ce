#pragma once

// The alpha a picture's pixel must be above to take a click: the integer
// constant "opacity_threshold". It is kept for the run once "constants.xml"
// has given it; asked before, it answers the unset value (0) and keeps
// nothing, so a click while the constants still load does not fix the
// default for good.
int ClickOpacityThreshold();
