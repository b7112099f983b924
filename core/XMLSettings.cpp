/*
 * Keeps the kit's keys and values as nodes of two static trees shared by all stores. CreateKey or
 * Open walks a path and sets the store's current node; Read and Write then work on the children of
 * that node, so one of the two has to succeed first. Values are held as text, and the typed
 * overloads convert to and from it. Code that destroys nodes first calls ForgetNodesWithin, which
 * goes through the list of live stores and clears current nodes about to dangle.
 */
#include "core/XMLSettings.h"

#include <algorithm>
#include <vector>

#include "core/IniTable.h"

IMPLEMENT_DYNCREATE(CBCGXMLSettings, CBCGRegistry)

namespace {

// The stores alive now, so that nodes going away can be forgotten by them.
std::vector<CBCGXMLSettings*>& LiveStores() {
  static std::vector<CBCGXMLSettings*> stores;
  return stores;
}

// Removes the space character only; tabs and other white space stay in the name.
CString WithoutBlanks(LPCTSTR psz) {
  CString s(psz);
  s.Remove(' ');
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A pair read as the runtime reads a hexadecimal number: its leading
// hexadecimal digits (none: 0).
BYTE HexPair(char high, char low) {
  // "1f" gives 31, "4g" gives 4 and "g4" gives 0.
  int h = HexDigit(high);
  if (h < 0) return 0;
  int l = HexDigit(low);
  return static_cast<BYTE>(l < 0 ? h : h * 16 + l);
}

}  // namespace

CBCGXMLSettings::CBCGXMLSettings() {
  if (GetTree(FALSE).GetName().IsEmpty()) GetTree(FALSE).SetName("CURRENT_USER");
  if (GetTree(TRUE).GetName().IsEmpty()) GetTree(TRUE).SetName("LOCAL_MACHINE");
  // ForgetNodesWithin reaches a store only through this list; the destructor has to take it out
  // again, or the list would keep a dangling pointer.
  LiveStores().push_back(this);
}

CBCGXMLSettings::~CBCGXMLSettings() {
  auto& stores = LiveStores();
  stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

CXMLSettingsNode& CBCGXMLSettings::GetTree(BOOL bAdmin) {
  static CXMLSettingsNode currentUser, localMachine;
  return bAdmin ? localMachine : currentUser;
}

void CBCGXMLSettings::ForgetNodesWithin(const CXMLSettingsNode* pNode, BOOL bIncludingNode) {
  for (CBCGXMLSettings* pStore : LiveStores()) {
    CXMLSettingsNode* pCurrent = pStore->m_pCurrentNode;
    // IsWithin climbs the parent links, so this must run while the nodes still exist.
    if (pCurrent && pCurrent->IsWithin(pNode) && (bIncludingNode || pCurrent != pNode))
      pStore->m_pCurrentNode = nullptr;
  }
}

// For "Tool Bars\Main\" the loop visits "ToolBars" and "Main", then start equals the length, 15,
// and it ends. A leading or doubled backslash yields an empty name, which is looked up or created
// like any other.
CXMLSettingsNode* CBCGXMLSettings::WalkPath(CXMLSettingsNode* pRoot, LPCTSTR pszPath, BOOL bCreate) {
  CString path(pszPath);
  if (path.IsEmpty()) return pRoot;
  // Components between backslashes, found as characters (a trail byte of a
  // double-byte character is no backslash); a last one without a trailing
  // backslash counts too.
  CXMLSettingsNode* pNode = pRoot;
  int start = 0;
  while (start < path.GetLength()) {
    int slash = path.Find('\\', start);
    int end = slash < 0 ? path.GetLength() : slash;
    CString name = WithoutBlanks(path.Mid(start, end - start));
    CXMLSettingsNode* pChild = pNode->FindChild(name);
    if (!pChild) {
      if (!bCreate) return nullptr;
      pChild = pNode->AddChild(name);
    }
    pNode = pChild;
    if (slash < 0) break;
    start = slash + 1;
  }
  return pNode;
}

CXMLSettingsNode* CBCGXMLSettings::FindValueNode(LPCTSTR pszKey) const {
  return m_pCurrentNode ? m_pCurrentNode->FindChild(WithoutBlanks(pszKey)) : nullptr;
}

BOOL CBCGXMLSettings::ReadSubKeys(CStringArray&) { return 0; }

BOOL CBCGXMLSettings::VerifyKey(LPCTSTR) { return TRUE; }

BOOL CBCGXMLSettings::VerifyValue(LPCTSTR) { return TRUE; }

BOOL CBCGXMLSettings::CreateKey(LPCTSTR pszPath) {
  if (m_bReadOnly) return FALSE;
  m_pCurrentNode = WalkPath(GetRootNode(), pszPath, TRUE);
  return TRUE;
}

BOOL CBCGXMLSettings::Open(LPCTSTR pszPath) {
  m_strLastOpenedPath = pszPath;
  m_pCurrentNode = WalkPath(GetRootNode(), pszPath, FALSE);
  return m_pCurrentNode != nullptr;
}

void CBCGXMLSettings::Close() {}

BOOL CBCGXMLSettings::DeleteValue(LPCTSTR pszValue) {
  if (!m_pCurrentNode) return FALSE;
  CXMLSettingsNode* pChild = m_pCurrentNode->FindChild(CString(pszValue));
  if (!pChild) return FALSE;
  // The current node is the parent of pChild and so not within it: this store keeps its place,
  // while stores positioned on pChild or below lose theirs.
  ForgetNodesWithin(pChild, TRUE);
  m_pCurrentNode->DeleteChild(pChild);
  return TRUE;
}

BOOL CBCGXMLSettings::DeleteKey(LPCTSTR pszPath, BOOL bAdmin) {
  if (m_bReadOnly || !pszPath || !*pszPath) return FALSE;
  CXMLSettingsNode* pNode = WalkPath(&GetTree(bAdmin), pszPath, FALSE);
  // A node is destroyed through its parent's list; a root has no parent and is never deleted.
  if (!pNode || !pNode->GetParent()) return FALSE;
  // This store can lose its own current node here too, and then needs Open or CreateKey before
  // further reads or writes.
  ForgetNodesWithin(pNode, TRUE);
  pNode->GetParent()->DeleteChild(pNode);
  return TRUE;
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes) {
  // A null pData is accepted with zero bytes and stores an empty value, which reads back as a
  // block of length 0.
  if (m_bReadOnly || !m_pCurrentNode || (nBytes && !pData)) return FALSE;
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(static_cast<size_t>(nBytes) * 2);
  for (UINT i = 0; i < nBytes; ++i) {
    // The high half goes first, as HexPair expects: byte 0x1F becomes "1f".
    hex += digits[pData[i] >> 4];
    hex += digits[pData[i] & 0x0F];
  }
  return Write(pszKey, hex.c_str());
}

// The other Write overloads here end in this one, so a value has no record of its type; the reader
// must ask for the matching kind.
BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, LPCTSTR pszVal) {
  if (m_bReadOnly || !m_pCurrentNode) return FALSE;
  CString name = WithoutBlanks(pszKey);
  CXMLSettingsNode* pChild = m_pCurrentNode->FindChild(name);
  if (!pChild) pChild = m_pCurrentNode->AddChild(name);
  pChild->SetValue(CString(pszVal));
  return TRUE;
}

// 4294967295 is stored as "-1", and the cast in the DWORD Read turns that back into 4294967295.
BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, DWORD dwVal) { return Write(pszKey, static_cast<int>(dwVal)); }

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, int iVal) {
  CString text;
  text.Format("%d", iVal);
  return Write(pszKey, static_cast<LPCTSTR>(text));
}

