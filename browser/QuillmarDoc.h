#pragma once
// CQuillmarDoc: the document of one tab. It carries only the page title as
// the view reports it; the tab text and the window list read it.
#include <afxwin.h>

class CQuillmarDoc : public CDocument {
  DECLARE_DYNCREATE(CQuillmarDoc)

 public:
  CQuillmarDoc() = default;
  ~CQuillmarDoc() override = default;

  // Keeps at most 79 bytes of the title, never splitting a double-byte
  // character of the ANSI code page.
  void SetTitle(LPCTSTR lpszTitle) override;
  // The framework's, then an empty title.
  BOOL OnNewDocument() override;

  // The longest title kept, in bytes.
  static constexpr int kMaxTitleBytes = 79;
  // The length in bytes of the longest prefix of lpszTitle that is at most
  // nMaxBytes long and ends on a character boundary.
  static int CutTitleLength(LPCTSTR lpszTitle, int nMaxBytes);
};
