// The control channel's tree-item request: a tree view's item found by its
// texts, level by level, and where its label lies, so that a test can move
// the pointer onto it or click it.
#include <cstdio>
#include <string>
#include <vector>

#include "user/internal/control_requests.h"
#include "user/src/control_treeview_ops.h"

namespace tw::user::control {
namespace {

std::vector<std::string> levels_of(std::string_view path) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t end = path.find('\n', at);
    out.emplace_back(path.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return out;
}

HTREEITEM next(HWND tree, UINT code, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

std::string text_of(HWND tree, HTREEITEM item) {
  char text[1024] = {};
  TVITEMA tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = sizeof text;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return text;
}

}  // namespace

Outcome tree_item(HWND hwnd, std::string_view path) {
  if (!is_our_window(hwnd)) return {Status::kNoSuchWindow, "no such window"};
  if (!tree::control_of(hwnd)) return {Status::kBadRequest, "not a tree view"};
  HTREEITEM at = next(hwnd, TVGN_ROOT, nullptr);
  HTREEITEM found = nullptr;
  for (const std::string& want : levels_of(path)) {
    while (at && text_of(hwnd, at) != want) at = next(hwnd, TVGN_NEXT, at);
    if (!at || !IsWindow(hwnd)) return {Status::kUnsupported, "no such item"};
    found = at;
    at = next(hwnd, TVGN_CHILD, at);
  }
  char handle[16];
  std::snprintf(handle, sizeof handle, "0x%08X", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(found)));
  RECT label{};
  *reinterpret_cast<HTREEITEM*>(&label) = found;
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT shown{};
  if (!SendMessageA(hwnd, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)) ||
      !IntersectRect(&shown, &label, &client))
    return {Status::kOk, std::string("item ") + handle + " visible 0"};
  return {Status::kOk, std::string("item ") + handle + " label " + std::to_string(label.left) + "," +
                           std::to_string(label.top) + "," + std::to_string(label.right) + "," +
                           std::to_string(label.bottom) + " visible 1"};
}

}  // namespace tw::user::control
