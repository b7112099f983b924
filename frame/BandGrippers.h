#pragma once
// Fixed rebar bands: a fixed band has no gripper (RBBS_NOGRIPPER, not
// RBBS_GRIPPERALWAYS), a band that is not fixed always shows its gripper.
// Only the band's style changes.
#include <afxwin.h>

// The ids of the bands that are fixed or freed together: the menu bar, the
// standard toolbar, the address, search and link bars.
extern const UINT g_FixableBandIDs[5];

BOOL SetBandFixed(CReBarCtrl& rebar, int nBand, BOOL bFixed);
// The band shows no gripper.
BOOL IsBandFixed(const CReBarCtrl& rebar, int nBand);
// Every band of g_FixableBandIDs that the rebar holds gets bFixed.
void SetFixableBandsFixed(CReBarCtrl& rebar, BOOL bFixed);
