// The snapshot list and its file.
#include "favorites/WindowSnapshot.h"

#include <cstdio>
#include <new>
#include <vector>

#include <windows.h>

#include "core/IniTable.h"
#include "core/SaveFile.h"

namespace {

constexpr const char* kSection = "Snapshot";

// Key names, formatted into one buffer that lives as long as the helper.
class KeyName {
 public:
  LPCTSTR operator()(const char* fmt, int a) {
    std::snprintf(m_buf, sizeof m_buf, fmt, a);
    return m_buf;
  }
  LPCTSTR operator()(const char* fmt, int a, int b) {
    std::snprintf(m_buf, sizeof m_buf, fmt, a, b);
    return m_buf;
  }

 private:
  char m_buf[64];
};

// The number of keys of the first section named "Snapshot" (the one every
// lookup finds), 0 when there is none.
size_t SectionKeyCount(const CIniTable& table) {
  for (int s = 1; s < table.GetSectionCount(); ++s) {
    if (lstrcmpiA(table.GetSectionName(s), kSection) == 0) return static_cast<size_t>(table.GetKeyCount(s));
  }
  return 0;
}

}  // namespace

void ReadWindowSnapshots(const CIniTable& table, CWindowSnapshotList& snapshots) {
  snapshots.clear();
  int count = table.GetInt(kSection, "Count", 0);
  if (count <= 0) return;
  size_t keys = SectionKeyCount(table);
  size_t bound = keys > INI_LIST_SLACK ? keys : INI_LIST_SLACK;
  // The pages of all snapshots together share one allowance of the same size.
  size_t pagesLeft = bound;
  size_t n = static_cast<size_t>(count) < bound ? static_cast<size_t>(count) : bound;
  KeyName key;
  for (size_t i = 0; i < n; ++i) {
    int si = static_cast<int>(i);
    CWindowSnapshot snapshot;
    int pages = table.GetInt(kSection, key("Snapshot%d_Count", si), 0);
    snapshot.strName = table.GetCString(kSection, key("Snapshot%d_Name", si), "<error>");
    size_t m = pages > 0 ? static_cast<size_t>(pages) : 0;
    if (m > pagesLeft) m = pagesLeft;
    pagesLeft -= m;
    snapshot.pages.resize(m);
    for (size_t j = 0; j < m; ++j) {
      int pj = static_cast<int>(j);
      CSessionPage& page = snapshot.pages[j];
      page.strURL = table.GetCString(kSection, key("Snapshot%d_URL%d", si, pj), "<error-item>");
      page.nSecurity = table.GetInt(kSection, key("Snapshot%d_Security%d", si, pj), 0);
      page.nAutoRefresh = table.GetInt(kSection, key("Snapshot%d_AutoRefresh%d", si, pj), 0);
    }
    snapshots.push_back(std::move(snapshot));
  }
}

BOOL WriteWindowSnapshots(CIniTable& table, const CWindowSnapshotList& snapshots) {
  KeyName key;
  BOOL ok = table.SetInt(kSection, "Count", static_cast<int>(snapshots.size()));
  int i = 0;
  for (const CWindowSnapshot& snapshot : snapshots) {
    ok = ok && table.SetInt(kSection, key("Snapshot%d_Count", i), static_cast<int>(snapshot.pages.size()));
    ok = ok && table.SetString(kSection, key("Snapshot%d_Name", i), snapshot.strName);
    int j = 0;
    for (const CSessionPage& page : snapshot.pages) {
      ok = ok && table.SetString(kSection, key("Snapshot%d_URL%d", i, j), page.strURL);
      ok = ok && table.SetInt(kSection, key("Snapshot%d_Security%d", i, j), page.nSecurity);
      ok = ok && table.SetInt(kSection, key("Snapshot%d_AutoRefresh%d", i, j), page.nAutoRefresh);
      ++j;
    }
    if (!ok) return FALSE;
    ++i;
  }
  return ok;
}

BOOL LoadWindowSnapshotFile(LPCTSTR lpszPath, CWindowSnapshotList& snapshots) {
  snapshots.clear();
  HANDLE file = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  BOOL ok = size != INVALID_FILE_SIZE && high == 0;
  std::vector<char> bytes;
  if (ok) {
    try {
      bytes.resize(size);
    } catch (const std::bad_alloc&) {
      ok = FALSE;
    }
  }
  DWORD read = 0;
  if (ok && size > 0) ok = ReadFile(file, bytes.data(), size, &read, nullptr) && read == size;
  CloseHandle(file);
  if (!ok) return FALSE;
  CIniTable table;
  if (!table.Load(bytes.data(), bytes.size())) return FALSE;
  try {
    ReadWindowSnapshots(table, snapshots);
  } catch (const std::bad_alloc&) {
    snapshots.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL SaveWindowSnapshotFile(LPCTSTR lpszPath, const CWindowSnapshotList& snapshots) {
  CIniTable table;
  if (!WriteWindowSnapshots(table, snapshots)) return FALSE;
  CIniBytes image;
  if (!table.SaveImage(image)) return FALSE;
  return SaveFileContents(lpszPath, image.data(), image.size());
}
