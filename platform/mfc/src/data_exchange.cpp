// Dialog data exchange and validation (DDX_ / DDV_), and the members of the
// control wrappers that need more than one message.
#include <climits>
#include <cstdio>

#include <afxwin.h>

namespace {

// Moves values between a dialog's controls and its variables, in the direction given by
// m_bSaveAndValidate, and checks them on the way in. An exchange first prepares its control, which
// records it as the last one; a check that follows relies on that record, so it belongs directly
// after the exchange of the same control. A value that is refused shows a message and ends in
// Fail, which does not return, so the exchanges after it do not run. The wrapper members at the
// end fetch text and selections through buffers of their own.
HWND dialog_of(CDataExchange* pDX) { return pDX->m_pDlgWnd->GetSafeHwnd(); }

CString text_of(HWND h) {
  CString s;
  int n = ::GetWindowTextLengthA(h);
  ::GetWindowTextA(h, s.GetBuffer(n + 1), n + 1);
  // ReleaseBuffer finds the length again from the NUL, as the length reported beforehand may
  // exceed the text copied.
  s.ReleaseBuffer();
  return s;
}

// The framework's message for a value the user has to correct, then Fail.
[[noreturn]] void complain(CDataExchange* pDX, const CString& text) {
  // The message box comes first; Fail moves the focus to the control, and that has to happen after
  // the box has closed.
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The framework's prompts, by their string ids: a program's string table
// may give its own (in its language); these texts stand in when it has none.
constexpr UINT kParseIntPrompt = 61712;       // "Please enter an integer."
constexpr UINT kParseIntRangePrompt = 61714;  // "... between %1 and %2."

CString prompt(UINT id, const char* fallback) {
  CString text;
  // A string that exists but is empty counts as missing.
  if (!text.LoadString(id) || text.IsEmpty()) text = fallback;
  return text;
}

// %1 and %2 of a prompt replaced by the two texts (the framework's
// two-argument string formatting); other characters stay.
CString format_prompt(const CString& pattern, const CString& first, const CString& second) {
  // Builds the result in one pass, so inserted text is not searched again. With "1" and "10",
  // "between %1 and %2." becomes "between 1 and 10."; a lone % at the end is copied.
  CString out;
  const int n = pattern.GetLength();
  for (int i = 0; i < n; ++i) {
    if (pattern[i] == '%' && i + 1 < n && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[i + 1] == '1' ? first : second;
      ++i;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

// Writes the number as decimal text, or reads it back through GetDlgItemInt. When reading fails
// the variable keeps its old value, because complain leaves by an exception.
template <typename T>
void exchange_number(CDataExchange* pDX, int nIDC, T& value, bool is_signed) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  HWND dlg = dialog_of(pDX);
  if (!pDX->m_bSaveAndValidate) {
    char buf[32];
    if (is_signed)
      std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(value));
    else
      std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(value));
    ::SetWindowTextA(h, buf);
    return;
  }
  BOOL ok = FALSE;
  // ok turns FALSE for an empty field, for text that is no number and for a number out of range,
  // so a real 0 can be told from a failure.
  UINT v = ::GetDlgItemInt(dlg, nIDC, &ok, is_signed);
  if (!ok) complain(pDX, prompt(kParseIntPrompt, "Please enter an integer."));
  // A signed value passes through int first: -5 arrives as 4294967295 - 4 and has to become -5
  // before it is widened to T.
  value = is_signed ? static_cast<T>(static_cast<int>(v)) : static_cast<T>(v);
}

// Shared by the string exchanges of list and combo boxes. Saving reads the selected line of a list
// box but the window text of a combo box. Loading selects the item that find_msg finds; the two
// plain messages match a beginning, so "Red" can select "Redwood", while the exact one needs the
// whole string.
void select_string(CDataExchange* pDX, int nIDC, CString& value, UINT find_msg, bool list_box) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    if (list_box) {
      int i = static_cast<int>(::SendMessageA(h, LB_GETCURSEL, 0, 0));
      // Emptied before the test, so a list box without a selection yields an empty string.
      value.Empty();
      if (i != LB_ERR) {
        int n = static_cast<int>(::SendMessageA(h, LB_GETTEXTLEN, i, 0));
        ::SendMessageA(h, LB_GETTEXT, i, reinterpret_cast<LPARAM>(value.GetBuffer(n + 1)));
        value.ReleaseBuffer();
      }
    } else {
      value = text_of(h);
    }
    return;
  }
  // Starting after item -1 makes the search begin at the first item. If nothing matches, found is
  // -1, which clears the selection.
  int found = static_cast<int>(::SendMessageA(h, find_msg, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))));
  ::SendMessageA(h, list_box ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  // A box with an edit shows the value even when no item has it.
  if (!list_box && found < 0 && (::GetWindowLongA(h, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
    ::SetWindowTextA(h, value);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  // Preparing it as an edit control lets Fail select its whole text when a later check refuses the
  // value.
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = text_of(h);
  else
    ::SetWindowTextA(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { exchange_number(pDX, nIDC, value, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { exchange_number(pDX, nIDC, value, false); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { exchange_number(pDX, nIDC, value, true); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageA(h, BM_GETCHECK, 0, 0));
  else
    ::SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Maps a group of radio buttons to a zero-based index, with nIDC naming the first. Checking the
// third button saves 2, and no checked button saves -1; loading -1 clears them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND first = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // The next control with WS_GROUP starts another group; the first one is exempt, since it
    // normally carries that style itself.
    if (h != first && (::GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
    // Other controls among the buttons are passed over without taking an index.
    if (!(::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  select_string(pDX, nIDC, value, CB_FINDSTRING, false);
}
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  select_string(pDX, nIDC, value, CB_FINDSTRINGEXACT, false);
}
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  select_string(pDX, nIDC, value, LB_FINDSTRING, true);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(h, LB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Exchanges run many times in a dialog's life, but the control may be subclassed just once;
  // later passes stop here.
  if (rControl.GetSafeHwnd()) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (h) rControl.SubclassWindow(h);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    // While loading, the edit control is told to refuse longer input, so the check below mostly
    // meets text that was set by other means.
    if (pDX->m_hWndLastControl) ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    return;
  }
  if (value.GetLength() > nChars) {
    CString text;
    text.Format("Enter no more than %d characters.", nChars);
    complain(pDX, text);
  }
}

namespace {
// Both bounds are allowed: with 1 to 10, 1 and 10 pass and 11 is refused. The format has to fit T,
// since it is used to print the bounds.
template <typename T>
void check_range(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString low, high;
  low.Format(format, minVal);
  high.Format(format, maxVal);
  complain(pDX, format_prompt(prompt(kParseIntRangePrompt, "Please enter an integer between %1 and %2."), low, high));
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  check_range(pDX, value, minVal, maxVal, "%d");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  check_range(pDX, value, minVal, maxVal, "%u");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  check_range(pDX, value, minVal, maxVal, "%ld");
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  // The casts make the arguments agree with "%lu".
  check_range(pDX, static_cast<unsigned long>(value), static_cast<unsigned long>(minVal),
              static_cast<unsigned long>(maxVal), "%lu");
}

// --- control wrappers -----------------------------------------------------------------

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0, end = 0;
  // The positions come back through the two pointers, because the packed return value has only 16
  // bits for each.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  int n = GetTextLen(nIndex);
  // A negative length means there is no such line; the caller then gets an empty string instead of
  // stale text.
  if (n < 0) {
    rString.Empty();
    return;
  }
  SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(rString.GetBuffer(n + 1)));
  rString.ReleaseBuffer();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  int n = GetLBTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  // The message takes no buffer size, so the buffer must be sized from the length beforehand, plus
  // one for the NUL.
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(rString.GetBuffer(n + 1)));
  rString.ReleaseBuffer();
}
