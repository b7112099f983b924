// The data object over blocks of global memory.
#include <com/data_object.h>

#include <cstring>

#include <winmem.h>

namespace tw::com {

// Returns a new block that the caller owns, or null when none can be allocated. A source of size 0
// gives one zero byte, since a movable block of size 0 has no memory to lock.
HGLOBAL CopyGlobalBlock(HGLOBAL source) {
  const SIZE_T size = ::GlobalSize(source);
  HGLOBAL copy = ::GlobalAlloc(GHND, size ? size : 1);
  if (!copy) return nullptr;
  const void* from = ::GlobalLock(source);
  void* to = ::GlobalLock(copy);
  if (from && to && size) std::memcpy(to, from, size);
  ::GlobalUnlock(copy);
  ::GlobalUnlock(source);
  return copy;
}

GlobalDataObject::GlobalDataObject(const std::map<CLIPFORMAT, std::string>& formats) {
  for (const auto& [cf, bytes] : formats) {
    HGLOBAL block = ::GlobalAlloc(GHND, bytes.size() ? bytes.size() : 1);
    // A format that gets no block is left out, and GetData then answers DV_E_FORMATETC for it.
    if (!block) continue;
    if (void* p = ::GlobalLock(block); p && !bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    SetBlock(cf, block);
  }
}

// Takes ownership of the block and frees the one it replaces. A null block changes nothing.
void GlobalDataObject::SetBlock(CLIPFORMAT cf, HGLOBAL block) {
  if (!block) return;
  auto [it, added] = m_blocks.emplace(cf, block);
  if (!added) {
    ::GlobalFree(it->second);
    it->second = block;
  }
}

void GlobalDataObject::Empty() {
  for (auto& [cf, block] : m_blocks) ::GlobalFree(block);
  m_blocks.clear();
}

STDMETHODIMP GlobalDataObject::GetData(FORMATETC* fe, STGMEDIUM* medium) {
  if (!fe || !medium) return E_INVALIDARG;
  auto it = m_blocks.find(fe->cfFormat);
  // The tymed field is a mask: TYMED_HGLOBAL | TYMED_ISTREAM is served with global memory,
  // TYMED_ISTREAM alone is refused.
  if (it == m_blocks.end() || !(fe->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
  // The receiver frees what it gets, because pUnkForRelease is null, so it must have its own copy
  // and not the stored block.
  HGLOBAL copy = CopyGlobalBlock(it->second);
  if (!copy) return E_OUTOFMEMORY;
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = copy;
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

STDMETHODIMP GlobalDataObject::QueryGetData(FORMATETC* fe) {
  return fe && m_blocks.count(fe->cfFormat) && (fe->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
}

}  // namespace tw::com
