/*
 * Turns a stored row number into an action on the main window. The constructor counts the rows of
 * a static table, and that count bounds both the name lookup and Execute, so a number outside the
 * list never indexes the table. Most rows go on as a posted WM_COMMAND; the few small action
 * values are handled in Execute's switch by system commands, a private message or synthesized
 * input.
 */
#include "frame/ClickActionTable.h"

#include <afxwin.h>

#include "core/Messages.h"
#include "core/StringResource.h"
#include "res/resource.h"

namespace {

// These values share nAction with the command ids, so they must stay clear of every id in the
// table; the ids there start at 32831.
enum SpecialAction : int {
  ACTION_NONE = 0,
  ACTION_NEW_WINDOW = 1,
  ACTION_PAGE_MENU = 2,
  ACTION_MAXIMIZE = 3,
  ACTION_MINIMIZE = 4,
  ACTION_EXIT = 5,
};

struct ClickActionRow {
  int nString;
  int nAction;  // a special action, or the command to post
};

// The position is the stored number: IDS_CLICK_NEW_WINDOW has to stay at index 25 to match
// kNewWindowRow. A new row therefore goes after the last one, before the zero row that ends the
// count.
const ClickActionRow kRows[] = {
    {IDS_CLICK_NOTHING, ACTION_NONE},
    {IDS_CLICK_WINDOW, 32920},
    {IDS_CLICK_CLOSE, 32921},
    {IDS_CLICK_EXPLORER_BAR, 32879},
    {IDS_CLICK_BACK, 32832},
    {IDS_CLICK_FORWARD, 32831},
    {IDS_CLICK_UPPER_DIRECTORY, 32874},
    {IDS_CLICK_HOME_PAGE, 32877},
    {IDS_CLICK_STOP, 32834},
    {IDS_CLICK_STOP_ALL, 32835},
    {IDS_CLICK_REFRESH, 32836},
    {IDS_CLICK_REFRESH_ALL, 32837},
    {IDS_CLICK_NAVIGATION_LOCK, 32838},
    {IDS_CLICK_FULL_SCREEN, 32845},
    {IDS_CLICK_SYSTEM_TRAY, 33034},
    {IDS_CLICK_ADD_FAVORITES, 32846},
    {IDS_CLICK_ADD_ALL, 32847},
    {IDS_CLICK_EXTRACT_URL, 32862},
    {IDS_CLICK_MONITOR_CLIPBOARD, 32900},
    {IDS_CLICK_SAVE_SNAPSHOT, 32904},
    {IDS_CLICK_NEXT_WINDOW, 32863},
    {IDS_CLICK_PREVIOUS_WINDOW, 32864},
    {IDS_CLICK_CLOSE_RIGHTWARD, 32916},
    {IDS_CLICK_CLOSE_ALL_BUT_ACTIVE, 32865},
    {IDS_CLICK_CLOSE_ALL, 32866},
    {IDS_CLICK_NEW_WINDOW, ACTION_NEW_WINDOW},
    {IDS_CLICK_EXTENDED_MENU, ACTION_PAGE_MENU},
    {IDS_CLICK_MAXIMIZE, ACTION_MAXIMIZE},
    {IDS_CLICK_MINIMIZE, ACTION_MINIMIZE},
    {IDS_CLICK_EXIT, ACTION_EXIT},
    {IDS_CLICK_CLOSE_BROWSED, 33082},
    {IDS_CLICK_CLOSE_LEFTWARD, 33074},
    {0, 0},
};

INPUT MouseInput(DWORD dwFlags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = dwFlags;
  return in;
}

INPUT KeyInput(WORD wVk, DWORD dwFlags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = wVk;
  in.ki.dwFlags = dwFlags;
  return in;
}

}  // namespace

CClickActionTable::CClickActionTable() {
  while (kRows[m_nCount].nString != 0) ++m_nCount;
  m_bSwapped = GetSystemMetrics(SM_SWAPBUTTON) ? TRUE : FALSE;
}

CString CClickActionTable::GetName(int nRow) const {
  if (nRow < 0 || nRow >= m_nCount) return LoadStringResource(IDS_UNKNOWN_COMMAND);
  return LoadStringResource(kRows[nRow].nString);
}

void CClickActionTable::Execute(int nRow, HWND hMainWnd) const {
  POINT pt;
  GetCursorPos(&pt);
  if (nRow < 0 || nRow >= m_nCount) return;
  if (!hMainWnd) {
    CWnd* pMain = AfxGetMainWnd();
    hMainWnd = pMain ? pMain->GetSafeHwnd() : NULL;
  }
  switch (kRows[nRow].nAction) {
    case ACTION_NONE: return;
    case ACTION_NEW_WINDOW: {
      // The page under the cursor takes a Shift+click: the held right
      // button goes up first. The events name the physical buttons.
      const DWORD dwRightUp = m_bSwapped ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
      const DWORD dwDown = m_bSwapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
      const DWORD dwUp = m_bSwapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
      // SendInput inserts the array as one run, so no real key or click falls between Shift down
      // and Shift up. Shift is released last, or it would stay down for the user.
      INPUT inputs[] = {MouseInput(dwRightUp), KeyInput(VK_SHIFT, 0), MouseInput(dwDown), MouseInput(dwUp),
                        KeyInput(VK_SHIFT, KEYEVENTF_KEYUP)};
      SendInput(static_cast<UINT>(sizeof inputs / sizeof inputs[0]), inputs, sizeof(INPUT));
      return;
    }
    case ACTION_PAGE_MENU: ::PostMessageA(hMainWnd, WM_SHOW_PAGE_MENU, 0, 0); return;
    case ACTION_MAXIMIZE: {
      // Makes the row a toggle: a window that is already maximized is restored.
      const BOOL bMaximized = (::GetWindowLongA(hMainWnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
      ::PostMessageA(hMainWnd, WM_SYSCOMMAND, bMaximized ? SC_RESTORE : SC_MAXIMIZE, 0);
      return;
    }
    case ACTION_MINIMIZE: ::PostMessageA(hMainWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0); return;
    case ACTION_EXIT: ::PostMessageA(hMainWnd, WM_SYSCOMMAND, SC_CLOSE, 0); return;
    // The high word and lParam stay 0, as in a menu choice, so the frame's message map handles the
    // command like one.
    default:
      ::PostMessageA(hMainWnd, WM_COMMAND, static_cast<WPARAM>(kRows[nRow].nAction & 0xFFFF), 0);
      return;
  }
}
