// One node on the clipboard: the block's bytes, damaged blocks any process
// may leave there, and the failures of each clipboard step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <windows.h>

#include "favorites/FavoritesClipboard.h"
#include "favorites/FavoritesFile.h"
#include "platform/testing/base.h"
#include "platform/testing/clipboard.h"
#include "platform/testing/msgbox.h"
#include "tests/favorites/favorites_fixture.h"

namespace {

using favtest::AddFolder;
using favtest::AddItem;
using favtest::Bytes;
using favtest::Dump;

// Puts a block on the clipboard as another window would, bypassing the encoder so that its bytes
// may be malformed. The size is given apart from the bytes: the copy takes the smaller of the two,
// and a larger size leaves the tail uninitialised. After SetClipboardData succeeds the system owns
// the handle, so it is not freed here.
void PlantBlock(const std::string& bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), bytes.data(), std::min(size, bytes.size()));
  GlobalUnlock(h);
  ASSERT_TRUE(OpenClipboard(tw::testing::ScopedClipboard::OtherWindow()));
  EmptyClipboard();
  SetClipboardData(GetFavoritesClipboardFormat(), h);
  CloseClipboard();
}

// The header is five bytes, a 32-bit length and a kind byte, 0 for a bookmark. The length counts
// only what follows the header, so this block is 77 bytes long.
TEST(FavoritesBlock, AnEmptyBookmarkIs72BytesAfterTheHeader) {
  std::string block;
  ASSERT_TRUE(EncodeFavoriteBlock(CFavoriteItem("", ""), block));
  EXPECT_EQ(Bytes().u32(72).u8(0).item("", "").s, block);
}

TEST(FavoritesBlock, AFolderTravelsAsItsTree) {
  CFavoriteFolder folder;
  folder.m_strName = "f";
  folder.m_nIcon = 2;
  AddItem(AddFolder(folder, "g"), "a", "http://a/");
  AddItem(folder, "b");
  std::string block;
  ASSERT_TRUE(EncodeFavoriteBlock(folder, block));
  // A folder's record is followed by its child count, then by each child behind its own kind byte.
  // There 2 is a folder and 1 a bookmark, whereas the header uses 1 for a folder. The nesting
  // follows from the counts alone: g announces one child, so it ends after a, and b is the second
  // child of f.
  const std::string payload =
      Bytes().folder("f", "", 0, 2).u32(2).u8(2).folder("g").u32(1).u8(1).item("a", "http://a/").u8(1).item("b", "").s;
  EXPECT_EQ(Bytes().u32(static_cast<std::uint32_t>(payload.size())).u8(1).raw(payload).s, block);
  auto node = DecodeFavoriteBlock(block.data(), block.size());
  ASSERT_TRUE(node && node->IsFolder());
  EXPECT_EQ("g/{a} b", Dump(static_cast<CFavoriteFolder&>(*node)));
  EXPECT_EQ(2, static_cast<CFavoriteFolder&>(*node).m_nIcon);
}

