#include "core/MouseGesture.h"

#include <cstdlib>
#include <new>
#include <string>

#include <windows.h>

#include "core/IniTable.h"
#include "core/IniTableFile.h"
#include "core/SaveFile.h"

namespace {

constexpr char kSection[] = "MouseGesture";

CString EntryKey(int n, LPCTSTR lpszField) {
  CString strKey;
  strKey.Format("Item%d_%s", n, lpszField);
  return strKey;
}

const char kDirectionChars[] = {'<', '^', '>', 'v'};

}  // namespace

void CGestureList::ReadTable(const CIniTable& table) {
  clear();
  int nCount = table.GetInt(kSection, "Count", 0);
  // Each entry needs its command key: a larger count only reads keys that
  // are not there, which give no entry.
  const int nKeys = table.GetSectionKeyCount(kSection);
  if (nCount > nKeys) nCount = nKeys;
  for (int i = 0; i < nCount; ++i) {
    CGestureEntry entry;
    entry.command = table.GetInt(kSection, EntryKey(i, "Command"), 0);
    const CString strGesture = table.GetCString(kSection, EntryKey(i, "Gesture"), "");
    for (int j = 0; j < strGesture.GetLength(); ++j) {
      switch (strGesture[j]) {
        case '<': entry.directions.push_back(GESTURE_LEFT); break;
        case '^': entry.directions.push_back(GESTURE_UP); break;
        case '>': entry.directions.push_back(GESTURE_RIGHT); break;
        case 'v': entry.directions.push_back(GESTURE_DOWN); break;
        default: break;
      }
    }
    if (!entry.directions.empty() && entry.command != 0) push_back(std::move(entry));
  }
}

BOOL CGestureList::WriteTable(CIniTable& table) const {
  BOOL ok = table.SetInt(kSection, "Count", static_cast<int>(size()));
  for (std::size_t j = 0; j < size(); ++j) {
    const int n = static_cast<int>(j);
    ok = table.SetString(kSection, EntryKey(n, "Gesture"), GestureStrokeText((*this)[j].directions)) && ok;
    ok = table.SetInt(kSection, EntryKey(n, "Command"), (*this)[j].command) && ok;
  }
  return ok;
}

BOOL CGestureList::Load(LPCTSTR lpszPath) {
  return LoadListFile(lpszPath, *this, [this](const CIniTable& table) { ReadTable(table); });
}

BOOL CGestureList::Save(LPCTSTR lpszPath) const {
  CIniTable table;
  if (!WriteTable(table)) return FALSE;
  return SaveIniTableFile(lpszPath, table);
}

int CGestureList::Match(const CGestureStroke& stroke, BOOL bComplete) const {
  const std::size_t n = stroke.size();
  std::size_t nBest = 1024;
  int nResult = 0;
  for (const CGestureEntry& entry : *this) {
    const std::size_t m = entry.directions.size();
    if (bComplete ? m != n : m > n) continue;
    bool bSame = true;
    for (std::size_t i = 0; i < m && bSame; ++i) bSame = entry.directions[i] == stroke[i];
    if (bSame && n - m < nBest) {
      nBest = n - m;
      nResult = entry.command;
    }
  }
  return nResult;
}

CString GestureStrokeText(const CGestureStroke& stroke) {
  CString strText;
  for (GestureDirection direction : stroke) strText += kDirectionChars[direction & 3];
  return strText;
}

void CGestureRecorder::Start(POINT pt) {
  m_stroke.clear();
  m_ptStart = m_ptLast = pt;
  m_nLastDirection = -1;
}

int CGestureRecorder::Move(POINT pt, int nRange, BOOL* pbAppended) {
  if (pbAppended) *pbAppended = FALSE;
  const long dx = static_cast<long>(pt.x) - m_ptLast.x;
  const long dy = static_cast<long>(pt.y) - m_ptLast.y;
  const long ax = std::labs(dx);
  const long ay = std::labs(dy);
  int nDirection = -1;
  if (ay < ax && ax > nRange)
    nDirection = dx < 1 ? GESTURE_LEFT : GESTURE_RIGHT;
  else if (ax < ay && ay > nRange)
    nDirection = dy < 1 ? GESTURE_UP : GESTURE_DOWN;
  if (nDirection < 0) return -1;
  if (nDirection != m_nLastDirection) {
    m_stroke.push_back(static_cast<GestureDirection>(nDirection));
    m_nLastDirection = nDirection;
    if (pbAppended) *pbAppended = TRUE;
  }
  m_ptLast = pt;
  return nDirection;
}

BOOL CRepeatGate::Pass(DWORD dwNow) {
  if (m_bUsed && dwNow - m_dwLast < m_dwInterval) return FALSE;
  m_bUsed = TRUE;
  m_dwLast = dwNow;
  return TRUE;
}
