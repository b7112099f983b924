// The keyword splitter over any text in either code page: every word is
// non-empty, holds no blank or tab, and the words appear in the text in
// order; a bookmark named after a word scores above 0 for it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "favorites/KeywordSearch.h"
#include "platform/testing/base.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 4096) return 0;
  tw::testing::ScopedCodePage cp(data[0] & 1 ? 932 : 1252);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (text.find('\0') != std::string::npos) return 0;
  size_t at = 0;
  for (const CString& word : SplitKeywords(text.c_str())) {
    const std::string& w = word.str();
    if (w.empty() || w.find_first_of(" \t") != std::string::npos) std::abort();
    const size_t found = text.find(w, at);
    if (found == std::string::npos) std::abort();
    at = found + w.size();
    std::vector<CString> upper{word};
    upper[0].MakeUpper();
    if (ScoreFavorite(CFavoriteItem(word, ""), upper) <= 0) std::abort();
  }
  return 0;
}
