// The control's commands (ExecWB, QueryStatusWB): the page's dialogs, the
// clipboard commands over the top page's selection and the text size.
// The dialogs are modeless top-level windows of the engine, closed by their
// user (or by whoever watches for them).
#include <string>

#include <engine/dom.h>
#include <engine/frame.h>
#include <windows.h>

#include "engine/src/com_browser.h"
#include "engine/src/com_browser_util.h"
#include "engine/src/embedding.h"

namespace tw::engine::com {
namespace {

constexpr const char* kDialogClass = "Internet Explorer_TridentDlgFrame";
// Both bounds are inclusive; ExecWB checks new text sizes against them and reports them as the
// zoom range.
constexpr int kSmallestText = 0, kLargestText = 4;

struct DialogCommand {
  OLECMDID id;
  const char* caption;
};

// ExecWB looks here before its own switch, so an id in this table opens a dialog there.
// QueryStatusWB lists the same ids by hand, and a new entry has to be added in both places.
constexpr DialogCommand kDialogs[] = {
    {OLECMDID_SAVEAS, "Save Web Page"},
    {OLECMDID_PRINT, "Print"},
    {OLECMDID_PRINTPREVIEW, "Print Preview"},
    {OLECMDID_PAGESETUP, "Page Setup"},
    {OLECMDID_PROPERTIES, "Properties"},
};

// Returns a pointer into the static table, or null for an id that is not a dialog command.
const DialogCommand* DialogOf(OLECMDID id) {
  for (const DialogCommand& d : kDialogs)
    if (d.id == id) return &d;
  return nullptr;
}

void ShowDialog(const char* caption, const std::string& text) {
  WNDCLASSEXA wc{};
  if (!GetClassInfoExA(nullptr, kDialogClass, &wc)) {
    wc.cbSize = sizeof wc;
    // The default procedure is enough: it destroys the window on WM_CLOSE, so nothing here has to
    // keep the handle.
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = kDialogClass;
    RegisterClassExA(&wc);
  }
  HWND window = CreateWindowExA(0, kDialogClass, caption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200,
                                200, 420, 240, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "Static", text.c_str(), WS_CHILD | WS_VISIBLE, 10, 10, 390, 180, window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr, nullptr);
}

// Puts the UTF-8 text on the clipboard as Unicode text.
bool CopyToClipboard(const std::string& text) {
  BSTR wide = Utf8ToBstr(text);
  if (!wide) return false;
  const UINT n = SysStringLen(wide);
  // The clipboard takes only movable global memory. The extra character is for the terminator:
  // "ab" needs 3 characters, 6 bytes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(WCHAR));
  bool done = false;
  if (memory) {
    auto* p = static_cast<WCHAR*>(GlobalLock(memory));
    std::copy(wide, wide + n, p);
    p[n] = 0;
    GlobalUnlock(memory);
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      CloseClipboard();
    }
    // After a successful SetClipboardData the system owns the block and it must not be freed. In
    // every other case, such as a clipboard held open by another program, it is still ours.
    if (!done) GlobalFree(memory);
  }
  SysFreeString(wide);
  return done;
}

}  // namespace

STDMETHODIMP WebBrowserObject::QueryStatusWB(OLECMDID id, OLECMDF* status) {
  if (!status) return E_POINTER;
  Document* document = m_browser->top().document();
  DWORD f = 0;
  switch (id) {
    case OLECMDID_SAVEAS:
    case OLECMDID_PRINT:
    case OLECMDID_PRINTPREVIEW:
    case OLECMDID_PAGESETUP:
    case OLECMDID_PROPERTIES:
    case OLECMDID_SELECTALL:
      f = OLECMDF_SUPPORTED | (document ? OLECMDF_ENABLED : 0);
      break;
    case OLECMDID_COPY:
      // Copy is enabled only for a text selection, the same test ExecWB makes before it copies.
      f = OLECMDF_SUPPORTED | (document && document->selection().type() == "Text" ? OLECMDF_ENABLED : 0);
      break;
    case OLECMDID_CUT:
    case OLECMDID_PASTE:
    case OLECMDID_UNDO:
      // Pages are not editable.
      f = OLECMDF_SUPPORTED;
      break;
    case OLECMDID_ZOOM:
    case OLECMDID_GETZOOMRANGE:
      f = OLECMDF_SUPPORTED | OLECMDF_ENABLED;
      break;
    default:
      // An unknown command leaves `*status` unwritten, so the caller has to look at the result
      // first.
      return OLECMDERR_E_NOTSUPPORTED;
  }
  *status = static_cast<OLECMDF>(f);
  return S_OK;
}

STDMETHODIMP WebBrowserObject::ExecWB(OLECMDID id, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) {
  Document* document = m_browser->top().document();
  if (const DialogCommand* dialog = DialogOf(id)) {
    if (!document) return OLECMDERR_E_DISABLED;
    // Printing without a prompt opens no window; it is only recorded as a decision on the top
    // frame.
    if (id == OLECMDID_PRINT && option == OLECMDEXECOPT_DONTPROMPTUSER) {
      m_browser->top().AddDecision("printed");
      return S_OK;
    }
    ShowDialog(dialog->caption, m_browser->LocationName() + "\r\n" + m_browser->LocationURL());
    return S_OK;
  }
  switch (id) {
    case OLECMDID_SELECTALL:
      if (!document) return OLECMDERR_E_DISABLED;
      // A text range fresh from the document spans the whole page, so selecting it selects
      // everything.
      document->createTextRange().select();
      return S_OK;
    case OLECMDID_COPY: {
      if (!document || document->selection().type() != "Text") return OLECMDERR_E_DISABLED;
      return CopyToClipboard(document->selection().createRange().text()) ? S_OK : E_FAIL;
    }
    case OLECMDID_CUT:
    case OLECMDID_PASTE:
    case OLECMDID_UNDO:
      return OLECMDERR_E_DISABLED;
    case OLECMDID_ZOOM: {
      // Zoom both sets and reads: with no number in `in` the size stays as it is and is only
      // reported through `out`.
      if (const std::optional<LONG> size = ArgLong(in)) {
        // A size out of range, such as 5, is refused before anything changes, and `out` is left
        // untouched.
        if (*size < kSmallestText || *size > kLargestText) return E_INVALIDARG;
        m_text_size = static_cast<int>(*size);
        // Without a window the size is just remembered, and DoVerb applies it when it creates one.
        if (m_window) NoteTextSize(m_window, m_text_size);
      }
      if (out) {
        // Clearing first frees whatever the caller's variant held, so it must arrive initialised.
        VariantClear(out);
        V_VT(out) = VT_I4;
        V_I4(out) = m_text_size;
      }
      return S_OK;
    }
    case OLECMDID_GETZOOMRANGE:
      if (!out) return E_POINTER;
      VariantClear(out);
      V_VT(out) = VT_I4;
      // The smallest size goes in the low word and the largest in the high word: 0 and 4 give
      // 0x00040000.
      V_I4(out) = MAKELONG(kSmallestText, kLargestText);
      return S_OK;
    default:
      return OLECMDERR_E_NOTSUPPORTED;
  }
}

}  // namespace tw::engine::com
