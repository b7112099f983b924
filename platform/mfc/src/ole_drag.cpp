// COleDataObject, COleDataSource and COleDropTarget over the layer's OLE
// drag and drop.
#include <afxole.h>

#include <cstring>
#include <map>

#include <com/data_object.h>
#include <com/object.h>

namespace {

// The default request when a caller gives no FORMATETC: content aspect, the whole of the data
// (lindex -1), no target device, in a global memory block.
FORMATETC GlobalFormat(CLIPFORMAT cf) { return FORMATETC{cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

}  // namespace

// --- COleDataObject ----------------------------------------------------------------------
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease) {
  // The old object goes first. Attaching the pointer already held therefore needs a reference
  // taken beforehand, as Drop does: AddRef makes two, this Release leaves one. With bAutoRelease
  // FALSE the caller keeps its reference and must outlive the attachment.
  Release();
  m_lpDataObject = lpDataObject;
  m_bAutoRelease = bAutoRelease;
}

// Hands the pointer over without releasing it. If it was attached with auto release, that
// reference is now the caller's to drop.
LPDATAOBJECT COleDataObject::Detach() {
  LPDATAOBJECT p = m_lpDataObject;
  m_lpDataObject = nullptr;
  m_bAutoRelease = FALSE;
  return p;
}

void COleDataObject::Release() {
  if (m_lpDataObject && m_bAutoRelease) m_lpDataObject->Release();
  m_lpDataObject = nullptr;
  m_bAutoRelease = FALSE;
}

// With bAddRef FALSE the pointer is only borrowed and is good until the next Attach or Release;
// with TRUE the caller must release it.
LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef) const {
  if (m_lpDataObject && bAddRef) m_lpDataObject->AddRef();
  return m_lpDataObject;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const {
  if (!m_lpDataObject) return FALSE;
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : GlobalFormat(cfFormat);
  // The cfFormat argument wins over the format inside a FORMATETC the caller passed; the other
  // fields of that structure are kept.
  fe.cfFormat = cfFormat;
  // Compared with S_OK rather than tested with SUCCEEDED, so a success code such as S_FALSE also
  // counts as not available.
  return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

// The block returned belongs to the caller, who frees it. Null covers no attached object, a
// refused format and a medium that holds no global block.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const {
  if (!m_lpDataObject) return nullptr;
  FORMATETC fe = lpFormatEtc ? *lpFormatEtc : GlobalFormat(cfFormat);
  fe.cfFormat = cfFormat;
  // Only a global block can be returned, so a tymed from the caller's FORMATETC is replaced.
  fe.tymed = TYMED_HGLOBAL;
  STGMEDIUM medium{};
  if (FAILED(m_lpDataObject->GetData(&fe, &medium))) return nullptr;
  if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
    ReleaseStgMedium(&medium);
    return nullptr;
  }
  // With no pUnkForRelease the receiver of the medium owns the block, so it passes straight on and
  // ReleaseStgMedium must not run: that would free it.
  if (!medium.pUnkForRelease) return medium.hGlobal;
  // Another object owns the block: hand out a copy.
  HGLOBAL hCopy = tw::com::CopyGlobalBlock(medium.hGlobal);
  // The copy has to be made before this call, which lets the owner free the original.
  ReleaseStgMedium(&medium);
  return hCopy;
}

// --- COleDataSource ----------------------------------------------------------------------
class COleDataSource::Impl : public tw::com::GlobalDataObject {};

COleDataSource::COleDataSource() : m_pImpl(new Impl) {}

COleDataSource::~COleDataSource() {
  // Others may still hold references from GetDataObject, so the Release below need not be the last
  // one. The contents are dropped now and do not wait for that.
  m_pImpl->Empty();
  m_pImpl->Release();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC) {
  if (!hGlobal) return;
  m_pImpl->SetBlock(cfFormat, hGlobal);
}

void COleDataSource::Empty() { m_pImpl->Empty(); }

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, void*) {
  DWORD effect = DROPEFFECT_NONE;
  // Any result but a completed drop, a cancel or a failure alike, is reported as DROPEFFECT_NONE,
  // whatever effect holds by then.
  if (::DoDragDrop(m_pImpl, nullptr, dwEffects, &effect) != DRAGDROP_S_DROP) return DROPEFFECT_NONE;
  return effect;
}

LPDATAOBJECT COleDataSource::GetDataObject() {
  // The caller gets a reference of its own and must release it; the object can then outlive this
  // data source.
  m_pImpl->AddRef();
  return m_pImpl;
}

