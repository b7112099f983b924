#pragma once
// Test driver of message boxes: answer them, see what they said, hear beeps.
//
//   tw::testing::MessageBoxes boxes;
//   boxes.Answer(IDYES, "Delete");         // the next box must mention "Delete"
//   ... code that shows the box ...
//   EXPECT_EQ("Exemplar: Delete all? [YESNO] -> YES", boxes.Summary());
//
// Any box shown while no responder is queued, a responder whose text does
// not match, or an answer that is not one of the box's buttons fails the
// running test with the box's text; the box is then answered with Cancel
// (or its default button when it has no Cancel). Responders left unused when
// MessageBoxes ends fail the test too. Including this header makes every
// test of the program strict, also where no MessageBoxes object exists.
#ifndef TW_TESTING_NO_GTEST
#include <gtest/gtest.h>
#endif

#include <deque>
#include <string>
#include <vector>

#include <wintypes.h>

#include "platform/testing/test_mode.h"

namespace tw::testing {

struct ShownBox {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
  int answer = 0;
  bool expected = false;  // a responder answered it
};

class MessageBoxes {
 public:
  MessageBoxes();
  ~MessageBoxes();
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  // Queues the answer to the next box; text_contains, when not empty, must be
  // part of that box's text.
  MessageBoxes& Answer(int answer, std::string text_contains = {});
  const std::vector<ShownBox>& shown() const { return m_shown; }
  size_t pending() const { return m_responders.size(); }
  // One line per box: "caption: text [BUTTONS|ICON] -> ANSWER".
  std::string Summary() const;

 private:
  struct Responder {
    int answer;
    std::string text_contains;
  };
  int OnBox(const void* request);
  std::deque<Responder> m_responders;
  std::vector<ShownBox> m_shown;
  void* m_previous;
};

// For its lifetime, a box that no MessageBoxes object answers is shown as in
// a real run: a modal dialog of class "#32770" that waits for one of its
// buttons (pressed through the Dialogs driver of dialog.h, from a timer, or
// by another process). A forked child uses it to leave the test mode of
// message boxes. A box nobody presses stalls the manual clock's loop, so the
// test still fails rather than waits.
class MessageBoxDialogs {
 public:
  MessageBoxDialogs();
  ~MessageBoxDialogs();
  MessageBoxDialogs(const MessageBoxDialogs&) = delete;
  MessageBoxDialogs& operator=(const MessageBoxDialogs&) = delete;

 private:
  bool m_previous;
};

// The MessageBeep calls so far (their types), and forgetting them.
std::vector<UINT> Beeps();
void ClearBeeps();

// Where driver failures go; the header below sends them to GoogleTest.
void SetFailureReporter(void (*reporter)(const std::string& what));
void ReportFailure(const std::string& what);

#ifndef TW_TESTING_NO_GTEST
namespace detail {
inline void GoogleTestReporter(const std::string& what) { ADD_FAILURE() << what; }
inline const bool g_box_reporter_installed = (SetFailureReporter(&GoogleTestReporter), true);
}  // namespace detail
#endif

}  // namespace tw::testing
