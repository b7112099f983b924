// Reads any bytes as "Proxy.ini": never more entries than the section holds
// keys, the proxy and bypass texts built from every entry hold each host
// whole, and the entries written back read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/IniTable.h"
#include "core/ProxyList.h"

namespace {

bool Same(const CProxyEntry& a, const CProxyEntry& b) {
  return a.Title == b.Title && a.HTTP == b.HTTP && a.HTTPPort == b.HTTPPort && a.Secue == b.Secue &&
         a.SecuePort == b.SecuePort && a.FTP == b.FTP && a.FTPPort == b.FTPPort && a.Gopher == b.Gopher &&
         a.GopherPort == b.GopherPort && a.Socks == b.Socks && a.SocksPort == b.SocksPort &&
         a.SameSettings == b.SameSettings && a.DisableLocal == b.DisableLocal && a.DisableURL == b.DisableURL;
}

CProxyList RoundTrip(const CProxyList& list) {
  CIniTable table;
  if (!list.WriteTable(table)) std::abort();
  CIniBytes image;
  if (!table.SaveImage(image)) std::abort();
  CIniTable loaded;
  if (!loaded.Load(image.data(), image.size())) std::abort();
  CProxyList back;
  back.ReadTable(loaded);
  return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  CIniTable table;
  if (!table.Load(data, size)) return 0;
  CProxyList list;
  list.ReadTable(table);
  int nKeys = 0;
  for (int i = 1; i < table.GetSectionCount(); ++i) nKeys += table.GetKeyCount(i);
  if (static_cast<int>(list.size()) > nKeys) std::abort();
  for (const CProxyEntry& entry : list) {
    const std::string proxy(entry.GetProxyText());
    const std::string bypass(entry.GetBypassText());
    if (proxy.find(static_cast<LPCTSTR>(entry.HTTP)) == std::string::npos) std::abort();
    if (!entry.SameSettings && !entry.Socks.IsEmpty() &&
        proxy.find("socks=" + std::string(entry.Socks) + ":" + std::to_string(entry.SocksPort) + ";") ==
            std::string::npos)
      std::abort();
    if (bypass.compare(0, static_cast<std::size_t>(entry.DisableURL.GetLength()), entry.DisableURL) != 0) std::abort();
  }
  // A text may lose blanks or quotes at its ends on the first write; from
  // then on the entries keep what they are.
  const CProxyList once = RoundTrip(list);
  if (once.size() != list.size()) std::abort();
  const CProxyList twice = RoundTrip(once);
  for (std::size_t i = 0; i < once.size(); ++i)
    if (!Same(once[i], twice[i])) std::abort();
  return 0;
}
