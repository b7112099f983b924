#pragma once
// CSearchBar: the band of the main rebar in which the user types search
// words and picks a search engine. A plain child window holding the keyword
// combo (control id 1, its items the search history, the selected engine's
// icon in its icon area), the engine combo (id 2, a drop-down list of the
// engine names; hidden when _SearchEngineWidth is 0) and, with
// _ShowReBarIcon, three flat buttons: highlight (ID_SEARCH_HIGHLIGHT), find
// in the page (ID_SEARCH_FIND_PAGE) and search the web (ID_SEARCH_WEB).
//
// Enter in the keyword edit is not the bar's: the rebar's dialog-key
// handling turns it into IDOK for the main frame, which runs the search.
// Enter in the engine list is a web search. The searches themselves are the
// owner's (CSearchBarOwner). UI thread only.
#include <afxwin.h>

#include "bars/URLCombo.h"

class CFlatButton;
class CSearchEngineList;

// What the bar asks of its owner.
class CSearchBarOwner {
 public:
  // nAction 0 search, 1 highlight, 2 find in the page; pEdit NULL: the
  // bar's keyword edit; Shift may invert the new-tab choice; with
  // bFocusBack the edit gets the focus back afterwards.
  virtual void DoSearchBarAction(int nAction, CWnd* pEdit, BOOL bShiftInverts, BOOL bFocusBack) = 0;
  // The engine box's selection changed.
  virtual void SelectSearchEngineFromCombo() = 0;
  // The index of the engine of the shortcut letter; -1 when none.
  virtual int FindSearchEngineByShortcut(TCHAR chLetter) const = 0;
  virtual const CSearchEngineList& GetSearchEngines() const = 0;

 protected:
  ~CSearchBarOwner() = default;
};

class CSearchBar : public CWnd {
 public:
  CSearchBar();
  ~CSearchBar() override;

  // The class name, title and style are ignored. FALSE when the bar, a
  // combo or a button cannot be made.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void SetOwner(CSearchBarOwner* pOwner) { m_pOwner = pOwner; }
  CURLCombo& GetKeywordCombo() { return m_wndKeyword; }
  CURLCombo& GetEngineCombo() { return m_wndEngine; }
  // The keyword combo's edit; NULL before creation.
  CWnd* GetEdit() const;
  CString GetKeywordText() const;
  CImageList& GetImageList() { return m_imageList; }
  // The engine icon shown in the keyword combo, set only when it differs.
  void ShowEngineIcon(int nImage);
  // The button of the command; NULL when the bar has no buttons.
  CFlatButton* GetButton(UINT nID) const;

  // _SearchEngineWidth clamped to 0..1000.
  static int EngineWidth(int nSetting);

  static constexpr UINT kKeywordComboID = 1;
  static constexpr UINT kEngineComboID = 2;

 protected:
  void Layout();
  BOOL CreateButtons();
  void LoadEngineImages();
  void SetComboFonts();
  void OnKeywordChanged();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnDestroy();
  afx_msg void OnHighlight();
  afx_msg void OnFindPage();
  afx_msg void OnSearchWeb();
  afx_msg void OnEngineSelChange();
  afx_msg void OnKeywordSelChange();
  afx_msg void OnKeywordEditUpdate();
  DECLARE_MESSAGE_MAP()

  CURLCombo m_wndKeyword;
  CURLCombo m_wndEngine;
  CImageList m_imageList;
  // The three buttons, owned; their windows exist with _ShowReBarIcon only.
  CFlatButton* m_pHighlight = nullptr;
  CFlatButton* m_pFindPage = nullptr;
  CFlatButton* m_pSearchWeb = nullptr;
  CSearchBarOwner* m_pOwner = nullptr;  // not owned
  int m_nEngineWidth = 0;
  CFont m_font;  // the combos' font, made by Create, kept as long as the bar
};
