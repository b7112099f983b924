/*
 * Turns toolbars, status bars and menu bars into single-line strings that tests can compare.
 */
#include "platform/testing/kit.h"

#include "kit/internal/describe_bars.h"

namespace tw::testing {

std::string DescribeToolBar(const CBCGToolBar& bar) {
  std::string out;
  for (const tw::kit::BarButton& b : tw::kit::bar_buttons(bar)) {
    if (!out.empty()) out += " ";
    if (b.separator) {
      out += "|";
      continue;
    }
    // A button reads as id:image followed by its marks, so a checked button 12 with image 3 gives
    // 12:3*.
    out += std::to_string(b.id) + ":" + std::to_string(b.image);
    if (b.disabled) out += "!";
    if (b.checked) out += "*";
    if (b.drop_down) out += "v";
  }
  return out;
}

std::string DescribeStatusBar(const CBCGStatusBar& bar) {
  std::string out;
  for (const tw::kit::BarPane& p : tw::kit::bar_panes(bar)) {
    if (!out.empty()) out += " | ";
    out += std::to_string(p.id);
    if (p.style & SBPS_STRETCH) out += "*";
    out += " w" + std::to_string(p.width);
    if (p.icon.cx) out += " i" + std::to_string(p.icon.cx) + "x" + std::to_string(p.icon.cy);
    // Negative progress means that the pane shows none, so a bar at its start still appears, as
    // p0/100.
    if (p.progress >= 0) out += " p" + std::to_string(p.progress) + "/" + std::to_string(p.progress_total);
    if (!p.text.empty()) out += " \"" + p.text + "\"";
    if (!p.tip.empty()) out += " tip=" + p.tip;
  }
  return out;
}

std::string DescribeMenuBar(const CBCGMenuBar& bar) {
  std::string out;
  for (const tw::kit::BarButton& b : tw::kit::bar_buttons(bar)) {
    if (!out.empty()) out += "|";
    out += b.text;
    // A popup ends in an angle bracket and has no id, while a command gives its id, as in Exit=7.
    out += b.popup ? ">" : "=" + std::to_string(b.id);
    if (b.disabled) out += "!";
  }
  return out;
}

}  // namespace tw::testing

namespace tw::testing {
std::string DescribeKitWindow(HWND hwnd) { return tw::kit::describe_bar(hwnd); }
}  // namespace tw::testing
