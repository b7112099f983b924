// Reading the kit's bars for the control channel and the test driver
// (contract in describe_bars.h).
#include "kit/internal/describe_bars.h"

#include <cstdio>
#include <mutex>

#include "user/internal/control_channel.h"

namespace tw::kit {
namespace {

using tw::detail::quote_text;

std::string flag(bool on) { return on ? "1" : "0"; }

std::string describe_toolbar(const CBCGToolBar& bar, bool menu) {
  std::string out = menu ? "kind menubar\n" : "kind toolbar\n";
  const std::vector<BarButton> buttons = bar_buttons(bar);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const BarButton& b = buttons[i];
    const std::string at = std::to_string(i);
    if (menu) {
      if (b.separator) {
        out += "item " + at + " -\n";
        continue;
      }
      out += "item " + at + " " + quote_text(b.text) + " id=" + std::to_string(b.id) + " popup=" + flag(b.popup) +
             " disabled=" + flag(b.disabled) + "\n";
      continue;
    }
    if (b.separator) {
      out += "button " + at + " separator\n";
      continue;
    }
    out += "button " + at + " id=" + std::to_string(b.id) + " image=" + std::to_string(b.image) +
           " text=" + quote_text(b.text) + " checked=" + flag(b.checked) + " disabled=" + flag(b.disabled) +
           " dropdown=" + flag(b.drop_down) + " rect=" + std::to_string(b.rect.left) + "," +
           std::to_string(b.rect.top) + "," + std::to_string(b.rect.right) + "," + std::to_string(b.rect.bottom) + "\n";
  }
  return out;
}

std::string describe_status(const CBCGStatusBar& bar) {
  std::string out = "kind statusbar\n";
  const std::vector<BarPane> panes = bar_panes(bar);
  for (std::size_t i = 0; i < panes.size(); ++i) {
    const BarPane& p = panes[i];
    out += "pane " + std::to_string(i) + " id=" + std::to_string(p.id) + " width=" + std::to_string(p.width) +
           " text=" + quote_text(p.text) + " image=" + flag(p.icon.cx > 0) + " tip=" + quote_text(p.tip) +
           (p.progress >= 0 ? " progress=" + std::to_string(p.progress) + "/" + std::to_string(p.progress_total) : "") +
           "\n";
  }
  for (std::size_t i = 0; i < panes.size(); ++i) {
    const BarPane& p = panes[i];
    out += "pane-rect " + std::to_string(i) + " " + std::to_string(p.rect.left) + " " + std::to_string(p.rect.top) +
           " " + std::to_string(p.rect.right) + " " + std::to_string(p.rect.bottom) + "\n";
    if (!p.shown.empty()) {
      out += "pane-texts " + std::to_string(i);
      for (const std::string& text : p.shown) out += " " + quote_text(text);
      out += "\n";
    }
    if (p.icon.cx <= 0) continue;
    char digest[16];
    std::snprintf(digest, sizeof digest, "0x%08X", static_cast<unsigned>(p.icon_digest));
    out += "pane-image " + std::to_string(i) + " " + digest + "\n";
  }
  return out;
}

std::string describe_sizing(CBCGSizingControlBar& bar) {
  // Only the alignment bits are kept. They are tested one after another, so if several were set,
  // top would win over bottom, then left, then right; no bit at all gives "none".
  const DWORD align = bar.GetBarStyle() & CBRS_ALIGN_ANY;
  const char* side = (align & CBRS_ALIGN_TOP)      ? "top"
                     : (align & CBRS_ALIGN_BOTTOM) ? "bottom"
                     : (align & CBRS_ALIGN_LEFT)   ? "left"
                     : (align & CBRS_ALIGN_RIGHT)  ? "right"
                                                   : "none";
  // CBRS_ORIENT_HORZ is the top and bottom bits together: a bar at the top or bottom reports its
  // horizontal size, and a bar at a side or with no alignment its vertical one.
  const CSize size = (align & CBRS_ORIENT_HORZ) ? bar.GetHorzSize() : bar.GetVertSize();
  CString caption;
  bar.GetWindowText(caption);
  return "kind sizingbar\ncaption " + quote_text(static_cast<LPCTSTR>(caption)) + "\nside " + side + "\nsize " +
         std::to_string(size.cx) + " " + std::to_string(size.cy) + "\nvisible " +
         flag(::IsWindowVisible(bar.GetSafeHwnd()) != FALSE) + "\n";
}

std::string describe_tabs(const CBCGOriginalTabWnd& tabs) {
  std::string out = "kind tabs\n";
  for (int i = 0; i < tabs.GetTabsNum(); ++i) {
    CString label;
    tabs.GetTabLabel(i, label);
    char window[16];
    std::snprintf(window, sizeof window, "0x%08X", static_cast<unsigned>(HandleToValue(tabs.GetTabWnd(i) ? tabs.GetTabWnd(i)->GetSafeHwnd() : nullptr)));
    out += "tab " + std::to_string(i) + " " + quote_text(static_cast<LPCTSTR>(label)) + " image=" +
           std::to_string(static_cast<int>(tabs.GetTabIcon(i))) + " window=" + window + " active=" +
           flag(i == tabs.GetActiveTab()) + "\n";
  }
  out += std::string("location ") + (tabs.GetLocation() == CBCGOriginalTabWnd::LOCATION_TOP ? "top" : "bottom") + "\n";
  out += "flat " + flag(tabs.IsFlatFrame() != FALSE) + "\n";
  return out;
}

}  // namespace

