// The file and folder choosers: what the caller's record asks, the checks of
// an answer, what comes back, and the framework's CFileDialog.
#include <gtest/gtest-spi.h>

#include <afxdlgs.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstring>

#include "mfc_fixture.h"
#include "platform/testing/chooser.h"
#include "platform/testing/dialog.h"
#include "platform/testing/msgbox.h"

namespace tw::testing {
namespace {

class ChooserTest : public MfcTest {
 protected:
  // The record points into the fixture's own file, title and folder_path, so records made in one
  // test share these buffers and a later chooser overwrites what an earlier one left. nFilterIndex
  // counts from one, so 2 selects "All".
  OPENFILENAMEA Record(DWORD flags, const char* ext = "qkm") {
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    // Names and patterns alternate, each ended by a NUL; the literal's own terminator adds the
    // second NUL that closes the list.
    ofn.lpstrFilter = "Favorites files(*.qkm)\0*.qkm\0All\0*.*\0";
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = folder_path.c_str();
    ofn.lpstrDefExt = ext;
    ofn.Flags = flags;
    return ofn;
  }
  TempFolder temp;
  // Cuts the last character, the trailing separator, off the folder's path. It must be declared
  // after temp, since members are initialised in that order and this one reads temp.
  std::string folder_path = temp.win_path().substr(0, temp.win_path().size() - 1);
  char file[MAX_PATH] = {};
  char title[MAX_PATH] = {};
};

TEST_F(ChooserTest, OpenTakesANameInTheInitialFolderWithTheDefaultExtension) {
  temp.write("Fav.qkm", "x");
  Choosers choosers;
  choosers.Answer(kOpenChooser, "Fav");
  OPENFILENAMEA ofn = Record(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(temp.win("Fav.qkm"), file);
  EXPECT_STREQ("Fav.qkm", title);
  // The offset counts the characters before the name, and win_path still has its trailing
  // separator, so the two sizes match.
  EXPECT_EQ(temp.win_path().size(), ofn.nFileOffset);
  EXPECT_STREQ("qkm", file + ofn.nFileExtension);
  EXPECT_EQ(0u, CommDlgExtendedError());
  ASSERT_EQ(1u, choosers.shown().size());
  // 0x1804 is the sum of the three flags passed: 0x4, 0x800 and 0x1000. The star in the filter
  // text marks the selected entry.
  EXPECT_EQ("open \"Open\" in \"" + folder_path + "\" ext qkm filter Favorites files(*.qkm)|*All flags 0x1804",
            choosers.shown()[0].line);
}

TEST_F(ChooserTest, AnswersTheChooserRefusesFailTheTest) {
  struct Case {
    const char* name;
    DWORD flags;
    const char* answer;
  };
  const Case cases[] = {
      {"a missing file", OFN_FILEMUSTEXIST, "Missing.qkm"},
      {"a missing folder", OFN_PATHMUSTEXIST, "nowhere\\Fav.qkm"},
      {"a folder", 0, "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OPENFILENAMEA ofn = Record(c.flags);
    // Starts as TRUE so that the FALSE checked below can only have come from the call.
    BOOL ok = TRUE;
    EXPECT_NONFATAL_FAILURE(
        {
          Choosers choosers;
          choosers.Answer(kOpenChooser, c.answer);
          ok = GetOpenFileNameA(&ofn);
        },
        "refuses");
    EXPECT_FALSE(ok);
  }
}

TEST_F(ChooserTest, SaveAsksBeforeReplacingAFile) {
  temp.write("out.html", "old");
  OPENFILENAMEA ofn = Record(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, "html");
  {
    Choosers choosers;
    MessageBoxes boxes;
    choosers.Answer(kSaveChooser, temp.linux_of("out.html"));
    // Answering No makes the whole call return false, as a cancel would. The inner scope ends both
    // answerers before the Yes case sets up its own.
    boxes.Answer(IDNO, "out.html already exists.\nDo you want to replace it?");
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
  }
  Choosers choosers;
  MessageBoxes boxes;
  choosers.Answer(kSaveChooser, temp.linux_of("out.html"));
  boxes.Answer(IDYES, "already exists");
  EXPECT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(temp.win("out.html"), file);
  // The record's default extension is "html" here, so the bare name comes back as new.html. No box
  // answer is queued for it.
  choosers.Answer(kSaveChooser, "new");  // a new file: no question
  EXPECT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(temp.win("new.html"), file);
}

TEST_F(ChooserTest, CancelAndAShortBufferGiveFalse) {
  Choosers choosers;
  OPENFILENAMEA ofn = Record(0);
  choosers.Answer(kSaveChooser, std::nullopt);
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  // Zero tells a cancel apart from an error, as both return FALSE.
  EXPECT_EQ(0u, CommDlgExtendedError());
  char small[8];
  ofn.lpstrFile = small;
  ofn.nMaxFile = sizeof small;
  choosers.Answer(kSaveChooser, "long-name.qkm");
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(static_cast<DWORD>(FNERR_BUFFERTOOSMALL), CommDlgExtendedError());
  // When the buffer is too short, its first two bytes receive the size needed, counting the NUL.
  // They are copied out because a char array need not be aligned for a WORD.
  WORD need = 0;
  std::memcpy(&need, small, sizeof need);
  EXPECT_EQ(temp.win("long-name.qkm").size() + 1, need);
}

// Selects the starting folder once the dialog is ready. TRUE says that data is a path string and
// not an item list; it arrives here from the lParam of the BROWSEINFOA.
int CALLBACK SelectStart(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

TEST_F(ChooserTest, FolderChooserShowsTheCallbacksFolderAndReturnsTheChosenOne) {
  temp.write("Export\\keep", "");
  Choosers choosers;
  choosers.Answer(kFolderChooser, temp.win("Export"));
  char name[MAX_PATH] = {};
  BROWSEINFOA bi{};
  bi.lpszTitle = "Please select the folder:";
  bi.pszDisplayName = name;
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = SelectStart;
  bi.lParam = reinterpret_cast<LPARAM>(folder_path.c_str());
  LPITEMIDLIST list = SHBrowseForFolderA(&bi);
  ASSERT_NE(nullptr, list);
  char path[MAX_PATH] = {};
  ASSERT_TRUE(SHGetPathFromIDListA(list, path));
  EXPECT_EQ(temp.win("Export"), path);
  EXPECT_STREQ("Export", name);
  // The returned item list belongs to the caller and came from the COM task allocator.
  CoTaskMemFree(list);
  ASSERT_EQ(1u, choosers.shown().size());
  EXPECT_EQ(folder_path, choosers.shown()[0].folder);
  EXPECT_EQ("folder \"Please select the folder:\" in \"" + folder_path + "\" flags 0x1", choosers.shown()[0].line);

  // The same record serves three calls: a chosen folder, a cancel, and a missing folder that fails
  // the test and also returns null.
  choosers.Answer(kFolderChooser, std::nullopt);
  EXPECT_EQ(nullptr, SHBrowseForFolderA(&bi));
  EXPECT_NONFATAL_FAILURE(
      {
        choosers.Answer(kFolderChooser, temp.win("Missing"));
        EXPECT_EQ(nullptr, SHBrowseForFolderA(&bi));
      },
      "refuses");
  EXPECT_FALSE(SHGetPathFromIDListA(nullptr, path));
}

TEST_F(ChooserTest, ChooserNobodyExpectsFailsTheTestAndCancels) {
  // No Choosers object is in scope, so the call finds nothing to answer it.
  OPENFILENAMEA ofn = Record(0);
  BOOL ok = TRUE;
  EXPECT_NONFATAL_FAILURE(ok = GetOpenFileNameA(&ofn), "unexpected chooser");
  EXPECT_FALSE(ok);
}

TEST_F(ChooserTest, FileDialogTurnsTheFrameworksFilterAndReadsThePath) {
  // The folder's name has a dot of its own, which shows that the extension and title are taken
  // from the last path component.
  temp.write("a.b\\Fav.qkm", "x");
  Choosers choosers;
  choosers.Answer(kOpenChooser, temp.win("a.b\\Fav.qkm"));
  // The framework's filter string uses bars where the plain record uses NULs, and a double bar
  // ends it.
  CFileDialog dlg(TRUE, "qkm", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  "Tarnwick Favorites files(*.qkm)|*.qkm||");
  const std::string start = temp.win("a.b");
  // The record keeps only the pointer, so start has to live through both DoModal calls.
  dlg.m_ofn.lpstrInitialDir = start.c_str();
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(temp.win("a.b\\Fav.qkm"), std::string(dlg.GetPathName()));
  EXPECT_EQ("Fav.qkm", std::string(dlg.GetFileName()));
  EXPECT_EQ("qkm", std::string(dlg.GetFileExt()));
  EXPECT_EQ("Fav", std::string(dlg.GetFileTitle()));
  EXPECT_EQ(temp.win("a.b"), std::string(dlg.GetFolderPath()));
  // The flags are the 0x1804 passed in plus 0x80000, OFN_EXPLORER, which the constructor call does
  // not name.
  EXPECT_EQ("open \"Open\" in \"" + start + "\" ext qkm filter *Tarnwick Favorites files(*.qkm) flags 0x81804",
            choosers.shown()[0].line);
  choosers.Answer(kOpenChooser, std::nullopt);
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(ChooserTest, WithoutATestTheChooserIsADialogAUserAnswers) {
  temp.write("Fav.qkm", "x");
  MessageBoxDialogs as_dialogs;
  Dialogs dialogs;
  // The handler runs while GetOpenFileNameA is showing its dialog, so it must be registered first.
  // It reads the filter list in control 1136, where entry 2 of the record is preselected, then
  // types the name into 1152.
  dialogs.Expect("Open", [](DialogDriver& d) {
    EXPECT_EQ("All", d.Items(1136).at(static_cast<std::size_t>(d.Selection(1136))));
    d.SetText(1152, "Fav");
    d.Press(IDOK);
  });
  OPENFILENAMEA ofn = Record(OFN_FILEMUSTEXIST);
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(temp.win("Fav.qkm"), file);
}

}  // namespace
}  // namespace tw::testing
