/*
 * Builds a small MFC MDI application whose classes report what happens to them in one shared log,
 * g_docview, so that a test can compare the order of events as text. Every command handler here
 * hands its ID to Route, which logs the class's name and ends the routing only if the mask in the
 * ID includes that class. SetUp empties the log and starts the application. InitInstance then
 * makes the template, menus and main frame that NewTab, Documents and ActiveTab rely on.
 */
#include "docview_fixture.h"

namespace tw::testing {

CallLog g_docview;

namespace {

BOOL Route(const char* who, RouteBit bit, UINT nID) {
  // The offset from kRouteFirst is the mask. ID 40206 gives 6, kByDoc plus kByChild: the view
  // returns FALSE, the document logs and returns TRUE, and the child frame is not asked.
  if (!((nID - kRouteFirst) & bit)) return FALSE;  // passed on
  g_docview.Add(who);
  return TRUE;
}

}  // namespace

IMPLEMENT_DYNCREATE(CTabDoc, CDocument)
BEGIN_MESSAGE_MAP(CTabDoc, CDocument)
  ON_COMMAND_EX_RANGE(kRouteFirst, kRouteLast, &CTabDoc::OnRoute)
END_MESSAGE_MAP()
CTabDoc::~CTabDoc() { g_docview.Add(Fmt("%s deleted", static_cast<LPCTSTR>(GetTitle()))); }
// Logged before the base call, because that call closes the document's frames and deletes the
// document.
void CTabDoc::OnCloseDocument() {
  g_docview.Add(Fmt("%s closes", static_cast<LPCTSTR>(GetTitle())));
  CDocument::OnCloseDocument();
}
BOOL CTabDoc::OnRoute(UINT nID) { return Route("document", kByDoc, nID); }

IMPLEMENT_DYNCREATE(CTabFrame, CBCGMDIChildWnd)
BEGIN_MESSAGE_MAP(CTabFrame, CBCGMDIChildWnd)
  ON_COMMAND_EX_RANGE(kRouteFirst, kRouteLast, &CTabFrame::OnRoute)
END_MESSAGE_MAP()
BOOL CTabFrame::OnRoute(UINT nID) { return Route("child frame", kByChild, nID); }

IMPLEMENT_DYNCREATE(CTabView, CView)
BEGIN_MESSAGE_MAP(CTabView, CView)
  ON_COMMAND_EX_RANGE(kRouteFirst, kRouteLast, &CTabView::OnRoute)
END_MESSAGE_MAP()
std::string CTabView::Name() const { return GetDocument() ? static_cast<LPCTSTR>(GetDocument()->GetTitle()) : "?"; }
void CTabView::OnInitialUpdate() {
  g_docview.Add(Name() + " initial update");
  CView::OnInitialUpdate();
}
void CTabView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  g_docview.Add(Name() + (bActivate ? "+" : "-"));
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
// CView declares OnDraw pure virtual, so an empty body is needed for the view to be created at
// all.
void CTabView::OnDraw(CDC*) {}
BOOL CTabView::OnRoute(UINT nID) { return Route("view", kByView, nID); }

IMPLEMENT_DYNCREATE(CTabMainFrame, CBCGMDIFrameWnd)
BEGIN_MESSAGE_MAP(CTabMainFrame, CBCGMDIFrameWnd)
  ON_COMMAND_EX_RANGE(kRouteFirst, kRouteLast, &CTabMainFrame::OnRoute)
END_MESSAGE_MAP()
BOOL CTabMainFrame::OnRoute(UINT nID) { return Route("main frame", kByMain, nID); }

BEGIN_MESSAGE_MAP(CTabApp, CWinApp)
  ON_COMMAND_EX_RANGE(kRouteFirst, kRouteLast, &CTabApp::OnRoute)
END_MESSAGE_MAP()
BOOL CTabApp::OnRoute(UINT nID) { return Route("application", kByApp, nID); }

BOOL CTabApp::InitInstance() {
  // This test program has no resources: the menus are made here.
  doc_template = new CMultiDocTemplate(kTabResource, RUNTIME_CLASS(CTabDoc), RUNTIME_CLASS(CTabFrame),
                                       RUNTIME_CLASS(CTabView));
  tab_menu = doc_template->m_hMenuShared = MakePopupMenu({"&Page"});
  AddDocTemplate(doc_template);
  frame = new CTabMainFrame;
  if (!frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 400, 300))) return FALSE;
  frame_menu = MakePopupMenu({"&File"});
  ::SetMenu(frame->m_hWnd, frame_menu);
  // The frame returns to this menu once no child is left; while a tab is active it shows the
  // template's shared menu instead.
  frame->m_hMenuDefault = frame_menu;  // the frame owns it from now on
  m_pMainWnd = frame;
  frame->ShowWindow(SW_SHOW);
  frame->SetFocus();
  return TRUE;
}

// Item IDs start at 100 in each call and run on across the popups. The popups belong to the bar
// and are destroyed with it.
HMENU MakePopupMenu(std::initializer_list<const char*> names) {
  HMENU bar = ::CreateMenu();
  UINT id = 100;
  for (const char* name : names) {
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, id++, "item");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
  }
  return bar;
}

void DocViewTest::SetUp() {
  g_docview.lines.clear();
  runner = std::make_unique<AppRunner>(app);
  ASSERT_TRUE(runner->Start());
}

CTabView* DocViewTest::NewTab(const char* title, bool bActivate) {
  POSITION pos = app.GetFirstDocTemplatePosition();
  CDocTemplate* t = app.GetNextDocTemplate(pos);
  CDocument* doc = t->CreateNewDocument();
  doc->SetTitle(title);
  CFrameWnd* frame = t->CreateNewFrame(doc, app.frame);
  if (!frame) return nullptr;
  // Makes the frame's view its active view, which the GetActiveView call below depends on. With
  // FALSE the views get no initial update, hence the loop that follows.
  t->InitialUpdateFrame(frame, doc, FALSE);
  auto* view = static_cast<CTabView*>(frame->GetActiveView());
  for (POSITION v = doc->GetFirstViewPosition(); v;) doc->GetNextView(v)->OnInitialUpdate();
  frame->ShowWindow(SW_SHOWNA);
  if (bActivate) static_cast<CMDIChildWnd*>(frame)->MDIActivate();
  return view;
}

// Titles come in the template's list order; an empty list gives "".
std::string DocViewTest::Documents() {
  std::string out;
  for (POSITION pos = Template().GetFirstDocPosition(); pos;)
    out += (out.empty() ? "" : " ") + std::string(Template().GetNextDoc(pos)->GetTitle());
  return out;
}

std::string DocViewTest::ActiveTab() {
  CMDIChildWnd* child = app.frame->MDIGetActive();
  CDocument* doc = child ? child->GetActiveDocument() : nullptr;
  return doc ? std::string(doc->GetTitle()) : "none";
}

}  // namespace tw::testing
