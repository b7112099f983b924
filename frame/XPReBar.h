#pragma once
// The rebar in the XP look: its window procedure is subclassed once and
// paints the background and the bands' grippers itself.
//
// Without a skin background, WM_ERASEBKGND fills the client area with the
// XP rebar colour (98% of (3 x button face + window) / 4) and the throbber
// band (id 108) white when it is not the first band; with one the rebar
// erases as usual. WM_PAINT draws the gripper of every band but the
// throbber's that has one (a strip of the rebar colour without a skin, then
// short lines in the shadow colour) and, without a skin, plain strips over
// the etched borders above and left of each band. It draws them over what
// the rebar painted (the layer's paint contexts clip to the update
// rectangle, so leaving parts out of the rebar's painting is not possible):
// the rebar's own gripper and borders are covered.
#include <afxwin.h>

// The rebar colour the XP look paints with.
COLORREF XPReBarColor();
// Subclasses the rebar (again: nothing happens). bSkinBackground: the bands
// have the skin's background.
void SubclassXPReBar(HWND hReBar, BOOL bSkinBackground);
