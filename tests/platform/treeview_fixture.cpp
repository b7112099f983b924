/*
 * Turns what a tree view tells its parent window into short strings that a test can compare.
 * ParentProc offers each WM_NOTIFY to the hook first; one the hook does not claim is, focus
 * changes aside, recorded in events() and answered from answers(), or with 0. This state sits in
 * function-local statics because a window procedure has no fixture object, so it outlives a test,
 * and SetUp resets the events, answers and hook. Events() hands over the record and empties it, so
 * each call reports only what came since the last.
 */
#include "treeview_fixture.h"

namespace tw::testing {
namespace {

const char* action_name(UINT action) {
  switch (action) {
    case TVC_BYMOUSE: return "mouse";
    case TVC_BYKEYBOARD: return "key";
    default: return "unknown";
  }
}

const char* expand_name(UINT action) { return action == TVE_EXPAND ? "expand" : action == TVE_COLLAPSE ? "collapse" : "?"; }

// "-" stands for no item and "?" for one without readable text. LPSTR_TEXTCALLBACKA is a marker
// value, not an address, and must not be read as a string.
std::string item_text(const TVITEMA& item) {
  if (!item.hItem) return "-";
  return item.pszText && item.pszText != LPSTR_TEXTCALLBACKA ? item.pszText : "?";
}

}  // namespace

std::vector<std::string>& TreeViewTest::events() {
  static std::vector<std::string> v;
  return v;
}

std::map<UINT, LRESULT>& TreeViewTest::answers() {
  static std::map<UINT, LRESULT> m;
  return m;
}

std::string& TreeViewTest::edited() {
  static std::string s;
  return s;
}

TreeViewTest::NotifyHook& TreeViewTest::hook() {
  static NotifyHook h;
  return h;
}

std::string TreeViewTest::Events() {
  std::string out;
  for (const std::string& e : events()) out += (out.empty() ? "" : ", ") + e;
  events().clear();
  return out;
}

LRESULT CALLBACK TreeViewTest::ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CONTEXTMENU) {
    events().push_back("contextmenu");
    return 0;
  }
  if (msg != WM_NOTIFY) return DefWindowProcA(hwnd, msg, wp, lp);
  if (hook()) {
    LRESULT result = 0;
    if (hook()(reinterpret_cast<NMHDR*>(lp), result)) return result;
  }
  const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
  // Every notification record begins with an NMHDR, so lp can be viewed both ways. The fields of
  // tv hold only for codes that send an NMTREEVIEWA; the label edit and key codes cast lp again to
  // their own records.
  const auto* tv = reinterpret_cast<const NMTREEVIEWA*>(lp);
  std::string e;
  switch (hdr->code) {
    case TVN_SELCHANGINGA: e = std::string("selchanging ") + action_name(tv->action) + " " + item_text(tv->itemOld) + ">" + item_text(tv->itemNew); break;
    case TVN_SELCHANGEDA: e = std::string("selchanged ") + action_name(tv->action) + " " + item_text(tv->itemOld) + ">" + item_text(tv->itemNew); break;
    case TVN_ITEMEXPANDINGA: e = std::string("expanding ") + expand_name(tv->action) + " " + item_text(tv->itemNew); break;
    case TVN_ITEMEXPANDEDA: e = std::string("expanded ") + expand_name(tv->action) + " " + item_text(tv->itemNew); break;
    case TVN_DELETEITEMA: {
      // The tree still holds the item while its parent hears of it ("?" when not).
      TVITEMA q{};
      q.mask = TVIF_PARAM;
      q.hItem = tv->itemOld.hItem;
      // Asks the tree for the item during the notification; a matching lParam shows that the
      // handle still names the same item.
      const bool held = SendMessageA(hdr->hwndFrom, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&q)) && q.lParam == tv->itemOld.lParam;
      e = "delete " + std::to_string(tv->itemOld.lParam) + (held ? "" : "?");
      break;
    }
    case TVN_BEGINDRAGA: e = "begindrag " + item_text(tv->itemNew); break;
    case TVN_BEGINRDRAGA: e = "beginrdrag " + item_text(tv->itemNew); break;
    case TVN_BEGINLABELEDITA: e = "beginedit " + item_text(reinterpret_cast<const NMTVDISPINFOA*>(lp)->item); break;
    case TVN_ENDLABELEDITA: {
      const auto* di = reinterpret_cast<const NMTVDISPINFOA*>(lp);
      // Copied, so that a test can read the text after the notification is over. A null pointer
      // means the edit was cancelled.
      edited() = di->item.pszText ? di->item.pszText : "<null>";
      e = "endedit " + edited();
      break;
    }
    case TVN_SINGLEEXPAND: e = "singleexpand " + item_text(tv->itemNew); break;
    case TVN_KEYDOWN: e = "key " + std::to_string(reinterpret_cast<const NMTVKEYDOWN*>(lp)->wVKey); break;
    case NM_CLICK: e = "click"; break;
    case NM_DBLCLK: e = "dblclk"; break;
    case NM_RCLICK: e = "rclick"; break;
    case NM_RETURN: e = "return"; break;
    // Focus changes return at once and are neither recorded nor looked up in answers().
    case NM_SETFOCUS: case NM_KILLFOCUS: return 0;
    // The code is unsigned but stands for a negative number, so the cast prints it in its short
    // form.
    default: e = "notify " + std::to_string(static_cast<int>(hdr->code)); break;
  }
  events().push_back(e);
  auto it = answers().find(hdr->code);
  return it == answers().end() ? 0 : it->second;
}

// Inserts a word when a space, a parenthesis or the end closes it. In "Fav(A B(C))" the first "("
// inserts Fav and makes it the parent, the space inserts A, the next "(" inserts B, and ")"
// inserts C and steps back. Parentheses must balance, and "(" must follow a name.
void TreeViewTest::Build(const std::string& shape) {
  std::vector<HTREEITEM> parents{TVI_ROOT};
  HTREEITEM last = nullptr;
  std::string word;
  auto flush = [&] {
    // The word is empty between two closing parentheses, and no item may be inserted then.
    if (!word.empty()) last = Insert(word.c_str(), parents.back());
    word.clear();
  };
  for (char ch : shape) {
    if (ch == '(') {
      flush();
      parents.push_back(last);
    } else if (ch == ')') {
      flush();
      parents.pop_back();
    } else if (ch == ' ') {
      flush();
    } else {
      word += ch;
    }
  }
  flush();
  // Drops what the insertions caused, so a test sees only the events of its own actions.
  events().clear();
}

std::string TreeViewTest::Text(HTREEITEM item) const {
  char text[256] = {};
  TVITEMA tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = sizeof text;
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return "<none>";
  return text;
}

}  // namespace tw::testing
