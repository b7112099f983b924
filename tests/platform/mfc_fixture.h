#pragma once
// Shared set-up of the framework tests: a manual clock, a clean window
// system, and a log the test classes' handlers write to.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <afxwin.h>

#include "platform/testing/base.h"
#include "platform/testing/mfc.h"
#include "platform/testing/user.h"

namespace tw::testing {

inline std::string Fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string Fmt(const char* fmt, ...) {
  char buf[256];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  return buf;
}

// A child's window rectangle in the parent's client coordinates,
// "(left,top,right,bottom)".
inline std::string RectIn(HWND parent, HWND child) {
  RECT r{};
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  return Fmt("(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
}

// What the handlers did, one line each.
struct CallLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  std::string Last() const { return lines.empty() ? "" : lines.back(); }
  // The lines joined with " / ", then cleared.
  std::string Take() {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " / ") + l;
    lines.clear();
    return out;
  }
};

class MfcTest : public ::testing::Test {
 protected:
  MfcTest() {
    // Temporary objects an earlier test left for an idle time that never came.
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
  }
  ManualClock clock;
  UserSession session;
};

}  // namespace tw::testing
