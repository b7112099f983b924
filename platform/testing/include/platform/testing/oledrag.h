#pragma once
// Test driver of OLE drag and drop: plan where the next DoDragDrop ends,
// see what it offered, and drag a data object onto a window's drop target.
#include <map>
#include <string>
#include <vector>

#include <windows.h>
#include <winuser.h>
#include <ole2.h>

namespace tw::testing {

// What one DoDragDrop offered: the effects it allowed and the bytes of each
// format read (whole global blocks, as GlobalSize gives them).
struct OfferedDrag {
  bool happened = false;
  DWORD ok_effects = 0;
  std::map<CLIPFORMAT, std::string> data;
};

// For its lifetime, the next DoDragDrop is recorded; it is cancelled unless
// DropOn names a window. CF_TEXT and CF_HDROP are read; Read adds formats.
class DragPlan {
 public:
  DragPlan();
  ~DragPlan();
  DragPlan(const DragPlan&) = delete;
  DragPlan& operator=(const DragPlan&) = delete;

  // The drag ends on hwnd at the client point.
  void DropOn(HWND hwnd, POINT client);
  void Read(CLIPFORMAT format);
  const OfferedDrag& offered() const { return m_offered; }

 private:
  OfferedDrag m_offered;
  std::vector<CLIPFORMAT> m_formats;
  HWND m_target = nullptr;
  POINT m_client{};
};

// Drags data over hwnd at the client point and drops it there; the effect
// the target gave (DROPEFFECT_NONE also when no target is registered).
DWORD DragOnto(HWND hwnd, POINT client, IDataObject* data,
               DWORD ok = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

// A data object with one global block per format holding the bytes given;
// the caller releases it.
IDataObject* MakeDataObject(const std::map<CLIPFORMAT, std::string>& formats);

}  // namespace tw::testing
