// Reflection of a control's drawing messages to its own object, so that an
// owner-drawn or coloured control class draws itself wherever it is placed.
#include "mfc/src/wnd_reflect.h"

namespace tw::mfc {
namespace {

HWND control_of(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!lParam) return nullptr;
  if (message == WM_DRAWITEM) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    return dis->CtlType == ODT_MENU ? nullptr : dis->hwndItem;
  }
  if (message == WM_MEASUREITEM) {
    const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
    if (mis->CtlType == ODT_MENU || !parent->m_hWnd) return nullptr;
    return ::GetDlgItem(parent->m_hWnd, static_cast<int>(mis->CtlID));
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return reinterpret_cast<HWND>(lParam);
  return nullptr;
}

}  // namespace

bool reflect_to_control(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  HWND control = control_of(parent, message, wParam, lParam);
  if (!control) return false;
  CWnd* child = CWnd::FromHandlePermanent(control);
  if (!child || child == parent) return false;
  LRESULT result = 0;
  if (!child->OnChildNotify(message, wParam, lParam, &result)) return false;
  if (pResult) *pResult = result;
  return true;
}

}  // namespace tw::mfc
