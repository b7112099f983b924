// The shell's history folder over the URL history: date groups by the
// layer's clock, sites, pages, their names and attributes, binding, and the
// default action of a page.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/history.h"
#include "platform/testing/registry.h"
#include "platform/testing/shell.h"

namespace {

using tw::testing::FileTimeOfUnixMs;
using tw::testing::ManualClock;

constexpr std::int64_t kDayMs = 86400000;
// Friday 2007-06-01 12:00 UTC, the manual clock's start.
constexpr std::int64_t kFriday = 1180699200000LL;

// Each unit is cut to one char, so the result is right only for ASCII text, which is what these
// tests use. A null pointer gives an empty string.
std::string Narrow(const WCHAR* w) {
  std::string out;
  while (w && *w) out += static_cast<char>(*w++);
  return out;
}

// The name a STRRET carries, as "cstr:Name", "offset:Name" or "wstr:Name".
std::string Name(const STRRET& s, LPCITEMIDLIST item) {
  // The prefix lets a test pin the form of the answer as well as its text. An offset counts from
  // the start of the item, so the caller must pass the very item that was named, still allocated.
  // A wide name belongs to the caller and is freed here once it is copied.
  switch (s.uType) {
    case STRRET_CSTR: return std::string("cstr:") + s.cStr;
    case STRRET_OFFSET: return std::string("offset:") + (reinterpret_cast<const char*>(item) + s.uOffset);
    case STRRET_WSTR: {
      std::string n = "wstr:" + Narrow(s.pOleStr);
      CoTaskMemFree(s.pOleStr);
      return n;
    }
  }
  return "?";
}

// Each test gets its own registry scope and manual clock, which exist before SetUp runs, and an
// initialised COM with the desktop folder as the starting point for every binding.
class HistoryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(S_OK, SHGetDesktopFolder(&m_desktop));
  }
  void TearDown() override {
    // The folder is released while COM is still initialised, so the order of these two calls
    // matters.
    m_desktop->Release();
    CoUninitialize();
  }

  void Visit(const char* url, const char* title, std::int64_t unix_ms) {
    tw::testing::AddHistoryVisit(url, title, FileTimeOfUnixMs(unix_ms));
  }

  // "name" of each child (folders marked "+"), binding through the desktop
  // to the absolute list.
  std::vector<std::string> Children(LPCITEMIDLIST folder_list, std::vector<LPITEMIDLIST>* children = nullptr,
                                    SHGDNF flags = SHGDN_NORMAL) {
    // Binds to the folder anew on every call, so two calls with the same list compare its contents
    // at two moments. When children is given, absolute lists are added to what it already holds,
    // in the order of the names returned, and the caller frees them with FreeAll.
    IShellFolder* folder = nullptr;
    EXPECT_EQ(S_OK, m_desktop->BindToObject(folder_list, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)));
    if (!folder) return {};
    IEnumIDList* e = nullptr;
    EXPECT_EQ(S_OK, folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &e));
    std::vector<std::string> out;
    LPITEMIDLIST child = nullptr;
    ULONG got = 0;
    // Next answers something other than S_OK once nothing is left, and that ends the loop.
    while (e && e->Next(1, &child, &got) == S_OK && got == 1) {
      // The attribute word goes both ways: it names the bits asked about and comes back with those
      // the item has. A page therefore comes back without the folder bit and gets no "+".
      SFGAOF attributes = SFGAO_FOLDER;
      LPCITEMIDLIST one = child;
      EXPECT_EQ(S_OK, folder->GetAttributesOf(1, &one, &attributes));
      STRRET name{};
      EXPECT_EQ(S_OK, folder->GetDisplayNameOf(child, flags, &name));
      out.push_back((attributes & SFGAO_FOLDER ? "+" : "") + Name(name, child));
      if (children) {
        children->push_back(Append(folder_list, child));
      }
      // Freed last, because an offset name points into the item and Append copies from it.
      CoTaskMemFree(child);
    }
    if (e) e->Release();
    folder->Release();
    return out;
  }

  // parent followed by child's one item, from the shell allocator.
  static LPITEMIDLIST Append(LPCITEMIDLIST parent, LPCITEMIDLIST child) {
    // Adds up the item sizes until the zero size that ends a list, and leaves that end out of the
    // count. A list of one 4-byte item gives 4, and an empty list gives 0. The size is copied out
    // with memcpy because an item of odd length leaves the next one unaligned.
    auto size = [](LPCITEMIDLIST l) {
      std::size_t n = 0;
      for (;;) {
        USHORT cb;
        std::memcpy(&cb, reinterpret_cast<const BYTE*>(l) + n, 2);
        if (!cb) return n;
        n += cb;
      }
    };
    const std::size_t a = size(parent), b = size(child);
    // With a 4-byte parent and a 5-byte child this takes 11 bytes: 4 + 5 and the two of the
    // closing zero size. The parent is copied without its end, and the child's copy brings the end
    // along. Copying the parent's end as well would cut the joined list off before the child.
    auto* out = static_cast<BYTE*>(CoTaskMemAlloc(a + b + 2));
    std::memcpy(out, parent, a);
    std::memcpy(out + a, child, b + 2);
    return reinterpret_cast<LPITEMIDLIST>(out);
  }

  // Clearing after the frees leaves no stale pointers, so the vector can be filled again.
  static void FreeAll(std::vector<LPITEMIDLIST>& lists) {
    for (LPITEMIDLIST l : lists) CoTaskMemFree(l);
    lists.clear();
  }

  // The caller owns the returned list and frees it with CoTaskMemFree.
  LPITEMIDLIST Root() {
    LPITEMIDLIST root = nullptr;
    EXPECT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_HISTORY, &root));
    return root;
  }

  tw::testing::ScopedRegistry m_registry;
  ManualClock m_clock;
  IShellFolder* m_desktop = nullptr;
};

