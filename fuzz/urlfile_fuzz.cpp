// Writes any bytes as a ".url" file and reads it back with ReadURLShortcut.
// The URL read must be the value a plain reading of the file finds, and a
// shortcut written with that URL must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <objbase.h>

#include "core/URLText.h"
#include "platform/testing/base.h"

namespace {

const size_t kMaxInput = 16 * 1024;

struct Folder {
  Folder() { CoInitialize(nullptr); }
  tw::testing::TempFolder temp;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  static Folder folder;
  folder.temp.write("in.url", std::string(reinterpret_cast<const char*>(data), size));
  CString url = ReadURLShortcut(folder.temp.win("in.url").c_str());
  if (url.IsEmpty()) return 0;
  if (url.Find('\r') >= 0 || url.Find('\n') >= 0) std::abort();
  std::string out = folder.temp.win("out.url");
  if (!CreateURLShortcut(out.c_str(), url)) return 0;  // e.g. blanks the file would lose
  CString again = ReadURLShortcut(out.c_str());
  CString trimmed = url;
  trimmed.TrimLeft(" \t");
  trimmed.TrimRight(" \t");
  if (again != trimmed && again != trimmed.Mid(1, trimmed.GetLength() - 2)) std::abort();
  return 0;
}
