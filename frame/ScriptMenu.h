#pragma once
// CScriptMenu: the scripts of the scripts folder as the Script menu lists
// them. Build scans a folder into a tree (subfolders, then the folder's own
// scripts) and numbers the scripts depth first; script n runs with command
// 19700 + n. The application owns the list; the main frame builds it at its
// creation and on Reload Script and New Script. UI thread only.
#include <afx.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class CScriptMenuNode {
 public:
  virtual ~CScriptMenuNode() = default;
  virtual BOOL IsItem() const = 0;
};

// A folder and what it holds, in menu order; it owns its children.
class CScriptMenuFolder : public CScriptMenuNode {
 public:
  explicit CScriptMenuFolder(LPCTSTR lpszName = "") : m_strName(lpszName) {}
  BOOL IsItem() const override { return FALSE; }

  CString m_strName;
  std::vector<std::unique_ptr<CScriptMenuNode>> m_children;
};

class CScriptMenuItem : public CScriptMenuNode {
 public:
  CScriptMenuItem(LPCTSTR lpszPath, int nNumber) : m_strPath(lpszPath), m_nNumber(nNumber) {}
  BOOL IsItem() const override { return TRUE; }

  CString m_strPath;
  int m_nNumber = -1;
};

class CScriptMenu {
 public:
  // Folders deeper than this below the scanned one are not looked into.
  enum : int { MAX_DEPTH = 16 };

  // Forgets the earlier scan and scans the folder (a path ending with a
  // backslash): in each folder the subfolders not beginning with '$' come
  // first, each scanned in turn, then the folder's ".vbs", ".js" and ".wsf"
  // files together; names in byte order. A folder reached again through a
  // link is left out. Returns the number of scripts.
  int Build(LPCTSTR lpszFolder);

  int GetCount() const { return static_cast<int>(m_paths.size()); }
  // The full path of script n; 0 <= n < GetCount() (callers check).
  const CString& GetPath(int n) const { return m_paths[static_cast<size_t>(n)]; }
  // Starts the script host on script n, not waiting; a number outside the
  // list, or a host that does not start, does nothing.
  void Run(int n) const;

  const CScriptMenuFolder& GetRoot() const { return m_root; }

 private:
  using FolderId = std::pair<unsigned long long, unsigned long long>;
  void Scan(const CString& strFolder, CScriptMenuFolder& folder, int nDepth, std::set<FolderId>& seen);

  std::vector<CString> m_paths;
  CScriptMenuFolder m_root;
};
