#pragma once
// The one way the program saves a file. The bytes go to a temporary file
// beside the target ("<target>.tmp"), which is flushed to the disk and then
// put in the target's place in one step. On any failure the temporary file is
// deleted and the target keeps its old content: a save never leaves a file
// cut short, nor destroys the previous copy before the new one is complete.
#include <cstddef>

#include <windows.h>

// A target that holds exactly these bytes already is not written again.
// TRUE when the target now holds exactly these bytes (size 0: an empty file).
// FALSE, with the platform's last error, when the temporary file cannot be
// created or written whole, or the target cannot be replaced (for example a
// read-only target, or a missing folder).
BOOL SaveFileContents(LPCTSTR path, const void* data, size_t size);

// A run of saves that belong together (the exit's settings and lists). While
// a group lives, each save still puts its complete, flushed file in place
// before it returns, with the same result; the folders' entries, the new
// names, reach the disk once per folder when the outermost group ends,
// instead of once per file. A crash before that leaves each file with its
// old or its new content, whole. Groups nest; the UI thread's only.
class CSaveFileGroup {
 public:
  CSaveFileGroup();
  ~CSaveFileGroup();
  CSaveFileGroup(const CSaveFileGroup&) = delete;
  CSaveFileGroup& operator=(const CSaveFileGroup&) = delete;
};
