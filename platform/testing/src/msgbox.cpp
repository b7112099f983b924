// The driver's own code does not depend on GoogleTest; the header's
// reporter does, in the test programs.
#define TW_TESTING_NO_GTEST
#include "platform/testing/msgbox.h"

#include <user/msgbox.h>

#include "user/internal/msgbox.h"

namespace tw::testing {
namespace {

using tw::detail::MessageBoxHandler;
using tw::detail::MessageBoxRequest;

// Names turn up in failure reports and in Summary. An id outside the list yields "?", so the
// result is never null and can be joined to a string.
const char* button_name(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "CANCEL";
    case IDABORT: return "ABORT";
    case IDRETRY: return "RETRY";
    case IDIGNORE: return "IGNORE";
    case IDYES: return "YES";
    case IDNO: return "NO";
    case IDTRYAGAIN: return "TRYAGAIN";
    case IDCONTINUE: return "CONTINUE";
    default: return "?";
  }
}

// Joins the button set and the icon with a bar: MB_YESNO | MB_ICONQUESTION gives "YESNO|QUESTION".
// Flags outside the two masks, such as the default button, leave no trace.
std::string type_name(UINT type) {
  static const char* const kTypes[] = {"OK", "OKCANCEL", "ABORTRETRYIGNORE", "YESNOCANCEL", "YESNO", "RETRYCANCEL",
                                       "CANCELTRYCONTINUE"};
  // The mask lets through 0 to 15 while the table has seven names, so 7 and above must not index
  // it.
  std::string s = (type & MB_TYPEMASK) < 7 ? kTypes[type & MB_TYPEMASK] : "?";
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: s += "|ERROR"; break;
    case MB_ICONQUESTION: s += "|QUESTION"; break;
    case MB_ICONEXCLAMATION: s += "|WARNING"; break;
    case MB_ICONASTERISK: s += "|INFORMATION"; break;
    default: break;
  }
  return s;
}

}  // namespace

// The handler captures this, so the object has to stay at its address while installed. The handler
// it displaces is kept on the heap behind m_previous; nested objects must therefore end in reverse
// order of creation.
MessageBoxes::MessageBoxes() {
  auto* previous = new MessageBoxHandler(
      tw::detail::set_message_box_handler([this](const MessageBoxRequest& box) { return OnBox(&box); }));
  m_previous = previous;
}

// Puts the earlier handler back first, then reports one failure for each answer that no box used
// up.
MessageBoxes::~MessageBoxes() {
  auto* previous = static_cast<MessageBoxHandler*>(m_previous);
  tw::detail::set_message_box_handler(std::move(*previous));
  delete previous;
  for (const auto& r : m_responders)
    ReportFailure(std::string("expected a message box that was never shown (answer ") + button_name(r.answer) +
                  (r.text_contains.empty() ? "" : ", text with \"" + r.text_contains + "\"") + ")");
}

// Answers are used in the order they were queued, one for each box. An empty text_contains accepts
// any text.
MessageBoxes& MessageBoxes::Answer(int answer, std::string text_contains) {
  m_responders.push_back(Responder{answer, std::move(text_contains)});
  return *this;
}

// Gives the box the next queued answer if its text and buttons fit. Otherwise it reports a failure
// and returns the fallback answer, so the code under test continues.
int MessageBoxes::OnBox(const void* request) {
  const auto& box = *static_cast<const MessageBoxRequest*>(request);
  ShownBox shown{box.owner, box.text, box.caption, box.type, 0, false};
  std::string what = "message box \"" + box.caption + "\": " + box.text;
  if (m_responders.empty()) {
    ReportFailure("unexpected " + what);
    shown.answer = tw::detail::fallback_answer(box);
  } else {
    Responder r = m_responders.front();
    // Taken off before the checks: a box that does not fit still uses up its answer, and the
    // destructor does not report that answer a second time.
    m_responders.pop_front();
    bool has_button = false;
    for (int b : box.buttons) has_button = has_button || b == r.answer;
    if (!r.text_contains.empty() && box.text.find(r.text_contains) == std::string::npos) {
      ReportFailure("expected a box with \"" + r.text_contains + "\", got " + what);
      shown.answer = tw::detail::fallback_answer(box);
    } else if (!has_button) {
      ReportFailure(std::string("answer ") + button_name(r.answer) + " is not a button of " + what);
      shown.answer = tw::detail::fallback_answer(box);
    } else {
      shown.answer = r.answer;
      shown.expected = true;
    }
  }
  // Unexpected boxes are recorded too, with expected left false and the fallback as their answer.
  m_shown.push_back(shown);
  return shown.answer;
}

// One line for each box without a final newline, for example "Save: Keep changes? [YESNO] -> YES".
std::string MessageBoxes::Summary() const {
  std::string out;
  for (const auto& b : m_shown) {
    if (!out.empty()) out += '\n';
    out += b.caption + ": " + b.text + " [" + type_name(b.type) + "] -> " + button_name(b.answer);
  }
  return out;
}

// Keeps the earlier setting so that the destructor can restore it, whichever it was.
MessageBoxDialogs::MessageBoxDialogs() : m_previous(tw::detail::set_message_box_dialogs(true)) {}
MessageBoxDialogs::~MessageBoxDialogs() { tw::detail::set_message_box_dialogs(m_previous); }

std::vector<UINT> Beeps() { return tw::detail::beeps(); }
void ClearBeeps() { tw::detail::beeps().clear(); }

void SetFailureReporter(void (*reporter)(const std::string& what)) {
  tw::detail::set_unexpected_box_reporter(reporter);
}

void ReportFailure(const std::string& what) { tw::detail::report_unexpected_box(what); }

}  // namespace tw::testing
