// CBCGOriginalTabWnd: tabs, their windows, layout, activation and painting.
#include <bcgtabwnd.h>

#include <algorithm>

#include "kit/internal/describe_bars.h"

const UINT BCGM_CHANGE_ACTIVE_TAB = RegisterWindowMessageA("BCGM_ONCHANGE_ACTIVE_TAB");

IMPLEMENT_DYNCREATE(CBCGOriginalTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CBCGOriginalTabWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kRowHeight = 22, kFirstTab = 2, kTabPadding = 12, kImageGap = 4;

SIZE image_size(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (!list || !ImageList_GetIconSize(list, &cx, &cy)) return SIZE{0, 0};
  return SIZE{cx, cy};
}

}  // namespace

CBCGOriginalTabWnd::CBCGOriginalTabWnd() = default;

CBCGOriginalTabWnd::~CBCGOriginalTabWnd() {
  if (m_hOwnImages) ImageList_Destroy(m_hOwnImages);
}

BOOL CBCGOriginalTabWnd::Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location, BOOL) {
  m_style = style;
  m_location = location;
  m_bFlatFrame = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL;
  tw::kit::register_bar_describers();
  return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd, nID);
}

void CBCGOriginalTabWnd::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId, BOOL) {
  Tab tab;
  tab.wnd = pTabWnd;
  tab.label = lpszTabLabel ? lpszTabLabel : "";
  tab.image = uiImageId;
  m_Tabs.push_back(std::move(tab));
  if (pTabWnd && pTabWnd->GetSafeHwnd()) pTabWnd->ShowWindow(SW_HIDE);
  if (m_iActiveTab < 0)
    SetActiveTab(0);
  else
    RecalcLayout();
}

BOOL CBCGOriginalTabWnd::RemoveTab(int iTab) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  m_Tabs.erase(m_Tabs.begin() + iTab);
  if (m_iActiveTab >= GetTabsNum()) m_iActiveTab = GetTabsNum() - 1;
  const int active = m_iActiveTab;
  m_iActiveTab = -1;
  if (active >= 0) SetActiveTab(active);
  RecalcLayout();
  return TRUE;
}

CWnd* CBCGOriginalTabWnd::GetTabWnd(int iTab) const {
  return iTab >= 0 && iTab < GetTabsNum() ? m_Tabs[static_cast<std::size_t>(iTab)].wnd : nullptr;
}

BOOL CBCGOriginalTabWnd::GetTabLabel(int iTab, CString& strLabel) const {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  strLabel = m_Tabs[static_cast<std::size_t>(iTab)].label.c_str();
  return TRUE;
}

BOOL CBCGOriginalTabWnd::SetTabLabel(int iTab, const CString& strLabel) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  m_Tabs[static_cast<std::size_t>(iTab)].label = static_cast<LPCTSTR>(strLabel);
  RecalcLayout();
  return TRUE;
}

BOOL CBCGOriginalTabWnd::SetTabIcon(int iTab, UINT uiIcon) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  m_Tabs[static_cast<std::size_t>(iTab)].image = uiIcon;
  RecalcLayout();
  return TRUE;
}

UINT CBCGOriginalTabWnd::GetTabIcon(int iTab) const {
  return iTab >= 0 && iTab < GetTabsNum() ? m_Tabs[static_cast<std::size_t>(iTab)].image : static_cast<UINT>(-1);
}

BOOL CBCGOriginalTabWnd::GetTabRect(int iTab, CRect& rect) const {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  rect = m_Tabs[static_cast<std::size_t>(iTab)].rect;
  return TRUE;
}

int CBCGOriginalTabWnd::GetTabFromPoint(CPoint pt) const {
  for (int i = 0; i < GetTabsNum(); ++i)
    if (m_Tabs[static_cast<std::size_t>(i)].rect.PtInRect(pt)) return i;
  return -1;
}

BOOL CBCGOriginalTabWnd::SetActiveTab(int iTab) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  if (iTab == m_iActiveTab) return TRUE;
  CWnd* old = GetTabWnd(m_iActiveTab);
  m_iActiveTab = iTab;
  RecalcLayout();
  if (CWnd* now = GetTabWnd(iTab); now && now->GetSafeHwnd()) now->ShowWindow(SW_SHOW);
  if (old && old->GetSafeHwnd() && old != GetTabWnd(iTab)) old->ShowWindow(SW_HIDE);
  if (GetSafeHwnd()) {
    Invalidate();
    if (CWnd* parent = GetParent())
      parent->SendMessage(BCGM_CHANGE_ACTIVE_TAB, static_cast<WPARAM>(iTab), reinterpret_cast<LPARAM>(m_hWnd));
  }
  return TRUE;
}

