// Shared memory within one process: blocks, views, sizes and rights.
#include <cstring>
#include <string>

#include "kernel_fixture.h"

namespace tw::testing {
namespace {

using KernelSection = KernelTest;

// Only the first n bytes are read, so callers pass the size they asked for; an n of 0 gives true.
bool AllZero(const BYTE* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

TEST_F(KernelSection, ANewBlockIsZeroFilledAndEveryViewShowsTheSameBytes) {
  SetLastError(0xDEAD);
  Owned block(Block("Exemplar-Shared-Data", 2056));
  ASSERT_TRUE(block);
  EXPECT_EQ(0u, GetLastError());
  EXPECT_EQ("section Exemplar-Shared-Data 2056\n", KernelObjects());
  View first = Map(block.get());
  ASSERT_TRUE(first);
  EXPECT_TRUE(AllZero(first.get(), 2056));

  Owned opened(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "Exemplar-Shared-Data"));
  View second = Map(opened.get());
  ASSERT_TRUE(second);
  EXPECT_NE(first.get(), second.get());
  const DWORD hwnd = 0x00020004;
  std::memcpy(first.get() + 4, &hwnd, 4);
  std::strcpy(reinterpret_cast<char*>(first.get()) + 8, "Title");
  std::memcpy(second.get() + 2055, "!", 1);
  DWORD seen = 0;
  std::memcpy(&seen, second.get() + 4, 4);
  EXPECT_EQ(hwnd, seen);
  EXPECT_STREQ("Title", reinterpret_cast<char*>(second.get()) + 8);
  EXPECT_EQ('!', first.get()[2055]);
}

TEST_F(KernelSection, CreatingAnExistingBlockKeepsItsSize) {
  Owned block(Block("Exemplar-Shared-Data", 2056));
  View view = Map(block.get());
  ASSERT_TRUE(view);
  view.get()[2055] = 7;
  for (DWORD asked : {4096u, 16u}) {
    SCOPED_TRACE(asked);
    SetLastError(0xDEAD);
    Owned again(Block("Exemplar-Shared-Data", asked));
    ASSERT_TRUE(again);
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
    EXPECT_FALSE(Map(again.get(), FILE_MAP_ALL_ACCESS, 0, 2057));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    View whole = Map(again.get(), FILE_MAP_ALL_ACCESS, 0, 2056);
    ASSERT_TRUE(whole);
    EXPECT_EQ(7, whole.get()[2055]);
  }
  EXPECT_EQ("section Exemplar-Shared-Data 2056\n", KernelObjects());
}

// Handles and views each hold the block. The test drops them one by one and expects the name to
// vanish with the last of them, which here is the view.
TEST_F(KernelSection, AViewKeepsTheBlockAliveUntilItIsUnmapped) {
  Owned block(Block("Kept", 100));
  View view = Map(block.get());
  ASSERT_TRUE(view);
  view.get()[0] = 1;
  block.reset();
  Owned opened(OpenFileMappingA(FILE_MAP_READ, FALSE, "Kept"));
  ASSERT_TRUE(opened) << "the view still holds it";
  // This handle would keep the block alive too, so it has to go before the view for the view to be
  // the last holder.
  opened.reset();
  view.reset();
  EXPECT_EQ("", KernelObjects());
  SetLastError(0xDEAD);
  EXPECT_EQ(nullptr, OpenFileMappingA(FILE_MAP_READ, FALSE, "Kept"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());

  // The failed open just before left ERROR_FILE_NOT_FOUND, so the 0 expected next shows that this
  // call reset the error and found no earlier block of that name.
  Owned fresh(Block("Kept", 100));
  EXPECT_EQ(0u, GetLastError());
  View again = Map(fresh.get());
  ASSERT_TRUE(again);
  EXPECT_TRUE(AllZero(again.get(), 100)) << "a new block, not the old bytes";
}

TEST_F(KernelSection, ViewsAskNoMoreThanTheHandleAndTheBlockAllow) {
  // 131072 is twice 65536, the granularity that view offsets must be a multiple of. So 65536 is a
  // valid offset inside the block, while 4096 is refused although it is page-aligned.
  Owned block(Block("Big", 131072));
  Owned read_only_block(Block("ReadOnly", 4096, PAGE_READONLY));
  Owned for_reading(OpenFileMappingA(FILE_MAP_READ, FALSE, "Big"));
  Owned for_writing(OpenFileMappingA(FILE_MAP_WRITE, FALSE, "Big"));
  struct Case {
    const char* name;
    HANDLE mapping;
    DWORD access;
    DWORD offset;
    // 0 maps from the offset to the end of the block. With an offset of 65536, a count of 65536
    // just fits, and 65537 would end at 131073, one byte outside.
    SIZE_T bytes;
    DWORD error;  // 0: the view is made
  } const cases[] = {
      {"all of it", block.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0},
      {"the second half", block.get(), FILE_MAP_WRITE, 65536, 65536, 0},
      {"a private copy", block.get(), FILE_MAP_COPY, 0, 16, 0},
      {"reading through a reading handle", for_reading.get(), FILE_MAP_READ, 0, 0, 0},
      {"writing through a reading handle", for_reading.get(), FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
      {"writing through a writing handle", for_writing.get(), FILE_MAP_WRITE, 0, 0, 0},
      {"reading a read-only block", read_only_block.get(), FILE_MAP_READ, 0, 0, 0},
      {"writing a read-only block", read_only_block.get(), FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
      {"an offset off the granularity", block.get(), FILE_MAP_READ, 4096, 0, ERROR_MAPPED_ALIGNMENT},
      {"one byte too many", block.get(), FILE_MAP_READ, 65536, 65537, ERROR_ACCESS_DENIED},
      {"an offset at the end", block.get(), FILE_MAP_READ, 131072, 0, ERROR_ACCESS_DENIED},
      {"no access", block.get(), 0, 0, 0, ERROR_INVALID_PARAMETER},
      {"no mapping", nullptr, FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0xDEAD);
    View view = Map(c.mapping, c.access, c.offset, c.bytes);
    EXPECT_EQ(c.error == 0, view != nullptr);
    // A view that is made leaves the last error alone, so the 0xDEAD set above must survive; a
    // refused one must replace it with the code in the table.
    EXPECT_EQ(c.error == 0 ? 0xDEADu : c.error, GetLastError());
  }
}

TEST_F(KernelSection, AViewAtAnOffsetAndAPrivateCopy) {
  Owned block(Block("Big", 131072));
  View whole = Map(block.get());
  // This view starts at byte 65536, so its index 3 is index 65539 of the whole view.
  View second_half = Map(block.get(), FILE_MAP_WRITE, 65536);
  View copy = Map(block.get(), FILE_MAP_COPY);
  ASSERT_TRUE(whole && second_half && copy);
  // Written after the copy was mapped, so finding 42 there shows that a private view is no
  // snapshot taken at mapping time.
  whole.get()[65536 + 3] = 42;
  EXPECT_EQ(42, second_half.get()[3]);
  EXPECT_EQ(42, copy.get()[65536 + 3]) << "a copy shows the bytes until it writes its own";
  copy.get()[0] = 9;
  EXPECT_EQ(0, whole.get()[0]) << "and what it writes stays its own";
}

// Without a name the block cannot be opened again, so both views come from the one handle.
TEST_F(KernelSection, AnUnnamedBlockIsSharedByItsViews) {
  Owned block(Block(nullptr, 64));
  ASSERT_TRUE(block);
  View a = Map(block.get());
  View b = Map(block.get());
  ASSERT_TRUE(a && b);
  a.get()[63] = 5;
  EXPECT_EQ(5, b.get()[63]);
  EXPECT_EQ("", KernelObjects()) << "no name, nothing on the desktop";
}

TEST_F(KernelSection, CreateRefusesWhatItCannotMake) {
  Owned mutex(CreateMutexA(nullptr, FALSE, "Exemplar-Mutex"));
  Owned file(CreateFileA(folder.win("data.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(INVALID_HANDLE_VALUE, file.get());
  struct Case {
    const char* name;
    HANDLE file;
    DWORD protect;
    DWORD size_high, size_low;
    const char* object;
    DWORD error;
    const char* fixme;
  } const cases[] = {
      {"no size", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 0, "A", ERROR_INVALID_PARAMETER, nullptr},
      {"more than a gigabyte", INVALID_HANDLE_VALUE, PAGE_READWRITE, 1, 0, "A", ERROR_NOT_ENOUGH_MEMORY, nullptr},
      {"more than a gigabyte, unnamed", INVALID_HANDLE_VALUE, PAGE_READWRITE, 1, 0, nullptr, ERROR_NOT_ENOUGH_MEMORY,
       nullptr},
      {"no access", INVALID_HANDLE_VALUE, PAGE_NOACCESS, 0, 16, "A", ERROR_INVALID_PARAMETER, nullptr},
      {"reserved only", INVALID_HANDLE_VALUE, PAGE_READWRITE | SEC_RESERVE, 0, 16, "A", ERROR_INVALID_PARAMETER,
       "CreateFileMapping SEC_RESERVE/SEC_NOCACHE"},
      {"executable", INVALID_HANDLE_VALUE, PAGE_EXECUTE_READWRITE, 0, 16, "A", ERROR_INVALID_PARAMETER,
       "CreateFileMapping PAGE_EXECUTE"},
      {"a file", file.get(), PAGE_READWRITE, 0, 16, "A", ERROR_CALL_NOT_IMPLEMENTED, "CreateFileMapping of a file"},
      {"a backslash", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 16, "A\\B", ERROR_BAD_PATHNAME, nullptr},
      {"a mutex's name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 16, "Exemplar-Mutex", ERROR_INVALID_HANDLE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0xDEAD);
    EXPECT_EQ(nullptr, CreateFileMappingA(c.file, nullptr, c.protect, c.size_high, c.size_low, c.object));
    EXPECT_EQ(c.error, GetLastError());
    std::vector<std::string> fixmes = TakeFixmes();
    EXPECT_EQ(c.fixme ? std::vector<std::string>{c.fixme} : std::vector<std::string>{}, fixmes);
  }
  EXPECT_EQ("mutex Exemplar-Mutex\n", KernelObjects()) << "nothing made";
}

TEST_F(KernelSection, UnmapTakesAnyAddressInsideAView) {
  Owned block(Block("Exemplar-Shared-Data", 2056));
  BYTE* base = static_cast<BYTE*>(MapViewOfFile(block.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_TRUE(base);
  int local = 0;
  struct Case {
    const char* name;
    const void* address;
    BOOL result;
  } const cases[] = {
      {"no address", nullptr, FALSE},
      {"an address outside every view", &local, FALSE},
      {"an address inside the view", base + 8, TRUE},
      {"a view already gone", base, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0xDEAD);
    EXPECT_EQ(c.result, UnmapViewOfFile(c.address));
    EXPECT_EQ(c.result ? 0xDEADu : static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
  }
}

}  // namespace
}  // namespace tw::testing
