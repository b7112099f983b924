// The kit's settings store in the program's tree: keys, values, their
// encodings and the read-only flag.
#include <cstring>
#include <functional>
#include <string>

#include "platform/testing/base.h"
#include "tests/core/xmlsettings_fixture.h"

namespace {

// A serializable object of the kind the kit stores by pointer.
class CStoredButton : public CObject {
  // Lets the archive create the object from its class name alone, which reading through a CObject
  // pointer needs. It relies on the default constructor and on the IMPLEMENT_SERIAL below.
  DECLARE_SERIAL(CStoredButton)

 public:
  // Both branches must keep the same order of fields, as the archive stores no field names. The
  // stored bytes compared in a later test depend on this order as well.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_nID << m_strText;
    } else {
      ar >> m_nID >> m_strText;
    }
  }
  UINT m_nID = 0;
  CString m_strText;
};
// The schema number 1 becomes part of the data of an object stored by pointer, so changing it
// changes the expected bytes below.
IMPLEMENT_SERIAL(CStoredButton, CObject, 1)

std::string ValueOf(CBCGRegistry& reg, const char* name) {
  // The cast is unchecked and holds because the fixture installs CBCGXMLSettings as the store
  // class. A node that is absent gives "<missing>", which keeps it apart from a node with an empty
  // value.
  auto& store = static_cast<CBCGXMLSettings&>(reg);
  CXMLSettingsNode* pNode = store.GetCurrentNode() ? store.GetCurrentNode()->FindChild(name) : nullptr;
  return pNode ? pNode->GetValue().str() : "<missing>";
}

}  // namespace

// The first CreateKitStore call decides the admin and read-only flags. Later calls on the same
// holder return the same store, whatever flags they pass.
TEST_F(XMLSettingsTest, TheHolderCreatesTheInstalledStoreOnceAndNamesTheRoots) {
  // The fixture has just cleared both names, so the names seen further down come from creating the
  // store.
  EXPECT_TRUE(User().GetName().IsEmpty());
  CBCGRegistrySP holder(TRUE);
  CBCGRegistry& reg = holder.CreateKitStore(TRUE, TRUE);
  EXPECT_TRUE(reg.IsKindOf(RUNTIME_CLASS(CBCGXMLSettings)));
  EXPECT_TRUE(reg.IsAdmin());
  EXPECT_TRUE(reg.IsReadOnly());
  // The path uses the registry's name for the root, while the tree's root node is called
  // LOCAL_MACHINE.
  EXPECT_EQ(CString("HKEY_LOCAL_MACHINE"), reg.GetCurrentPath());
  EXPECT_TRUE(reg.GetHolderFlag());
  EXPECT_EQ(&reg, &holder.CreateKitStore(FALSE, FALSE));
  // Creating one store names both roots, the user's as well as the machine's, though this store
  // works on the machine tree.
  EXPECT_EQ(CString("CURRENT_USER"), User().GetName());
  EXPECT_EQ(CString("LOCAL_MACHINE"), CBCGXMLSettings::GetTree(TRUE).GetName());
  EXPECT_EQ(&CBCGXMLSettings::GetTree(TRUE), static_cast<CBCGXMLSettings&>(reg).GetRootNode());
}

// Blanks are removed from the names of keys and values when creating, opening, writing and
// reading, but never from what a value holds. DeleteValue looks for the name as given: "Button
// Count" finds nothing, because the node is called "ButtonCount".
TEST_F(XMLSettingsTest, NamesLoseTheirBlanksExceptForDeleteValue) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  // The backslash at the end adds no empty node.
  ASSERT_TRUE(reg.CreateKey("SOFTWARE\\Verlowe\\My Tool Bar\\"));
  ASSERT_TRUE(reg.Write("Button Count", "  3 buttons "));
  EXPECT_EQ("CURRENT_USER{SOFTWARE{Verlowe{MyToolBar{ButtonCount=  3 buttons }}}}", DumpTree(User()));
  CString value;
  EXPECT_TRUE(reg.Read("Button Count", value));
  EXPECT_EQ(CString("  3 buttons "), value);
  EXPECT_TRUE(reg.Read("ButtonCount", value));
  EXPECT_TRUE(reg.Open("SOFTWARE\\Verlowe\\My Tool Bar"));
  EXPECT_FALSE(reg.DeleteValue("Button Count"));
  EXPECT_TRUE(reg.DeleteValue("ButtonCount"));
  // Keys and values are nodes of the same kind. Once its last child is gone, the key is dumped
  // like a leaf with an empty value.
  EXPECT_EQ("CURRENT_USER{SOFTWARE{Verlowe{MyToolBar=}}}", DumpTree(User()));
}