BOOL CBCGOriginalTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(uiID)) return FALSE;
  BITMAP info{};
  bitmap.GetObject(sizeof info, &info);
  if (cx <= 0 || info.bmWidth < cx) return FALSE;
  HIMAGELIST list = ImageList_Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, info.bmWidth / cx, 0);
  if (!list) return FALSE;
  ImageList_AddMasked(list, static_cast<HBITMAP>(bitmap.GetSafeHandle()), clrTransp);
  if (m_hOwnImages) ImageList_Destroy(m_hOwnImages);
  m_hOwnImages = m_hImages = list;
  RecalcLayout();
  return TRUE;
}

BOOL CBCGOriginalTabWnd::SetImageList(HIMAGELIST hImageList) {
  if (!hImageList) return FALSE;
  m_hImages = hImageList;
  RecalcLayout();
  return TRUE;
}

void CBCGOriginalTabWnd::SetLocation(Location location) {
  m_location = location;
  RecalcLayout();
}

void CBCGOriginalTabWnd::SetFlatFrame(BOOL bFlat, BOOL bRepaint) {
  m_bFlatFrame = bFlat;
  RecalcLayout();
  if (bRepaint && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CBCGOriginalTabWnd::RowHeight() const { return std::max<int>(kRowHeight, image_size(m_hImages).cy + 6); }

CRect CBCGOriginalTabWnd::RowRect() const {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const int h = RowHeight();
  return m_location == LOCATION_TOP ? CRect(client.left, client.top, client.right, client.top + h)
                                    : CRect(client.left, client.bottom - h, client.right, client.bottom);
}

void CBCGOriginalTabWnd::GetWndArea(CRect& rect) const {
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const CRect row = RowRect();
  rect = client;
  if (m_location == LOCATION_TOP)
    rect.top = row.bottom;
  else
    rect.bottom = row.top;
  const int frame = m_bFlatFrame ? 1 : 2;
  rect.DeflateRect(frame, frame);
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
}

void CBCGOriginalTabWnd::RecalcLayout() {
  const CRect row = RowRect();
  const SIZE image = image_size(m_hImages);
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  int x = row.left + kFirstTab;
  for (Tab& tab : m_Tabs) {
    SIZE text{0, 0};
    if (!tab.label.empty() && GetSafeHwnd())
      GetTextExtentPoint32A(dc.GetSafeHdc(), tab.label.c_str(), static_cast<int>(tab.label.size()), &text);
    const bool has_image = m_hImages && tab.image != static_cast<UINT>(-1);
    const int width = kTabPadding + (has_image ? image.cx + (tab.label.empty() ? 0 : kImageGap) : 0) + text.cx;
    tab.rect = CRect(x, row.top, x + width, row.bottom);
    x += width;
  }
  if (!GetSafeHwnd()) return;
  CRect area;
  GetWndArea(area);
  for (int i = 0; i < GetTabsNum(); ++i) {
    CWnd* wnd = m_Tabs[static_cast<std::size_t>(i)].wnd;
    if (!wnd || !wnd->GetSafeHwnd()) continue;
    wnd->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate();
}

void CBCGOriginalTabWnd::OnSize(UINT, int, int) { RecalcLayout(); }

BOOL CBCGOriginalTabWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CBCGOriginalTabWnd::OnLButtonDown(UINT, CPoint point) {
  const int tab = GetTabFromPoint(point);
  if (tab >= 0) SetActiveTab(tab);
}

void CBCGOriginalTabWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  HDC hdc = dc.GetSafeHdc();
  FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
  CRect area;
  GetWndArea(area);
  const int frame = m_bFlatFrame ? 1 : 2;
  RECT edge = CRect(area.left - frame, area.top - frame, area.right + frame, area.bottom + frame);
  DrawEdge(hdc, &edge, m_bFlatFrame ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  const SIZE image = image_size(m_hImages);
  for (int i = 0; i < GetTabsNum(); ++i) {
    const Tab& tab = m_Tabs[static_cast<std::size_t>(i)];
    RECT r = tab.rect;
    if (i == m_iActiveTab) {
      if (m_location == LOCATION_TOP) r.bottom += frame; else r.top -= frame;
      FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    }
    DrawEdge(hdc, &r, i == m_iActiveTab ? EDGE_RAISED : BDR_RAISEDINNER,
             m_location == LOCATION_TOP ? (BF_LEFT | BF_TOP | BF_RIGHT) : (BF_LEFT | BF_BOTTOM | BF_RIGHT));
    int x = tab.rect.left + kTabPadding / 2;
    if (m_hImages && tab.image != static_cast<UINT>(-1)) {
      ImageList_Draw(m_hImages, static_cast<int>(tab.image), hdc, x, tab.rect.top + (tab.rect.Height() - image.cy) / 2,
                     ILD_TRANSPARENT);
      x += image.cx + kImageGap;
    }
    RECT text{x, tab.rect.top, tab.rect.right, tab.rect.bottom};
    DrawTextA(hdc, tab.label.c_str(), static_cast<int>(tab.label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}
