#pragma once
// Buttons of the kit's toolbars. A toolbar owns its buttons (it deletes
// them); a button's image is an index into the kit's shared images
// (CBCGToolBar::GetImages()), or into the user images when m_bUserButton.
#include <afxwin.h>
#include <afxbar.h>

// Button styles (m_nStyle).
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_PRESSED 0x0100
#define TBBS_CHECKED 0x0800
#define TBBS_INDETERMINATE 0x1000
#define TBBS_DISABLED 0x4000

class CBCGToolbarButton : public CObject {
  DECLARE_SERIAL(CBCGToolbarButton)

 public:
  CBCGToolbarButton();
  // iImage: index in the shared images (-1: none).
  CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                    BOOL bLocked = FALSE);
  ~CBCGToolbarButton() override;

  UINT m_nID = 0;
  UINT m_nStyle = TBBS_BUTTON;
  CString m_strText;
  BOOL m_bUserButton = FALSE;
  BOOL m_bLocked = FALSE;
  BOOL m_bText = FALSE;   // shows its text beside the image
  BOOL m_bImage = TRUE;   // shows its image

  int GetImage() const { return m_iImage; }
  void SetImage(int iImage) { m_iImage = iImage; }
  // The button's place in its toolbar's client area (set by the layout).
  const CRect& Rect() const { return m_rect; }
  void SetRect(const CRect& rect) { m_rect = rect; }
  BOOL IsDisabled() const { return (m_nStyle & TBBS_DISABLED) != 0; }
  BOOL IsChecked() const { return (m_nStyle & TBBS_CHECKED) != 0; }
  BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }

  // A drop-down button: the popup it opens, or NULL.
  virtual HMENU GetPopupMenu() const { return nullptr; }
  virtual BOOL IsDropDown() const { return FALSE; }
  // Copies id, image, text and style (not the place).
  virtual void CopyFrom(const CBCGToolbarButton& src);

 protected:
  int m_iImage = -1;
  CRect m_rect;
};

// A button that opens a popup menu. With a command id the button's own
// click sends the command and the arrow part opens the menu; with id 0 any
// click opens the menu. The button owns the copy of the menu it shows.
class CBCGToolbarMenuButton : public CBCGToolbarButton {
  DECLARE_SERIAL(CBCGToolbarMenuButton)

 public:
  CBCGToolbarMenuButton();
  // hMenu is copied (the caller keeps its menu).
  CBCGToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE);
  ~CBCGToolbarMenuButton() override;

  HMENU GetPopupMenu() const override { return m_hMenu; }
  BOOL IsDropDown() const override { return TRUE; }
  void CopyFrom(const CBCGToolbarButton& src) override;
  // Width of the arrow part at the button's right edge.
  static constexpr int kArrowWidth = 10;

 private:
  HMENU m_hMenu = nullptr;
};
