#pragma once
// CWindowSnapshot: a named set of pages that reopen together, each with its
// packed switches and auto-refresh period, and the file "Snapshot.ini" that
// keeps the list of them (newest first).
//
// The file has one section, "Snapshot": "Count", then for each snapshot i
// "Snapshot<i>_Count" and "Snapshot<i>_Name", then for each of its pages j
// "Snapshot<i>_URL<j>", "Snapshot<i>_Security<j>" and
// "Snapshot<i>_AutoRefresh<j>", in that order. A missing name reads
// "<error>", a missing URL "<error-item>", a missing number 0.
//
// A damaged count cannot make a load loop for long or exhaust memory: the
// snapshots read, and the pages read over all of them, are each bounded by
// the number of keys the section holds (at least INI_LIST_SLACK, so that a
// small count over missing keys still reads as many entries as it says).
#include <deque>
#include <string>
#include <vector>

#include <afx.h>

#include "favorites/SessionPage.h"

class CIniTable;

struct CWindowSnapshot {
  std::vector<CSessionPage> pages;
  CString strName;
};

using CWindowSnapshotList = std::deque<CWindowSnapshot>;

// At most this many snapshots are saved.
constexpr int kMaxWindowSnapshots = 128;

// Replaces the list with the table's snapshots.
void ReadWindowSnapshots(const CIniTable& table, CWindowSnapshotList& snapshots);
// Sets the list's keys into the table in the file's order; FALSE when
// memory runs out.
BOOL WriteWindowSnapshots(CIniTable& table, const CWindowSnapshotList& snapshots);

// The same over a file's bytes. Bytes in the form the program writes are
// read straight through; any other bytes as a table. Throws std::bad_alloc.
void ReadWindowSnapshotBytes(const char* data, size_t size, CWindowSnapshotList& snapshots);
// The file's bytes for the list: the bytes WriteWindowSnapshots and a
// table's image give. FALSE when memory runs out.
BOOL WriteWindowSnapshotImage(const CWindowSnapshotList& snapshots, std::string& image);

// The file: a missing or unreadable one gives an empty list (FALSE). A save
// replaces the file only with a complete new one; FALSE when it could not.
BOOL LoadWindowSnapshotFile(LPCTSTR lpszPath, CWindowSnapshotList& snapshots);
BOOL SaveWindowSnapshotFile(LPCTSTR lpszPath, const CWindowSnapshotList& snapshots);
