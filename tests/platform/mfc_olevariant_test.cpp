// The framework's variant wrapper and CString's BSTR conversions.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include "com_test_objects.h"
#include "platform/testing/base.h"

namespace {

using comtest::Show;

TEST(OleVariant, ConstructorsAndAssignments) {
  struct Case {
    const char* name;
    COleVariant value;
    std::string expected;
  };
  // Automation's true is -1, not 1, so TRUE passed with VT_BOOL must be stored as -1. The error
  // code is 0x80020004, which reads as -2147352572 when taken as a signed 32-bit number.
  const Case cases[] = {
      {"text", COleVariant("abc"), "BSTR:abc"},
      {"CString", COleVariant(CString("x y")), "BSTR:x y"},
      {"long", COleVariant(42L), "I4:42"},
      {"int", COleVariant(7), "I4:7"},
      {"BOOL true", COleVariant(static_cast<long>(TRUE), VT_BOOL), "BOOL:-1"},
      {"BOOL false", COleVariant(static_cast<long>(FALSE), VT_BOOL), "BOOL:0"},
      {"error", COleVariant(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR), "ERROR:-2147352572"},
      {"double", COleVariant(2.5), "R8:2.500000"},
      {"empty", COleVariant(), "EMPTY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Show(c.value));
    COleVariant copy = c.value;
    EXPECT_TRUE(copy == c.value);
  }
  COleVariant v("first");
  // Assignment replaces the type together with the value: the same variant goes from text to long
  // and back to text.
  v = 5L;
  EXPECT_EQ("I4:5", Show(v));
  v = CString("again");
  EXPECT_EQ("BSTR:again", Show(v));
  v.Clear();
  EXPECT_EQ("EMPTY", Show(v));
}

TEST(OleVariant, ChangeTypeConvertsOrThrows) {
  COleVariant v("12");
  v.ChangeType(VT_I4);
  EXPECT_EQ("I4:12", Show(v));
  COleVariant text("abc");
  try {
    text.ChangeType(VT_I4);
    ADD_FAILURE() << "no exception";
  } catch (COleException* e) {
    EXPECT_EQ(DISP_E_TYPEMISMATCH, e->m_sc);
    // Framework exceptions are thrown as pointers, so the handler that ends one has to release it
    // with Delete.
    e->Delete();
  }
  // The failed conversion must leave the old value in place.
  EXPECT_EQ("BSTR:abc", Show(text));
  COleVariant target;
  // With a second argument the value is converted from that variant, and the target's own content,
  // empty here, plays no part.
  target.ChangeType(VT_BSTR, &v);
  EXPECT_EQ("BSTR:12", Show(target));
}

TEST(CStringBstr, RoundTripThroughTheAnsiCodePage) {
  tw::testing::ScopedCodePage japanese(932);
  // The eight bytes become six UTF-16 units: 0x93 0xFA and 0x96 0x7B are one character each, then
  // come the space and three letters.
  CString s("\x93\xfa\x96\x7b abc");  // two double-byte characters, then ASCII
  BSTR b = s.AllocSysString();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(u"\u65e5\u672c abc", std::u16string(b, SysStringLen(b)));
  EXPECT_EQ(s, CString(b));
  // Takes the address because the string may be allocated anew; the one SysFreeString below frees
  // whichever is current.
  CString("other").SetSysString(&b);
  EXPECT_EQ(u"other", std::u16string(b, SysStringLen(b)));
  SysFreeString(b);
  EXPECT_EQ(CString(""), CString(static_cast<const char16_t*>(nullptr)));
  // An empty string still yields a real BSTR of length 0, which has to be freed like any other.
  BSTR empty = CString().AllocSysString();
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0u, SysStringLen(empty));
  SysFreeString(empty);
}

}  // namespace