// The steps are one sequence: each starts from the tree and the current node that the step before
// it left. A step added or moved changes what the later ones must expect.
TEST_F(XMLSettingsTest, CreateOpenAndDeleteWalkThePathFromTheRoot) {
  CBCGRegistrySP holder;
  auto& reg = static_cast<CBCGXMLSettings&>(holder.CreateKitStore(FALSE, FALSE));
  struct Step {
    const char* name;
    std::function<BOOL()> call;
    BOOL result;
    std::string tree;
    const char* current;  // the current node's name; NULL: none
  };
  // Write and DeleteValue act on the current node, while CreateKey, Open and DeleteKey take their
  // path from the root. Opening "A\\D\\E" fails at D and leaves no current node, so the next write
  // fails although C was current just before. A failed DeleteKey, in contrast, leaves the current
  // node where it was.
  const Step steps[] = {
      {"no current node at first", [&] { return reg.Write("x", 1); }, FALSE, "CURRENT_USER{}", nullptr},
      {"create adds every missing node", [&] { return reg.CreateKey("A\\B"); }, TRUE, "CURRENT_USER{A{B=}}", "B"},
      {"create reuses nodes and appends new ones", [&] { return reg.CreateKey("A\\C\\"); }, TRUE,
       "CURRENT_USER{A{B= C=}}", "C"},
      {"paths always start at the root", [&] { return reg.CreateKey("B"); }, TRUE, "CURRENT_USER{A{B= C=} B=}",
       "B"},
      {"an empty path is the root", [&] { return reg.CreateKey(""); }, TRUE, "CURRENT_USER{A{B= C=} B=}",
       "CURRENT_USER"},
      {"open finds", [&] { return reg.Open("A\\C"); }, TRUE, "CURRENT_USER{A{B= C=} B=}", "C"},
      {"a value lands in the current node", [&] { return reg.Write("v", 5); }, TRUE,
       "CURRENT_USER{A{B= C{v=5}} B=}", "C"},
      {"open creates nothing and leaves no current node", [&] { return reg.Open("A\\D\\E"); }, FALSE,
       "CURRENT_USER{A{B= C{v=5}} B=}", nullptr},
      {"so writes fail", [&] { return reg.Write("w", 1); }, FALSE, "CURRENT_USER{A{B= C{v=5}} B=}", nullptr},
      {"open of an empty path is the root", [&] { return reg.Open(""); }, TRUE, "CURRENT_USER{A{B= C{v=5}} B=}",
       "CURRENT_USER"},
      {"delete of an empty path", [&] { return reg.DeleteKey(""); }, FALSE, "CURRENT_USER{A{B= C{v=5}} B=}",
       "CURRENT_USER"},
      {"delete of a missing key", [&] { return reg.DeleteKey("A\\X"); }, FALSE, "CURRENT_USER{A{B= C{v=5}} B=}",
       "CURRENT_USER"},
      {"delete in the other tree", [&] { return reg.DeleteKey("A", TRUE); }, FALSE,
       "CURRENT_USER{A{B= C{v=5}} B=}", "CURRENT_USER"},
      {"delete takes the subtree", [&] { return reg.DeleteKey("A"); }, TRUE, "CURRENT_USER{B=}", "CURRENT_USER"},
      {"delete value of a key node", [&] { return reg.DeleteValue("B"); }, TRUE, "CURRENT_USER{}", "CURRENT_USER"},
      {"delete value of nothing", [&] { return reg.DeleteValue("B"); }, FALSE, "CURRENT_USER{}", "CURRENT_USER"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // The call has to come first, since the checks after it look at the state it leaves.
    EXPECT_EQ(s.result, s.call());
    EXPECT_EQ(s.tree, DumpTree(User()));
    if (s.current) {
      ASSERT_NE(nullptr, reg.GetCurrentNode());
      EXPECT_EQ(CString(s.current), reg.GetCurrentNode()->GetName());
    } else {
      EXPECT_EQ(nullptr, reg.GetCurrentNode());
    }
  }
  EXPECT_EQ(CString(""), reg.GetLastOpenedPath());
  // Both answer TRUE for names that do not exist, so they cannot be used to find out whether a key
  // or value is there.
  EXPECT_TRUE(reg.VerifyKey("no such key"));
  EXPECT_TRUE(reg.VerifyValue("no such value"));
}

// The flag given to CreateKitStore picks the tree for keys and values. DeleteKey can name a tree
// for itself through its second argument, so a store made for the user can delete from the machine
// tree.
TEST_F(XMLSettingsTest, TheAdminFlagSelectsTheMachineTree) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(TRUE, FALSE);
  ASSERT_TRUE(reg.CreateKey("K"));
  ASSERT_TRUE(reg.Write("v", "1"));
  EXPECT_EQ("LOCAL_MACHINE{K{v=1}}", DumpTree(CBCGXMLSettings::GetTree(TRUE)));
  EXPECT_EQ("CURRENT_USER{}", DumpTree(User()));
  CBCGRegistrySP user_holder;
  EXPECT_FALSE(user_holder.CreateKitStore(FALSE, FALSE).DeleteKey("K"));
  // This returns the store created on the line above, still a user store; TRUE turns just this one
  // call to the machine tree.
  EXPECT_TRUE(user_holder.CreateKitStore(FALSE, FALSE).DeleteKey("K", TRUE));
  EXPECT_EQ("LOCAL_MACHINE{}", DumpTree(CBCGXMLSettings::GetTree(TRUE)));
}

