// CAnimateCtrl: each member is one ACM_ message.
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The window has no caption text, so the class name and style alone decide what is created.
  return CWnd::Create(ANIMATE_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CAnimateCtrl::Open(LPCTSTR lpszFileName) { return Animate_Open(m_hWnd, lpszFileName); }
BOOL CAnimateCtrl::Open(UINT nID) { return Animate_Open(m_hWnd, MAKEINTRESOURCE(nID)); }
// The macro packs both frame numbers into one message parameter, 16 bits each. An nTo of -1 means
// the last frame, and an nRep of -1 repeats until stopped.
BOOL CAnimateCtrl::Play(UINT nFrom, UINT nTo, UINT nRep) { return Animate_Play(m_hWnd, nFrom, nTo, nRep); }
BOOL CAnimateCtrl::Stop() { return Animate_Stop(m_hWnd); }
BOOL CAnimateCtrl::Close() { return Animate_Close(m_hWnd); }
BOOL CAnimateCtrl::Seek(UINT nTo) { return Animate_Seek(m_hWnd, nTo); }
BOOL CAnimateCtrl::IsPlaying() const { return Animate_IsPlaying(m_hWnd); }
