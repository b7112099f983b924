#include "favorites/IEFavorites.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include "core/URLText.h"

namespace {

// The names of one folder, upper-cased, to keep them apart.
class CNameSet {
 public:
  // The name itself, or with " (n)" before the suffix, unused so far.
  CString Take(const CString& strName, LPCTSTR lpszSuffix) {
    CString strCandidate = strName;
    for (int n = 2;; ++n) {
      CString strKey = strCandidate + lpszSuffix;
      strKey.MakeUpper();
      if (m_names.insert(strKey.str()).second) return strCandidate + lpszSuffix;
      strCandidate.Format("%s (%d)", static_cast<LPCTSTR>(strName), n);
    }
  }

 private:
  std::set<std::string> m_names;
};

bool IsDirectory(LPCTSTR lpszPath) {
  const DWORD n = GetFileAttributesA(lpszPath);
  return n != INVALID_FILE_ATTRIBUTES && (n & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeDirectory(LPCTSTR lpszPath) { return CreateDirectoryA(lpszPath, nullptr) || IsDirectory(lpszPath); }

CString CutScript(const CString& strURL) {
  const int n = strURL.Find(_T("<script="));
  return n >= 0 ? strURL.Left(n) : strURL;
}

BOOL ExportChildren(const CFavoriteFolder& folder, const CString& strDir, CNameSet names, CString* pstrFailed) {
  for (const CFavoriteNode* pChild : folder.GetChildren()) {
    const CString strClean = CleanFavoriteFileName(pChild->m_strName);
    if (pChild->IsFolder()) {
      const CString strPath = strDir + names.Take(strClean, _T("")) + _T("\\");
      if (!MakeDirectory(strPath) ||
          !ExportChildren(*static_cast<const CFavoriteFolder*>(pChild), strPath, CNameSet(), pstrFailed)) {
        if (pstrFailed && pstrFailed->IsEmpty()) *pstrFailed = strPath;
        return FALSE;
      }
    } else {
      const CString strPath = strDir + names.Take(strClean, _T(".url"));
      const CString strURL =
          pChild->GetType() == FAVORITE_ITEM ? CutScript(static_cast<const CFavoriteItem*>(pChild)->m_strURL) : CString();
      if (!CreateURLShortcut(strPath, strURL)) {
        if (pstrFailed) *pstrFailed = strPath;
        return FALSE;
      }
    }
  }
  return TRUE;
}

// The whole value, however long.
CString ReadShortcutURL(LPCTSTR lpszPath) {
  for (DWORD nSize = 1024;; nSize *= 4) {
    std::string buffer(nSize, '\0');
    const DWORD n = GetPrivateProfileStringA("InternetShortcut", "URL", "", buffer.data(), nSize, lpszPath);
    if (n + 1 < nSize || nSize >= (1u << 28)) return CString(buffer.c_str(), static_cast<int>(n));
  }
}

bool EndsWithURL(const CString& strName) {
  return strName.GetLength() > 4 && strName.Right(4).CompareNoCase(_T(".url")) == 0;
}

void ImportFolder(const CString& strDir, LPCTSTR lpszLinksName, CFavoriteFolder& target, CFavoriteFolder& links,
                  int nDepth) {
  std::vector<CString> dirs, files;
  WIN32_FIND_DATAA data{};
  HANDLE hFind = FindFirstFileA(strDir + _T("*.*"), &data);
  if (hFind == INVALID_HANDLE_VALUE) return;
  do {
    const CString strName = data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (strName != "." && strName != "..") dirs.push_back(strName);
    } else if (EndsWithURL(strName)) {
      files.push_back(strName);
    }
  } while (FindNextFileA(hFind, &data));
  FindClose(hFind);
  for (const CString& strName : dirs) {
    if (nDepth == 0 && strName == lpszLinksName) {
      ImportFolder(strDir + strName + _T("\\"), lpszLinksName, links, links, 1);
    } else if (nDepth < FAVORITES_MAX_DEPTH) {
      auto pFolder = std::make_unique<CFavoriteFolder>();
      pFolder->m_strName = strName;
      ImportFolder(strDir + strName + _T("\\"), lpszLinksName, *pFolder, links, nDepth + 1);
      target.AdoptChild(std::move(pFolder));
    }
  }
  for (const CString& strName : files)
    target.AdoptChild(std::make_unique<CFavoriteItem>(strName.Left(strName.GetLength() - 4),
                                                      ReadShortcutURL(strDir + strName)));
}

}  // namespace

CString CleanFavoriteFileName(LPCTSTR lpszName) {
  std::string name = lpszName ? lpszName : "";
  for (size_t i = 0; i < name.size(); ++i) {
    const BYTE c = static_cast<BYTE>(name[i]);
    if (IsDBCSLeadByte(c) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (std::string_view("\\|:/?*<>,;\"").find(static_cast<char>(c)) != std::string_view::npos) name[i] = '_';
  }
  if (name.empty() || name == "." || name == "..") name = "_";
  return CString(std::string_view(name));
}

BOOL ExportIEFavorites(LPCTSTR lpszFolder, LPCTSTR lpszLinksName, const CFavoriteFolder& favorites,
                       const CFavoriteFolder& links, CString* pstrFailed) {
  if (pstrFailed) pstrFailed->Empty();
  const CString strFolder = lpszFolder;
  const CString strLinks = strFolder + lpszLinksName + _T("\\");
  if (!MakeDirectory(strLinks)) {
    if (pstrFailed) *pstrFailed = strLinks;
    return FALSE;
  }
  if (!ExportChildren(links, strLinks, CNameSet(), pstrFailed)) return FALSE;
  // A favorites folder of the links folder's name would pour into it.
  CNameSet names;
  names.Take(lpszLinksName, _T(""));
  return ExportChildren(favorites, strFolder, names, pstrFailed);
}

void ImportIEFavorites(LPCTSTR lpszFolder, LPCTSTR lpszLinksName, CFavoriteFolder& target, CFavoriteFolder& links) {
  ImportFolder(lpszFolder, lpszLinksName, target, links, 0);
}
