#pragma once
// An application with one document template (document, kit child frame,
// view) over an MDI main frame, run step by step, and a log its classes
// write to. Commands kRouteFirst + mask reach every class of the route;
// each runs the command only when its bit is in the mask.
#include <bcgcb.h>

#include <memory>

#include "mfc_fixture.h"

namespace tw::testing {

extern CallLog g_docview;

enum RouteBit : UINT { kByView = 1, kByDoc = 2, kByChild = 4, kByMain = 8, kByApp = 16 };
constexpr UINT kRouteFirst = 40200;
constexpr UINT kRouteLast = kRouteFirst + 31;
constexpr UINT kTabResource = 129;

class CTabDoc : public CDocument {
  DECLARE_DYNCREATE(CTabDoc)

 public:
  ~CTabDoc() override;
  void OnCloseDocument() override;

 protected:
  afx_msg BOOL OnRoute(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CTabFrame : public CBCGMDIChildWnd {
  DECLARE_DYNCREATE(CTabFrame)

 protected:
  afx_msg BOOL OnRoute(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CTabView : public CView {
  DECLARE_DYNCREATE(CTabView)

 public:
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  // The view's name in the log: its document's title.
  std::string Name() const;

 protected:
  void OnDraw(CDC* pDC) override;
  afx_msg BOOL OnRoute(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CTabMainFrame : public CBCGMDIFrameWnd {
  DECLARE_DYNCREATE(CTabMainFrame)

 protected:
  afx_msg BOOL OnRoute(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CTabApp : public CWinApp {
 public:
  CTabMainFrame* frame = nullptr;
  CMultiDocTemplate* doc_template = nullptr;
  HMENU frame_menu = nullptr;  // "&File"
  HMENU tab_menu = nullptr;    // "&Page": the template's shared menu

  BOOL InitInstance() override;

 protected:
  afx_msg BOOL OnRoute(UINT nID);
  DECLARE_MESSAGE_MAP()
};

// A menu bar menu of popups with these names (each holding one item).
HMENU MakePopupMenu(std::initializer_list<const char*> names);

class DocViewTest : public MfcTest {
 protected:
  void SetUp() override;
  // The steps the program takes for a new tab: a document, a frame beside
  // the main frame, the initial update of the frame without showing it,
  // the initial update of the views, then shown without activation; then,
  // with bActivate, activated as the program's tab strip activates it.
  CTabView* NewTab(const char* title, bool bActivate = true);
  CMultiDocTemplate& Template() { return *app.doc_template; }
  std::string Documents();  // the template's documents' titles, "a b"
  std::string ActiveTab();  // the active child's document title, or "none"

  CTabApp app;
  std::unique_ptr<AppRunner> runner;
};

}  // namespace tw::testing
