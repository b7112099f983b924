/*
 * Answers the layer's choosers from a queue that a test fills in advance. Choosers installs itself
 * as the chooser handler; a request is first recorded as a line of text, then matched with the
 * oldest queued answer. Requests without a fitting answer, and answers left over at the end, are
 * reported as failures.
 */
#define TW_TESTING_NO_GTEST
#include "platform/testing/chooser.h"

#include <commdlg.h>

#include "platform/testing/msgbox.h"
#include "shell/internal/chooser.h"

namespace tw::testing {
namespace {

using tw::detail::ChooserHandler;
using tw::detail::ChooserRequest;

std::string line_of(const ChooserRequest& r) {
  std::string s = std::string(tw::detail::chooser_kind_name(r.kind)) + " \"" + r.title + "\"";
  if (!r.folder.empty()) s += " in \"" + r.folder + "\"";
  if (!r.file.empty()) s += " file \"" + r.file + "\"";
  if (!r.default_ext.empty()) s += " ext " + r.default_ext;
  if (!r.filter.empty()) {
    s += " filter ";
    for (std::size_t i = 0; i < r.filter.size(); ++i) {
      if (i) s += "|";
      // filter_index counts from 1: with 2, the filters Text and All print as Text|*All, and with
      // 0 none is marked.
      if (static_cast<int>(i) + 1 == r.filter_index) s += "*";
      s += r.filter[i].first;
    }
  }
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%X", static_cast<unsigned>(r.flags));
  if (r.flags) s += std::string(" flags ") + flags;
  return s;
}

}  // namespace

Choosers::Choosers() {
  m_previous = new ChooserHandler(
      tw::detail::set_chooser_handler([this](const ChooserRequest& r) { return OnChooser(&r); }));
}

Choosers::~Choosers() {
  auto* previous = static_cast<ChooserHandler*>(m_previous);
  // The installed handler captures this, so it must be replaced before the object is gone.
  tw::detail::set_chooser_handler(std::move(*previous));
  delete previous;
  for (const Responder& r : m_responders)
    ReportFailure("expected a chooser that was never shown (answer " + r.path.value_or("cancel") + ")");
}

Choosers& Choosers::Answer(ChooserKind kind, std::optional<std::string> path) {
  m_responders.push_back(Responder{kind, std::move(path)});
  return *this;
}

std::optional<std::string> Choosers::OnChooser(const void* request) {
  const auto& r = *static_cast<const ChooserRequest*>(request);
  // Converts by number, so both enums must give their kinds the same values.
  const auto kind = static_cast<ChooserKind>(static_cast<int>(r.kind));
  m_shown.push_back(ShownChooser{kind, r.owner, line_of(r), r.folder});
  if (m_responders.empty()) {
    ReportFailure("unexpected chooser: " + m_shown.back().line);
    return std::nullopt;
  }
  const Responder next = m_responders.front();
  // Taken off even if the kind turns out wrong, so one mismatch uses up one answer.
  m_responders.pop_front();
  if (next.kind != kind) {
    ReportFailure("expected another kind of chooser, got " + m_shown.back().line);
    return std::nullopt;
  }
  return next.path;
}

}  // namespace tw::testing
