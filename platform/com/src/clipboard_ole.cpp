// The OLE clipboard: a data object over the clipboard, and putting a data
// object's formats on it.
#include <cstring>
#include <memory>

#include <user/clipboard.h>
#include <winmem.h>

#include "com/internal/classes.h"
#include "com/internal/object.h"
#include "user/internal/clipboard.h"

namespace {

using tw::detail::ClipboardBlock;

// Keeps a lent block alive until the medium that carries it is released.
class BlockKeeper final : public tw::com::Object<IUnknown> {
 public:
  explicit BlockKeeper(std::shared_ptr<ClipboardBlock> b) : m_block(std::move(b)) {}

 private:
  std::shared_ptr<ClipboardBlock> m_block;
};

class ClipboardDataObject final : public tw::com::Object<IDataObject> {
 public:
  void* Find(REFIID riid) override { return IsEqualIID(riid, IID_IDataObject) ? static_cast<IDataObject*>(this) : nullptr; }

  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    HRESULT hr = QueryGetData(format);
    if (FAILED(hr)) return hr;
    auto& c = tw::detail::clipboard();
    if (c.fail_get_data > 0) {
      --c.fail_get_data;
      return DV_E_FORMATETC;
    }
    auto block = tw::detail::clipboard_block(format->cfFormat);
    if (!block) return DV_E_FORMATETC;
    // The clipboard's own block, lent: the keeper holds it until the caller
    // releases the medium, even if the clipboard changes meanwhile.
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block->handle();
    medium->pUnkForRelease = new BlockKeeper(block);
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    if (tw::detail::clipboard().held_by_other) return CLIPBRD_E_CANT_OPEN;
    return IsClipboardFormatAvailable(format->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** e) override {
    if (e) *e = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA** e) override {
    if (e) *e = nullptr;
    return E_NOTIMPL;
  }
};

// A copy of a medium's global block that the clipboard can own.
HANDLE copy_block(HGLOBAL from) {
  SIZE_T size = GlobalSize(from);
  const void* p = GlobalLock(from);
  if (!p) return nullptr;
  HGLOBAL to = GlobalAlloc(GMEM_MOVEABLE, size);
  if (void* q = to ? GlobalLock(to) : nullptr) {
    std::memcpy(q, p, size);
    GlobalUnlock(to);
  }
  GlobalUnlock(from);
  return to;
}

}  // namespace

HRESULT OleGetClipboard(IDataObject** data) {
  if (!data) return E_INVALIDARG;
  *data = nullptr;
  if (!tw::com::thread_initialised()) return CO_E_NOTINITIALIZED;
  if (tw::detail::clipboard().held_by_other) return CLIPBRD_E_CANT_OPEN;
  *data = new ClipboardDataObject();
  return S_OK;
}

HRESULT OleSetClipboard(IDataObject* data) {
  if (!tw::com::thread_initialised()) return CO_E_NOTINITIALIZED;
  auto& c = tw::detail::clipboard();
  if (c.held_by_other || c.open) return CLIPBRD_E_CANT_OPEN;
  if (!data) {
    c.owner = nullptr;
    tw::detail::clear_clipboard_data();
    return S_OK;
  }
  // Every format is rendered first and only then replaces what is there:
  // the object may itself read the clipboard.
  std::vector<UINT> formats;
  for (UINT f = CF_TEXT; f <= CF_DIBV5; ++f)
    if (f != CF_BITMAP && f != CF_PALETTE && f != CF_ENHMETAFILE) formats.push_back(f);
  for (size_t i = 0; i < c.registered.size(); ++i) formats.push_back(static_cast<UINT>(0xC000 + i));
  std::vector<tw::detail::ClipboardEntry> entries;
  for (UINT f : formats) {
    FORMATETC fe{static_cast<CLIPFORMAT>(f), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&fe, &medium))) continue;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
      if (HANDLE copy = copy_block(medium.hGlobal))
        entries.push_back(tw::detail::ClipboardEntry{f, std::make_shared<ClipboardBlock>(f, copy), false});
    }
    ReleaseStgMedium(&medium);
  }
  c.owner = nullptr;
  c.entries = std::move(entries);
  ++c.sequence;
  tw::detail::publish_clipboard();
  return S_OK;
}
