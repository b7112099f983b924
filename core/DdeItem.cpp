#include "core/DdeItem.h"

#include <windows.h>

#include <climits>

namespace {

constexpr int kMaxField = 4095;
constexpr int kMaxInfo = 1023;

BOOL IsLead(const char* p) { return IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0'; }

// Reads one field from p and moves p past it and its comma.
CString ReadField(const char*& p, BOOL bEscapes) {
  std::string out;
  auto keep = [&](char c) {
    if (static_cast<int>(out.size()) < kMaxField) out += c;
  };
  const BOOL bQuoted = *p == '"';
  if (bQuoted) ++p;
  while (*p) {
    if (IsLead(p)) {
      // A pair is kept whole or not at all.
      if (static_cast<int>(out.size()) + 2 <= kMaxField) out.append(p, 2);
      p += 2;
      continue;
    }
    if (bQuoted ? *p == '"' : *p == ',') break;
    if (bEscapes && *p == '\\' && p[1]) {
      ++p;
      if (IsLead(p)) continue;  // the pair is read as such
      keep(*p++);
      continue;
    }
    keep(*p++);
  }
  if (bQuoted) {
    // What follows the closing quote up to the comma is not part of it.
    while (*p && *p != ',') p += IsLead(p) ? 2 : 1;
  }
  if (*p == ',') ++p;
  return CString(out.c_str());
}

void PutValue(std::vector<BYTE>& out, std::size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

void AppendEscaped(std::string& out, const char* p) {
  while (*p) {
    if (IsLead(p)) {
      out.append(p, 2);
      p += 2;
      continue;
    }
    // A lead byte without its trail would take the closing quote as its
    // trail in a reader's eyes: it is left out.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && !p[1]) break;
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p++;
  }
}

}  // namespace

DdeItemFields ParseDdeItem(LPCSTR lpszItem) {
  DdeItemFields f;
  const char* p = lpszItem ? lpszItem : "";
  f.strURL = ReadField(p, FALSE);
  f.strSaveAs = ReadField(p, FALSE);
  f.strWindowID = ReadField(p, TRUE);
  f.strFlags = ReadField(p, FALSE);
  return f;
}

int DdeWindowIDToIndex(LPCSTR lpszWindowID, int nTabCount) {
  const CString strID(lpszWindowID ? lpszWindowID : "");
  if (strID == "4294967295" || strID == "0xFFFFFFFF") return -1;
  // The leading decimal number, as atoi reads it, held within int.
  const char* p = strID;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const BOOL bNegative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long n = 0;
  while (*p >= '0' && *p <= '9') {
    n = n * 10 + (*p++ - '0');
    if (n > INT_MAX) return -1;
  }
  if (bNegative) n = -n;
  return n >= 1 && n <= nTabCount ? static_cast<int>(n - 1) : -1;
}

std::vector<BYTE> MakeDdeWindowList(int nTabCount) {
  std::vector<BYTE> out(2000, 0);
  const int n = nTabCount < 0 ? 0 : nTabCount > 499 ? 499 : nTabCount;
  for (int i = 0; i < n; ++i) PutValue(out, static_cast<std::size_t>(i) * 4, static_cast<DWORD>(i + 1));
  return out;
}

CString MakeDdeWindowInfo(LPCSTR lpszURL, LPCSTR lpszTitle) {
  std::string text = "\"";
  AppendEscaped(text, lpszURL ? lpszURL : "");
  text += "\",\"";
  AppendEscaped(text, lpszTitle ? lpszTitle : "");
  text += "\",\"\"";
  if (static_cast<int>(text.size()) > kMaxInfo) {
    // Cut at a character boundary that leaves no escape without its byte.
    std::size_t at = 0, cut = 0;
    while (at < static_cast<std::size_t>(kMaxInfo)) {
      std::size_t step = IsLead(text.c_str() + at) ? 2 : text[at] == '\\' ? 2 : 1;
      if (at + step > static_cast<std::size_t>(kMaxInfo)) break;
      at += step;
      cut = at;
    }
    text.resize(cut);
  }
  return CString(text.c_str());
}

std::vector<BYTE> MakeDdeWindowID(int nIndex) {
  std::vector<BYTE> out(4, 0);
  PutValue(out, 0, static_cast<DWORD>(nIndex + 1));
  return out;
}
