// The control channel's OLE drag request: a data object of the formats the
// request gives, dragged onto a window's drop target and dropped (contract
// in user/internal/control_requests.h).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <ole2.h>
#include <winuser.h>

#include <com/data_object.h>
#include <com/object.h>

#include "com/internal/oledrag.h"
#include "shell/src/control_oledrag.h"

namespace tw::shell {
namespace {

using namespace tw::user::control;

CLIPFORMAT format_of(const std::string& name) {
  if (name == "CF_TEXT") return CF_TEXT;
  if (name == "CF_HDROP") return CF_HDROP;
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() < 6)
    return static_cast<CLIPFORMAT>(std::atoi(name.c_str()));
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name.c_str()));
}

// The formats of the payload: "NAME\nSIZE\n" then SIZE bytes, repeated.
bool formats_of(const std::string& payload, std::map<CLIPFORMAT, std::string>& out) {
  std::size_t at = 0;
  while (at < payload.size()) {
    const std::size_t name_end = payload.find('\n', at);
    if (name_end == std::string::npos) return false;
    const std::size_t size_end = payload.find('\n', name_end + 1);
    if (size_end == std::string::npos || size_end == name_end + 1 || size_end - name_end > 10) return false;
    const std::string size_text = payload.substr(name_end + 1, size_end - name_end - 1);
    if (size_text.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::size_t size = std::strtoul(size_text.c_str(), nullptr, 10);
    if (size > payload.size() - size_end - 1) return false;
    const CLIPFORMAT format = format_of(payload.substr(at, name_end - at));
    if (!format) return false;
    out[format] = payload.substr(size_end + 1, size);
    at = size_end + 1 + size;
  }
  return true;
}

}  // namespace

Outcome control_ole_drag(HWND hwnd, const std::vector<std::uint64_t>& a, const std::string& payload) {
  if (!is_our_window(hwnd)) return {Status::kNoSuchWindow, "no such window"};
  if (!a.empty() && a.size() != 2) return {Status::kBadRequest, "an OLE drag takes x y or no point"};
  std::map<CLIPFORMAT, std::string> formats;
  if (!formats_of(payload, formats)) return {Status::kBadRequest, "an OLE drag takes NAME\\nSIZE\\nbytes..."};
  POINT pt = request_point(hwnd, a);
  ClientToScreen(hwnd, &pt);
  IDataObject* data = nullptr;
  tw::com::CreateInstance<tw::com::GlobalDataObject>(IID_IDataObject, reinterpret_cast<void**>(&data), formats);
  if (!data) return {Status::kUnsupported, "no data object"};
  const DWORD effect = tw::com::drag_over_window(hwnd, pt, data, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  data->Release();
  char reply[32];
  std::snprintf(reply, sizeof reply, "effect %u", static_cast<unsigned>(effect));
  return {Status::kOk, reply, true};
}

}  // namespace tw::shell
