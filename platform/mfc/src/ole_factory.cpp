// Class factories of framework classes and the application lock.
#include <afxdisp.h>
#include <afxwin.h>

#include <cstring>
#include <string>

#include <com/object.h>
#include <objbase.h>
#include <winreg.h>

namespace {

COleObjectFactory*& first_factory() {
  static COleObjectFactory* first = nullptr;
  return first;
}

int& lock_count() {
  static int count = 0;
  return count;
}

std::string clsid_text(REFCLSID clsid) {
  OLECHAR wide[40] = {};
  StringFromGUID2(clsid, wide, 40);
  std::string s;
  for (const OLECHAR* p = wide; *p; ++p) s.push_back(static_cast<char>(*p));
  return s;
}

bool set_default(const std::string& key, const std::string& value) {
  HKEY k = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LSTATUS st = RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>(value.size() + 1));
  RegCloseKey(k);
  return st == ERROR_SUCCESS;
}

}  // namespace

void AfxOleLockApp() { ++lock_count(); }

static bool& user_ctrl() {
  static bool user = true;
  return user;
}

void AfxOleUnlockApp() {
  if (lock_count() == 0) return;
  if (--lock_count() != 0) return;
  // The user closed the main window while clients held objects: it was only
  // hidden, and closes now that the last one is gone.
  if (user_ctrl()) return;
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->m_pMainWnd : nullptr;
  if (main && main->GetSafeHwnd()) main->PostMessage(WM_CLOSE);
}

void AfxOleSetUserCtrl(BOOL bUserCtrl) { user_ctrl() = bUserCtrl != FALSE; }

BOOL AfxOleGetUserCtrl() { return user_ctrl() ? TRUE : FALSE; }

BOOL AfxOleCanExitApp() { return lock_count() == 0; }

// The COM face of a factory: each CreateInstance makes one object.
class COleObjectFactory::ClassObject : public tw::com::Object<IClassFactory> {
 public:
  explicit ClassObject(COleObjectFactory* owner) : m_owner(owner) {}
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    CObject* object = m_owner ? m_owner->OnCreateObject() : nullptr;
    if (!object) return E_OUTOFMEMORY;
    auto* dispatch = dynamic_cast<IDispatch*>(object);
    if (!dispatch) {
      delete object;
      return E_NOINTERFACE;
    }
    // The object starts with one reference, the creation's.
    const HRESULT hr = dispatch->QueryInterface(riid, ppv);
    dispatch->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    if (lock) AfxOleLockApp();
    else AfxOleUnlockApp();
    return S_OK;
  }
  void Detach() { m_owner = nullptr; }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IClassFactory) ? static_cast<IClassFactory*>(this) : nullptr;
  }

 private:
  COleObjectFactory* m_owner;
};

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCTSTR lpszProgID)
    : m_clsid(clsid), m_pRuntimeClass(pRuntimeClass), m_bMultiInstance(bMultiInstance), m_lpszProgID(lpszProgID) {
  m_pNextFactory = first_factory();
  first_factory() = this;
}

COleObjectFactory::~COleObjectFactory() {
  Revoke();
  for (COleObjectFactory** p = &first_factory(); *p; p = &(*p)->m_pNextFactory) {
    if (*p == this) {
      *p = m_pNextFactory;
      break;
    }
  }
}

CObject* COleObjectFactory::OnCreateObject() { return m_pRuntimeClass ? m_pRuntimeClass->CreateObject() : nullptr; }

BOOL COleObjectFactory::Register() {
  if (m_dwRegister) return TRUE;
  auto* object = new ClassObject(this);
  DWORD cookie = 0;
  const HRESULT hr = CoRegisterClassObject(m_clsid, static_cast<IClassFactory*>(object), CLSCTX_LOCAL_SERVER,
                                           m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE, &cookie);
  if (FAILED(hr)) object->Detach();
  object->Release();
  if (FAILED(hr)) return FALSE;
  m_dwRegister = cookie;
  return TRUE;
}

void COleObjectFactory::Revoke() {
  if (!m_dwRegister) return;
  CoRevokeClassObject(m_dwRegister);
  m_dwRegister = 0;
}

BOOL COleObjectFactory::RegisterAll() {
  BOOL ok = TRUE;
  for (COleObjectFactory* f = first_factory(); f; f = f->m_pNextFactory)
    if (!f->Register()) ok = FALSE;
  return ok;
}

void COleObjectFactory::RevokeAll() {
  for (COleObjectFactory* f = first_factory(); f; f = f->m_pNextFactory) f->Revoke();
}

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister) {
  if (!m_lpszProgID || !*m_lpszProgID) return FALSE;
  const std::string id = clsid_text(m_clsid);
  const std::string progid = m_lpszProgID;
  if (!bRegister) {
    // Leaves first: a key with subkeys is not deleted.
    for (const std::string& key : {progid + "\\CLSID", progid, "CLSID\\" + id + "\\ProgID",
                                   "CLSID\\" + id + "\\LocalServer32", "CLSID\\" + id})
      RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    return TRUE;
  }
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string name = m_pRuntimeClass ? m_pRuntimeClass->m_lpszClassName : progid.c_str();
  bool ok = set_default(progid, name);
  ok = set_default(progid + "\\CLSID", id) && ok;
  ok = set_default("CLSID\\" + id, name) && ok;
  ok = set_default("CLSID\\" + id + "\\ProgID", progid) && ok;
  ok = set_default("CLSID\\" + id + "\\LocalServer32", path) && ok;
  // The desktop's entry of a running class object carries the ProgID the
  // registry gave when it was registered: a class registered before its
  // entries were written registers again, so clients find it by the ProgID.
  // Both happen on this thread, so no client call falls between them.
  if (ok && IsRegistered()) {
    Revoke();
    ok = Register() != FALSE;
  }
  return ok ? TRUE : FALSE;
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
  BOOL ok = TRUE;
  for (COleObjectFactory* f = first_factory(); f; f = f->m_pNextFactory)
    if (!f->UpdateRegistry(bRegister)) ok = FALSE;
  return ok;
}
