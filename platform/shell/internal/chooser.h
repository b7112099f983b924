#pragma once
// The file and folder choosers inside the layer: who answers them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::detail {

enum class ChooserKind { kOpen, kSave, kFolder };

// The kind's name in the control channel's lines and the test driver's.
inline const char* chooser_kind_name(ChooserKind k) {
  switch (k) {
    case ChooserKind::kOpen: return "open";
    case ChooserKind::kSave: return "save";
    case ChooserKind::kFolder: return "folder";
  }
  return "?";
}

struct ChooserRequest {
  ChooserKind kind = ChooserKind::kOpen;
  HWND owner = nullptr;
  std::string title;    // the caption (the folder chooser: its lpszTitle)
  std::string folder;   // the initial folder ("" the current one); the folder chooser: the folder shown
  std::string file;     // the initial file name
  std::vector<std::pair<std::string, std::string>> filter;  // description, patterns
  int filter_index = 1;  // 1-based
  std::string default_ext;
  DWORD flags = 0;       // OFN_ or BIF_ flags
};

// What a test or the control channel answers: nullopt cancels; else the
// path as typed (relative, Windows or Linux form).
using ChooserAnswer = std::optional<std::string>;
// Handlers stack: set returns the previous one.
using ChooserHandler = std::function<ChooserAnswer(const ChooserRequest&)>;
ChooserHandler set_chooser_handler(ChooserHandler handler);

// The full path an answer names, or why the chooser refuses it (the box's
// text; with ask_overwrite the overwrite question is asked by a box and a
// No refuses with an empty reason).
struct ChooserCheck {
  std::string path;
  std::string refusal;
  bool ok = false;
};
ChooserCheck check_chooser_answer(const ChooserRequest& request, const std::string& answer, bool ask_overwrite);

// Test mode: a chooser nobody answers is reported (the message boxes'
// reporter) and cancelled, unless message boxes run as dialogs.
void set_strict_choosers(bool strict);

// The waiting chooser dialog of this thread (nullptr: none) and its request.
HWND waiting_chooser(const ChooserRequest** request);

}  // namespace tw::detail
