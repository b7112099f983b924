// The proxy list, its file and the texts handed to the URL library.
#include "core/ProxyList.h"

#include <string>
#include <string_view>

#include "core/IniTable.h"
#include "core/IniTableFile.h"

namespace {

constexpr char kSection[] = "Proxy";

CString Key(LPCTSTR lpszPrefix, LPCTSTR lpszField) { return CString(lpszPrefix) + lpszField; }

// "<scheme>=host:port;" appended to the text; nothing for an empty host.
void AppendScheme(std::string& text, const char* scheme, const CString& host, int port) {
  if (host.IsEmpty()) return;
  text += scheme;
  text += '=';
  text += static_cast<LPCTSTR>(host);
  text += ':';
  text += std::to_string(port);
  text += ';';
}

}  // namespace

CString CProxyEntry::GetProxyText() const {
  std::string text;
  if (SameSettings) {
    text = static_cast<LPCTSTR>(HTTP);
    text += ':';
    text += std::to_string(HTTPPort);
  } else {
    AppendScheme(text, "http", HTTP, HTTPPort);
    AppendScheme(text, "https", Secue, SecuePort);
    AppendScheme(text, "ftp", FTP, FTPPort);
    AppendScheme(text, "gopher", Gopher, GopherPort);
    AppendScheme(text, "socks", Socks, SocksPort);
  }
  return CString(text.c_str());
}

CString CProxyEntry::GetBypassText() const {
  CString strText = DisableURL;
  if (DisableLocal) strText += ";<local>";
  return strText;
}

namespace {

// An entry's keys in the order they are written: a text or a number each.
struct ProxyField {
  LPCTSTR name;
  CString CProxyEntry::*text;
  int CProxyEntry::*number;
};
const ProxyField kProxyFields[] = {
    {"Title", &CProxyEntry::Title, nullptr},           {"HTTP", &CProxyEntry::HTTP, nullptr},
    {"HTTPPort", nullptr, &CProxyEntry::HTTPPort},     {"Secue", &CProxyEntry::Secue, nullptr},
    {"SecuePort", nullptr, &CProxyEntry::SecuePort},   {"FTP", &CProxyEntry::FTP, nullptr},
    {"FTPPort", nullptr, &CProxyEntry::FTPPort},       {"Gopher", &CProxyEntry::Gopher, nullptr},
    {"GopherPort", nullptr, &CProxyEntry::GopherPort}, {"Socks", &CProxyEntry::Socks, nullptr},
    {"SocksPort", nullptr, &CProxyEntry::SocksPort},   {"SameSettings", nullptr, &CProxyEntry::SameSettings},
    {"DisableLocal", nullptr, &CProxyEntry::DisableLocal}, {"DisableURL", &CProxyEntry::DisableURL, nullptr},
};

}  // namespace

void CProxyList::ReadEntry(const CIniTable& table, LPCTSTR lpszPrefix, CProxyEntry& entry) {
  // The texts are read whole, past the engine's usual cut: a long bypass
  // list or host comes back as it was saved.
  auto text = [&](LPCTSTR field, CString& value) {
    if (LPCTSTR stored = table.FindValue(kSection, Key(lpszPrefix, field))) {
      const std::string_view treated = IniTreatValue(stored);
      value = CString(treated.data(), static_cast<int>(treated.size()));
    }
  };
  auto number = [&](LPCTSTR field, int& value) { value = table.GetInt(kSection, Key(lpszPrefix, field), value); };
  for (const ProxyField& f : kProxyFields)
    if (f.text)
      text(f.name, entry.*f.text);
    else
      number(f.name, entry.*f.number);
}

BOOL CProxyList::WriteEntry(CIniTable& table, LPCTSTR lpszPrefix, const CProxyEntry& entry) {
  BOOL ok = TRUE;
  auto text = [&](LPCTSTR field, const CString& value) {
    ok = table.SetString(kSection, Key(lpszPrefix, field), value) && ok;
  };
  auto number = [&](LPCTSTR field, int value) { ok = table.SetInt(kSection, Key(lpszPrefix, field), value) && ok; };
  for (const ProxyField& f : kProxyFields)
    if (f.text)
      text(f.name, entry.*f.text);
    else
      number(f.name, entry.*f.number);
  return ok;
}

void CProxyList::ReadTable(const CIniTable& table) {
  clear();
  int nCount = table.GetInt(kSection, "Count", 0);
  // Each entry needs a key of its own at least.
  const int nKeys = table.GetSectionKeyCount(kSection);
  if (nCount > nKeys) nCount = nKeys;
  for (int i = 0; i < nCount; ++i) {
    CString strPrefix;
    strPrefix.Format("Proxy%d_", i);
    CProxyEntry entry;
    ReadEntry(table, strPrefix, entry);
    push_back(entry);
  }
}

BOOL CProxyList::WriteTable(CIniTable& table) const {
  BOOL ok = table.SetInt(kSection, "Count", static_cast<int>(size()));
  for (std::size_t i = 0; i < size(); ++i) {
    CString strPrefix;
    strPrefix.Format("Proxy%d_", static_cast<int>(i));
    ok = WriteEntry(table, strPrefix, (*this)[i]) && ok;
  }
  return ok;
}

BOOL CProxyList::Load(LPCTSTR lpszPath) {
  return LoadListFile(lpszPath, *this, [this](const CIniTable& table) { ReadTable(table); });
}

BOOL CProxyList::Save(LPCTSTR lpszPath) const {
  CIniTable table;
  if (!WriteTable(table)) return FALSE;
  return SaveIniTableFile(lpszPath, table);
}

std::vector<CString> CProxyList::GetTitles() const {
  std::vector<CString> titles;
  titles.reserve(size());
  for (const CProxyEntry& entry : *this) titles.push_back(entry.Title);
  return titles;
}

CProxyList ParseProxyLines(const CString& strText) {
  CProxyList entries;
  const std::string_view text(strText, static_cast<std::size_t>(strText.GetLength()));
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(i, end - i);
    i = end + 1;
    if (line.empty()) continue;
    CProxyEntry entry;
    entry.Title = CString(line.data(), static_cast<int>(line.size()));
    const std::size_t colon = line.rfind(':');
    if (colon == std::string_view::npos) {
      entry.HTTP = entry.Title;
    } else {
      entry.HTTP = CString(line.data(), static_cast<int>(colon));
      entry.HTTPPort = IniParseInt(line.substr(colon + 1));
    }
    entries.push_back(entry);
  }
  return entries;
}
