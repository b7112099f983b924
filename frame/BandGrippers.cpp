// Fixing and freeing the rebar's bands.
#include "frame/BandGrippers.h"

// Fixes or frees a band by reading its style, swapping the two gripper bits and writing the style
// back.
const UINT g_FixableBandIDs[5] = {32949, 32948, 32882, 32881, 32880};

namespace {

REBARBANDINFO StyleInfo() {
  REBARBANDINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_STYLE;
  return info;
}

}  // namespace

BOOL SetBandFixed(CReBarCtrl& rebar, int nBand, BOOL bFixed) {
  REBARBANDINFO info = StyleInfo();
  if (nBand < 0 || !rebar.GetBandInfo(nBand, &info)) return FALSE;
  // Each branch sets one bit and clears the other, so both are never left set; other style bits
  // survive.
  if (bFixed)
    info.fStyle = (info.fStyle | RBBS_NOGRIPPER) & ~RBBS_GRIPPERALWAYS;
  else
    info.fStyle = (info.fStyle | RBBS_GRIPPERALWAYS) & ~RBBS_NOGRIPPER;
  info.fMask = RBBIM_STYLE;
  return rebar.SetBandInfo(nBand, &info);
}

BOOL IsBandFixed(const CReBarCtrl& rebar, int nBand) {
  REBARBANDINFO info = StyleInfo();
  return nBand >= 0 && rebar.GetBandInfo(nBand, &info) && (info.fStyle & RBBS_NOGRIPPER);
}

void SetFixableBandsFixed(CReBarCtrl& rebar, BOOL bFixed) {
  for (UINT nID : g_FixableBandIDs) {
    // Looked up afresh by id, since dragging bands changes their indexes; -1 means the rebar lacks
    // that band.
    const int nBand = rebar.IDToIndex(nID);
    if (nBand >= 0) SetBandFixed(rebar, nBand, bFixed);
  }
}
