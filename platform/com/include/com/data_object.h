#pragma once
// An IDataObject over blocks of global memory, one per clipboard format:
// GetData hands out a fresh copy of the format's block (TYMED_HGLOBAL
// only), QueryGetData says whether the format is held; nothing else is
// offered. The object owns its blocks and frees them when it goes.
#include <map>
#include <string>

#include <com/object.h>
#include <objidl.h>

namespace tw::com {

class GlobalDataObject : public Object<IDataObject> {
 public:
  GlobalDataObject() = default;
  // The bytes of each format, copied into blocks of their own.
  explicit GlobalDataObject(const std::map<CLIPFORMAT, std::string>& formats);

  // Takes the block; one held for the format before is freed.
  void SetBlock(CLIPFORMAT cf, HGLOBAL block);
  void Empty();

  STDMETHODIMP GetData(FORMATETC* fe, STGMEDIUM* medium) override;
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* fe) override;
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

 protected:
  ~GlobalDataObject() override { Empty(); }
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IDataObject) ? static_cast<IDataObject*>(this) : nullptr;
  }

 private:
  std::map<CLIPFORMAT, HGLOBAL> m_blocks;
};

// A copy of a block of global memory; NULL when memory runs out.
HGLOBAL CopyGlobalBlock(HGLOBAL source);

}  // namespace tw::com
