/*
 * Plays the user's part in OLE drags. A DragPlan installs a callback that records what a drag
 * offers and then carries it to the chosen window, while DragOnto does the carrying directly for a
 * data object the caller holds. Both take a client point and turn it into a screen point first.
 * Targets and extra formats are read when the drag runs, so they must be set before it.
 */
#include "platform/testing/oledrag.h"

#include <cstring>

#include <com/data_object.h>
#include <com/object.h>

#include "com/internal/oledrag.h"

namespace tw::testing {
namespace {

// An empty result stands for a failed read as well as for empty data. The length is that of the
// whole global block, so a text keeps its terminating zero.
std::string read_format(IDataObject* data, CLIPFORMAT format) {
  FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&fe, &medium))) return {};
  std::string bytes;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
    const char* p = static_cast<const char*>(GlobalLock(medium.hGlobal));
    if (p) bytes.assign(p, GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return bytes;
}

POINT to_screen(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return client;
}


}  // namespace

DragPlan::DragPlan() : m_formats{CF_TEXT, CF_HDROP} {
  tw::com::set_drag_plan([this](IDataObject* data, DWORD ok) -> DWORD {
    m_offered.happened = true;
    m_offered.ok_effects = ok;
    for (CLIPFORMAT f : m_formats) {
      FORMATETC fe{f, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
      if (data->QueryGetData(&fe) == S_OK) m_offered.data[f] = read_format(data, f);
    }
    // Without a target the offer is still recorded, but the drag ends with no effect.
    if (!m_target) return DROPEFFECT_NONE;
    return tw::com::drag_over_window(m_target, to_screen(m_target, m_client), data, ok);
  });
}

DragPlan::~DragPlan() { tw::com::set_drag_plan(nullptr); }

void DragPlan::DropOn(HWND hwnd, POINT client) {
  m_target = hwnd;
  m_client = client;
}

void DragPlan::Read(CLIPFORMAT format) { m_formats.push_back(format); }

DWORD DragOnto(HWND hwnd, POINT client, IDataObject* data, DWORD ok) {
  return tw::com::drag_over_window(hwnd, to_screen(hwnd, client), data, ok);
}

IDataObject* MakeDataObject(const std::map<CLIPFORMAT, std::string>& formats) {
  IDataObject* object = nullptr;
  tw::com::CreateInstance<tw::com::GlobalDataObject>(IID_IDataObject, reinterpret_cast<void**>(&object), formats);
  return object;
}

}  // namespace tw::testing
