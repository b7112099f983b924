// The framework's archive: its byte layout, objects by pointer with class
// tags and references, and what it does with damaged data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <afx.h>

#include "platform/testing/msgbox.h"

namespace {

// A serializable class of the tests: one integer.
class CArchiveItem : public CObject {
  DECLARE_SERIAL(CArchiveItem)

 public:
  // Loading by pointer creates the object through this default constructor, then lets Serialize
  // fill in the value, so it has to stay even though the tests construct their own items with a
  // value.
  CArchiveItem() = default;
  explicit CArchiveItem(int value) : m_nValue(value) {}
  // The data is one int, four bytes in the archive: 0x11 becomes 11000000. Both branches must keep
  // the same type and order, since nothing in the stream marks where a value ends.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_nValue;
    } else {
      ar >> m_nValue;
    }
  }
  int m_nValue = 0;
};
// The schema 3 appears as 0300 in the byte strings below, so changing it here means changing those
// too. Without VERSIONABLE_SCHEMA, an object stored with another schema, such as 2, is refused
// with badSchema.
IMPLEMENT_SERIAL(CArchiveItem, CObject, 3)

// Another schema of a class accepted: its Serialize sees the stored one.
class CVersionedItem : public CObject {
  DECLARE_SERIAL(CVersionedItem)

 public:
  // Loading takes one byte, matching the one that storing writes. The value read is dropped,
  // because the test is about the schema seen while the object loads.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << static_cast<BYTE>(7);
    } else {
      m_nSchemaRead = ar.GetObjectSchema();
      BYTE b;
      ar >> b;
    }
  }
  UINT m_nSchemaRead = 0;
};
// The flag lets stored schemas other than 2 through to Serialize, which then has to tell the
// layouts apart itself.
IMPLEMENT_SERIAL(CVersionedItem, CObject, VERSIONABLE_SCHEMA | 2)

class CNotSerial : public CObject {
  // DYNCREATE rather than SERIAL: CreateObject works for this class, but the class is not
  // serializable and FromName does not find it. The tests below use both sides of this.
  DECLARE_DYNCREATE(CNotSerial)
};
IMPLEMENT_DYNCREATE(CNotSerial, CObject)

