// The bookmark file's lines and parser over any bytes, with the UTF-8 step
// and in either code page (the first byte chooses 932 or 1252). What it
// reads exports to a file that reads back to the same tree.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "favorites/NetscapeBookmarks.h"
#include "platform/testing/base.h"

namespace {

const size_t kMaxInput = 64 * 1024;

std::string Dump(const CFavoriteFolder& folder) {
  std::string out;
  for (const CFavoriteNode* p : folder.GetChildren()) {
    out += p->m_strName.str() + '\x01';
    if (p->IsFolder()) out += "{" + Dump(*static_cast<const CFavoriteFolder*>(p)) + "}";
  }
  return out;
}

bool Plain(const CFavoriteFolder& folder) {
  // Names with line breaks, or ones that lose their blanks at a line's
  // start, cannot travel through a line-based file unchanged.
  for (const CFavoriteNode* p : folder.GetChildren()) {
    const std::string& name = p->m_strName.str();
    if (name.find_first_of("\r\n") != std::string::npos || name == "-") return false;
    if (p->IsFolder() && !Plain(*static_cast<const CFavoriteFolder*>(p))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  tw::testing::ScopedCodePage cp(data[0] & 1 ? 932 : 1252);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  CFavoriteFolder root;
  if (!ParseNetscapeBookmarks(SplitBookmarkLines(bytes), root) || !Plain(root)) return 0;
  CFavoriteFolder again;
  if (!ParseNetscapeBookmarks(SplitBookmarkLines(FormatNetscapeBookmarks(root, "1")), again)) std::abort();
  if (Dump(again) != Dump(root)) std::abort();
  return 0;
}
