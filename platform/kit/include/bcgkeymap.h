#pragma once
// CBCGKeyboardMapDlg: the kit's keyboard map, a modal dialog from the
// kit's resources (BCGKEYMAP_IDD, "Help Keyboard", bcgkitres.h) that lists
// the frame's accelerator table and closes with its Close button or Esc.
//
//   CBCGKeyboardMapDlg dlg(pFrame);
//   dlg.DoModal();
//
// One row per command, in the order the table first names it: the
// command's text, then its keys ("Ctrl+Shift+W", "F5", "Alt+Left", "Del")
// joined by ", ". The text is the command's item in the frame's menus (the
// kit menu bar's menu, the frame's own menu, the window's menu: the first
// that holds it) without its mnemonic marks and its key column, else the
// prompt of the command's string (the part before "\n"), else the
// command's number. The list box (BCGKEYMAP_IDC_LIST) holds each row as
// "text\tkeys", drawn in two columns, so that a reader of the list sees
// both.
#include <afxdlg.h>

#include <string>
#include <vector>

#include <bcgkitres.h>

class CBCGKeyboardMapDlg : public CDialog {
  DECLARE_DYNAMIC(CBCGKeyboardMapDlg)

 public:
  explicit CBCGKeyboardMapDlg(CFrameWnd* pWndParentFrame);
  ~CBCGKeyboardMapDlg() override;

  // The rows the dialog shows for a frame ("text\tkeys"); none without a
  // table.
  static std::vector<std::string> GetRows(CFrameWnd* pFrame);
  // The text of one key of a table ("Ctrl+Alt+Del").
  static std::string KeyText(const ACCEL& accel);

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void DrawRow(const DRAWITEMSTRUCT& dis);
  CFrameWnd* m_pFrame;
};
