// The clipboard is the desktop's: what one process puts there another
// reads, and one holding it open keeps the others out.
#include <cstring>

#include <user/clipboard.h>
#include <winmem.h>

#include "xproc_fixture.h"

namespace tw::testing {
namespace {

HGLOBAL Block(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

std::string Read(UINT format) {
  HANDLE h = GetClipboardData(format);
  if (!h) return "<none>";
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string s(p, GlobalSize(h));
  GlobalUnlock(h);
  return s;
}

using XprocClipboardTest = XprocTest;

TEST_F(XprocClipboardTest, AnotherProcessReadsWhatOneSetAndSeesTheOwner) {
  const UINT favorite = RegisterClipboardFormatA("Tarnwick-Favorite");
  ChildProcess child([](ChildProcess& me) {
    const UINT format = RegisterClipboardFormatA("Tarnwick-Favorite");
    if (!OpenClipboard(ValueToHandle<HWND>(0x00C0FFEE))) return 2;
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block(std::string("from the child\0", 15)));
    SetClipboardData(format, Block(std::string("\x01\x00\x02\x00", 4)));
    CloseClipboard();
    me.Tell("set " + std::to_string(GetClipboardSequenceNumber()));
    return me.Hear() == "done" ? 0 : 3;
  });
  const std::string set = child.Hear();
  ASSERT_EQ(0u, set.rfind("set ", 0)) << set;
  EXPECT_EQ(std::stoul(set.substr(4)), GetClipboardSequenceNumber());
  EXPECT_TRUE(IsClipboardFormatAvailable(favorite));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));  // offered from the text
  EXPECT_EQ(ValueToHandle<HWND>(0x00C0FFEE), GetClipboardOwner());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(std::string("from the child\0", 15), Read(CF_TEXT));
  EXPECT_EQ(std::string("\x01\x00\x02\x00", 4), Read(favorite));
  EXPECT_EQ(CF_TEXT, EnumClipboardFormats(0));
  CloseClipboard();
  child.Tell("done");
  EXPECT_EQ(0, child.Wait());
}

TEST_F(XprocClipboardTest, OneProcessHoldingItOpenKeepsTheOthersOut) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ChildProcess child([](ChildProcess& me) {
    me.Tell(OpenClipboard(nullptr) ? "opened" : "refused " + std::to_string(GetLastError()));
    if (me.Hear() != "again") return 2;
    me.Tell(OpenClipboard(nullptr) ? "opened" : "refused");
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block(std::string("second\0", 7)));
    CloseClipboard();
    me.Tell("set");
    return 0;
  });
  EXPECT_EQ("refused " + std::to_string(ERROR_ACCESS_DENIED), child.Hear());
  ASSERT_TRUE(EmptyClipboard());
  SetClipboardData(CF_TEXT, Block(std::string("first\0", 6)));
  ASSERT_TRUE(CloseClipboard());
  child.Tell("again");
  EXPECT_EQ("opened", child.Hear());
  EXPECT_EQ("set", child.Hear());
  EXPECT_EQ(0, child.Wait());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(std::string("second\0", 7), Read(CF_TEXT));
  CloseClipboard();
}

TEST_F(XprocClipboardTest, AProcessThatEndsWithTheClipboardOpenLetsItGo) {
  ChildProcess child([](ChildProcess& me) {
    if (!OpenClipboard(nullptr)) return 2;
    me.Tell("open");
    me.Hear();
    return 0;
  });
  ASSERT_EQ("open", child.Hear());
  EXPECT_FALSE(OpenClipboard(nullptr));
  child.Kill();
  EXPECT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
}

}  // namespace
}  // namespace tw::testing