// The first block fills the tree through a writable store. Its data outlives that store and is
// what the read-only one then works on.
TEST_F(XMLSettingsTest, ReadOnlyRefusesEveryWriteButDeleteValue) {
  {
    CBCGRegistrySP holder;
    CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey("K"));
    ASSERT_TRUE(reg.Write("a", 1));
    ASSERT_TRUE(reg.Write("b", 2));
  }
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  // Refused even though the key exists and nothing would have to be added.
  EXPECT_FALSE(reg.CreateKey("K"));
  // Needed for the writes below to mean anything: without a current node they would fail for that
  // reason and not because of the flag.
  ASSERT_TRUE(reg.Open("K"));
  BYTE bytes[2] = {1, 2};
  CStringList list;
  CStoredButton button;
  RECT rect = {1, 2, 3, 4};
  // The casts choose the overload: a plain 9 goes to the int version, and the same object goes
  // once by pointer and once by reference. Each entry aims at the existing value "a", so a write
  // that got through would show in the final dump.
  const std::pair<const char*, std::function<BOOL()>> writes[] = {
      {"int", [&] { return reg.Write("a", 9); }},
      {"dword", [&] { return reg.Write("a", static_cast<DWORD>(9)); }},
      {"string", [&] { return reg.Write("a", "9"); }},
      {"bytes", [&] { return reg.Write("a", bytes, 2); }},
      {"rect", [&] { return reg.Write("a", rect); }},
      {"point", [&] { return reg.Write("a", POINT{1, 2}); }},
      {"list", [&] { return reg.Write("a", list); }},
      {"object by pointer", [&] { return reg.Write("a", static_cast<CObject*>(&button)); }},
      {"object in place", [&] { return reg.Write("a", static_cast<CObject&>(button)); }},
      {"delete key", [&] { return reg.DeleteKey("K"); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(write());
  }
  int a = 0;
  EXPECT_TRUE(reg.Read("a", a));
  EXPECT_EQ(1, a);
  // DeleteValue does not look at the read-only flag, so "b" really goes from the tree.
  EXPECT_TRUE(reg.DeleteValue("b"));
  EXPECT_EQ("CURRENT_USER{K{a=1}}", DumpTree(User()));
}

// Binary values are stored as lower-case hex digits, two for each byte, with the low byte of a
// number first. A rectangle side of -2 is therefore "feffffff", and 0x10000 is "00000100". The
// stored strings are compared exactly because settings already written must stay readable.
TEST_F(XMLSettingsTest, EveryKindOfValueIsStoredAsItsStringAndReadsBack) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  ASSERT_TRUE(reg.CreateKey("K"));
  BYTE bytes[] = {0x00, 0xAB, 0x10};
  CWordArray words;
  words.Add(1);
  words.Add(0xFFFF);
  CStringList list;
  list.AddTail("a");
  list.AddTail("bc");
  CStringArray array;
  array.Add("x");
  CDWordArray dwords;
  dwords.Add(0x01020304);
  CByteArray byteArray;
  byteArray.Add(0xFE);
  struct Case {
    const char* name;
    const char* key;
    std::function<BOOL(LPCTSTR)> write;
    std::string stored;
  };
  // The counts differ in width: the word array has 32 bits, "02000000" for two words, and the
  // other arrays and the string list have 16, "0200" for two strings. A string is a length byte
  // and its characters, so "bc" is "026263". A point fills the first two of five numbers and
  // leaves the rest zero.
  const Case cases[] = {
      {"int", "int", [&](LPCTSTR k) { return reg.Write(k, -5); }, "-5"},
      {"dword as a signed number", "dword", [&](LPCTSTR k) { return reg.Write(k, static_cast<DWORD>(0xFFFFFFFF)); },
       "-1"},
      {"string, blanks and all", "string", [&](LPCTSTR k) { return reg.Write(k, " a  b "); }, " a  b "},
      {"byte block", "bytes", [&](LPCTSTR k) { return reg.Write(k, bytes, 3); }, "00ab10"},
      {"empty byte block", "none", [&](LPCTSTR k) { return reg.Write(k, bytes, 0); }, ""},
      {"rectangle: four 32-bit sides", "rect", [&](LPCTSTR k) { return reg.Write(k, RECT{1, -2, 3, 0x10000}); },
       "01000000" "feffffff" "03000000" "00000100"},
      {"point: an archived array of five", "point", [&](LPCTSTR k) { return reg.Write(k, POINT{7, -1}); },
       "0500" "07000000" "ffffffff" "00000000" "00000000" "00000000"},
      {"word array: a 32-bit count and the words", "words", [&](LPCTSTR k) { return reg.Write(k, words); },
       "02000000" "0100" "ffff"},
      {"string list", "list", [&](LPCTSTR k) { return reg.Write(k, list); }, "0200" "0161" "026263"},
      {"string array", "array", [&](LPCTSTR k) { return reg.Write(k, array); }, "0100" "0178"},
      {"dword array", "dwords", [&](LPCTSTR k) { return reg.Write(k, dwords); }, "0100" "04030201"},
      {"byte array", "byteArray", [&](LPCTSTR k) { return reg.Write(k, byteArray); }, "0100" "fe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.write(c.key));
    // Looks at the node directly, so that an error made alike in writing and reading cannot hide.
    EXPECT_EQ(c.stored, ValueOf(reg, c.key));
  }

  int i = 0;
  EXPECT_TRUE(reg.Read("int", i));
  EXPECT_EQ(-5, i);
  DWORD dw = 0;
  EXPECT_TRUE(reg.Read("dword", dw));
  // The text "-1" comes back as the full 32-bit pattern, so large DWORD values survive being
  // stored as signed numbers.
  EXPECT_EQ(0xFFFFFFFFu, dw);
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  // Read allocates the block and the caller frees it with delete[].
  ASSERT_TRUE(reg.Read("bytes", &pData, &nBytes));
  ASSERT_EQ(3u, nBytes);
  EXPECT_EQ(0, std::memcmp(bytes, pData, 3));
  delete[] pData;
  // An empty value counts as found: the result is TRUE with a length of zero.
  ASSERT_TRUE(reg.Read("none", &pData, &nBytes));
  EXPECT_EQ(0u, nBytes);
  delete[] pData;
  RECT rect = {};
  EXPECT_TRUE(reg.Read("rect", rect));
  EXPECT_EQ(-2, rect.top);
  EXPECT_EQ(0x10000, rect.bottom);
  POINT point = {};
  EXPECT_TRUE(reg.Read("point", point));
  EXPECT_EQ(7, point.x);
  EXPECT_EQ(-1, point.y);
  CWordArray words2;
  EXPECT_TRUE(reg.Read("words", words2));
  ASSERT_EQ(2, words2.GetSize());
  EXPECT_EQ(0xFFFF, words2[1]);
  CStringList list2;
  // With this entry in the list first, a count of two after the read shows that Read empties the
  // list before filling it.
  list2.AddTail("old");
  EXPECT_TRUE(reg.Read("list", list2));
  ASSERT_EQ(2, list2.GetCount());
  EXPECT_EQ(CString("bc"), list2.GetTail());
  CStringArray array2;
  EXPECT_TRUE(reg.Read("array", array2));
  ASSERT_EQ(1, array2.GetSize());
  CDWordArray dwords2;
  EXPECT_TRUE(reg.Read("dwords", dwords2));
  ASSERT_EQ(1, dwords2.GetSize());
  EXPECT_EQ(0x01020304u, dwords2[0]);
  CByteArray byteArray2;
  EXPECT_TRUE(reg.Read("byteArray", byteArray2));
  ASSERT_EQ(1, byteArray2.GetSize());
}

// By pointer, the class is stored along with the data and reading creates a new object. In place,
// just the data is stored, so the reader must supply an object of the right class.
TEST_F(XMLSettingsTest, ObjectsByPointerInPlaceAndInListsRoundTrip) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  ASSERT_TRUE(reg.CreateKey("Bar"));
  CStoredButton button;
  // 32805 is 0x8025, which appears as "25800000" in the stored values below.
  button.m_nID = 32805;
  button.m_strText = "&Tools";
  ASSERT_TRUE(reg.Write("ByPointer", static_cast<CObject*>(&button)));
  // Class tag, schema 1, "CStoredButton", then the object's own data.
  EXPECT_EQ("ffff" "0100" "0d00" "4353746f726564427574746f6e" "25800000" "06" "26546f6f6c73",
            ValueOf(reg, "ByPointer"));
  ASSERT_TRUE(reg.Write("InPlace", static_cast<CObject&>(button)));
  // The same bytes as the end of the value above, without the tag, schema and class name.
  EXPECT_EQ("25800000" "06" "26546f6f6c73", ValueOf(reg, "InPlace"));
  CObList buttons;
  // The same pointer is added twice on purpose. The archive writes the second one as a reference
  // to the first, so both entries would read back as one object.
  buttons.AddTail(&button);
  buttons.AddTail(&button);
  ASSERT_TRUE(reg.Write("List", buttons));

  CObject* pObj = nullptr;
  // The object is new and belongs to the caller, who deletes it below.
  ASSERT_TRUE(reg.Read("ByPointer", pObj));
  ASSERT_NE(nullptr, pObj);
  ASSERT_TRUE(pObj->IsKindOf(RUNTIME_CLASS(CStoredButton)));
  EXPECT_EQ(CString("&Tools"), static_cast<CStoredButton*>(pObj)->m_strText);
  delete pObj;
  CStoredButton inPlace;
  ASSERT_TRUE(reg.Read("InPlace", static_cast<CObject&>(inPlace)));
  EXPECT_EQ(32805u, inPlace.m_nID);
  // The list read back owns its objects; one object written twice comes
  // back once, so the owner frees it once.
  CObList back;
  back.AddTail(new CStoredButton);  // destroyed by the read
  ASSERT_TRUE(reg.Read("List", back));
  ASSERT_EQ(1, back.GetCount());
  delete back.RemoveHead();
}