// --- COleDropTarget ----------------------------------------------------------------------
class COleDropTarget::Impl : public tw::com::Object<IDropTarget> {
 public:
  // OLE holds references to this object, so it can outlive the COleDropTarget. The destructor
  // there clears owner, and the methods below test it before calling through it.
  COleDropTarget* owner = nullptr;
  // Holds the dragged object from DragEnter until DragLeave or Drop, because DragOver is not given
  // it again.
  COleDataObject data;

  CWnd* Window() const { return owner ? CWnd::FromHandle(owner->m_hWnd) : nullptr; }
  // OLE passes screen coordinates, while the owner's handlers take points relative to the
  // registered window.
  CPoint ClientPoint(POINTL pt) const {
    POINT p{pt.x, pt.y};
    if (owner) ::ScreenToClient(owner->m_hWnd, &p);
    return CPoint(p.x, p.y);
  }

  STDMETHODIMP DragEnter(IDataObject* pData, DWORD keys, POINTL pt, DWORD* pEffect) override {
    if (!pEffect) return E_INVALIDARG;
    // pEffect is both input and output: the effects the source allows come in, the chosen one goes
    // out. The input is saved before the default answer overwrites it.
    const DWORD ok = *pEffect;
    *pEffect = DROPEFFECT_NONE;
    if (!owner || !pData) return S_OK;
    // Attach with TRUE will release the pointer later, so it needs a reference of its own here.
    pData->AddRef();
    data.Attach(pData, TRUE);
    *pEffect = owner->OnDragEnter(Window(), &data, keys, ClientPoint(pt)) & (ok | DROPEFFECT_SCROLL);
    return S_OK;
  }
  STDMETHODIMP DragOver(DWORD keys, POINTL pt, DWORD* pEffect) override {
    if (!pEffect) return E_INVALIDARG;
    const DWORD ok = *pEffect;
    *pEffect = DROPEFFECT_NONE;
    // Nothing is attached when DragEnter had no owner or no data; the answer then stays
    // DROPEFFECT_NONE.
    if (!owner || !data.GetIDataObject(FALSE)) return S_OK;
    *pEffect = owner->OnDragOver(Window(), &data, keys, ClientPoint(pt)) & (ok | DROPEFFECT_SCROLL);
    return S_OK;
  }
  STDMETHODIMP DragLeave() override {
    // The owner hears of the leave while the data object is still attached; only then is it let
    // go.
    if (owner) owner->OnDragLeave(Window());
    data.Release();
    return S_OK;
  }
  STDMETHODIMP Drop(IDataObject* pData, DWORD keys, POINTL pt, DWORD* pEffect) override {
    if (!pEffect) return E_INVALIDARG;
    const DWORD ok = *pEffect;
    *pEffect = DROPEFFECT_NONE;
    if (owner && pData) {
      pData->AddRef();
      data.Attach(pData, TRUE);
      const CPoint point = ClientPoint(pt);
      // The effect is worked out afresh at the drop point and cut to what the source allows. If
      // the source allows copy (1) and the handler answers copy or move (3), 3 & 1 leaves copy.
      // The scroll bit, let through while dragging, is masked out unless the source passed it.
      const DROPEFFECT effect = owner->OnDragOver(Window(), &data, keys, point) & ok;
      // The source is told of an effect only if OnDrop accepts. Otherwise it sees DROPEFFECT_NONE,
      // so a refused move does not make it delete its data.
      if (effect != DROPEFFECT_NONE && owner->OnDrop(Window(), &data, effect, point)) *pEffect = effect;
    }
    data.Release();
    return S_OK;
  }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IDropTarget) ? static_cast<IDropTarget*>(this) : nullptr;
  }
};

COleDropTarget::COleDropTarget() : m_pImpl(new Impl) { m_pImpl->owner = this; }

COleDropTarget::~COleDropTarget() {
  // The order matters: the window is unregistered while the owner is still whole, then the back
  // pointer is cut, then this side's reference is dropped. Calls that arrive through a remaining
  // reference find no owner.
  Revoke();
  m_pImpl->owner = nullptr;
  m_pImpl->Release();
}

BOOL COleDropTarget::Register(CWnd* pWnd) {
  // One target serves one window at a time; a second Register fails until Revoke has cleared
  // m_hWnd.
  if (!pWnd || !pWnd->m_hWnd || m_hWnd) return FALSE;
  if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, m_pImpl))) return FALSE;
  m_hWnd = pWnd->m_hWnd;
  return TRUE;
}

// Can be called repeatedly: without a registered window it does nothing. The destructor relies on
// this.
void COleDropTarget::Revoke() {
  if (!m_hWnd) return;
  ::RevokeDragDrop(m_hWnd);
  m_hWnd = nullptr;
}

// A class that overrides only OnDragOver thereby answers the entry too.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

// The default refuses everything, and since Drop asks here first, OnDrop is not reached until a
// derived class answers with an effect.
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
