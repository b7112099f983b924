#pragma once
// CProxyEntry: one proxy server of the user's list, copied by value;
// CProxyList: the entries in order (the position is the entry's index),
// kept by the main frame and stored in "Proxy.ini", section "Proxy":
// "Count", then for each entry i the fourteen keys "Proxy<i>_Title",
// "Proxy<i>_HTTP", "Proxy<i>_HTTPPort", "Proxy<i>_Secue", ...,
// "Proxy<i>_DisableURL" in the order of the fields. UI thread only.
#include <vector>

#include <afx.h>

class CIniTable;

struct CProxyEntry {
  CString Title;
  CString HTTP;
  int HTTPPort = 80;
  CString Secue;
  int SecuePort = 80;
  CString FTP;
  int FTPPort = 80;
  CString Gopher;
  int GopherPort = 80;
  CString Socks;
  int SocksPort = 80;
  int SameSettings = 1;  // nonzero: the HTTP host and port serve every protocol
  int DisableLocal = 0;  // nonzero: local addresses bypass the proxy
  CString DisableURL;    // address beginnings separated by ";"

  // The proxy text handed to the URL library: "host:port" of HTTP with
  // SameSettings, else "http=h:p;https=h:p;ftp=h:p;gopher=h:p;socks=h:p;"
  // for the hosts that are not empty. Built whole however long the hosts.
  CString GetProxyText() const;
  // DisableURL, then ";<local>" with DisableLocal.
  CString GetBypassText() const;
};

class CProxyList : public std::vector<CProxyEntry> {
 public:
  // Reads one entry's keys under the prefix ("Proxy3_"); a missing key
  // leaves the entry's value as it was. Texts are read whole, however long.
  static void ReadEntry(const CIniTable& table, LPCTSTR lpszPrefix, CProxyEntry& entry);
  static BOOL WriteEntry(CIniTable& table, LPCTSTR lpszPrefix, const CProxyEntry& entry);
  // Replaces the entries with the table's. A negative "Count" reads none; a
  // damaged one is cut to the number of keys the section holds.
  void ReadTable(const CIniTable& table);
  // "Count" and every entry into the table. FALSE when memory ran out.
  BOOL WriteTable(CIniTable& table) const;
  // Reads the file. A missing file gives no entries and TRUE; a file that
  // exists but cannot be read gives no entries and FALSE.
  BOOL Load(LPCTSTR lpszPath);
  // Replaces the file whole, only once the new one is complete.
  BOOL Save(LPCTSTR lpszPath) const;
  // The entries' titles in order.
  std::vector<CString> GetTitles() const;
};

// The entries that the lines of Add to Proxy List make: lines end at CR or
// LF, empty ones are skipped; each line is the Title; with a ":" the text
// before the last one is the HTTP host and the leading integer after it the
// port (its leading digits, 0 without any, clamped to the int range),
// otherwise the whole line is the host with port 80.
CProxyList ParseProxyLines(const CString& strText);