// The oldest visit is added first, yet its group comes last, so the order follows the dates and
// not the insertion. Seven and nine days before Friday 1 June are 25 and 23 May, both in the week
// before, and share "Last Week". Twenty days before is 12 May, three calendar weeks back.
TEST_F(HistoryFolder, GroupsAreTodayTheEarlierDaysOfTheWeekThenWeeks) {
  Visit("http://old.test/", "Old", kFriday - 20 * kDayMs);
  Visit("http://a.test/", "A", kFriday);
  Visit("http://b.test/", "B", kFriday - kDayMs);
  Visit("http://c.test/", "C", kFriday - 4 * kDayMs);  // Monday
  Visit("http://d.test/", "D", kFriday - 7 * kDayMs);
  Visit("http://e.test/", "E", kFriday - 9 * kDayMs);
  LPITEMIDLIST root = Root();
  EXPECT_EQ((std::vector<std::string>{"+cstr:Today", "+cstr:Thursday", "+cstr:Monday", "+cstr:Last Week",
                                      "+cstr:3 Weeks Ago"}),
            Children(root));
  CoTaskMemFree(root);
}

// The visits differ by seconds so that the newest-first order is definite: "One" at +2 s, then the
// second page at +1 s, then the local file. The two spellings of the host fall under one
// lower-case site, a port is not part of the site's name, and a page without a title shows its
// URL.
TEST_F(HistoryFolder, VisitsOnTwoDaysShowUnderTheirDaysAndANewVisitMovesThePage) {
  Visit("http://www.Site.test/one", "One", kFriday + 2000);
  Visit("http://www.site.test/two", "", kFriday + 1000);
  Visit("file:///home/u/page.html", "Local", kFriday);
  // Moving the clock turns the three visits already made from today's into Friday's, so that a
  // visit stamped a day later opens a new "Today".
  m_clock.advance(kDayMs);  // Saturday
  Visit("http://other.test:8080/x", "X", kFriday + kDayMs);

  LPITEMIDLIST root = Root();
  std::vector<LPITEMIDLIST> groups, sites, pages;
  EXPECT_EQ((std::vector<std::string>{"+cstr:Today", "+cstr:Friday"}), Children(root, &groups));
  EXPECT_EQ((std::vector<std::string>{"+offset:other.test"}), Children(groups[0]));
  EXPECT_EQ((std::vector<std::string>{"+offset:www.site.test", "+offset:My Computer"}), Children(groups[1], &sites));
  EXPECT_EQ((std::vector<std::string>{"wstr:One", "wstr:http://www.site.test/two"}), Children(sites[0], &pages));
  // The parsing name is the URL even where a title exists, and it keeps the capital letter that
  // the site's name lost.
  EXPECT_EQ((std::vector<std::string>{"wstr:http://www.Site.test/one", "wstr:http://www.site.test/two"}),
            Children(sites[0], nullptr, SHGDN_FORPARSING));
  char path[MAX_PATH];
  EXPECT_FALSE(SHGetPathFromIDListA(pages[0], path)) << "a page is no file";

  // Visiting a page again today moves it out of Friday; the folder shows it
  // at the next enumeration.
  Visit("http://www.Site.test/one", "One", kFriday + kDayMs);
  // The site's list was taken before the new visit and still binds, so a list names a group and a
  // site and is no snapshot of the pages.
  EXPECT_EQ((std::vector<std::string>{"wstr:http://www.site.test/two"}), Children(sites[0]));
  EXPECT_EQ((std::vector<std::string>{"+offset:other.test", "+offset:www.site.test"}), Children(groups[0]));
  FreeAll(groups);
  FreeAll(sites);
  FreeAll(pages);
  CoTaskMemFree(root);
}

