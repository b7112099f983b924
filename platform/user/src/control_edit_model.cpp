/*
 * Edits a byte string that may hold double-byte characters while keeping the anchor and caret on
 * character boundaries. Selected positions go through snap, which walks from the start of the text
 * because a byte's value alone does not tell a trail byte from a lead byte. Insertion and deletion
 * both act on the current selection, so a caller selects first and then calls replace. That call
 * records the step which undo later reverses.
 */
#include "user/src/control_edit_model.h"

#include <algorithm>

#include <winnls.h>

namespace tw::user::edit {

namespace {

bool lead(char c) { return IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE; }

// How many bytes of text fit in room without splitting a character.
size_t fitting(std::string_view text, size_t room) {
  size_t n = 0;
  while (n < text.size()) {
    size_t step = (lead(text[n]) && n + 1 < text.size()) ? 2 : 1;
    // With room 3, two double-byte characters give 2, not 3.
    if (n + step > room) break;
    n += step;
  }
  return n;
}

}  // namespace

size_t EditModel::snap(size_t pos) const {
  pos = std::min(pos, m_text.size());
  size_t at = 0;
  while (at < pos) {
    size_t step = (lead(m_text[at]) && at + 1 < m_text.size()) ? 2 : 1;
    if (at + step > pos) return at;  // pos is the trail byte
    at += step;
  }
  return at;
}

size_t EditModel::prev(size_t pos) const {
  // Lead and trail bytes overlap in value, so the step back is found from the start.
  size_t at = 0, before = 0;
  while (at < pos) {
    before = at;
    at += (lead(m_text[at]) && at + 1 < m_text.size()) ? 2 : 1;
  }
  return before;
}

size_t EditModel::next(size_t pos) const {
  if (pos >= m_text.size()) return m_text.size();
  return pos + ((lead(m_text[pos]) && pos + 1 < m_text.size()) ? 2 : 1);
}

void EditModel::set_text(std::string_view text) {
  m_text.assign(text);
  m_anchor = m_caret = 0;
  m_modified = false;
  m_undo = {};
}

void EditModel::select(size_t anchor, size_t caret) {
  m_anchor = snap(anchor);
  m_caret = snap(caret);
}

Change EditModel::replace(std::string_view text, bool limited, bool undoable, Kind kind) {
  Change change;
  size_t start = sel_start(), end = sel_end();
  if (limited) {
    size_t kept = m_text.size() - (end - start);
    // The selected bytes count as room: limit 10, length 10 and 3 selected leave 3. A text already
    // over the limit gives 0 instead of wrapping.
    size_t room = kept < m_limit ? m_limit - kept : 0;
    if (text.size() > room) {
      text = text.substr(0, fitting(text, room));
      change.truncated = true;
    }
  }
  std::string removed = m_text.substr(start, end - start);
  if (removed.empty() && text.empty()) return change;
  change.changed = true;
  m_text.replace(start, end - start, text);
  m_anchor = m_caret = start + text.size();
  m_modified = true;
  // Typing joins the stored step only where that step ended: "ab" typed at 4 is continued at 6.
  // Typing elsewhere or over a selection starts a new step.
  if (!undoable) {
    m_undo = {};
  } else if (kind == Kind::Typing && removed.empty() && m_undo.valid && m_undo.typing &&
             m_undo.pos + m_undo.inserted.size() == start) {
    m_undo.inserted.append(text);  // typing on: one undo step for the run
  } else {
    m_undo = Undo{true, start, std::move(removed), std::string(text), kind == Kind::Typing};
  }
  return change;
}

Change EditModel::undo() {
  Change change;
  if (!m_undo.valid) return change;
  Undo u = m_undo;
  u.pos = std::min(u.pos, m_text.size());
  size_t end = std::min(u.pos + u.inserted.size(), m_text.size());
  m_text.replace(u.pos, end - u.pos, u.removed);
  m_anchor = u.pos;
  m_caret = u.pos + u.removed.size();
  m_modified = true;
  change.changed = true;
  // Not marked as typing, so characters typed next get a step of their own.
  m_undo = Undo{true, u.pos, u.inserted, u.removed, false};
  return change;
}

}  // namespace tw::user::edit
