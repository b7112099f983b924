/*
 * Prints the state of status bars, progress bars and tree views as short strings that tests can
 * compare. Most of it is asked through the controls' own window messages, as a program would; a
 * tree's insertion mark, hot item and description come from the layer's internals. StatusBarState
 * puts its string together from pane, while the tree functions walk items with next and read them
 * with tree_text.
 */
#include "platform/testing/commctrl.h"

#include <cstdio>
#include <vector>

#include "user/internal/treeview.h"

namespace tw::testing {
namespace {

// The marks come in a fixed order, @ for an icon, ! for pop-out, - for no borders, then text and
// width: a borderless pane with an icon, reading Ready and 80 wide, gives @-Ready:80.
std::string pane(HWND bar, int index, int width) {
  std::string s;
  // The simple pane's icon goes by index -1, not by SB_SIMPLEID.
  if (SendMessageA(bar, SB_GETICON, index == SB_SIMPLEID ? static_cast<WPARAM>(-1) : index, 0)) s += '@';
  const LRESULT info = SendMessageA(bar, SB_GETTEXTLENGTHA, index, 0);
  // The low word of the reply is the text length, the high word the SBT_ flags.
  const WORD flags = HIWORD(info);
  if (flags & SBT_POPOUT) s += '!';
  if (flags & SBT_NOBORDERS) s += '-';
  if (flags & SBT_OWNERDRAW) {
    char hex[32];
    // An owner-drawn part has no text: SB_GETTEXTA returns the program's own value, so no buffer
    // is passed.
    std::snprintf(hex, sizeof hex, "#%llx", static_cast<unsigned long long>(SendMessageA(bar, SB_GETTEXTA, index, 0)));
    s += hex;
  } else {
    std::vector<char> text(LOWORD(info) + 1u, '\0');
    SendMessageA(bar, SB_GETTEXTA, index, reinterpret_cast<LPARAM>(text.data()));
    s += text.data();
  }
  return s + ":" + std::to_string(width);
}

}  // namespace

std::string StatusBarState(HWND bar) {
  RECT r{};
  if (SendMessageA(bar, SB_ISSIMPLE, 0, 0)) {
    SendMessageA(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return "[=" + pane(bar, SB_SIMPLEID, r.right - r.left) + "]";
  }
  const int count = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
  std::string s = "[";
  for (int i = 0; i < count; ++i) {
    SendMessageA(bar, SB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
    if (i) s += '|';
    s += pane(bar, i, r.right - r.left);
  }
  return s + "]";
}

std::string ProgressState(HWND bar) {
  PBRANGE range{};
  SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  // PBM_SETSTEP returns the step it replaces, so setting 0 reads the step and the next call must
  // restore it.
  const LRESULT step = SendMessageA(bar, PBM_SETSTEP, 0, 0);
  SendMessageA(bar, PBM_SETSTEP, static_cast<WPARAM>(step), 0);
  return std::to_string(SendMessageA(bar, PBM_GETPOS, 0, 0)) + " in " + std::to_string(range.iLow) + ".." +
         std::to_string(range.iHigh) + " step " + std::to_string(step);
}

}  // namespace tw::testing

namespace tw::testing {
namespace {

std::string tree_text(HWND tree, HTREEITEM item, UINT* state) {
  char text[1024] = {};
  TVITEMA tv{};
  tv.mask = TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN;
  tv.hItem = item;
  tv.stateMask = 0xFFFF;
  tv.pszText = text;
  tv.cchTextMax = sizeof text;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  // Bit 16 lies above the 16 state bits asked for and tells level() that the item has children.
  if (state) *state = tv.state | (tv.cChildren ? 0x10000u : 0u);
  return text;
}

HTREEITEM next(HWND tree, UINT code, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// Writes siblings separated by spaces and goes down only into expanded items. A selected, expanded
// a with children b and a collapsed parent c, followed by d with the insertion mark before it,
// gives *a(b c+) |d.
void level(HWND tree, HTREEITEM first, const tw::detail::TreeInsertMark& mark, std::string& out) {
  bool lead = true;
  for (HTREEITEM i = first; i; i = next(tree, TVGN_NEXT, i)) {
    if (!lead) out += ' ';
    lead = false;
    UINT state = 0;
    const std::string text = tree_text(tree, i, &state);
    if (mark.item == i && !mark.after) out += '|';
    if (state & TVIS_SELECTED) out += '*';
    if (state & TVIS_DROPHILITED) out += '!';
    out += text;
    const bool expanded = (state & TVIS_EXPANDED) != 0;
    if ((state & 0x10000u) && !expanded) out += '+';
    if (mark.item == i && mark.after) out += '|';
    if (expanded) {
      out += '(';
      level(tree, next(tree, TVGN_CHILD, i), mark, out);
      out += ')';
    }
  }
}

}  // namespace

std::string TreeState(HWND tree) {
  tw::detail::TreeInsertMark mark;
  tw::detail::tree_insert_mark(tree, mark);
  std::string out;
  level(tree, next(tree, TVGN_ROOT, nullptr), mark, out);
  return out;
}

HTREEITEM TreeHotItem(HWND tree) { return tw::detail::tree_hot_item(tree); }

std::string TreeDescription(HWND tree) { return tw::detail::tree_description(tree); }

// Follows a path such as a/b one level at a time. The first sibling with the wanted text is taken,
// with no return to a later duplicate if the rest of the path fails below it.
HTREEITEM TreeItem(HWND tree, const std::string& path) {
  HTREEITEM at = next(tree, TVGN_ROOT, nullptr);
  std::size_t from = 0;
  while (at) {
    const std::size_t slash = path.find('/', from);
    const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    while (at && tree_text(tree, at, nullptr) != part) at = next(tree, TVGN_NEXT, at);
    if (!at || slash == std::string::npos) return at;
    at = next(tree, TVGN_CHILD, at);
    from = slash + 1;
  }
  return nullptr;
}

}  // namespace tw::testing

namespace tw::testing {

std::string TreeItemText(HWND tree, HTREEITEM item) { return tree_text(tree, item, nullptr); }

}  // namespace tw::testing