std::string Hex(const BYTE* p, size_t n) {
  // High half first, so the byte 0x1f gives "1f" and the string always has 2 * n digits.
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

// Lets the byte strings in the tests be spaced by field; both sides of a comparison must be free
// of blanks, as Hex writes none.
std::string Compact(const std::string& spaced) {
  std::string s;
  for (char c : spaced)
    if (c != ' ') s += c;
  return s;
}

// Takes the digits in pairs after dropping the blanks: "0180 0100" gives 01 80 01 00. A single
// digit left at the end is ignored by the i + 1 bound.
std::vector<BYTE> Bytes(const std::string& hex) {
  std::vector<BYTE> v;
  std::string digits = Compact(hex);
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    v.push_back(static_cast<BYTE>(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
  return v;
}

// What a store archive wrote, as lower-case hex.
std::string Stored(const std::function<void(CArchive&)>& write) {
  // The file is declared outside the block so that it outlives the archive. The archive buffers
  // what it is given and flushes when it is destroyed at the end of the block; taking the length
  // earlier could miss bytes.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
  }
  ULONGLONG n = file.GetLength();
  // Detach hands the block over to the caller, so the length must be taken before it and the block
  // freed here. CMemFile allocates with malloc, hence std::free.
  BYTE* p = file.Detach();
  std::string s = Hex(p, static_cast<size_t>(n));
  std::free(p);
  return s;
}

// Runs read over the bytes; the archive exception's cause, or -1 when none.
int ReadCause(const std::string& hex, const std::function<void(CArchive&)>& read) {
  // The file works directly on the vector's storage and does not copy it. The vector is therefore
  // declared first, so that it is destroyed after the file and the archive.
  std::vector<BYTE> bytes = Bytes(hex);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    read(ar);
  } catch (CArchiveException* e) {
    // The cause is copied out before Delete, which releases the exception object. Exceptions of
    // other classes are not caught here and reach the test.
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

std::string Repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

}  // namespace

// Strings change form at other lengths than counts do. A count of 0xFFFE still fits the plain
// word, but a string of 0xFFFE bytes already needs the double word, because the word 0xFFFE after
// 0xFF marks UTF-16 text.
TEST(Archive, NumbersCountsAndStringsInTheFrameworksLayout) {
  struct Case {
    const char* name;
    std::function<void(CArchive&)> write;
    std::string expected;  // the start of what is written, as hex
    size_t total = 0;      // the bytes written in all (0: just the expected ones)
  };
  const Case cases[] = {
      {"byte", [](CArchive& ar) { ar << static_cast<BYTE>(0x12); }, "12"},
      {"word", [](CArchive& ar) { ar << static_cast<WORD>(0x1234); }, "3412"},
      {"int", [](CArchive& ar) { ar << -2; }, "feffffff"},
      {"dword", [](CArchive& ar) { ar << static_cast<DWORD>(0x80000001); }, "01000080"},
      {"64-bit", [](CArchive& ar) { ar << static_cast<LONGLONG>(-1); }, "ffffffffffffffff"},
      {"double", [](CArchive& ar) { ar << 1.0; }, "000000000000f03f"},
      {"count small", [](CArchive& ar) { ar.WriteCount(5); }, "0500"},
      {"count 0xFFFE", [](CArchive& ar) { ar.WriteCount(0xFFFE); }, "feff"},
      {"count 0xFFFF", [](CArchive& ar) { ar.WriteCount(0xFFFF); }, "ffff ffff0000"},
      {"count large", [](CArchive& ar) { ar.WriteCount(70000); }, "ffff 70110100"},
      {"empty string", [](CArchive& ar) { ar << CString(); }, "00"},
      {"short string", [](CArchive& ar) { ar << CString("ab"); }, "02 6162"},
      {"254 bytes: one length byte", [](CArchive& ar) { ar << CString('x', 254); }, "fe 7878", 1 + 254},
      {"255 bytes: 0xFF and a word", [](CArchive& ar) { ar << CString('x', 255); }, "ff ff00 7878", 3 + 255},
      {"0xFFFD bytes: still a word", [](CArchive& ar) { ar << CString('x', 0xFFFD); }, "ff fdff 7878",
       3 + 0xFFFD},
      {"0xFFFE bytes: 0xFF 0xFFFF and a dword", [](CArchive& ar) { ar << CString('x', 0xFFFE); },
       "ff ffff feff0000 7878", 7 + 0xFFFE},
      {"double-word array", [](CArchive& ar) {
         // The count 2 is written as a word, then each element as four bytes, low byte first.
         CDWordArray a;
         a.Add(1);
         a.Add(0xFFFFFFFF);
         a.Serialize(ar);
       },
       "0200 01000000 ffffffff"},
      {"word array", [](CArchive& ar) {
         CWordArray a;
         a.Add(0x0102);
         a.Serialize(ar);
       },
       "0100 0201"},
      {"string list", [](CArchive& ar) {
         // List elements use the string layout: "a" is the length 01 and 61, and the empty string
         // is the single byte 00, so it still takes up room.
         CStringList l;
         l.AddTail("a");
         l.AddTail("");
         l.Serialize(ar);
       },
       "0200 0161 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected = Compact(c.expected);
    std::string stored = Stored(c.write);
    // With a total, only the start is compared, because spelling out up to 65 thousand bytes is
    // impractical. Without one, npos makes the comparison cover the whole output, so surplus bytes
    // fail too.
    EXPECT_EQ(expected, stored.substr(0, c.total ? expected.size() : std::string::npos));
    // Two digits stand for a byte: the 254-byte string takes 1 + 254 = 255 bytes and so 510
    // digits.
    if (c.total) EXPECT_EQ(2 * c.total, stored.size());
  }
}

TEST(Archive, StringsAndCollectionsReadBackAsWritten) {
  // The lengths sit at the edges where the length prefix changes form. The last string has a zero
  // byte inside, so its length 7 is passed explicitly; otherwise it would end after two bytes.
  std::vector<CString> strings = {CString(), CString("a b"), CString('x', 254), CString('y', 255),
                                  CString('z', 0xFFFE), CString("\x82\xa0\0tail", 7)};
  CMemFile file;
  CStringArray array;
  array.Add("one");
  array.Add("");
  CByteArray bytes;
  bytes.Add(0);
  bytes.Add(0xFF);
  {
    // The block closes the archive, and so flushes it, before the file is rewound for loading.
    CArchive ar(&file, CArchive::store);
    for (const CString& s : strings) ar << s;
    array.Serialize(ar);
    bytes.Serialize(ar);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  // Values must be read in the order they were written, with the same types, because the stream
  // carries no names or separators for them.
  for (const CString& s : strings) {
    CString back;
    ar >> back;
    EXPECT_EQ(s, back);
  }
  CStringArray array2;
  // An element put in beforehand shows that loading replaces the contents: the size afterwards is
  // 2, not 3.
  array2.Add("replaced");
  array2.Serialize(ar);
  ASSERT_EQ(2, array2.GetSize());
  EXPECT_EQ(CString("one"), array2[0]);
  EXPECT_EQ(CString(""), array2[1]);
  CByteArray bytes2;
  bytes2.Serialize(ar);
  ASSERT_EQ(2, bytes2.GetSize());
  EXPECT_EQ(0xFF, bytes2[1]);
  EXPECT_EQ(file.GetLength(), file.GetPosition());
}

TEST(Archive, AStringOfUtf16UnitsIsReadInTheAnsiCodePage) {
  // 0xFF 0xFFFE marks UTF-16; then the length again and the units.
  std::vector<BYTE> bytes = Bytes("ff feff 02 4100 e900");
  // The word 0x0041 becomes "A" and 0x00E9 becomes the single byte E9, so two units of two bytes
  // give a string of two bytes. The expected value relies on a code page that has that character
  // at E9.
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CString s;
  ar >> s;
  EXPECT_EQ(CString("A\xe9"), s);
}

TEST(Archive, ObjectsByPointerCarryTheirClassOnceAndLaterReferencesByIndex) {
  CArchiveItem a(0x11), b(0x22);
  std::string bytes = Stored([&](CArchive& ar) {
    // The cast picks the overload for object pointers; a bare nullptr has no class for the
    // compiler to choose by.
    ar << &a << &b << &a << static_cast<CObject*>(nullptr);
  });
  // New class: 0xFFFF, schema 3, name length 12, "CArchiveItem" (index 1),
  // then a's data (a is index 2); b by the class's index 0x8001 (b is index
  // 3); a again by its index; NULL as 0.
  EXPECT_EQ(Compact("ffff 0300 0c00 43417263686976654974656d 11000000"
                    " 0180 22000000"
                    " 0200"
                    " 0000"),
            bytes);

  std::vector<BYTE> raw = Bytes(bytes);
  CMemFile file(raw.data(), static_cast<UINT>(raw.size()));
  CArchive ar(&file, CArchive::load);
  // p4 starts with a value that is not null, so the check below proves that reading the 0 tag
  // stored a null pointer.
  CArchiveItem *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = reinterpret_cast<CArchiveItem*>(1);
  ar >> p1 >> p2 >> p3 >> p4;
  ASSERT_NE(nullptr, p1);
  ASSERT_NE(nullptr, p2);
  EXPECT_EQ(0x11, p1->m_nValue);
  EXPECT_EQ(0x22, p2->m_nValue);
  // The third tag names an object already loaded, so the archive returns the same pointer instead
  // of creating a copy. That is why only p1 and p2 are deleted.
  EXPECT_EQ(p1, p3);
  EXPECT_EQ(nullptr, p4);
  EXPECT_TRUE(p1->IsKindOf(RUNTIME_CLASS(CArchiveItem)));
  delete p1;
  delete p2;
}

// The list goes through the archive by pointer, with its class tag; the array writes its contents
// in place, without one. Both share the archive's table of objects, so b is stored once, inside
// the list, and the array refers back to it.
TEST(Archive, ListsAndArraysOfObjectsRoundTrip) {
  CObList list;
  CArchiveItem a(1), b(2);
  list.AddTail(&a);
  list.AddTail(&b);
  list.AddTail(&a);
  CObArray array;
  array.Add(&b);
  array.Add(nullptr);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << &list;
    array.Serialize(ar);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CObList* back = nullptr;
  ar >> back;
  ASSERT_NE(nullptr, back);
  ASSERT_EQ(3, back->GetCount());
  POSITION pos = back->GetHeadPosition();
  // GetNext returns the element and moves pos on, so these calls must stay in this order: first,
  // second, then the third entry, which is the first object again.
  CObject* first = back->GetNext(pos);
  CObject* second = back->GetNext(pos);
  EXPECT_EQ(first, back->GetNext(pos));
  EXPECT_EQ(1, static_cast<CArchiveItem*>(first)->m_nValue);
  CObArray array2;
  array2.Serialize(ar);
  ASSERT_EQ(2, array2.GetSize());
  EXPECT_EQ(second, array2[0]);  // the same object as inside the list
  EXPECT_EQ(nullptr, array2[1]);
  // Four pointers in the two collections lead to two objects, and each is deleted once. The
  // collections hold plain pointers and do not delete their elements, so the list goes separately.
  delete first;
  delete second;
  delete back;
}

TEST(Archive, AVersionableClassAcceptsAnotherSchema) {
  // Stored with schema 1; the class is now at schema 2.
  std::vector<BYTE> raw = Bytes("ffff 0100 0e00 4356657273696f6e65644974656d 07");
  CMemFile file(raw.data(), static_cast<UINT>(raw.size()));
  CArchive ar(&file, CArchive::load);
  CVersionedItem* p = nullptr;
  ar >> p;
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(1u, p->m_nSchemaRead);
  delete p;
}

TEST(Archive, DamagedDataThrowsArchiveExceptionsAndLeaksNothing) {
  // This stops right after the class name, so the cases add the object's data: "1100" gives two of
  // the four bytes needed, while "11000000" completes the object as index 2.
  const std::string item = "ffff 0300 0c00 43417263686976654974656d";  // class CArchiveItem, index 1
  // The delete is reached only when the read succeeds; an exception leaves through the reader
  // straight to ReadCause.
  auto object = [](CArchive& ar) {
    CObject* p = nullptr;
    ar >> p;
    delete p;
  };
  // For cases whose first object is good and whose second tag is bad: 0100 names index 1, which is
  // the class, and 0280 asks for a class at index 2, which is the object.
  auto two_objects = [](CArchive& ar) {
    CObject *p = nullptr, *q = nullptr;
    ar >> p;
    try {
      ar >> q;
    } catch (...) {
      // The first object already belongs to this reader, so it is released before the same
      // exception travels on to ReadCause.
      delete p;
      throw;
    }
    delete p;
    // A second tag may refer back to the first object; deleting both would then free it twice.
    if (q != p) delete q;
  };
  auto string = [](CArchive& ar) {
    CString s;
    ar >> s;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(CArchive&)> read;
    int cause;
  };
  const Case cases[] = {
      {"nothing", "", object, CArchiveException::endOfFile},
      {"object data cut short", item + "1100", object, CArchiveException::endOfFile},
      {"unknown class", "ffff 0100 0300 585858", object, CArchiveException::badClass},
      {"class name of 64 bytes", "ffff 0100 4000" + Repeat("41", 64), object, CArchiveException::badClass},
      {"class name cut short", "ffff 0100 0c00 4341", object, CArchiveException::badClass},
      {"wrong schema", "ffff 0200 0c00 43417263686976654974656d 11000000", object, CArchiveException::badSchema},
      {"class not asked for",
       "ffff 0100 0e00 4356657273696f6e65644974656d 07",
       [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArchiveItem)); }, CArchiveException::badClass},
      {"class index never given", "0580", object, CArchiveException::badIndex},
      {"object index never given", "0500", object, CArchiveException::badIndex},
      {"big object index never given", "ff7f 00010000", object, CArchiveException::badIndex},
      {"object index naming a class", item + "11000000 0100", two_objects, CArchiveException::badIndex},
      {"class index naming an object", item + "11000000 0280 11000000", two_objects,
       CArchiveException::badIndex},
      {"string longer than the data", "ff ffff f0ffffff 41", string, CArchiveException::endOfFile},
      {"count longer than the data", "ffff ffffff0f 01000000",
       [](CArchive& ar) {
         // The count read is 0x0FFFFFFF, but the data holds one element. The expected cause is the
         // end of the data, not a lack of memory for some 268 million elements.
         CDWordArray a;
         a.Serialize(ar);
       },
       CArchiveException::endOfFile},
      {"string list count longer than the data", "ffff 00000100 0161",
       [](CArchive& ar) {
         // The count is 0x00010000, or 65536 strings, followed by only one, "a".
         CStringList l;
         l.Serialize(ar);
       },
       CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cause, ReadCause(c.bytes, c.read));
  }
}

TEST(Archive, NestingDeeperThanTheLimitIsRefused) {
  // Lists inside lists, each holding the next: class CObList once, then each
  // further list by the class's index.
  std::string bytes = "ffff 0000 0700 434f624c697374 0100";
  // Ten levels beyond the limit make sure it is reached before the data runs out. Without the
  // limit, the cause would be endOfFile instead of genericException.
  for (int i = 0; i < AFX_MAX_OBJECT_DEPTH + 10; ++i) bytes += "0180 0100";
  EXPECT_EQ(CArchiveException::genericException, ReadCause(bytes, [](CArchive& ar) {
              CObject* p = nullptr;
              ar >> p;
              delete p;
            }));
}

TEST(Archive, WritingAClassThatIsNotSerializableIsNotSupported) {
  CNotSerial object;
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  bool thrown = false;
  try {
    // This exception is not a CArchiveException, so the test catches it itself.
    ar << &object;
  } catch (CNotSupportedException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(object.IsSerializable());
}

TEST(Archive, LoadAndStoreArchivesRefuseTheOtherDirection) {
  CMemFile file;
  CArchive store(&file, CArchive::store);
  // ReadCause opens a load archive, so the storing direction needs its own lambda, called on the
  // spot. The cause names what the archive can do: reading from a store archive gives writeOnly.
  EXPECT_EQ(CArchiveException::writeOnly, [&] {
    try {
      int n;
      store >> n;
    } catch (CArchiveException* e) {
      int cause = e->m_cause;
      e->Delete();
      return cause;
    }
    return -1;
  }());
  EXPECT_EQ(CArchiveException::readOnly, ReadCause("", [](CArchive& ar) { ar << 1; }));
}

TEST(RuntimeClass, NamesBasesCreationAndTheListOfSerializableClasses) {
  EXPECT_STREQ("CArchiveItem", RUNTIME_CLASS(CArchiveItem)->m_lpszClassName);
  EXPECT_EQ(3u, RUNTIME_CLASS(CArchiveItem)->m_wSchema);
  // The check walks from a class up through its bases, so it holds in one direction only.
  EXPECT_TRUE(RUNTIME_CLASS(CArchiveItem)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CArchiveItem)));
  EXPECT_TRUE(RUNTIME_CLASS(CMemFile)->IsDerivedFrom(RUNTIME_CLASS(CFile)));
  EXPECT_EQ(RUNTIME_CLASS(CArchiveItem), CRuntimeClass::FromName("CArchiveItem"));
  EXPECT_EQ(RUNTIME_CLASS(CObList), CRuntimeClass::FromName("CObList"));
  // The lookup compares names with regard to case.
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("carchiveitem"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNotSerial"));  // only serializable classes are listed
  // CFile has run-time class information but no way to create an object from it, and the result is
  // null rather than an exception.
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CFile)->CreateObject());
  CObject* p = RUNTIME_CLASS(CNotSerial)->CreateObject();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(RUNTIME_CLASS(CNotSerial), p->GetRuntimeClass());
  EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CArchiveItem)));
  delete p;
}

