// Reads any bytes as the item of a DDE request, in the Western and the
// Japanese code page: the fields stay within their bounds, a window ID names
// a tab that exists or the active one, and a window-info reply reads back to
// the title it was written from (less a lead byte left alone at its end).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DdeItem.h"
#include "platform/testing/base.h"

namespace {

// The title field of a window-info reply, read as a client reads it.
std::string TitleOf(const std::string& info) {
  std::size_t at = 0;
  // Past the first field: '"', escaped bytes, '"', ','.
  for (at = 1; at < info.size() && info[at] != '"'; ++at) {
    if (IsDBCSLeadByte(static_cast<BYTE>(info[at])) && at + 1 < info.size()) {
      ++at;
      continue;
    }
    if (info[at] == '\\') ++at;
  }
  at += 3;
  std::string title;
  for (; at < info.size() && info[at] != '"'; ++at) {
    if (IsDBCSLeadByte(static_cast<BYTE>(info[at])) && at + 1 < info.size()) {
      title += info[at++];
    } else if (info[at] == '\\') {
      ++at;
    }
    if (at < info.size()) title += info[at];
  }
  return title;
}

// The text as a reply holds it: a lead byte that ends it alone is left out.
std::string Written(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[at]))) {
      if (at + 1 == text.size()) return text.substr(0, at);
      at += 2;
    } else {
      ++at;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024 || size == 0) return 0;
  tw::testing::ScopedCodePage page((data[0] & 1) ? 932 : 1252);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const DdeItemFields f = ParseDdeItem(text.c_str());
  for (const CString* s : {&f.strURL, &f.strSaveAs, &f.strWindowID, &f.strFlags})
    if (s->GetLength() > 4095) std::abort();
  for (int tabs : {0, 1, 3, 600}) {
    const int index = DdeWindowIDToIndex(f.strWindowID, tabs);
    if (index < -1 || index >= tabs) std::abort();
  }
  const CString info = MakeDdeWindowInfo(f.strURL, f.strSaveAs);
  if (info.GetLength() > 1023) std::abort();
  // Short enough that no escaping can make it reach the cut: read back whole.
  const bool whole = 2 * (f.strURL.GetLength() + f.strSaveAs.GetLength()) + 8 <= 1023;
  if (whole && TitleOf(std::string(info)) != Written(std::string(f.strSaveAs))) std::abort();
  return 0;
}
