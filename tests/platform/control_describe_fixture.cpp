/*
 * Runs a child process with one frame window full of bars and controls, each filled with known
 * content, and connects a control client to it. The child builds everything first, then tells its
 * frame's handle and enters its message loop. The parent starts it with StartBars and looks up
 * single controls by their id with Item, which needs the frame and client that StartBars sets. A
 * side thread in the child can also tell the parent when a wait of the channel is pending.
 */
#include "control_describe_fixture.h"

#include <thread>

namespace tw::testing {
namespace {

constexpr UINT kPanes[] = {0, 32803, 32784};

// Each creation that is checked has its own exit code, from 2 for the frame to 9 for the last
// tree, so the code of a child that ended early names the control that failed.
int ServeBars(ChildProcess& me) {
  ServeControlChannel(true);
  CrossProcessWaits waits(3000);
  auto* frame = new CFrameWnd;
  if (!frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300))) return 2;
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 100, 120, 80,
                               frame->GetSafeHwnd(), reinterpret_cast<HMENU>(kBarsCombo), nullptr, nullptr);
  // The quotes in the second entry, which is then selected, make a description show how it escapes
  // them.
  for (const char* item : {"Home", "Say \"hi\"", "Search"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessageA(combo, CB_SETCURSEL, 1, 0);

  HWND rebar = CreateWindowExA(0, REBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 150, 400, 60, frame->GetSafeHwnd(),
                               reinterpret_cast<HMENU>(kBarsRebar), nullptr, nullptr);
  const struct {
    UINT id;
    const char* text;
    UINT style;
  } bands[] = {{7, "Address", RBBS_BREAK}, {8, "Links", 0}, {9, "Gone", RBBS_HIDDEN}};
  for (const auto& b : bands) {
    REBARBANDINFOA info{};
    info.cbSize = sizeof info;
    // The rebar reads only the members named in the mask: cx needs RBBIM_SIZE and cyMinChild needs
    // RBBIM_CHILDSIZE. The index -1 below appends, so the bands keep the order 7, 8, 9.
    info.fMask = RBBIM_ID | RBBIM_TEXT | RBBIM_STYLE | RBBIM_SIZE | RBBIM_CHILDSIZE;
    info.wID = b.id;
    info.lpText = const_cast<LPSTR>(b.text);
    info.fStyle = b.style;
    info.cx = 150;
    info.cyMinChild = 20;
    SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info));
  }

  auto* tree = new CTreeCtrl;
  if (!tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(200, 100, 400, 200), frame, kBarsTree)) return 5;
  const HTREEITEM fav = tree->InsertItem("Favorites", 2, 2);
  tree->InsertItem("Say \"hi\"", 0, 0, fav);
  const HTREEITEM links = tree->InsertItem("Links", 3, 3);
  // Expanding comes after the child item is inserted, since an item without children does not
  // expand.
  tree->Expand(fav, TVE_EXPAND);
  tree->SelectItem(links);
  tree->SetInsertMarkColor(RGB(255, 0, 0));
  tree->SetInsertMark(fav, FALSE);

  auto* tabs = new CBCGOriginalTabWnd;
  if (!tabs->Create(CBCGOriginalTabWnd::STYLE_3D, CRect(200, 200, 400, 280), frame, kBarsTabs,
                    CBCGOriginalTabWnd::LOCATION_BOTTOM))
    return 6;
  for (const char* label : {"Favorites", "History"}) {
    HWND panel = CreateWindowExA(0, "Static", label, WS_CHILD, 0, 0, 10, 10, tabs->GetSafeHwnd(), nullptr, nullptr, nullptr);
    tabs->AddTab(CWnd::FromHandle(panel), label, 4);
  }
  tabs->SetActiveTab(1);

  auto* colours = new CComboBoxEx;
  if (!colours->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 200, 150, 300), frame, kBarsComboEx)) return 7;
  for (int i = 0; i < 2; ++i) {
    COMBOBOXEXITEM item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = i;
    item.pszText = const_cast<LPSTR>(i ? "Red" : "Default");
    // Images count from 4, so "Default" has 4 and the selected "Red" has 5. An index mistaken for
    // an image would show.
    item.iImage = item.iSelectedImage = i + 4;
    colours->InsertItem(&item);
  }
  colours->SetCurSel(1);

  auto* bar = new CBCGToolBar;
  if (!bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), kBarsToolBar)) return 3;
  CBCGToolBar::SetSizes(CSize(22, 22), CSize(16, 16));
  bar->InsertButton(new CBCGToolbarButton(32832, 0));
  bar->InsertSeparator();
  bar->InsertButton(new CBCGToolbarButton(32877, 1));
  bar->AdjustLayout();

  auto* status = new CBCGStatusBar;
  if (!status->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kBarsStatus)) return 4;
  // Creates the panes that the calls below address as 0 to 2, so it comes first. The 3 is the
  // length of kPanes.
  status->SetIndicators(kPanes, 3);
  status->SetPaneWidth(2, 40);
  status->SetPaneText(0, "Opening");
  // Replaces the first text, and the next call repeats the same one, so the pane ends as "Done"
  // after one real change.
  status->SetPaneText(0, "Done");
  status->SetPaneText(0, "Done");
  status->SetTipText(2, "Zone");
  auto* checks = new CCheckListBox;
  if (!checks->Create("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                      CRect(420, 100, 490, 160), frame, kBarsCheckList))
    return 8;
  checks->SetCheckStyle(BS_AUTOCHECKBOX);
  for (const char* page : {"One", "Two", "Three"}) checks->AddString(page);
  // Together with the next line this gives every state value once: "One" has 1, "Two" keeps 0 and
  // "Three" has 2.
  checks->SetCheck(0, 1);
  checks->SetCheck(2, 2);

  auto* tips = new CTreeCtrl;
  if (!tips->Create(WS_CHILD | WS_VISIBLE | TVS_TRACKSELECT, CRect(420, 170, 490, 230), frame, kBarsTipTree)) return 9;
  const HTREEITEM cut = tips->InsertItem(kTipTreeLong);
  // The parent item is never expanded, so "Inner" exists in the tree without being shown.
  tips->InsertItem("Inner", cut);
  tips->InsertItem("Short");

  frame->RecalcLayout();

  // Told "watch waits", the child tells "waits pending" once a wait of the
  // channel is pending.
  std::thread([&me] {
    // Hear blocks, so it runs on its own thread while the frame's thread goes on dispatching. It
    // listens once: another message or a timeout ends it without a reply.
    if (me.Hear(10000) == "watch waits" && WaitForPendingControlWaits(1, 10000)) me.Tell("waits pending");
  }).detach();
  // Told last, so a parent that has the handle finds every control already built and filled.
  me.Tell("ready " + Hex(HandleToValue(frame->GetSafeHwnd())));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace

void ControlBarsTest::StartBars() {
  child = std::make_unique<ChildProcess>(ServeBars);
  frame = DemoFrame(*child);
  ASSERT_TRUE(frame);
  control = std::make_unique<ControlClient>(static_cast<DWORD>(child->pid()), 3000);
}

// Matches direct children of the frame only, so the panels inside the tab window are not found
// here. Null when no child has the id.
HWND ControlBarsTest::Item(int id) {
  for (const WindowLine& w : control->Tree())
    if (w.parent == frame && w.id == id) return w.hwnd;
  return nullptr;
}

}  // namespace tw::testing
