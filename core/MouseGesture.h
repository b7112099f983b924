#pragma once
// Mouse gestures: strokes of the four directions drawn with the right
// button, and the bindings of strokes to commands kept in "Gesture.ini"
// (section "MouseGesture": "Count", then for each entry i "Item<i>_Gesture",
// one character a direction, '<' Left, '^' Up, '>' Right, 'v' Down, and
// "Item<i>_Command", the decimal command id). UI thread only.
#include <vector>

#include <afx.h>

class CIniTable;

enum GestureDirection : int {
  GESTURE_LEFT = 0,
  GESTURE_UP = 1,
  GESTURE_RIGHT = 2,
  GESTURE_DOWN = 3,
};

using CGestureStroke = std::vector<GestureDirection>;

struct CGestureEntry {
  CGestureStroke directions;
  int command = 0;
};

// The bindings in file order.
class CGestureList : public std::vector<CGestureEntry> {
 public:
  // Replaces the entries with the table's. Characters other than the four
  // direction characters are skipped; an entry without a direction or with
  // command 0 is left out. A "Count" beyond the keys the section holds reads
  // no more entries than those keys can give.
  void ReadTable(const CIniTable& table);
  // Writes "Count" and every entry (the stroke quoted). FALSE when memory
  // ran out.
  BOOL WriteTable(CIniTable& table) const;
  // Reads the file; a missing file gives no entries and TRUE, one that is
  // there but cannot be read no entries and FALSE.
  BOOL Load(LPCTSTR lpszPath);
  // Replaces the file whole, only once the new one is complete.
  BOOL Save(LPCTSTR lpszPath) const;
  // The command of the best entry for the stroke, 0 when none matches. An
  // entry matches when its directions begin the stroke (bComplete: when they
  // are the whole stroke); the longest one wins, the earlier on a tie.
  int Match(const CGestureStroke& stroke, BOOL bComplete) const;
};

// The stroke as the file writes it ("<v" for Left, Down).
CString GestureStrokeText(const CGestureStroke& stroke);

// Turns the moves of a held right button into directions. A move counts
// when it goes more than the recognised range from where the last counted
// move ended, mostly along one axis; a shorter or exactly diagonal one is
// not counted and the next move is measured from the same point. A repeat
// of the last direction is not recorded again.
class CGestureRecorder {
 public:
  void Start(POINT pt);
  // The direction the move counts for, or -1; *pbAppended is set when it
  // made the stroke longer.
  int Move(POINT pt, int nRange, BOOL* pbAppended = nullptr);
  const CGestureStroke& GetStroke() const { return m_stroke; }
  POINT GetStart() const { return m_ptStart; }

 private:
  CGestureStroke m_stroke;
  POINT m_ptStart = {0, 0};
  POINT m_ptLast = {0, 0};
  int m_nLastDirection = -1;
};

// At most one action in each interval: Pass() is TRUE, and the clock
// restarts, when at least the interval passed since the last action.
class CRepeatGate {
 public:
  explicit CRepeatGate(DWORD dwInterval) : m_dwInterval(dwInterval) {}
  BOOL Pass(DWORD dwNow);

 private:
  DWORD m_dwInterval;
  DWORD m_dwLast = 0;
  BOOL m_bUsed = FALSE;
};
