// Reading "AddrMenu.ini" into address menu entries.
#include "bars/AddressMenuItem.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fileapi.h>
#include <handleapi.h>
#include <winnls.h>

namespace {

// Turns the bytes of the menu file into a flat list of entries. ReadAddressMenuFile collects the
// bytes, ParseAddressMenu cuts them into lines, and ParseAddressMenuLine classifies each line by
// its first character, using the prefix table for commands. Nesting is not checked here: submenu
// begins and ends are stored as they come. FindDefaultAddressMenuItem later searches the finished
// list.
struct SchemePrefix {
  const char* prefix;
  int kind;
};
constexpr SchemePrefix kSchemes[] = {
    {"application:", ADDRMENU_APPLICATION},
    {"tarnwick:", ADDRMENU_INTERNAL},
    {"sendmessage:", ADDRMENU_SENDMESSAGE},
};

// The first '|' of the line, walking double-byte characters whole so that a
// trail byte of 0x7C is not taken for it; NULL when there is none.
const char* FindBar(const char* p) {
  while (*p) {
    // The test of p[1] keeps a lead byte at the very end from carrying the walk past the
    // terminator.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0') {
      p += 2;
      continue;
    }
    if (*p == '|') return p;
    ++p;
  }
  return nullptr;
}

constexpr size_t kMaxFileBytes = 4u << 20;

}  // namespace

BOOL ParseAddressMenuLine(LPCTSTR lpszLine, CAddressMenuItem& item) {
  item = CAddressMenuItem();
  if (lpszLine == nullptr) return FALSE;
  switch (lpszLine[0]) {
    case '\0':
    case '#':
      return FALSE;
    case '-':
      item.m_nKind = ADDRMENU_SEPARATOR;
      return TRUE;
    case '[':
      item.m_nKind = ADDRMENU_SUBMENU_BEGIN;
      item.m_strText = lpszLine + 1;
      return TRUE;
    case ']':
      item.m_nKind = ADDRMENU_SUBMENU_END;
      return TRUE;
    default:
      break;
  }
  // ">!Find|tarnwick:go" becomes a default entry for a new window with the text "Find", the
  // internal kind and the command "go".
  const char* pBar = FindBar(lpszLine);
  if (pBar == nullptr) return FALSE;

  const char* pText = lpszLine;
  if (*pText == '>') {
    item.m_bDefault = TRUE;
    ++pText;
  }
  // The marks are read in this order only: in "!>A|x" the '>' stays in the text and marks nothing.
  if (*pText == '!') {
    item.m_nWindowMode = ADDRMENU_NEW_WINDOW;
    ++pText;
  } else if (*pText == '$') {
    item.m_nWindowMode = ADDRMENU_CURRENT_WINDOW;
    ++pText;
  }
  item.m_strText = CString(pText, static_cast<int>(pBar - pText));

  const char* pCommand = pBar + 1;
  item.m_nKind = ADDRMENU_URL;
  // No prefix is the beginning of another, so the order of the table does not matter.
  for (const SchemePrefix& scheme : kSchemes) {
    const size_t nLength = std::strlen(scheme.prefix);
    if (std::strncmp(pCommand, scheme.prefix, nLength) == 0) {
      item.m_nKind = scheme.kind;
      pCommand += nLength;
      break;
    }
  }
  item.m_strCommand = pCommand;
  return TRUE;
}

void ParseAddressMenu(const char* pData, size_t nSize, CAddressMenuList& items) {
  if (pData == nullptr) return;
  std::string line;
  size_t nPos = 0;
  while (nPos < nSize && items.size() < kMaxAddressMenuItems) {
    // One piece as a 1024-byte line buffer takes it: up to 1023 characters,
    // ending after a line-feed. CR LF counts as one line-feed (text mode).
    line.clear();
    // A line of 2000 characters gives pieces of 1023 and 977, and the second is classified by its
    // own first character. After a line of exactly 1023, the leftover line-feed makes an empty
    // line, which adds no entry.
    while (nPos < nSize && line.size() < kAddressMenuLineLength) {
      char ch = pData[nPos++];
      // A CR not followed by a line-feed stays in the text.
      if (ch == '\r' && nPos < nSize && pData[nPos] == '\n') ch = pData[nPos++];
      if (ch == '\n') break;  // dropped
      line.push_back(ch);
    }
    // The buffer is a C string: a NUL byte ends the line's text.
    CAddressMenuItem item;
    if (ParseAddressMenuLine(line.c_str(), item)) items.push_back(std::move(item));
  }
}

BOOL ReadAddressMenuFile(LPCTSTR lpszPath, CAddressMenuList& items) {
  items.clear();
  if (lpszPath == nullptr || *lpszPath == '\0') return FALSE;
  // Sharing for writing lets the file be read while another program has it open for writing.
  HANDLE hFile = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return FALSE;
  std::string bytes;
  char buffer[65536];
  BOOL bOK = TRUE;
  while (bytes.size() < kMaxFileBytes) {
    DWORD nRead = 0;
    if (!ReadFile(hFile, buffer, sizeof buffer, &nRead, nullptr)) {
      bOK = FALSE;
      break;
    }
    if (nRead == 0) break;
    // The last block is cut so that the total never passes the limit; the rest of the file is
    // ignored.
    bytes.append(buffer, std::min<size_t>(nRead, kMaxFileBytes - bytes.size()));
  }
  CloseHandle(hFile);
  // Bytes read before the error are dropped, and items stays empty from the clear above.
  if (!bOK) return FALSE;
  ParseAddressMenu(bytes.data(), bytes.size(), items);
  return TRUE;
}

int FindDefaultAddressMenuItem(const CAddressMenuList& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const CAddressMenuItem& item = items[i];
    // The range test relies on the four kinds that run something having consecutive values.
    if (item.m_bDefault && item.m_nKind >= ADDRMENU_INTERNAL && item.m_nKind <= ADDRMENU_URL)
      return static_cast<int>(i);
  }
  return -1;
}
