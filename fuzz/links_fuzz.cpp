// The link and image collectors over any HTML and page URL: the input is the
// page URL, a NUL byte and the HTML. Every resolved address keeps the
// collector's count, a resolved relative link never loses the page's
// scheme and host, and one that begins with "//" keeps the page's scheme.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/URLText.h"
#include "platform/testing/base.h"

namespace {

const size_t kMaxInput = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput || size < 2) return 0;
  // The first byte picks the code page: double-byte walking is the risky part.
  tw::testing::ScopedCodePage page(data[0] & 1 ? 932 : 1252);
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t split = input.find('\0');
  if (split == std::string::npos) return 0;
  std::string url = input.substr(0, split);
  std::string html = input.substr(split + 1);
  html = html.substr(0, std::strlen(html.c_str()));

  CURLList raw, links, images, srcs;
  CollectHrefValues(raw, html.c_str());
  ExtractLinkURLs(links, html.c_str(), url.c_str());
  CollectSrcValues(srcs, html.c_str());
  ExtractImageURLs(images, html.c_str(), url.c_str());
  if (raw.GetCount() != links.GetCount() || srcs.GetCount() != images.GetCount()) std::abort();

  // On a web page every relative link stays on the page's host.
  if (url.rfind("http://h/", 0) == 0 && url.find('\\') == std::string::npos &&
      url.find(":\\") == std::string::npos) {
    for (int i = 0; i < raw.GetCount(); ++i) {
      const CString& v = raw[i];
      if (v.Find("://") >= 0 || v.Find(":\\") >= 0 || v.Find("mailto:") == 0) continue;
      if (links[i].Find(v.Find("//") == 0 ? "http://" : "http://h/") != 0) std::abort();
    }
  }
  GetURLDirectory(url.c_str(), TRUE);
  GetURLRoot(url.c_str(), FALSE);
  StripURLFragment(url.c_str());
  return 0;
}
