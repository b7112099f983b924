// Any bytes as the address texts a tab takes from pages and other programs:
// the on-load script suffix, a search result's query value in each of the
// search engines' encodings, and the percent-encoding that keeps a page's
// text inside a command-line argument or a query value.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "browser/QuillmarView.h"
#include "core/URLText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  // The texts are NUL-terminated: cut at the first NUL as the program would.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* psz = text.c_str();

  CString strURL, strName;
  if (CQuillmarView::ParseScriptSuffix(psz, strURL, strName)) {
    if (strURL.GetLength() > static_cast<int>(std::strlen(psz))) std::abort();
    if (std::strstr(strName, "<script")) {
      // The name is what follows the first suffix; it may hold anything but
      // never reaches past the text.
      if (strName.GetLength() > static_cast<int>(std::strlen(psz))) std::abort();
    }
  }
  for (int nEncode = 0; nEncode <= 3; ++nEncode) (void)CQuillmarView::DecodeQueryValue(psz, nEncode);

  const CString strEncoded = PercentEncode(psz, "@.-_+");
  for (const char* p = strEncoded; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("@.-_+%", c);
    if (!plain) std::abort();  // nothing can end the argument it stands in
  }
  // A mail address: nothing that could end an argument or a quoted
  // argument survives, and encoding again changes nothing.
  const CString strMail = EncodeNonURIBytes(psz);
  for (const char* p = strMail; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) std::abort();
  }
  if (EncodeNonURIBytes(strMail) != strMail) std::abort();
  return 0;
}
