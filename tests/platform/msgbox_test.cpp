/*
 * Checks the scripted side of message boxes, where MessageBoxA returns at once with an answer
 * queued by the test. A MessageBoxes object holds the queue for its scope and records each box it
 * answers. A box without a fitting answer fails the test but still returns a button, so the
 * calling code goes on. The expected failures are caught with gtest's own macros, and beeps are
 * kept in a separate list that tests clear themselves.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/testing/msgbox.h"

namespace {

using tw::testing::MessageBoxes;

TEST(MessageBox, AnswersComeFromTheQueueAndEveryBoxIsSeen) {
  MessageBoxes boxes;
  // Answers are used in order. The first takes only a box containing "Delete", the second takes
  // any box.
  boxes.Answer(IDNO, "Delete").Answer(IDOK);
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "Delete all snapshots?", "Exemplar", MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(IDOK, MessageBoxA(nullptr, "Failed to create user folder.", nullptr, MB_OK | MB_ICONERROR));
  EXPECT_EQ(0u, boxes.pending());
  EXPECT_EQ(
      "Exemplar: Delete all snapshots? [YESNO|QUESTION] -> NO\n"
      "Error: Failed to create user folder. [OK|ERROR] -> OK",
      boxes.Summary());
}

TEST(MessageBox, DefaultButtonsByStyle) {
  struct Case {
    const char* name;
    UINT type;
    // Cancel if the box has it, even when MB_DEFBUTTON1 names another button; otherwise the
    // default button, so Yes/No with MB_DEFBUTTON2 gives IDNO.
    int fallback;  // the answer to an unexpected box
  } cases[] = {
      {"ok", MB_OK, IDOK},
      {"ok cancel", MB_OKCANCEL, IDCANCEL},
      {"yes no, second default", MB_YESNO | MB_DEFBUTTON2, IDNO},
      {"yes no", MB_YESNO, IDYES},
      {"yes no cancel", MB_YESNOCANCEL | MB_DEFBUTTON1, IDCANCEL},
      {"retry cancel", MB_RETRYCANCEL, IDCANCEL},
      {"abort retry ignore, third", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {"default past the last button", MB_YESNO | MB_DEFBUTTON4, IDYES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "surprise", "T", c.type), "unexpected message box");
    EXPECT_EQ(c.fallback, answer);
  }
}

TEST(MessageBox, MistakesOfTheTestFailIt) {
  // The macro accepts exactly one failure, so the refused answer must not be reported again when
  // boxes goes out of scope.
  EXPECT_NONFATAL_FAILURE(
      {
        MessageBoxes boxes;
        boxes.Answer(IDYES, "Close all");
        EXPECT_EQ(IDCANCEL, MessageBoxA(nullptr, "Exit Exemplar?", "T", MB_OKCANCEL));
      },
      "expected a box with \"Close all\", got message box \"T\": Exit Exemplar?");
  EXPECT_NONFATAL_FAILURE(
      {
        MessageBoxes boxes;
        boxes.Answer(IDYES);
        EXPECT_EQ(IDOK, MessageBoxA(nullptr, "Done.", "T", MB_OK));
      },
      "answer YES is not a button of");
  // The unused answer is noticed only when boxes is destroyed, so the object has to live inside
  // the checked block.
  EXPECT_NONFATAL_FAILURE(
      {
        MessageBoxes boxes;
        boxes.Answer(IDOK, "never shown");
      },
      "expected a message box that was never shown");
}

TEST(MessageBox, BeepsAreHeard) {
  tw::testing::ClearBeeps();
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBeep(0xFFFFFFFF);
  EXPECT_EQ((std::vector<UINT>{MB_ICONEXCLAMATION, 0xFFFFFFFF}), tw::testing::Beeps());
  tw::testing::ClearBeeps();
}

}  // namespace
