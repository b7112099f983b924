// Drop targets by window, and DoDragDrop through the drag plan.
#include "com/internal/oledrag.h"

#include <map>
#include <mutex>

#include <ole2.h>
#include <winbase.h>
#include <winmem.h>
#include <wintypes.h>
#include <winuser.h>

namespace tw::com {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<HWND, IDropTarget*> targets;
  std::function<DWORD(IDataObject*, DWORD)> plan;
};

Registry& registry() {
  static Registry* r = new Registry;  // lives to the end of the process
  return *r;
}

IDropTarget* target_for(HWND hwnd) {
  Registry& r = registry();
  for (HWND h = hwnd; h; h = GetParent(h)) {
    std::lock_guard lock(r.mutex);
    if (auto it = r.targets.find(h); it != r.targets.end()) {
      it->second->AddRef();
      return it->second;
    }
  }
  return nullptr;
}

}  // namespace

DWORD drag_over_window(HWND hwnd, POINT screen, IDataObject* data, DWORD ok) {
  IDropTarget* target = target_for(hwnd);
  if (!target) return DROPEFFECT_NONE;
  const POINTL pt{screen.x, screen.y};
  DWORD effect = ok;
  target->DragEnter(data, MK_LBUTTON, pt, &effect);
  effect = ok;
  target->DragOver(MK_LBUTTON, pt, &effect);
  effect &= ok;
  if (effect == DROPEFFECT_NONE) {
    target->DragLeave();
  } else {
    target->Drop(data, MK_LBUTTON, pt, &effect);
    effect &= ok;
  }
  target->Release();
  return effect;
}

void set_drag_plan(std::function<DWORD(IDataObject*, DWORD)> plan) {
  std::lock_guard lock(registry().mutex);
  registry().plan = std::move(plan);
}

}  // namespace tw::com

HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET target) {
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  auto& r = tw::com::registry();
  std::lock_guard lock(r.mutex);
  auto [it, added] = r.targets.emplace(hwnd, target);
  if (!added) return DRAGDROP_E_ALREADYREGISTERED;
  target->AddRef();
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  auto& r = tw::com::registry();
  IDropTarget* target = nullptr;
  {
    std::lock_guard lock(r.mutex);
    auto it = r.targets.find(hwnd);
    if (it == r.targets.end()) return DRAGDROP_E_NOTREGISTERED;
    target = it->second;
    r.targets.erase(it);
  }
  target->Release();
  return S_OK;
}

HRESULT DoDragDrop(LPDATAOBJECT data, LPDROPSOURCE, DWORD ok, LPDWORD effect) {
  if (!data || !effect) return E_INVALIDARG;
  std::function<DWORD(IDataObject*, DWORD)> plan;
  {
    auto& r = tw::com::registry();
    std::lock_guard lock(r.mutex);
    plan = std::move(r.plan);
    r.plan = nullptr;
  }
  *effect = plan ? (plan(data, ok) & ok) : DROPEFFECT_NONE;
  return *effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}