// A failed read treats its target by type: a string, list or array is emptied and a pointer
// becomes null, while a number or a rectangle keeps what it held. Callers can therefore preset
// defaults for the latter.
TEST_F(XMLSettingsTest, MissingOddAndDamagedValuesReadAsMissing) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  ASSERT_TRUE(reg.CreateKey("K"));
  // Each of these is an ordinary string and fits the type it is read as badly. "abc" has an odd
  // number of hex digits, and "0102" is two bytes where a rectangle needs sixteen. "0a000000"
  // announces ten words, but the single word "0100" follows. In the last one, "ff00" is a name
  // length of 255 with no name after it.
  ASSERT_TRUE(reg.Write("odd", "abc"));
  ASSERT_TRUE(reg.Write("short", "0102"));
  ASSERT_TRUE(reg.Write("text", "12abc"));
  ASSERT_TRUE(reg.Write("word", "abc"));
  ASSERT_TRUE(reg.Write("toomany", "0a0000000100"));
  ASSERT_TRUE(reg.Write("damaged", "ffff0100ff00"));  // a class name longer than the data

  CString s = "sentinel";
  EXPECT_FALSE(reg.Read("missing", s));
  EXPECT_EQ(CString(""), s);
  int n = 42;
  EXPECT_FALSE(reg.Read("missing", n));
  EXPECT_EQ(42, n);
  // A number is taken from the start of the text, so "12abc" gives 12. Text without a leading
  // number gives 0, still with TRUE, so TRUE says that the value exists and not that it is a
  // number.
  EXPECT_TRUE(reg.Read("text", n));
  EXPECT_EQ(12, n);
  EXPECT_TRUE(reg.Read("word", n));
  EXPECT_EQ(0, n);
  // Deliberately not a usable address: the null checked below can come only from Read, and a
  // caller may then delete the pointer even after a failure.
  BYTE* pData = reinterpret_cast<BYTE*>(1);
  UINT nBytes = 9;
  EXPECT_FALSE(reg.Read("odd", &pData, &nBytes));
  EXPECT_EQ(nullptr, pData);
  RECT rect = {5, 5, 5, 5};
  EXPECT_FALSE(reg.Read("odd", rect));
  EXPECT_FALSE(reg.Read("short", rect));
  EXPECT_EQ(5, rect.left);
  POINT point = {5, 5};
  EXPECT_FALSE(reg.Read("missing", point));
  // Unlike with the rectangle, TRUE does not prove that the point was filled, so it should hold a
  // default before the call.
  EXPECT_TRUE(reg.Read("short", point));  // found, but no array of two in it
  EXPECT_EQ(5, point.x);
  CObject* pObj = nullptr;
  EXPECT_FALSE(reg.Read("damaged", pObj));
  EXPECT_EQ(nullptr, pObj);
  CStringList list;
  // The entry is gone afterwards: the list is emptied even when the data turns out to be damaged.
  list.AddTail("kept?");
  EXPECT_FALSE(reg.Read("damaged", list));
  EXPECT_TRUE(list.IsEmpty());
  CWordArray words;
  words.Add(7);
  EXPECT_FALSE(reg.Read("toomany", words));  // a count of ten, one word
  EXPECT_EQ(0, words.GetSize());
}