TEST(MemFile, GrowsAttachesDetachesAndSeeks) {
  // The growth step is 16 bytes, so the first write of 40 has to enlarge the block by more than
  // one step.
  CMemFile grow(16);
  BYTE data[40] = {1, 2, 3};
  grow.Write(data, 40);
  EXPECT_EQ(40u, grow.GetLength());
  grow.Seek(50, CFile::begin);
  grow.Write(data, 1);  // the gap reads as zeros
  EXPECT_EQ(51u, grow.GetLength());
  // Bytes 45 to 49 are the gap and byte 50 is the 1 just written. A request for 10 therefore
  // returns 6 without an exception, and the next read returns 0.
  grow.Seek(45, CFile::begin);
  BYTE back[10];
  EXPECT_EQ(6u, grow.Read(back, 10));
  EXPECT_EQ(0, back[0]);
  EXPECT_EQ(1, back[5]);
  EXPECT_EQ(0u, grow.Read(back, 10));

  bool bad_seek = false;
  try {
    grow.Seek(-1, CFile::begin);
  } catch (CFileException* e) {
    bad_seek = e->m_cause == CFileException::badSeek;
    e->Delete();
  }
  EXPECT_TRUE(bad_seek);

  BYTE fixed[4] = {9, 8, 7, 6};
  // A file attached without a growth step writes straight into the caller's array and cannot
  // become longer than it.
  CMemFile attached(fixed, 4);
  EXPECT_EQ(4u, attached.GetLength());
  attached.Write("ab", 2);
  EXPECT_EQ('a', fixed[0]);
  bool out_of_room = false;
  try {
    // Two of the four bytes are used, so three more would end at 5, past the array.
    attached.Write("xyz", 3);
  } catch (CMemoryException* e) {
    out_of_room = true;
    e->Delete();
  }
  EXPECT_TRUE(out_of_room);
  // Detach returns the caller's own array, which lives on the stack and must not be freed, unlike
  // the block in Stored.
  EXPECT_EQ(fixed, attached.Detach());
  EXPECT_EQ(0u, attached.GetLength());
}

