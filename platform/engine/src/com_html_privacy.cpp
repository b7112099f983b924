// The privacy records of a document and the privacy report that lists them.
#include <windows.h>

#include <oleauto.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/src/com_html_object.h"
#include "user/internal/dialog_template.h"

namespace tw::engine::com {
namespace {

// One row of the enumeration: an address in UTF-8 and the flag word that Next hands out with it.
struct Record {
  std::string url;
  DWORD flags = COOKIEACTION_NONE;
};

// The records are moved in at construction and not changed afterwards, so only the reference count
// and the cursor vary. The count is atomic but the cursor is a plain integer, so one enumerator
// serves one thread at a time.
class PrivacyRecords final : public IEnumPrivacyRecords {
 public:
  explicit PrivacyRecords(std::vector<Record> records) : m_records(std::move(records)) {}

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IEnumPrivacyRecords)) return E_NOINTERFACE;
    *ppv = static_cast<IEnumPrivacyRecords*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override {
    // The new count is kept in a local because the object may be destroyed before the return, and
    // m_refs must not be read after that.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  STDMETHODIMP Reset() override {
    m_next = 0;
    return S_OK;
  }
  STDMETHODIMP GetSize(ULONG* size) override {
    if (!size) return E_POINTER;
    *size = static_cast<ULONG>(m_records.size());
    return S_OK;
  }
  STDMETHODIMP GetPrivacyImpacted(BOOL* impacted) override {
    if (!impacted) return E_POINTER;
    *impacted = FALSE;
    return S_OK;
  }
  STDMETHODIMP Next(BSTR* url, BSTR* policy, LONG* reserved, DWORD* flags) override {
    // Only reserved may be NULL. The other outputs are checked together before any of them is
    // written.
    if (!url || !policy || !flags) return E_POINTER;
    *url = nullptr;
    *policy = nullptr;
    *flags = 0;
    if (reserved) *reserved = 0;
    // At the end the outputs stay cleared and the cursor stays put, so further calls also give
    // S_FALSE until Reset.
    if (m_next >= m_records.size()) return S_FALSE;
    const Record& r = m_records[m_next];
    HRESULT hr = ReturnBstr(url, r.url);
    if (FAILED(hr)) return hr;
    hr = ReturnBstr(policy, "");
    if (FAILED(hr)) {
      // The url string has already been allocated here. A failed call hands out nothing, so it is
      // freed and cleared.
      SysFreeString(*url);
      *url = nullptr;
      return hr;
    }
    *flags = r.flags;
    // The cursor moves only once both strings exist, so a call that ran out of memory can be
    // repeated for the same record.
    ++m_next;
    return S_OK;
  }

 private:
  // Starts at 1 for the creator, which CreatePrivacyRecords gives up with its Release.
  std::atomic<ULONG> m_refs{1};
  std::vector<Record> m_records;
  std::size_t m_next = 0;
};

constexpr WORD kButton = 0x80, kListBox = 0x83, kStatic = 0x82;
constexpr int kUrlLabel = 2;

struct Report {
  std::string url;
  std::vector<std::string> lines;
};

INT_PTR CALLBACK report_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      // The Report lives on the stack of DoPrivacyDlg. The pointer holds because the dialog is
      // modal and that function doesn't return before it closes.
      const auto* r = reinterpret_cast<const Report*>(lp);
      SetWindowTextA(dialog, "Privacy Report");
      SetDlgItemTextA(dialog, kUrlLabel, r->url.c_str());
      for (const std::string& line : r->lines)
        SendDlgItemMessageA(dialog, TW_PRIVACY_REPORT_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      return TRUE;
    }
    case WM_COMMAND:
      // IDCANCEL has no button in the template; it comes from Esc or the caption's close box.
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dialog, LOWORD(wp));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

HRESULT CreatePrivacyRecords(Document& document, REFIID riid, void** ppv) {
  std::vector<Record> records;
  // A document without a URL gives an enumeration of size 0, otherwise there is exactly one
  // record.
  if (!document.url().empty()) records.push_back({document.url(), COOKIEACTION_NONE | PRIVACY_URLISTOPLEVEL});
  auto* object = new PrivacyRecords(std::move(records));
  const HRESULT hr = object->QueryInterface(riid, ppv);
  // Drops the creator's reference. After a successful QueryInterface the caller's reference
  // remains; after a failed one this deletes the object.
  object->Release();
  return hr;
}

// The report lists every record the enumeration holds, from its start.
HRESULT WINAPI DoPrivacyDlg(HWND owner, LPCWSTR url, IEnumPrivacyRecords* records, BOOL) {
  Report report;
  report.url = Utf8(url);
  if (records) {
    // The caller may have read some records already, so the cursor goes back first. It is left at
    // the end afterwards.
    records->Reset();
    for (;;) {
      BSTR address = nullptr, policy = nullptr;
      DWORD flags = 0;
      // S_FALSE and errors both end the list, so a failure part way shortens the report instead of
      // failing it.
      if (records->Next(&address, &policy, nullptr, &flags) != S_OK) break;
      report.lines.push_back(Utf8(address));
      SysFreeString(address);
      SysFreeString(policy);
    }
  }
  tw::detail::DialogTemplateWriter t;
  // The 3 is the number of items and must match the t.item calls that follow.
  t.header(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 3, 320, 180);
  t.item(SS_LEFT, 8, 8, 304, 12, kUrlLabel, kStatic, "");
  t.item(LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 8, 24, 304, 124, TW_PRIVACY_REPORT_LIST,
         kListBox, "");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 262, 158, 50, 14, IDOK, kButton, "Close");
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATE>(t.data()), owner, report_proc,
                                                 reinterpret_cast<LPARAM>(&report));
  // -1 means the dialog could not be created. Closing it with IDOK or IDCANCEL gives S_OK alike.
  return result == -1 ? E_FAIL : S_OK;
}

}  // namespace tw::engine::com
