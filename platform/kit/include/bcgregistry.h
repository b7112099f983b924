#pragma once
// The toolbar kit's settings store: every save and restore of the kit's state
// (toolbars, menus, shortcuts, user tools, bar sizes, window placement) goes
// through an object of class CBCGRegistry, which the kit obtains from a
// CBCGRegistrySP holder for each save or restore.
//
// The program chooses the class: SetKitStoreClass installs a class derived
// from CBCGRegistry, and every holder then creates an object of that class.
// Without one, holders create a plain CBCGRegistry, which never touches the
// system registry: it keeps its values in a process-wide table in memory
// (sections named by the store's current path) that is never written
// anywhere.
//
// Values of other kinds travel as byte blocks, archived by the framework's
// CArchive into memory; each class decides only how it keeps byte blocks,
// strings and numbers:
// - object by pointer: the archive of `ar << pObject`;
// - object in place and the containers below: the object's own Serialize;
// - point: the archive of a CDWordArray of 5 elements {x, y, 0, 0, 0};
// - rectangle: its 16 bytes (left, top, right, bottom, 32-bit little-endian);
// - word array: the count as a 32-bit integer, then each 16-bit word.
// The containers the kit stores are CObList, CByteArray, CDWordArray,
// CStringArray and CStringList (in place) and CWordArray (as above). Reading
// one empties it first; reading a CObList also deletes the objects it held.
//
// Every write fails while the read-only flag is set. UI thread only.
#include <cstdlib>
#include <new>

#include <afx.h>

// Stores one process-wide setting: which class the holders instantiate.
// NULL or a class derived from CBCGRegistry: installed, TRUE. Any other
// class: refused, FALSE (the installed class stays).
BOOL SetKitStoreClass(CRuntimeClass* pStoreClass);
CRuntimeClass* GetKitStoreClass();

// The root below which the kit keeps its keys: the profile name when it is
// not empty, else "SOFTWARE\Verlowe\". The postfix and the section name the
// application gives the kit are not part of it.
CString GetKitSettingsRoot(LPCTSTR lpszPostFix, LPCTSTR lpszProfileName);

class CBCGRegistry : public CObject {
  DECLARE_DYNCREATE(CBCGRegistry)
  friend class CBCGRegistrySP;

 public:
  CBCGRegistry();
  CBCGRegistry(BOOL bAdmin, BOOL bReadOnly);
  ~CBCGRegistry() override;

  BOOL IsReadOnly() const { return m_bReadOnly; }
  BOOL IsAdmin() const { return m_bAdmin; }
  const CString& GetCurrentPath() const { return m_strCurrentPath; }
  const CString& GetLastOpenedPath() const { return m_strLastOpenedPath; }
  BOOL GetHolderFlag() const { return m_bHolderFlag; }

  // The operations, in the kit's order. Paths are relative to the current
  // key; see each class for what a path and a name mean to it.
  virtual BOOL ReadSubKeys(CStringArray& SubKeys);  // a gap of this class (FIXME): FALSE
  virtual BOOL VerifyKey(LPCTSTR pszPath);
  virtual BOOL VerifyValue(LPCTSTR pszValue);
  virtual BOOL CreateKey(LPCTSTR pszPath);
  virtual BOOL Open(LPCTSTR pszPath);
  virtual void Close();
  virtual BOOL DeleteValue(LPCTSTR pszValue);
  virtual BOOL DeleteKey(LPCTSTR pszPath, BOOL bAdmin = FALSE);

