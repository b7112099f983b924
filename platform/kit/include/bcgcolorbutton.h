#pragma once
// The kit's colour button and colour dialog.
//
// CBCGColorButton: a push button (made by the program, usually a dialog's
// button subclassed with DDX_Control or SubclassDlgItem) that shows a
// colour. A click first goes to the parent as the button's BN_CLICKED, then
// opens the palette below the button: a popup window of class
// "BCGColorPalette" with the automatic entry on top (when enabled), the
// colours in rows of the number of columns, and the "other" entry at the
// bottom (when enabled), which opens CBCGColorDialog on the current colour.
// A click on an entry chooses it and closes the palette; Esc, or the focus
// going elsewhere, closes it with nothing chosen. GetColor gives
// (COLORREF)-1 while the automatic entry is the choice. The control channel
// describes the button (after its "Button" lines: "colour 0x00BBGGRR" or
// "colour automatic 0x00BBGGRR", the entries, "palette 0x...") and the open
// palette (each entry with its rectangle, where a click chooses it).
//
// CBCGColorDialog: a modal "Colors" dialog with the red, green and blue
// parts of a colour (0 to 255 each); GetColor after IDOK.
#include <afxwin.h>

#include <string>
#include <vector>

class CBCGColorButton : public CButton {
 public:
  CBCGColorButton();
  ~CBCGColorButton() override;

  // The automatic entry: its label and the colour it stands for.
  void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  // The "other" entry, which opens the colour dialog.
  void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
  // (COLORREF)-1 chooses the automatic entry.
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_Color; }
  COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
  void SetColumnsNumber(int nColumns);
  int GetColumnsNumber() const { return m_nColumns; }
  // The palette's colours, in order.
  const std::vector<COLORREF>& GetColors() const { return m_Colors; }

  // Opens the palette (what a click does after telling the parent).
  void ShowPalette();
  // The palette's window while it is open, else NULL.
  HWND GetPaletteWnd() const { return m_hPalette; }

  // The palette's choices: an index of GetColors(), or these.
  enum { kAutomatic = -1, kOther = -2, kNothing = -3 };
  void OnPaletteChoice(int nChoice);
  // The palette's window went.
  void OnPaletteClosed() { m_hPalette = nullptr; }

  const CString& GetAutomaticLabel() const { return m_strAutoColorText; }
  const CString& GetOtherLabel() const { return m_strOtherText; }
  BOOL IsAutomaticEnabled() const { return m_bEnabledAutomatic; }
  BOOL IsOtherEnabled() const { return m_bEnabledOther; }

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();

  COLORREF m_Color = static_cast<COLORREF>(-1);
  COLORREF m_ColorAutomatic = 0;
  CString m_strAutoColorText;
  CString m_strOtherText;
  BOOL m_bEnabledAutomatic = FALSE;
  BOOL m_bEnabledOther = FALSE;
  BOOL m_bAltColorDlg = TRUE;
  int m_nColumns = 8;
  std::vector<COLORREF> m_Colors;
  HWND m_hPalette = nullptr;
};

class CBCGColorDialog : public CDialog {
 public:
  explicit CBCGColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  ~CBCGColorDialog() override;

  INT_PTR DoModal() override;
  COLORREF GetColor() const { return RGB(m_nRed, m_nGreen, m_nBlue); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_nRed = 0;
  int m_nGreen = 0;
  int m_nBlue = 0;
};

// Control ids of the colour dialog's parts.
#define BCGCOLORDLG_IDC_RED 0x7A01
#define BCGCOLORDLG_IDC_GREEN 0x7A02
#define BCGCOLORDLG_IDC_BLUE 0x7A03
