#include "core/ScriptFile.h"

#include <cstring>

namespace {

BOOL EndsWith(const CString& strText, LPCTSTR lpszEnd) {
  const int nLength = static_cast<int>(strlen(lpszEnd));
  return strText.GetLength() >= nLength && strText.Right(nLength) == lpszEnd;
}

}  // namespace

BOOL IsRunnableScriptPath(LPCTSTR lpszPath) {
  CString strLower = lpszPath ? lpszPath : "";
  if (strLower.GetLength() < 3) return FALSE;
  strLower.MakeLower();
  if (strLower.Find("..\\") >= 0 || strLower.Find("../") >= 0) return FALSE;
  return EndsWith(strLower, ".vbs") || EndsWith(strLower, ".js") || EndsWith(strLower, ".wsf");
}

BOOL IsRunnableScriptName(LPCTSTR lpszFolder, LPCTSTR lpszName) {
  const CString strName = lpszName ? lpszName : "";
  if (strName.IsEmpty() || strName.Find('"') >= 0) return FALSE;
  if (strName[0] == '\\' || strName[0] == '/') return FALSE;
  if (strName.GetLength() >= 2 && strName[1] == ':') return FALSE;
  return IsRunnableScriptPath(CString(lpszFolder ? lpszFolder : "") + strName);
}
