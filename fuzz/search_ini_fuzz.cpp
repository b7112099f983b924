// Any "Search.ini" image, read as the program reads it, written back and read
// again (the same engines), each engine's encoding applied to a keyword of
// the input in every mode, the shortcut prefix and the words of the keyword.
// The first byte picks the code page; the input up to the first NUL is the
// file, the rest the keyword.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "browser/SearchEngine.h"
#include "core/IniTable.h"
#include "platform/testing/base.h"

namespace {

const size_t kMaxInput = 64 * 1024;

bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '.' || c == '_';
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes a URL-encoded text stands for; aborts on anything the encoder
// never writes.
std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= s.size()) std::abort();
      const int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
      if (hi < 0 || lo < 0) std::abort();
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      std::abort();
    }
  }
  return out;
}

bool SameEngine(const CSearchEngine& a, const CSearchEngine& b) {
  return a.Name == b.Name && a.First == b.First && a.Last == b.Last && a.Lock == b.Lock && a.Encode == b.Encode &&
         a.Shortcut == b.Shortcut && a.Icon == b.Icon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (size > kMaxInput) size = kMaxInput;
  tw::testing::ScopedCodePage page(data[0] & 1 ? 932 : 1252);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t nul = input.find('\0');
  const std::string file = input.substr(0, nul);
  const std::string keyword = nul == std::string::npos ? std::string("a b") : input.substr(nul + 1);
  const std::string keywordText = keyword.substr(0, keyword.find('\0'));

  CIniTable table;
  if (!table.Load(file.data(), file.size())) std::abort();
  CSearchEngineList engines;
  engines.Read(table);
  if (engines.size() > static_cast<size_t>(INI_LIST_SLACK) + file.size()) std::abort();

  CIniTable written;
  engines.Write(written);
  CIniBytes image;
  if (!written.SaveImage(image)) std::abort();
  CIniTable reread;
  if (!reread.Load(image.data(), image.size())) std::abort();
  CSearchEngineList back;
  back.Read(reread);
  if (back.size() != engines.size()) std::abort();
  for (size_t i = 0; i < engines.size(); ++i)
    if (!SameEngine(engines[i], back[i])) std::abort();

  // Each mode over the keyword; the first few engines over it too.
  CSearchEngine probe;
  for (int mode = -1; mode <= 4; ++mode) {
    probe.Encode = mode;
    CString text{std::string_view(keywordText)};
    EncodeSearchKeyword(text, probe);
    if (mode == 1 && Decode(text.str()) != keywordText) std::abort();
    if (mode == 2 || mode == 3) Decode(text.str());
    if (mode != 1 && mode != 2 && mode != 3 && text.str().find_first_of(" #&+,;=?") != std::string::npos) std::abort();
  }
  for (size_t i = 0; i < engines.size() && i < 8; ++i) {
    CString text{std::string_view(keywordText)};
    EncodeSearchKeyword(text, engines[i]);
  }

  TCHAR letter = 0;
  int prefix = 0;
  const CString keywordString{std::string_view(keywordText)};
  if (ParseShortcutPrefix(keywordString, letter, prefix)) {
    if (prefix != 2 && prefix != 3) std::abort();
    if (prefix >= keywordString.GetLength()) std::abort();
    engines.FindByShortcut(letter);
  }

  CStringArray words;
  SplitSearchWords(keywordString, words);
  size_t total = 0;
  for (INT_PTR i = 0; i < words.GetSize(); ++i) {
    if (words[i].IsEmpty() || words[i].Find(' ') >= 0) std::abort();
    total += static_cast<size_t>(words[i].GetLength());
  }
  if (total > keywordText.size()) std::abort();
  return 0;
}
