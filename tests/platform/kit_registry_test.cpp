// The toolbar kit's settings store: the holder, the installed class, the
// settings root, and the kit's own store in memory.
#include <gtest/gtest.h>

#include <bcgcb.h>

#include "platform/testing/base.h"

namespace {

// A store class of the kind a program installs.
class CCountingStore : public CBCGRegistry {
  // The kit creates the store from its runtime class alone, which needs this macro and a
  // constructor without arguments.
  DECLARE_DYNCREATE(CCountingStore)

 public:
  CCountingStore() { ++s_nCreated; }
  static int s_nCreated;
};
int CCountingStore::s_nCreated = 0;
IMPLEMENT_DYNCREATE(CCountingStore, CBCGRegistry)

class KitRegistryTest : public ::testing::Test {
 protected:
  // The installed class is shared by the whole process, so it is cleared to let the next test
  // start with the kit's own store.
  void TearDown() override { SetKitStoreClass(nullptr); }
};

}  // namespace

// A refused class leaves the setting as it was: none after CMemFile, and still CCountingStore
// after CObject, which is a base of the store class and not derived from it. Null is accepted and
// clears the setting.
TEST_F(KitRegistryTest, OnlyStoreClassesCanBeInstalled) {
  EXPECT_FALSE(SetKitStoreClass(RUNTIME_CLASS(CMemFile)));
  EXPECT_EQ(nullptr, GetKitStoreClass());
  EXPECT_TRUE(SetKitStoreClass(RUNTIME_CLASS(CCountingStore)));
  EXPECT_FALSE(SetKitStoreClass(RUNTIME_CLASS(CObject)));
  EXPECT_EQ(RUNTIME_CLASS(CCountingStore), GetKitStoreClass());
  EXPECT_TRUE(SetKitStoreClass(nullptr));
  EXPECT_EQ(nullptr, GetKitStoreClass());
}

TEST_F(KitRegistryTest, EachHolderCreatesOneStoreOfTheInstalledClass) {
  {
    CBCGRegistrySP holder;
    // With no class installed the holder makes a plain CBCGRegistry. The first argument picks the
    // machine root over the user root, the second makes the store read-only.
    CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
    EXPECT_EQ(RUNTIME_CLASS(CBCGRegistry), reg.GetRuntimeClass());
    EXPECT_EQ(CString("HKEY_CURRENT_USER"), reg.GetCurrentPath());
    EXPECT_TRUE(reg.IsReadOnly());
  }
  ASSERT_TRUE(SetKitStoreClass(RUNTIME_CLASS(CCountingStore)));
  int before = CCountingStore::s_nCreated;
  CBCGRegistrySP first(TRUE), second;
  CBCGRegistry& a = first.CreateKitStore(TRUE, FALSE);
  // A second call on the same holder returns the store it already has and ignores the new
  // arguments, so a is still writable and under the machine root further down.
  EXPECT_EQ(&a, &first.CreateKitStore(FALSE, TRUE));
  CBCGRegistry& b = second.CreateKitStore(FALSE, FALSE);
  EXPECT_NE(&a, &b);
  // Three calls on two holders make two stores. The count is compared with an earlier reading
  // because the static counter is not reset between tests.
  EXPECT_EQ(before + 2, CCountingStore::s_nCreated);
  EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CCountingStore)));
  EXPECT_EQ(CString("HKEY_LOCAL_MACHINE"), a.GetCurrentPath());
  EXPECT_TRUE(a.IsAdmin());
  EXPECT_FALSE(a.IsReadOnly());
  EXPECT_TRUE(a.GetHolderFlag());
  EXPECT_FALSE(b.GetHolderFlag());
}