TEST(FavoritesBlock, DamagedBlocksReadNothing) {
  const std::string item = Bytes().item("a", "http://a/").s;
  // Below top come FAVORITES_MAX_DEPTH + 1 folders, each announcing one child, which takes the
  // nesting past the limit.
  std::string deep = Bytes().folder("top").u32(1).s;
  for (int i = 0; i < FAVORITES_MAX_DEPTH + 1; ++i) deep += Bytes().u8(2).folder("d").u32(1).s;
  struct Case {
    const char* name;
    std::string block;
  };
  // Lengths are wrong in both directions: one byte more than the record points past the block, and
  // one byte less cuts the record's last byte off although it is present.
  const Case cases[] = {
      {"shorter than its header", std::string("\x01\0\0", 3)},
      {"length beyond the block", Bytes().u32(static_cast<std::uint32_t>(item.size()) + 1).u8(0).raw(item).s},
      {"length 0xFFFFFFFF", Bytes().u32(0xFFFFFFFF).u8(0).raw(item).s},
      {"record cut short", Bytes().u32(static_cast<std::uint32_t>(item.size()) - 1).u8(0).raw(item).s},
      {"nested too deep", Bytes().u32(static_cast<std::uint32_t>(deep.size())).u8(1).raw(deep).s},
      {"folder count without children", Bytes().u32(72).u8(1).folder("f").u32(0xFFFFFFFF).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the block's own bytes are offered: anything past them would
    // show to the sanitizer.
    std::unique_ptr<char[]> exact(new char[c.block.size()]);
    std::memcpy(exact.get(), c.block.data(), c.block.size());
    EXPECT_EQ(nullptr, DecodeFavoriteBlock(exact.get(), c.block.size()));
  }
}

class FavoritesClipboardTest : public ::testing::Test {
 protected:
  tw::testing::ScopedClipboard clipboard;
  tw::testing::MessageBoxes boxes;
};

TEST_F(FavoritesClipboardTest, CopyThenPaste) {
  CFavoriteItem item("a", "http://a/");
  item.m_nVisitCount = 3;
  ASSERT_TRUE(CopyFavoriteToClipboard(nullptr, item));
  EXPECT_EQ(FAVORITES_CLIPBOARD_FORMAT, clipboard.Formats());
  std::unique_ptr<CFavoriteNode> node;
  ASSERT_EQ(FAVORITES_PASTE_READ, PasteFavoriteFromClipboard(nullptr, &node));
  EXPECT_STREQ("http://a/", static_cast<CFavoriteItem&>(*node).GetURL());
  EXPECT_EQ(3, node->m_nVisitCount);
  EXPECT_FALSE(clipboard.IsOpen());
}

// A clipboard without the favorites format is no error: the result is NONE rather than FAILED, and
// no message box answer is queued.
TEST_F(FavoritesClipboardTest, NothingToPaste) {
  clipboard.PutText("text");
  std::unique_ptr<CFavoriteNode> node;
  EXPECT_EQ(FAVORITES_PASTE_NONE, PasteFavoriteFromClipboard(nullptr, &node));
  EXPECT_EQ(nullptr, node);
  EXPECT_FALSE(clipboard.IsOpen());
}

TEST_F(FavoritesClipboardTest, ADamagedBlockIsAReadError) {
  const std::string item = Bytes().item("a", "http://a/").s;
  // The stated length runs past the block.
  PlantBlock(Bytes().u32(1000).u8(0).raw(item).s, 5 + item.size());
  // The answer is queued first because the box comes up inside the paste call.
  boxes.Answer(IDOK, "Read error.");
  std::unique_ptr<CFavoriteNode> node;
  EXPECT_EQ(FAVORITES_PASTE_FAILED, PasteFavoriteFromClipboard(nullptr, &node));
  EXPECT_EQ(nullptr, node);
  EXPECT_FALSE(clipboard.IsOpen());
}

// The failures follow the order of a copy: allocate, lock, open. Each one lets the steps before it
// succeed, so the later ones leave a block that the copy itself must free.
TEST_F(FavoritesClipboardTest, EachFailureSaysWhichStepFailed) {
  const CFavoriteItem item("a", "http://a/");
  const size_t blocks = tw::testing::LiveMemoryBlocks();
  tw::testing::FailNextAllocations(1);
  boxes.Answer(IDOK, "Cannot allocate memory.");
  EXPECT_FALSE(CopyFavoriteToClipboard(nullptr, item));
  tw::testing::FailNextLocks(1);
  boxes.Answer(IDOK, "Cannot lock memory.");
  EXPECT_FALSE(CopyFavoriteToClipboard(nullptr, item));
  // The hold lasts over both the copy and the paste below, so each needs its own queued answer.
  clipboard.HoldByOtherOwner();
  boxes.Answer(IDOK, "Cannot open clipboard.");
  EXPECT_FALSE(CopyFavoriteToClipboard(nullptr, item));
  boxes.Answer(IDOK, "Cannot open clipboard.");
  std::unique_ptr<CFavoriteNode> node;
  EXPECT_EQ(FAVORITES_PASTE_FAILED, PasteFavoriteFromClipboard(nullptr, &node));
  clipboard.HoldByOtherOwner(false);
  // The clipboard never took a handle, so an equal count shows that each failed copy released its
  // memory.
  EXPECT_EQ(blocks, tw::testing::LiveMemoryBlocks());
  EXPECT_EQ("", clipboard.Formats());
}

}  // namespace