TEST_F(HistoryFolder, APageOpensItsUrlAsShellExecuteOpensAnAddress) {
  Visit("http://a.test/page?x=1", "A", kFriday);
  LPITEMIDLIST root = Root();
  std::vector<LPITEMIDLIST> groups, sites, pages;
  Children(root, &groups);
  Children(groups[0], &sites);
  Children(sites[0], &pages);
  ASSERT_EQ(1u, pages.size());

  tw::testing::Launches launches;
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  // With this mask the call acts on the item in lpIDList, and the URL expected below comes from
  // that item alone.
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.lpVerb = "";
  info.lpFile = "";
  info.lpParameters = "";
  info.lpDirectory = "";
  info.nShow = SW_SHOWNORMAL;
  info.lpIDList = pages[0];
  EXPECT_TRUE(ShellExecuteExA(&info));
  // As with ShellExecute, a value above 32 in hInstApp means success.
  EXPECT_GT(HandleToValue(info.hInstApp), 32u);
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("ShellExecute", launches.all()[0].api);
  EXPECT_EQ("http://a.test/page?x=1", launches.all()[0].file);
  EXPECT_EQ("", launches.all()[0].verb);
  EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);

  // A folder of the history has no action.
  info.lpIDList = sites[0];
  // The same structure is used again with only the list changed, so the refusal is due to the
  // item. The launch count stays at 1 because a refused call records nothing.
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_ASSOCIATION), GetLastError());
  EXPECT_EQ(1u, launches.all().size());
  FreeAll(groups);
  FreeAll(sites);
  FreeAll(pages);
  CoTaskMemFree(root);
}

TEST_F(HistoryFolder, TheDesktopParsesExistingFilesAndBindsOnlyToFolders) {
  tw::testing::TempFolder temp;
  { std::ofstream(temp.linux_of("Working.html")) << ""; }
  const std::string windows_path = temp.win("Working.html");
  std::u16string wide(windows_path.begin(), windows_path.end());

  LPITEMIDLIST list = nullptr;
  // Both bits are asked about and only the file system bit may remain, since the path names a file
  // and not a folder.
  ULONG eaten = 0, attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER;
  ASSERT_EQ(S_OK, m_desktop->ParseDisplayName(nullptr, nullptr, reinterpret_cast<LPOLESTR>(wide.data()), &eaten,
                                              &list, &attributes));
  EXPECT_EQ(static_cast<ULONG>(SFGAO_FILESYSTEM), attributes);
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDListA(list, path));
  EXPECT_EQ(windows_path, path);
  IShellFolder* folder = nullptr;
  EXPECT_EQ(E_INVALIDARG, m_desktop->BindToObject(list, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)));
  CoTaskMemFree(list);

  std::u16string missing = wide + u"x";
  // Starts from a pointer that is not null, so that finding null afterwards proves the failed call
  // cleared it.
  list = reinterpret_cast<LPITEMIDLIST>(1);
  EXPECT_NE(S_OK, m_desktop->ParseDisplayName(nullptr, nullptr, reinterpret_cast<LPOLESTR>(missing.data()), nullptr,
                                              &list, nullptr));
  EXPECT_EQ(nullptr, list);

  LPITEMIDLIST desktop = nullptr;
  ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop));
  EXPECT_NE(S_OK, m_desktop->BindToObject(desktop, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)));
  CoTaskMemFree(desktop);
  LPITEMIDLIST root = Root();
  // The history root is a place of the shell without a directory behind it, so it has no path to
  // give.
  EXPECT_FALSE(SHGetPathFromIDListA(root, path));
  CoTaskMemFree(root);
}

// Lists can come from outside the shell, so binding has to check their shape before using them.
// Rows shorter than twelve bytes are filled up with zeros. The last row holds two items, and there
// it is the second that cannot be bound to.
TEST_F(HistoryFolder, DamagedItemListsAreRefused) {
  const unsigned char lists[][12] = {
      {4, 0, 0x1F, 'Q', 0, 0},                 // an unknown kind
      {6, 0, 0x1F, 'G', 1, 2, 0, 0},           // a group cut short
      {5, 0, 0x1F, 'P', 'x', 0, 0},            // a page without its title's end
      {4, 0, 0x1F, 'H', 6, 0, 0x1F, 'P', 0, 0, 0, 0},  // a page is no folder
  };
  for (const auto& bytes : lists) {
    IShellFolder* folder = nullptr;
    EXPECT_EQ(E_INVALIDARG, m_desktop->BindToObject(reinterpret_cast<LPCITEMIDLIST>(bytes), nullptr, IID_IShellFolder,
                                                    reinterpret_cast<void**>(&folder)));
    EXPECT_EQ(nullptr, folder);
  }
}

}  // namespace
