#pragma once
// Test driver of the file and folder choosers (commdlg.h, shlobj.h).
//
//   tw::testing::Choosers choosers;
//   choosers.Answer(tw::testing::kOpenChooser, "Z:\\tmp\\a.qkm");
//   ... code that opens the chooser ...
//   EXPECT_EQ("open \"Open\" in \"Z:\\tmp\" ext qkm", choosers.shown()[0]);
//
// Every chooser shown while the object lives takes the next answer; one
// with no answer queued, or of another kind, fails the test and is
// cancelled. An answer the chooser refuses (a missing file with
// OFN_FILEMUSTEXIST ...) fails the test. Answers left unused fail it when the
// object ends. An overwrite question is a message box (msgbox.h).
#ifndef TW_TESTING_NO_GTEST
#include <gtest/gtest.h>
#endif

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <wintypes.h>

#include "platform/testing/msgbox.h"
#include "platform/testing/test_mode.h"

namespace tw::testing {

enum ChooserKind { kOpenChooser, kSaveChooser, kFolderChooser };

// What a chooser showed, as one line: kind ("open", "save", "folder"), the
// title, "in" the initial folder, "file" the initial name, "ext" the default
// extension, "filter" the descriptions joined by "|" with the chosen one
// marked "*", "flags 0x..." (only the parts that are not empty).
struct ShownChooser {
  ChooserKind kind = kOpenChooser;
  HWND owner = nullptr;
  std::string line;
  std::string folder;  // the initial folder (the folder chooser: the one its callback selected)
};

class Choosers {
 public:
  Choosers();
  ~Choosers();
  Choosers(const Choosers&) = delete;
  Choosers& operator=(const Choosers&) = delete;

  // The next chooser must be of this kind; it is answered with the path
  // (relative, Windows or Linux form) or, with nullopt, cancelled.
  Choosers& Answer(ChooserKind kind, std::optional<std::string> path);
  const std::vector<ShownChooser>& shown() const { return m_shown; }

 private:
  struct Responder {
    ChooserKind kind;
    std::optional<std::string> path;
  };
  std::optional<std::string> OnChooser(const void* request);
  std::deque<Responder> m_responders;
  std::vector<ShownChooser> m_shown;
  void* m_previous;
};

}  // namespace tw::testing
