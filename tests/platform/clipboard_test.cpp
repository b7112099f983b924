/*
 * Exercises the clipboard at two levels: the plain window calls, and the OLE data object laid over
 * the same contents. Each test holds a ScopedClipboard, through which it also plays another
 * program that puts text or keeps the clipboard open. The plain calls follow a fixed order of
 * open, empty, set and close, and a block that was accepted passes from the test to the clipboard.
 * The OLE tests need OleInitialize first and release their data object before OleUninitialize.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <objbase.h>
#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/clipboard.h"

namespace {

using tw::testing::ScopedClipboard;

// Moveable memory has no fixed address, so it is locked just for the copy. The caller owns the
// returned block until SetClipboardData accepts it.
HGLOBAL Block(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

// The extra byte carries the terminating NUL, which CF_TEXT requires and BlockText relies on.
HGLOBAL TextBlock(const std::string& text) { return Block(text.c_str(), text.size() + 1); }

// Copies up to the first NUL before unlocking and leaves the block with its owner. A block that
// cannot be locked yields "<unlocked>", so a check fails with readable text instead of reading
// through null.
std::string BlockText(HANDLE h) {
  const char* p = static_cast<const char*>(GlobalLock(h));
  std::string s = p ? p : "<unlocked>";
  GlobalUnlock(h);
  return s;
}

// Makes a handle from a bare number; no window is created for it.
HWND Window(DWORD v) { return ValueToHandle<HWND>(v); }

TEST(Clipboard, TextSetByOneWindowIsReadAndOwned) {
  ScopedClipboard clip;
  DWORD seq = GetClipboardSequenceNumber();
  ASSERT_TRUE(OpenClipboard(Window(0x100)));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL h = TextBlock("hello");
  EXPECT_EQ(h, SetClipboardData(CF_TEXT, h));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_NE(seq, GetClipboardSequenceNumber());
  EXPECT_EQ(Window(0x100), GetClipboardOwner());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(CF_TEXT);
  EXPECT_EQ(h, got);  // the clipboard's own block, not a copy
  EXPECT_EQ("hello", BlockText(got));
  EXPECT_EQ(nullptr, GetClipboardData(CF_HDROP));
  CloseClipboard();
}

// The live-block count follows allocations and frees, and a block given to
// the clipboard lives until the clipboard lets it go.
TEST(Clipboard, LiveBlocksCountWhatIsNotFreedYet) {
  ScopedClipboard clip;
  // Counts are compared with this starting value, since other blocks may already be alive in the
  // process.
  const std::size_t before = tw::testing::LiveMemoryBlocks();
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 4);
  HLOCAL b = LocalAlloc(LMEM_FIXED, 4);
  EXPECT_EQ(before + 2, tw::testing::LiveMemoryBlocks());
  EXPECT_EQ(nullptr, GlobalFree(a));
  EXPECT_EQ(nullptr, LocalFree(b));
  EXPECT_EQ(before, tw::testing::LiveMemoryBlocks());
  tw::testing::FailNextAllocations(1);
  EXPECT_EQ(nullptr, GlobalAlloc(GMEM_MOVEABLE, 4));
  EXPECT_EQ(before, tw::testing::LiveMemoryBlocks()) << "a failed allocation leaves nothing";

  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  // The test keeps no handle: once the clipboard has the block, only emptying it brings the count
  // back down.
  SetClipboardData(CF_TEXT, TextBlock("held"));
  CloseClipboard();
  EXPECT_EQ(before + 1, tw::testing::LiveMemoryBlocks());
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  CloseClipboard();
  EXPECT_EQ(before, tw::testing::LiveMemoryBlocks()) << "emptying frees the clipboard's block";
}

TEST(Clipboard, OpeningAndTheCallsThatNeedIt) {
  ScopedClipboard clip;
  // Clears the error so that the value read below must come from the failed call.
  SetLastError(0);
  EXPECT_EQ(nullptr, GetClipboardData(CF_TEXT));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN), GetLastError());
  HGLOBAL h = TextBlock("x");
  EXPECT_EQ(nullptr, SetClipboardData(CF_TEXT, h));
  GlobalFree(h);  // not taken: still the caller's
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(Window(1)));
  EXPECT_TRUE(OpenClipboard(Window(1)));   // the holder again
  EXPECT_FALSE(OpenClipboard(Window(2)));  // somebody else
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  // One close ends the hold, although Window(1) opened twice.
  CloseClipboard();

  clip.HoldByOtherOwner();
  EXPECT_FALSE(OpenClipboard(nullptr));
  clip.HoldByOtherOwner(false);
  EXPECT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
}

TEST(Clipboard, TextIsOfferedInTheOtherTextFormat) {
  ScopedClipboard clip;
  // The code page decides how CF_TEXT is converted: in 1252 the byte 0xE9 becomes U+00E9.
  tw::testing::ScopedCodePage cp(1252);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("caf\xE9"));
  UINT custom = RegisterClipboardFormatA("Exemplar-Favorite");
  SetClipboardData(custom, TextBlock("fav"));
  CloseClipboard();
  // Two formats were set, and the converted one is listed and counted after them, which makes
  // three.
  EXPECT_EQ("CF_TEXT Exemplar-Favorite CF_UNICODETEXT", clip.Formats());
  EXPECT_EQ(3, CountClipboardFormats());

  ASSERT_TRUE(OpenClipboard(nullptr));
  std::string order;
  // Zero starts the enumeration, each format found leads to the next, and a returned zero ends it.
  // CF_TEXT is 1 and CF_UNICODETEXT is 13.
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) order += std::to_string(f) + " ";
  EXPECT_EQ("1 " + std::to_string(custom) + " 13 ", order);
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(std::u16string(u"caf\u00e9"), std::u16string(static_cast<const char16_t*>(GlobalLock(wide))));
  GlobalUnlock(wide);
  // New text replaces the old and the conversion made from it.
  SetClipboardData(CF_TEXT, TextBlock("new"));
  wide = GetClipboardData(CF_UNICODETEXT);
  EXPECT_EQ(std::u16string(u"new"), std::u16string(static_cast<const char16_t*>(GlobalLock(wide))));
  GlobalUnlock(wide);
  CloseClipboard();
}

TEST(Clipboard, RegisteredFormatNames) {
  ScopedClipboard clip;
  UINT a = RegisterClipboardFormatA("Exemplar-Test-Format");
  // Registered formats start at 0xC000, clear of the predefined ones. Lookup ignores case, so the
  // second spelling returns the same number.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(a, RegisterClipboardFormatA("EXEMPLAR-test-format"));
  EXPECT_NE(a, RegisterClipboardFormatA("Exemplar-Test-Other"));
  EXPECT_EQ(0u, RegisterClipboardFormatA(""));
  char name[64] = {};
  // The length returned leaves out the NUL: "Exemplar-Test-Format" has 20 characters.
  EXPECT_EQ(20, GetClipboardFormatNameA(a, name, sizeof name));
  EXPECT_STREQ("Exemplar-Test-Format", name);
  // Predefined formats have no registered name, so the call gives 0.
  EXPECT_EQ(0, GetClipboardFormatNameA(CF_TEXT, name, sizeof name));
}

TEST(OleClipboard, DataObjectGivesTheTextInGlobalMemory) {
  ScopedClipboard clip;
  IDataObject* data = nullptr;
  EXPECT_EQ(CO_E_NOTINITIALIZED, OleGetClipboard(&data));
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  clip.PutText("from another program");
  ASSERT_EQ(S_OK, OleGetClipboard(&data));
  FORMATETC fmt = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(S_OK, data->QueryGetData(&fmt));
  STGMEDIUM stg{};
  ASSERT_EQ(S_OK, data->GetData(&fmt, &stg));
  EXPECT_EQ(static_cast<DWORD>(TYMED_HGLOBAL), stg.tymed);
  // The medium stays readable after the clipboard changes, until released.
  clip.PutText("newer");
  EXPECT_EQ("from another program", BlockText(stg.hGlobal));
  ReleaseStgMedium(&stg);

  // Each of these requests differs from the working one in a single field, so each error code can
  // be tied to aspect, medium or format.
  FORMATETC bad_aspect = {CF_TEXT, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL};
  FORMATETC bad_medium = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
  FORMATETC missing = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(DV_E_DVASPECT, data->GetData(&bad_aspect, &stg));
  EXPECT_EQ(DV_E_TYMED, data->GetData(&bad_medium, &stg));
  EXPECT_EQ(DV_E_FORMATETC, data->GetData(&missing, &stg));
  // The data object obtained earlier does not get round a clipboard that is held elsewhere: its
  // GetData fails just as a fresh OleGetClipboard does.
  clip.HoldByOtherOwner();
  EXPECT_EQ(CLIPBRD_E_CANT_OPEN, data->GetData(&fmt, &stg));
  IDataObject* second = nullptr;
  EXPECT_EQ(CLIPBRD_E_CANT_OPEN, OleGetClipboard(&second));
  data->Release();
  OleUninitialize();
}

TEST(OleClipboard, SetClipboardTakesEveryGlobalFormatOfTheObject) {
  ScopedClipboard clip;
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  UINT custom = RegisterClipboardFormatA("Exemplar-Favorite");
  // The source: a clipboard's data object itself.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("text"));
  SetClipboardData(custom, TextBlock("favorite"));
  CloseClipboard();
  IDataObject* data = nullptr;
  ASSERT_EQ(S_OK, OleGetClipboard(&data));
  ASSERT_EQ(S_OK, OleSetClipboard(data));
  // Dropped before the checks, so what they see does not rest on the test's own reference.
  data->Release();
  // The converted format comes before the custom one here, unlike after setting the same two
  // formats directly.
  EXPECT_EQ("CF_TEXT CF_UNICODETEXT Exemplar-Favorite", clip.Formats());
  EXPECT_EQ("text", clip.Text().value_or("<none>"));
  // A null object empties the clipboard.
  ASSERT_EQ(S_OK, OleSetClipboard(nullptr));
  EXPECT_EQ("", clip.Formats());
  OleUninitialize();
}

}  // namespace
