/*
 * Chooses which registry class and root path the kit's settings use, and lets a holder create its
 * store on first request and hand out the same one afterwards.
 */
#include <bcgregistry.h>

namespace {

CRuntimeClass* g_pStoreClass = nullptr;

}  // namespace

BOOL SetKitStoreClass(CRuntimeClass* pStoreClass) {
  if (pStoreClass && !pStoreClass->IsDerivedFrom(RUNTIME_CLASS(CBCGRegistry))) return FALSE;
  g_pStoreClass = pStoreClass;
  return TRUE;
}

CRuntimeClass* GetKitStoreClass() { return g_pStoreClass; }

CString GetKitSettingsRoot(LPCTSTR, LPCTSTR lpszProfileName) {
  if (lpszProfileName && *lpszProfileName) return CString(lpszProfileName);
  return CString("SOFTWARE\\Verlowe\\");
}

CBCGRegistry& CBCGRegistrySP::CreateKitStore(BOOL bAdmin, BOOL bReadOnly) {
  // Once a store exists, bAdmin and bReadOnly of later calls have no effect.
  if (m_pRegistry) return *m_pRegistry;
  CObject* pObject = g_pStoreClass ? g_pStoreClass->CreateObject() : nullptr;
  // The cast relies on SetKitStoreClass admitting only classes derived from CBCGRegistry.
  m_pRegistry = pObject ? static_cast<CBCGRegistry*>(pObject) : new CBCGRegistry;
  m_pRegistry->m_bReadOnly = bReadOnly;
  m_pRegistry->m_strCurrentPath = bAdmin ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
  m_pRegistry->m_bAdmin = bAdmin;
  m_pRegistry->m_bHolderFlag = m_bHolderFlag;
  return *m_pRegistry;
}
