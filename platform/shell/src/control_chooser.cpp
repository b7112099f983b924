// The control channel's chooser requests: the file or folder chooser
// waiting in this process, and answering it as a user would (contract in
// user/internal/control_protocol.h).
#include <winuser.h>

#include <cstdio>

#include "shell/src/chooser_dialog.h"
#include "shell/src/control_chooser.h"
#include "user/internal/control_channel.h"

namespace tw::shell {
namespace {

using namespace tw::user::control;
using tw::detail::quote_text;

}  // namespace

Outcome control_chooser() {
  const tw::detail::ChooserRequest* r = nullptr;
  HWND dialog = tw::detail::waiting_chooser(&r);
  if (!dialog || !r) return {Status::kUnsupported, "no chooser"};
  std::string filter;
  for (const auto& [description, patterns] : r->filter) filter += (filter.empty() ? "" : "|") + description;
  char head[48], flags[16];
  std::snprintf(head, sizeof head, "chooser %s 0x%08X ", tw::detail::chooser_kind_name(r->kind), static_cast<unsigned>(HandleToValue(dialog)));
  std::snprintf(flags, sizeof flags, "0x%X", static_cast<unsigned>(r->flags));
  return {Status::kOk, head + quote_text(r->title) + " folder " + quote_text(r->folder) + " file " +
                           quote_text(r->file) + " ext " + quote_text(r->default_ext) + " filter " +
                           quote_text(filter) + " index " + std::to_string(r->filter_index) + " flags " + flags};
}

Outcome control_answer_chooser(const std::vector<std::uint64_t>& args, const std::string& payload) {
  const tw::detail::ChooserRequest* r = nullptr;
  HWND dialog = tw::detail::waiting_chooser(&r);
  if (!dialog || !r) return {Status::kUnsupported, "no chooser"};
  if (args.size() > 1 || (args.size() == 1 && args[0] != 1)) return {Status::kBadRequest, "answer takes {} or {1}"};
  if (!args.empty()) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return {Status::kOk, "", true};
  }
  if (payload.empty() || payload.find('\n') != std::string::npos) return {Status::kBadRequest, "one path"};
  const int edit = r->kind == tw::detail::ChooserKind::kFolder ? tw::detail::kFolderEdit : tw::detail::kFileNameEdit;
  SetDlgItemTextA(dialog, edit, payload.c_str());
  // As the OK button's click tells its dialog; a refusal shows its box.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return {Status::kOk, "", true};
}

}  // namespace tw::shell
