/*
 * Describes a rebar's band layout as one line of text and adds bands from a plain description,
 * both by sending ANSI rebar messages to the control. The text is read from the control at the
 * moment of the call, so bands added or hidden earlier show up in it.
 */
#include "platform/testing/rebar.h"

#include <commctrl.h>

#include <map>
#include <vector>

namespace tw::testing {

std::string RebarState(HWND rebar) {
  const int count = static_cast<int>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
  std::map<LONG, std::vector<std::string>> rows;  // by the row's top
  std::string hidden;
  for (int i = 0; i < count; ++i) {
    REBARBANDINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_ID | RBBIM_STYLE;
    SendMessageA(rebar, RB_GETBANDINFOA, i, reinterpret_cast<LPARAM>(&info));
    if (info.fStyle & RBBS_HIDDEN) {
      hidden += (hidden.empty() ? "" : " ") + std::to_string(info.wID);
      continue;
    }
    RECT r{};
    SendMessageA(rebar, RB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
    // The map sorts rows by top, and bands in a row keep index order. Bands 1 and 2, 100 and 50
    // wide at top 0, with band 3, 150 wide at top 24, give "1:100 2:50 / 3:150".
    rows[r.top].push_back(std::to_string(info.wID) + ":" + std::to_string(r.right - r.left));
  }
  std::string out;
  for (const auto& [top, bands] : rows) {
    if (!out.empty()) out += " / ";
    for (std::size_t k = 0; k < bands.size(); ++k) out += (k ? " " : "") + bands[k];
  }
  if (!hidden.empty()) out += (out.empty() ? "{" : " {") + hidden + "}";
  return out;
}

BOOL AddBand(HWND rebar, const BandSpec& band) {
  REBARBANDINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_ID | RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_TEXT;
  info.wID = band.id;
  info.fStyle = band.style;
  info.hwndChild = band.child;
  info.cxMinChild = band.min_cx;
  info.cyMinChild = band.min_cy;
  info.cx = band.cx;
  info.cxIdeal = band.ideal;
  info.lpText = const_cast<LPSTR>(band.text ? band.text : "");
  // An index of -1 appends the band after the existing ones.
  return static_cast<BOOL>(SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)));
}

}  // namespace tw::testing