// On TRUE the caller owns the array and frees it with delete[]; an empty value still gives a
// non-null pointer with a count of 0. On FALSE the outputs, if both were given, are null and 0.
BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes) {
  if (!ppData || !pBytes) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  const CXMLSettingsNode* pNode = FindValueNode(pszKey);
  if (!pNode) return FALSE;
  const CString& hex = pNode->GetValue();
  if (hex.GetLength() % 2) return FALSE;
  UINT n = static_cast<UINT>(hex.GetLength() / 2);
  BYTE* p = new BYTE[n];
  for (UINT i = 0; i < n; ++i) p[i] = HexPair(hex[static_cast<int>(2 * i)], hex[static_cast<int>(2 * i + 1)]);
  *ppData = p;
  *pBytes = n;
  return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CString& sVal) {
  const CXMLSettingsNode* pNode = FindValueNode(pszKey);
  if (!pNode) {
    sVal.Empty();
    return FALSE;
  }
  sVal = pNode->GetValue();
  return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, DWORD& dwVal) {
  const CXMLSettingsNode* pNode = FindValueNode(pszKey);
  // A missing value leaves dwVal untouched, so a default set by the caller survives; the int
  // overload does the same, unlike the string one.
  if (!pNode) return FALSE;
  dwVal = static_cast<DWORD>(IniParseInt(pNode->GetValue().str()));
  return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, int& iVal) {
  const CXMLSettingsNode* pNode = FindValueNode(pszKey);
  if (!pNode) return FALSE;
  iVal = IniParseInt(pNode->GetValue().str());
  return TRUE;
}

BOOL CBCGXMLSettings::ReadKeyValues(CStringArray&) { return FALSE; }
