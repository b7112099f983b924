#pragma once
// The data of one edit control, with no window in it: the text (ANSI bytes),
// the selection as anchor and caret, the limit, the modify flag and the one
// step of undo. Positions are byte offsets that never fall inside a
// double-byte character of the ANSI code page.
//
// Every change goes through replace(); callers learn from its result whether
// the text changed and whether the limit cut the insertion, and send the
// notifications themselves.
#include <cstddef>
#include <string>
#include <string_view>

namespace tw::user::edit {

// What one replacement did.
struct Change {
  bool changed = false;    // the text is different
  bool truncated = false;  // the limit cut the insertion
};

class EditModel {
 public:
  static constexpr size_t kDefaultLimit = 32767;

  const std::string& text() const { return m_text; }
  size_t anchor() const { return m_anchor; }
  size_t caret() const { return m_caret; }
  size_t sel_start() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  size_t sel_end() const { return m_anchor < m_caret ? m_caret : m_anchor; }
  bool has_selection() const { return m_anchor != m_caret; }
  std::string selected() const { return m_text.substr(sel_start(), sel_end() - sel_start()); }

  // Replaces the text whole: caret at the start, no undo, not modified.
  void set_text(std::string_view text);
  // Selects [anchor, caret), clamped to the text and snapped to whole characters.
  void select(size_t anchor, size_t caret);

  // Puts text in place of the selection, cut (between characters) where
  // the limit binds when limited; the caret ends after it. undoable:
  // keep the step for undo (typing merges with the step before when it
  // continues it), else forget undo. Sets the modify flag on a change.
  enum class Kind { Typing, Other };
  Change replace(std::string_view text, bool limited, bool undoable, Kind kind = Kind::Other);

  // The character before / after a position (0 or 1 or 2 bytes).
  size_t prev(size_t pos) const;
  size_t next(size_t pos) const;

  size_t limit() const { return m_limit; }
  void set_limit(size_t limit) { m_limit = limit; }
  bool modified() const { return m_modified; }
  void set_modified(bool on) { m_modified = on; }

  bool can_undo() const { return m_undo.valid; }
  void empty_undo() { m_undo = {}; }
  // Puts back what the last step removed (selected) in place of what it
  // inserted; the undo step becomes its own reverse, so a second undo redoes.
  Change undo();

 private:
  size_t snap(size_t pos) const;  // to the start of the character holding pos
  struct Undo {
    bool valid = false;
    size_t pos = 0;
    std::string removed;
    std::string inserted;
    bool typing = false;
  };
  std::string m_text;
  size_t m_anchor = 0;
  size_t m_caret = 0;
  size_t m_limit = kDefaultLimit;
  bool m_modified = false;
  Undo m_undo;
};

}  // namespace tw::user::edit
