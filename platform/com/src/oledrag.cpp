// Drop targets by window, and DoDragDrop through the drag plan.
#include "com/internal/oledrag.h"

#include "user/internal/presenter.h"

#include <map>
#include <mutex>

#include <ole2.h>
#include <user/input.h>
#include <user/messages.h>
#include <user/queue.h>
#include <user/window.h>
#include <winbase.h>
#include <winmem.h>
#include <wintypes.h>
#include <winuser.h>

namespace tw::com {
namespace {

// Shared by all threads. The mutex guards both the map and the plan, and the map holds one
// reference on each target.
struct Registry {
  std::mutex mutex;
  std::map<HWND, IDropTarget*> targets;
  std::function<DWORD(IDataObject*, DWORD)> plan;
};

Registry& registry() {
  static Registry* r = new Registry;  // lives to the end of the process
  return *r;
}

// Walks from hwnd up through its parents to the first registered window. The reference is added
// under the lock, so a revoke on another thread cannot destroy the target first; the caller
// releases it.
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
  // The effect is both input and output, so it is reset: what DragEnter answered must not narrow
  // what DragOver is offered.
  effect = ok;
  target->DragOver(MK_LBUTTON, pt, &effect);
  // A target cannot choose an effect outside ok: with only DROPEFFECT_COPY (1) allowed, an answer
  // of DROPEFFECT_MOVE (2) masks to 0 and the drag leaves.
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

namespace {

DWORD key_state() {
  DWORD k = 0;
  if (GetKeyState(VK_LBUTTON) & 0x8000) k |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) & 0x8000) k |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) & 0x8000) k |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) & 0x8000) k |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) k |= MK_CONTROL;
  if (GetKeyState(VK_MENU) & 0x8000) k |= MK_ALT;
  return k;
}

// The drag as the pointer moves it: the target under the pointer and what
// it last said it would do.
class PointerDrag {
 public:
  PointerDrag(IDataObject* data, IDropSource* source, DWORD ok) : m_data(data), m_source(source), m_ok(ok) {}
  ~PointerDrag() { leave(); }

  // The pointer is at pt: the target under it hears of the drag.
  void over(POINT pt) {
    const HWND hwnd = WindowFromPoint(pt);
    IDropTarget* target = hwnd ? target_for(hwnd) : nullptr;
    const POINTL at{pt.x, pt.y};
    const DWORD keys = key_state();
    if (target != m_target) {
      leave();
      m_target = target;
      if (m_target) {
        m_effect = m_ok;
        if (FAILED(m_target->DragEnter(m_data, keys, at, &m_effect))) m_effect = DROPEFFECT_NONE;
        m_effect &= m_ok;
      }
    } else if (target) {
      target->Release();
      m_effect = m_ok;
      if (FAILED(m_target->DragOver(keys, at, &m_effect))) m_effect = DROPEFFECT_NONE;
      m_effect &= m_ok;
    }
    if (m_source) m_source->GiveFeedback(m_target ? m_effect : DROPEFFECT_NONE);
  }
  // What the source says of the state now: go on, drop or cancel.
  HRESULT ask(bool escape) {
    const DWORD keys = key_state();
    if (m_source) return m_source->QueryContinueDrag(escape ? TRUE : FALSE, keys);
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  DWORD drop(POINT pt) {
    over(pt);
    if (!m_target) return DROPEFFECT_NONE;
    DWORD effect = m_effect;
    if (effect == DROPEFFECT_NONE) {
      leave();
      return DROPEFFECT_NONE;
    }
    const POINTL at{pt.x, pt.y};
    if (FAILED(m_target->Drop(m_data, key_state(), at, &effect))) effect = DROPEFFECT_NONE;
    m_target->Release();
    m_target = nullptr;
    return effect & m_ok;
  }
  void leave() {
    if (!m_target) return;
    m_target->DragLeave();
    m_target->Release();
    m_target = nullptr;
  }

 private:
  IDataObject* m_data;
  IDropSource* m_source;
  DWORD m_ok;
  IDropTarget* m_target = nullptr;
  DWORD m_effect = DROPEFFECT_NONE;
};

// The drag on a display: a loop of its own over the thread's messages.
HRESULT follow_pointer(IDataObject* data, IDropSource* source, DWORD ok, DWORD* effect) {
  *effect = DROPEFFECT_NONE;
  // Where the pointer was at the message that began the drag (the cursor
  // may be further on with input not yet taken).
  const DWORD at = GetMessagePos();
  POINT pt{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  // The capture holds the pointer for the drag, on the window it began in.
  HWND holder = WindowFromPoint(pt);
  if (holder) holder = GetAncestor(holder, GA_ROOT);
  if (!holder) holder = GetActiveWindow();
  const HWND had_capture = GetCapture();
  if (holder) SetCapture(holder);
  PointerDrag drag(data, source, ok);
  drag.over(pt);
  HRESULT result = DRAGDROP_S_CANCEL;
  for (;;) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The loop ends: WM_QUIT stays for the loop that waits for it.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    const bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    if (!mouse && !key) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    // The drag takes the pointer's and the keyboard's messages itself.
    if (msg.message == WM_MOUSEMOVE) drag.over(msg.pt);
    const bool escape = msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE;
    const HRESULT next = drag.ask(escape);
    if (next == DRAGDROP_S_DROP) {
      *effect = drag.drop(msg.pt);
      result = *effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
      break;
    }
    if (next != S_OK) {
      drag.leave();
      result = DRAGDROP_S_CANCEL;
      break;
    }
    // Shift or Ctrl pressed or let go changes what the target would do.
    if (key && !escape) drag.over(msg.pt);
  }
  drag.leave();
  if (holder && GetCapture() == holder) {
    if (had_capture && IsWindow(had_capture)) SetCapture(had_capture);
    else ReleaseCapture();
  }
  return result;
}

}  // namespace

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
  // Reached only for a new entry, so a refused registration takes no reference.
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
  // Released outside the lock, because the target's destructor may call back into the registry and
  // std::mutex cannot be locked twice by one thread.
  target->Release();
  return S_OK;
}

HRESULT DoDragDrop(LPDATAOBJECT data, LPDROPSOURCE source, DWORD ok, LPDWORD effect) {
  if (!data || !effect) return E_INVALIDARG;
  std::function<DWORD(IDataObject*, DWORD)> plan;
  {
    auto& r = tw::com::registry();
    std::lock_guard lock(r.mutex);
    plan = std::move(r.plan);
    r.plan = nullptr;
  }
  if (!plan && tw::user::presenter::hooks()) return tw::com::follow_pointer(data, source, ok, effect);
  *effect = plan ? (plan(data, ok) & ok) : DROPEFFECT_NONE;
  return *effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}