// Two stores share one tree, so one can delete the node that the other has as current. That store
// must then have no current node and refuse writes, as its old pointer would lead to freed memory.
// The first case deletes a parent of the node, the second the node itself.
TEST_F(XMLSettingsTest, AStoreForgetsItsCurrentNodeWhenTheNodeGoesAway) {
  CBCGRegistrySP first, second;
  CBCGRegistry& a = first.CreateKitStore(FALSE, FALSE);
  CBCGRegistry& b = second.CreateKitStore(FALSE, FALSE);
  ASSERT_TRUE(a.CreateKey("K\\Inner"));
  ASSERT_TRUE(b.DeleteKey("K"));
  EXPECT_FALSE(a.Write("v", 1));
  EXPECT_EQ(nullptr, static_cast<CBCGXMLSettings&>(a).GetCurrentNode());
  // Gives the first store a current node again, which the second case then takes away through
  // DeleteValue.
  ASSERT_TRUE(a.CreateKey("K\\Inner"));
  ASSERT_TRUE(b.Open("K"));
  ASSERT_TRUE(b.DeleteValue("Inner"));
  EXPECT_FALSE(a.Write("v", 1));
  // Neither refused write left a "v" anywhere, and the parent of the deleted node is still there.
  EXPECT_EQ("CURRENT_USER{K=}", DumpTree(User()));
}

// Paths are split by characters of the current code page and not by bytes. Splitting at every 0x5C
// byte would cut the character in two and leave a node named by its first byte alone.
TEST_F(XMLSettingsTest, ABackslashInsideADoubleByteCharacterSplitsNoPath) {
  tw::testing::ScopedCodePage japanese(932);
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  // The second byte of U+8868 in code page 932 is 0x5C, the backslash.
  ASSERT_TRUE(reg.CreateKey("SOFTWARE\\\x95\x5C\\Bar"));
  ASSERT_TRUE(reg.Write("v", 1));
  EXPECT_EQ("CURRENT_USER{SOFTWARE{\x95\x5C{Bar{v=1}}}}", DumpTree(User()));
  // Open splits the path in the same way as CreateKey, so it finds the node, here as the last part
  // of the path.
  EXPECT_TRUE(reg.Open("SOFTWARE\\\x95\x5C"));
}