  virtual BOOL Write(LPCTSTR pszKey, CObject* pObj);
  virtual BOOL Write(LPCTSTR pszKey, CObject& obj);
  virtual BOOL Write(LPCTSTR pszKey, CObList& list);
  virtual BOOL Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes);
  virtual BOOL Write(LPCTSTR pszKey, const POINT& point);
  virtual BOOL Write(LPCTSTR pszKey, const RECT& rect);
  virtual BOOL Write(LPCTSTR pszKey, CWordArray& wcArray);
  virtual BOOL Write(LPCTSTR pszKey, CByteArray& bcArray);
  virtual BOOL Write(LPCTSTR pszKey, CDWordArray& dwcArray);
  virtual BOOL Write(LPCTSTR pszKey, CStringArray& scArray);
  virtual BOOL Write(LPCTSTR pszKey, CStringList& scStringList);
  virtual BOOL Write(LPCTSTR pszKey, LPCTSTR pszVal);
  virtual BOOL Write(LPCTSTR pszKey, DWORD dwVal);
  virtual BOOL Write(LPCTSTR pszKey, int iVal);

  // Reads leave the argument unchanged when they return FALSE, except the
  // containers (emptied first), the string (emptied) and an object read in
  // place (which may have read part of itself).
  // pObj: a new object of the class that was written; the caller deletes it.
  virtual BOOL Read(LPCTSTR pszKey, CObject*& pObj);
  virtual BOOL Read(LPCTSTR pszKey, CObject& obj);
  virtual BOOL Read(LPCTSTR pszKey, CObList& list);
  // *ppData: a new block of *pBytes bytes (new[]), the caller frees it.
  virtual BOOL Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes);
  virtual BOOL Read(LPCTSTR pszKey, RECT& rect);
  // TRUE whenever the byte block was there; the point changes only when the
  // block holds the archived array of at least two elements.
  virtual BOOL Read(LPCTSTR pszKey, POINT& point);
  virtual BOOL Read(LPCTSTR pszKey, CByteArray& bcArray);
  virtual BOOL Read(LPCTSTR pszKey, CWordArray& wcArray);
  virtual BOOL Read(LPCTSTR pszKey, CDWordArray& dwcArray);
  virtual BOOL Read(LPCTSTR pszKey, CStringArray& scArray);
  virtual BOOL Read(LPCTSTR pszKey, CStringList& scStringList);
  virtual BOOL Read(LPCTSTR pszKey, CString& sVal);
  virtual BOOL Read(LPCTSTR pszKey, DWORD& dwVal);
  virtual BOOL Read(LPCTSTR pszKey, int& iVal);
  virtual BOOL ReadKeyValues(CStringArray& Values);  // a gap of this class (FIXME): FALSE

 protected:
  // Archives through serialize into a byte block and writes it; FALSE when
  // the archive fails (the exception is taken care of).
  template <class Serializer>
  BOOL WriteArchived(LPCTSTR pszKey, Serializer serialize);
  // Reads the byte block and hands it to deserialize in a load archive;
  // FALSE when the block is missing or the archive fails.
  template <class Deserializer>
  BOOL ReadArchived(LPCTSTR pszKey, Deserializer deserialize);

  // Kept for the shape of the kit's class: the last value handed out.
  LPBYTE m_pLastValue = nullptr;
  UINT m_nLastValueType = 0;  // 0 to 4
  UINT m_nLastValueSize = 0;
  CString m_strCurrentPath;  // "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE" at first
  BOOL m_bAdmin = FALSE;
  CString m_strLastOpenedPath;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bHolderFlag = FALSE;  // copied from the holder that created the object
};

// The kit's store holder: creates the store for one save or restore and
// deletes it with itself.
class CBCGRegistrySP {
 public:
  explicit CBCGRegistrySP(BOOL bHolderFlag = FALSE) : m_bHolderFlag(bHolderFlag) {}
  ~CBCGRegistrySP() { delete m_pRegistry; }
  CBCGRegistrySP(const CBCGRegistrySP&) = delete;
  CBCGRegistrySP& operator=(const CBCGRegistrySP&) = delete;

  // The first call creates the store: an object of the installed class (a
  // plain CBCGRegistry when none is installed), with this read-only flag,
  // this admin flag, the current path "HKEY_LOCAL_MACHINE" (admin) or
  // "HKEY_CURRENT_USER", and the holder's flag. Later calls return the same
  // object, whatever their arguments.
  CBCGRegistry& CreateKitStore(BOOL bAdmin, BOOL bReadOnly);

 private:
  CBCGRegistry* m_pRegistry = nullptr;
  BOOL m_bHolderFlag;
};

// --- Implementation of the archive helpers -----------------------------------

template <class Serializer>
BOOL CBCGRegistry::WriteArchived(LPCTSTR pszKey, Serializer serialize) {
  if (m_bReadOnly) return FALSE;
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  try {
    CMemFile file(1024);
    {
      CArchive ar(&file, CArchive::store, 4096);
      serialize(ar);
      ar.Close();
    }
    nBytes = static_cast<UINT>(file.GetLength());
    pData = file.Detach();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  BOOL ok = Write(pszKey, pData, nBytes);
  free(pData);
  return ok;
}

template <class Deserializer>
BOOL CBCGRegistry::ReadArchived(LPCTSTR pszKey, Deserializer deserialize) {
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!Read(pszKey, &pData, &nBytes)) return FALSE;
  BOOL ok = TRUE;
  try {
    CMemFile file(pData, nBytes);
    CArchive ar(&file, CArchive::load, 4096);
    deserialize(ar);
  } catch (CException* e) {
    e->Delete();
    ok = FALSE;
  } catch (const std::bad_alloc&) {
    ok = FALSE;
  }
  delete[] pData;
  return ok;
}
