#pragma once
// CBCGXMLSettings: the program's store for the toolbar kit. The kit's keys
// and values live in a tree of CXMLSettingsNode kept in memory for the whole
// process, and the "CURRENT_USER" tree goes to and from the user folder's
// "Customiz.ini" (XMLSettingsFile.h); nothing goes to the system registry.
//
// Two process-wide roots: "CURRENT_USER", for the kit's per-user state, and
// "LOCAL_MACHINE", used when a store has its admin flag set and never saved.
// Each gets its name when the first store object is created, if it has none
// by then (a loaded file names its root after its first tag).
//
// A store object has a current node, none at first. Paths name nodes from
// the root of the store's admin flag, by their components between
// backslashes; node names are the kit's key and value names with every
// blank removed (DeleteValue alone takes its name as given) and compare
// exactly. Every write fails (FALSE) while the read-only flag is set or
// when there is no current node; values are strings:
// - integer and DWORD: "%d" (a DWORD as a signed number), read back with the
//   runtime's atoi;
// - string: the text itself;
// - byte block: two lower-case hexadecimal digits per byte ("%02x"); a value
//   of odd length reads as missing, a pair that is not two hexadecimal
//   digits as the number its leading digits make (none: 0);
// - the kinds that travel as byte blocks (bcgregistry.h) through those.
//
// When a node goes away (DeleteKey, DeleteValue, LoadKitSettingsFile), every
// store whose current node was in it loses its current node instead of
// keeping a pointer into freed memory. UI thread only.
#include <bcgregistry.h>

#include "core/XMLSettingsNode.h"

class CBCGXMLSettings : public CBCGRegistry {
  DECLARE_DYNCREATE(CBCGXMLSettings)

 public:
  CBCGXMLSettings();
  ~CBCGXMLSettings() override;

  // The process-wide tree: "LOCAL_MACHINE" for bAdmin, else "CURRENT_USER".
  static CXMLSettingsNode& GetTree(BOOL bAdmin);
  // The tree of this store's admin flag.
  CXMLSettingsNode* GetRootNode() const { return &GetTree(m_bAdmin); }
  CXMLSettingsNode* GetCurrentNode() const { return m_pCurrentNode; }
  // Every store with a current node within pNode (pNode itself too when
  // bIncludingNode) loses its current node.
  static void ForgetNodesWithin(const CXMLSettingsNode* pNode, BOOL bIncludingNode);

  using CBCGRegistry::Read;
  using CBCGRegistry::Write;

  BOOL ReadSubKeys(CStringArray& SubKeys) override;  // always FALSE
  BOOL VerifyKey(LPCTSTR pszPath) override;           // always TRUE
  BOOL VerifyValue(LPCTSTR pszValue) override;        // always TRUE
  // Refused when read-only. Walks the path from the root, creating missing
  // nodes at the end of their parent's list; the last becomes current. An
  // empty path makes the root current.
  BOOL CreateKey(LPCTSTR pszPath) override;
  // Remembers the path as the last opened, walks it without creating: the
  // first missing node leaves no current node and FALSE.
  BOOL Open(LPCTSTR pszPath) override;
  void Close() override;  // nothing to do
  // Destroys the first child of the current node named exactly pszValue
  // (blanks kept); allowed while read-only.
  BOOL DeleteValue(LPCTSTR pszValue) override;
  // Refused when read-only; the path is walked from the root of bAdmin, and
  // its last node is destroyed with its subtree. FALSE for an empty path or
  // a missing node.
  BOOL DeleteKey(LPCTSTR pszPath, BOOL bAdmin = FALSE) override;

  BOOL Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes) override;
  // Sets the value of the current node's child of that name, which is added
  // at the end of the list when missing.
  BOOL Write(LPCTSTR pszKey, LPCTSTR pszVal) override;
  BOOL Write(LPCTSTR pszKey, DWORD dwVal) override;
  BOOL Write(LPCTSTR pszKey, int iVal) override;

  BOOL Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes) override;
  BOOL Read(LPCTSTR pszKey, CString& sVal) override;  // FALSE and "" when missing
  BOOL Read(LPCTSTR pszKey, DWORD& dwVal) override;
  BOOL Read(LPCTSTR pszKey, int& iVal) override;
  BOOL ReadKeyValues(CStringArray& Values) override;  // FALSE

 protected:
  // The value node of that name (blanks removed) under the current node.
  CXMLSettingsNode* FindValueNode(LPCTSTR pszKey) const;
  // The node at the end of the path from pRoot; bCreate adds missing ones.
  static CXMLSettingsNode* WalkPath(CXMLSettingsNode* pRoot, LPCTSTR pszPath, BOOL bCreate);

  CXMLSettingsNode* m_pCurrentNode = nullptr;
};

// "Customiz.ini" and the trees.
// Replaces the tree of bAdmin's root with the file's content. FALSE, with
// the tree unchanged, when the file cannot be opened; FALSE, after the
// framework's standard file-error message, when it cannot be read; FALSE
// when it is damaged, with what could be read before the damage.
BOOL LoadKitSettingsFile(BOOL bAdmin, LPCTSTR lpszPath);
// Writes the tree of bAdmin's root to the file, replacing it only once the
// new content is complete (SaveFileContents). FALSE when it could not be
// written, with the platform's error; a failure other than the file not
// being creatable there (missing folder, no access) is also shown with the
// framework's standard file-error message. The old file is then untouched.
BOOL SaveKitSettingsFile(BOOL bAdmin, LPCTSTR lpszPath);

// What the application calls. At start-up, before the kit reads any state:
// installs CBCGXMLSettings as the kit's store class and loads the user
// folder's "Customiz.ini" into "CURRENT_USER" (the result of the load; a
// missing file on a first run leaves the tree empty). At exit, after a
// complete start-up only: writes the tree back to that file.
BOOL InstallKitSettingsStore();
BOOL SaveKitSettings();
