#pragma once
// The one way the program saves a file. The bytes go to a temporary file
// beside the target ("<target>.tmp"), which is flushed to the disk and then
// put in the target's place in one step. On any failure the temporary file is
// deleted and the target keeps its old content: a save never leaves a file
// cut short, nor destroys the previous copy before the new one is complete.
#include <cstddef>

#include <afx.h>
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
//
// A group made with bInBackground (the exit's run, where nothing reads a
// file back before the run ends) lets the waits for the disk overlap: a
// save answers once its bytes are in the temporary file whole and the
// target may be replaced (the failures a save meets at the call are
// answered at the call, as above), and the file's flush, then its move into
// place, run beside the caller. While such a group is open, the groups
// nested in it save so too. A second save of a file waits for the first.
// When the outermost group ends, every file is in place or, where its flush
// or move failed, has kept its old content; Finish says which.
class CSaveFileGroup {
 public:
  explicit CSaveFileGroup(BOOL bInBackground = FALSE);
  ~CSaveFileGroup();
  CSaveFileGroup(const CSaveFileGroup&) = delete;
  CSaveFileGroup& operator=(const CSaveFileGroup&) = delete;

  // Waits until every save of the group so far has its file in place
  // (the outermost group also puts the folders' entries on the disk). FALSE,
  // with the platform's error and the target's path in *pstrFailed, when a
  // save that had answered TRUE could not be flushed or put in place; its
  // target kept the old content. The group stays open.
  BOOL Finish(CString* pstrFailed = nullptr);

 private:
  BOOL m_bInBackground;
};