TEST(FileException, CausesFromPlatformErrorsAndTheirMessage) {
  struct Case {
    const char* name;
    LONG error;
    int cause;
  };
  const Case cases[] = {
      {"missing file", ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {"missing folder", ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {"denied", ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {"in use", ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {"disk full", ERROR_DISK_FULL, CFileException::diskFull},
      {"write fault", ERROR_WRITE_FAULT, CFileException::hardIO},
      {"anything else", ERROR_INVALID_DATA, CFileException::genericException},
  };
  // ERROR_INVALID_DATA stands for codes without a cause of their own, which end up as
  // genericException.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.error));
  }

  CFileException e(CFileException::diskFull, ERROR_DISK_FULL, "Z:\\u\\Customiz.ini");
  char text[200];
  ASSERT_TRUE(e.GetErrorMessage(text, sizeof text));
  EXPECT_NE(nullptr, std::strstr(text, "Z:\\u\\Customiz.ini"));
  char small[8];
  // A buffer too small is still a success: the text is cut to 7 characters and the terminator
  // takes the eighth byte.
  ASSERT_TRUE(e.GetErrorMessage(small, sizeof small));
  EXPECT_EQ(7u, std::strlen(small));

  tw::testing::MessageBoxes boxes;
  // The answer is set up before ReportError, which would otherwise meet a message box nobody has
  // prepared for.
  boxes.Answer(IDOK, "Customiz.ini");
  EXPECT_EQ(IDOK, e.ReportError());
  ASSERT_EQ(1u, boxes.shown().size());
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), boxes.shown()[0].type);
}