// The postfix does not affect the result. A null or empty profile gives the fixed root, and any
// other profile comes back unchanged, with its trailing backslash.
TEST_F(KitRegistryTest, TheSettingsRootIsFixedUnlessAProfileIsNamed) {
  struct Case {
    const char* name;
    const char* postfix;
    const char* profile;
    const char* expected;
  };
  const Case cases[] = {
      {"no profile", "Settings", "", "SOFTWARE\\Verlowe\\"},
      {"NULL profile", nullptr, nullptr, "SOFTWARE\\Verlowe\\"},
      {"a profile name", "Settings", "Other\\Place\\", "Other\\Place\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CString(c.expected), GetKitSettingsRoot(c.postfix, c.profile));
  }
}

TEST_F(KitRegistryTest, TheKitsOwnStoreKeepsKeysAndValuesInMemory) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  EXPECT_FALSE(reg.Open("SOFTWARE\\KitTest\\Bar"));  // never created: the path stays
  EXPECT_EQ(CString("HKEY_CURRENT_USER"), reg.GetCurrentPath());
  // Creating a key also moves the store to it, and the trailing backslash is dropped from the
  // path.
  ASSERT_TRUE(reg.CreateKey("SOFTWARE\\KitTest\\Bar\\"));
  EXPECT_EQ(CString("HKEY_CURRENT_USER\\SOFTWARE\\KitTest\\Bar"), reg.GetCurrentPath());

  ASSERT_TRUE(reg.Write("Width", 120));
  ASSERT_TRUE(reg.Write("Missing", -9999));
  ASSERT_TRUE(reg.Write("Text", " two  blanks "));
  ASSERT_TRUE(reg.Write("Empty", ""));
  BYTE bytes[] = {0x01, 0xAB};
  ASSERT_TRUE(reg.Write("Bytes", bytes, 2));
  ASSERT_TRUE(reg.Write("Place", RECT{10, 20, 30, 40}));

  int n = 0;
  EXPECT_TRUE(reg.Read("WIDTH", n));  // names compare case-blind
  EXPECT_EQ(120, n);
  EXPECT_FALSE(reg.Read("Missing", n));  // -9999 means missing
  EXPECT_TRUE(reg.VerifyValue("Width"));
  EXPECT_FALSE(reg.VerifyValue("Nothing"));
  CString s;
  EXPECT_TRUE(reg.Read("Text", s));
  EXPECT_EQ(CString(" two  blanks "), s);
  EXPECT_TRUE(reg.Read("Empty", s));
  EXPECT_EQ(CString(""), s);
  EXPECT_FALSE(reg.Read("Nothing", s));
  // A byte block: 'A' plus the low half of each byte, then 'A' plus the high.
  EXPECT_TRUE(reg.Read("Bytes", s));
  // 0x01 has low half 1 and high half 0, giving B and A; 0xAB has 11 and 10, giving L and K.
  EXPECT_EQ(CString("BALK"), s);
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  // The store allocates the block and the caller has to free it with delete[].
  ASSERT_TRUE(reg.Read("Bytes", &pData, &nBytes));
  ASSERT_EQ(2u, nBytes);
  EXPECT_EQ(0xAB, pData[1]);
  delete[] pData;
  EXPECT_FALSE(reg.Read("Empty", &pData, &nBytes));
  RECT rect = {};
  EXPECT_TRUE(reg.Read("Place", rect));
  EXPECT_EQ(40, rect.bottom);

  // Both deletions are refused although the value and the key exist, so Width can still be read
  // through the other store below.
  EXPECT_FALSE(reg.DeleteValue("Width"));
  EXPECT_FALSE(reg.DeleteKey("SOFTWARE\\KitTest"));

  // Another store opens the key by its marker and sees the same values.
  CBCGRegistrySP other;
  // The values belong to no single holder: this one creates its own store and still finds what the
  // first wrote. Being read-only, it may open and read but neither write nor create keys.
  CBCGRegistry& reader = other.CreateKitStore(FALSE, TRUE);
  EXPECT_TRUE(reader.VerifyKey("SOFTWARE\\KitTest\\Bar"));
  ASSERT_TRUE(reader.Open("SOFTWARE\\KitTest\\Bar"));
  EXPECT_TRUE(reader.Read("Width", n));
  EXPECT_FALSE(reader.Write("Width", 1));  // read-only
  EXPECT_FALSE(reader.CreateKey("More"));
  reader.Close();
  EXPECT_EQ(CString(""), reader.GetCurrentPath());
}

TEST_F(KitRegistryTest, AKeyEndingInADoubleByteCharacterKeepsIt) {
  // Must be in force before the key is created, since the code page decides whether 0x5C is a
  // separator or the second half of a character.
  tw::testing::ScopedCodePage japanese(932);
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  // U+8868 in code page 932 ends with the byte of a backslash.
  ASSERT_TRUE(reg.CreateKey("KitTest\\\x95\x5C"));
  EXPECT_EQ(CString("HKEY_CURRENT_USER\\KitTest\\\x95\x5C"), reg.GetCurrentPath());
  // Here the last backslash is a real separator and is dropped. The parent's closing 0x5C is not
  // taken for one, so a separator is still added between it and Sub.
  ASSERT_TRUE(reg.CreateKey("Sub\\"));
  EXPECT_EQ(CString("HKEY_CURRENT_USER\\KitTest\\\x95\x5C\\Sub"), reg.GetCurrentPath());
}