std::vector<BarButton> bar_buttons(const CBCGToolBar& bar) {
  std::vector<BarButton> out;
  for (int i = 0; i < bar.GetCount(); ++i) {
    const CBCGToolbarButton* b = bar.GetButton(i);
    if (!b) continue;
    BarButton r;
    r.separator = b->IsSeparator() != FALSE;
    r.id = b->m_nID;
    r.image = b->GetImage();
    r.text = static_cast<LPCTSTR>(b->m_strText);
    r.disabled = b->IsDisabled() != FALSE;
    r.checked = b->IsChecked() != FALSE;
    r.drop_down = b->IsDropDown() != FALSE;
    r.rect = b->Rect();
    r.popup = b->GetPopupMenu() != nullptr;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<BarPane> bar_panes(const CBCGStatusBar& bar) {
  std::vector<BarPane> out;
  for (int i = 0; i < bar.GetCount(); ++i) {
    BarPane p;
    bar.GetPaneInfo(i, p.id, p.style, p.width);
    p.icon = bar.GetPaneIconSize(i);
    p.progress = static_cast<int>(bar.GetPaneProgress(i));
    if (p.progress >= 0) p.progress_total = static_cast<int>(bar.GetPaneProgressTotal(i));
    p.text = static_cast<LPCTSTR>(bar.GetPaneText(i));
    for (const CString& shown : bar.GetPaneTextsShown(i)) p.shown.emplace_back(static_cast<LPCTSTR>(shown));
    p.tip = static_cast<LPCTSTR>(bar.GetTipText(i));
    bar.GetItemRect(i, &p.rect);
    if (p.icon.cx > 0) {
      std::uint32_t digest = 2166136261u;
      for (int y = 0; y < p.icon.cy; ++y)
        for (int x = 0; x < p.icon.cx; ++x) {
          const COLORREF c = bar.GetPaneIconPixel(i, x, y);
          for (int shift = 0; shift < 32; shift += 8) {
            digest ^= (c >> shift) & 0xFF;
            digest *= 16777619u;
          }
        }
      p.icon_digest = digest;
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::string describe_edit_list(CEditListBox& box) {
  std::string out = "kind editlistbox\ncaption " + quote_text(static_cast<LPCTSTR>(box.GetCaption())) + "\nbuttons";
  static constexpr std::pair<UINT, const char*> kButtons[] = {{BGCEDITLISTBOX_BTN_NEW, "new"},
                                                              {BGCEDITLISTBOX_BTN_DELETE, "delete"},
                                                              {BGCEDITLISTBOX_BTN_UP, "up"},
                                                              {BGCEDITLISTBOX_BTN_DOWN, "down"}};
  for (const auto& [bit, name] : kButtons) {
    CWnd* button = box.GetButton(bit);
    if (!button) continue;
    char handle[24];
    std::snprintf(handle, sizeof handle, "0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(button->GetSafeHwnd())));
    out += std::string(" ") + name + "=" + handle;
  }
  out += "\n";
  const int selected = box.GetSelItem();
  for (int i = 0; i < box.GetCount(); ++i)
    out += "item " + std::to_string(i) + " " + quote_text(static_cast<LPCTSTR>(box.GetItemText(i))) +
           " selected=" + flag(i == selected) + "\n";
  if (CEdit* edit = box.GetEditWindow()) {
    CString text;
    edit->GetWindowText(text);
    out += "editing " + std::to_string(box.GetEditedItem()) + " new=" + flag(box.IsNewItemEdited() != FALSE) + " " +
           quote_text(static_cast<LPCTSTR>(text)) + "\n";
  }
  return out;
}

std::string describe_bar(HWND hwnd) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd) return {};
  if (auto* box = dynamic_cast<CEditListBox*>(wnd)) return describe_edit_list(*box);
  if (auto* menu = dynamic_cast<CBCGMenuBar*>(wnd)) return describe_toolbar(*menu, true);
  if (auto* bar = dynamic_cast<CBCGToolBar*>(wnd)) return describe_toolbar(*bar, false);
  if (auto* status = dynamic_cast<CBCGStatusBar*>(wnd)) return describe_status(*status);
  if (auto* sizing = dynamic_cast<CBCGSizingControlBar*>(wnd)) return describe_sizing(*sizing);
  if (auto* tabs = dynamic_cast<CBCGOriginalTabWnd*>(wnd)) return describe_tabs(*tabs);
  return {};
}

void register_bar_describers() {
  static std::once_flag once;
  // Every bar's creation comes through here, and call_once lets only the first call register, even
  // with several threads.
  std::call_once(once, [] { tw::detail::register_window_describer("AfxWnd", describe_bar); });
}

}  // namespace tw::kit
