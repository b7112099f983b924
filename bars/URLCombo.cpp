#include "bars/URLCombo.h"

#include <cstring>

#include <afxole.h>

#include "bars/BarUtil.h"
#include "browser/QuillmarView.h"
#include "browser/TabHost.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "core/URLText.h"
#include "res/resource.h"

namespace {

const char kShortcutFolder[] = "~shortcuts";

CString ShortcutFolder() { return GetUserPath() + kShortcutFolder; }

// A global block holding bytes followed by nExtraZeros zero bytes.
HGLOBAL MakeGlobal(const void* pHead, size_t nHead, const CString& strTail, size_t nExtraZeros) {
  const size_t nTail = static_cast<size_t>(strTail.GetLength());
  // GHND zero-fills the block, so the extra zeros need no write of their own. With a 20-byte head,
  // a 30-character path and 2 zeros, the block is 52 bytes and the last 2 stay zero.
  HGLOBAL hGlobal = ::GlobalAlloc(GHND, nHead + nTail + nExtraZeros);
  if (!hGlobal) return nullptr;
  char* p = static_cast<char*>(::GlobalLock(hGlobal));
  if (nHead) std::memcpy(p, pHead, nHead);
  std::memcpy(p + nHead, static_cast<LPCTSTR>(strTail), nTail);
  ::GlobalUnlock(hGlobal);
  return hGlobal;
}

}  // namespace

CURLCombo::CURLCombo() = default;

CURLCombo::~CURLCombo() { DeleteShortcutFiles(); }

void CURLCombo::DeleteShortcutFiles() {
  for (const CString& strPath : m_arrShortcutFiles) ::DeleteFile(strPath);
  // RemoveDirectory fails on a folder that still holds files, so the files go first and anything
  // left there keeps the folder.
  if (!m_arrShortcutFiles.empty()) ::RemoveDirectory(ShortcutFolder());
  m_arrShortcutFiles.clear();
}

BOOL CURLCombo::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEWHEEL && m_bForwardWheel) {
    if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
    // The wheel message is eaten even when there is no main window to send it to.
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_RETURN:
        if (m_hWndCommand && m_nEnterCommand) {
          ::PostMessageA(m_hWndCommand, WM_COMMAND, m_nEnterCommand, 0);
          return TRUE;
        }
        break;
      case VK_TAB:
        if (!IsCtrlDown()) {
          HWND hWndTarget = IsShiftDown() ? m_hWndPrev : m_hWndNext;
          if (hWndTarget) {
            ::SetFocus(hWndTarget);
            return TRUE;
          }
        }
        break;
      case VK_DOWN:
        if (IsCtrlDown() && m_hWndCommand && m_nCtrlDownCommand) {
          ::PostMessageA(m_hWndCommand, WM_COMMAND, m_nCtrlDownCommand, 0);
          return TRUE;
        }
        break;
    }
  }
  return CFlatCombo::PreTranslateMessage(pMsg);
}

CString CURLCombo::CreateDragShortcut(CString& strURL, BOOL& bFailed) {
  bFailed = FALSE;
  CString strTitle;
  if (CQuillmarView* pView = GetActiveBrowserView()) {
    strTitle = GetPageTitle(pView);
    strURL = pView->GetLocationURL();
  } else {
    GetWindowText(strTitle);
    strURL = strTitle;
  }
  // An empty path with bFailed still FALSE tells OnIconDrag to stop silently; only a failed write
  // leads to the message box.
  if (strTitle.IsEmpty() || strURL.IsEmpty()) return CString();
  const CString strFolder = ShortcutFolder();
  ::CreateDirectory(strFolder, nullptr);
  ::SetFileAttributes(strFolder, FILE_ATTRIBUTE_HIDDEN);
  // Pages with equal titles share one path, so the list can hold it twice.
  const CString strPath = strFolder + "\\" + MakeValidFileName(strTitle) + ".url";
  if (!CreateURLShortcut(strPath, strURL)) {
    bFailed = TRUE;
    return CString();
  }
  return strPath;
}

void CURLCombo::OnIconDrag() {
  if (!m_bDragEnabled) return;
  CString strURL;
  BOOL bFailed = FALSE;
  const CString strPath = CreateDragShortcut(strURL, bFailed);
  if (bFailed) {
    AfxMessageBox(LoadStringResource(IDS_SHORTCUT_FAILED), MB_ICONERROR);
    return;
  }
  if (strPath.IsEmpty()) return;

  // The file as the shell offers dropped files: the list starts right after
  // the head, names are 8-bit, and the list ends with an empty name.
  DROPFILES head{};
  head.pFiles = sizeof(DROPFILES);
  head.fNC = FALSE;
  head.fWide = FALSE;
  HGLOBAL hDrop = MakeGlobal(&head, sizeof head, strPath, 2);
  HGLOBAL hText = MakeGlobal(nullptr, 0, strURL, 1);
  COleDataSource source;
  if (hDrop) source.CacheGlobalData(CF_HDROP, hDrop);
  if (hText) source.CacheGlobalData(CF_TEXT, hText);
  source.DoDragDrop(DROPEFFECT_COPY);
  // Recorded whatever the outcome of the drop. The file stays until the combo is destroyed, so a
  // target may read it after DoDragDrop returns.
  m_arrShortcutFiles.push_back(strPath);
}
