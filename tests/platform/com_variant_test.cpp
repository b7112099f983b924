// Variants: conversions in the invariant form, copies that own what they
// hold, references and objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <oleauto.h>

#include "com_test_objects.h"

namespace {

using namespace comtest;

// Each row makes a source, converts it and checks both the HRESULT and the text of the
// destination. The flags column goes to VariantChangeType unchanged.
TEST(Variant, ChangeTypeConverts) {
  struct Case {
    const char* name;
    // A factory and not a ready VARIANT, so a row's string or object is created only when the row
    // runs and is freed at the end of the same pass.
    std::function<VARIANT()> from;
    VARTYPE to;
    USHORT flags;
    HRESULT hr;
    std::string expected;  // Show() of the result on success
  };
  // The overflow rows sit outside the target's range: 3e9 and 99999999999 exceed the LONG maximum
  // 2147483647, while 300 and -1 miss a byte's 0 to 255. True is stored as -1, which is why it
  // becomes "-1" as text and as a number; only VARIANT_ALPHABOOL asks for the word.
  const Case cases[] = {
      // Numbers to text.
      {"int to text", [] { return I4(-42); }, VT_BSTR, 0, S_OK, "BSTR:-42"},
      {"real to text", [] { return R8(1.5); }, VT_BSTR, 0, S_OK, "BSTR:1.5"},
      {"real keeps 15 digits", [] { return R8(1.0 / 3); }, VT_BSTR, 0, S_OK, "BSTR:0.333333333333333"},
      {"large real", [] { return R8(1e20); }, VT_BSTR, 0, S_OK, "BSTR:1E+20"},
      {"single keeps 7 digits", [] { return R4(0.1f); }, VT_BSTR, 0, S_OK, "BSTR:0.1"},
      {"bool to text", [] { return Bool(true); }, VT_BSTR, 0, S_OK, "BSTR:-1"},
      {"bool to word", [] { return Bool(false); }, VT_BSTR, VARIANT_ALPHABOOL, S_OK, "BSTR:False"},
      // Text to numbers and BOOL.
      {"text to int, blanks around", [] { return Str(u"  17 "); }, VT_I4, 0, S_OK, "I4:17"},
      {"text to real", [] { return Str(u"-2.5"); }, VT_R8, 0, S_OK, "R8:-2.500000"},
      {"exponent", [] { return Str(u"1e3"); }, VT_I4, 0, S_OK, "I4:1000"},
      {"comma is no decimal point", [] { return Str(u"2,5"); }, VT_R8, 0, DISP_E_TYPEMISMATCH, ""},
      {"word is no number", [] { return Str(u"abc"); }, VT_I4, 0, DISP_E_TYPEMISMATCH, ""},
      {"empty text is no number", [] { return Str(u""); }, VT_I4, 0, DISP_E_TYPEMISMATCH, ""},
      {"text true", [] { return Str(u"True"); }, VT_BOOL, 0, S_OK, "BOOL:-1"},
      {"text number to bool", [] { return Str(u"0"); }, VT_BOOL, 0, S_OK, "BOOL:0"},
      {"text to object", [] { return Str(u"1"); }, VT_DISPATCH, 0, DISP_E_TYPEMISMATCH, ""},
      // Between numbers.
      {"half rounds to even (down)", [] { return R8(2.5); }, VT_I4, 0, S_OK, "I4:2"},
      {"half rounds to even (up)", [] { return R8(3.5); }, VT_I4, 0, S_OK, "I4:4"},
      {"negative half", [] { return R8(-2.5); }, VT_I4, 0, S_OK, "I4:-2"},
      {"bool is minus one", [] { return Bool(true); }, VT_I4, 0, S_OK, "I4:-1"},
      {"number to bool", [] { return I4(5); }, VT_BOOL, 0, S_OK, "BOOL:-1"},
      {"byte widens", [] { return UI1(200); }, VT_I2, 0, S_OK, "I2:200"},
      {"int to unsigned", [] { return I4(7); }, VT_UINT, 0, S_OK, "UINT:7"},
      {"real too big for int", [] { return R8(3e9); }, VT_I4, 0, DISP_E_OVERFLOW, ""},
      {"int too big for byte", [] { return I4(300); }, VT_UI1, 0, DISP_E_OVERFLOW, ""},
      {"negative to byte", [] { return I4(-1); }, VT_UI1, 0, DISP_E_OVERFLOW, ""},
      {"long text too big for int", [] { return Str(u"99999999999"); }, VT_I4, 0, DISP_E_OVERFLOW, ""},
      // Empty and null.
      {"empty to int", [] { return Of(VT_EMPTY); }, VT_I4, 0, S_OK, "I4:0"},
      {"empty to text", [] { return Of(VT_EMPTY); }, VT_BSTR, 0, S_OK, "BSTR:"},
      {"null to int", [] { return Of(VT_NULL); }, VT_I4, 0, DISP_E_TYPEMISMATCH, ""},
      {"anything to empty", [] { return Str(u"x"); }, VT_EMPTY, 0, S_OK, "EMPTY"},
      {"error to int", [] { return Missing(); }, VT_I4, 0, DISP_E_TYPEMISMATCH, ""},
      // Objects.
      {"object by its value", [] { VARIANT v = Of(VT_DISPATCH); v.pdispVal = new Valued(7); return v; }, VT_BSTR, 0,
       S_OK, "BSTR:7"},
      {"value property not wanted", [] { VARIANT v = Of(VT_DISPATCH); v.pdispVal = new Valued(7); return v; }, VT_I4,
       VARIANT_NOVALUEPROP, DISP_E_TYPEMISMATCH, ""},
      {"dispatch to unknown", [] { VARIANT v = Of(VT_DISPATCH); v.pdispVal = new Valued(1); return v; }, VT_UNKNOWN, 0,
       S_OK, "UNKNOWN"},
      {"unknown without dispatch", [] { VARIANT v = Of(VT_UNKNOWN); v.punkVal = new Plain; return v; }, VT_DISPATCH, 0,
       E_NOINTERFACE, ""},
      {"null dispatch to unknown", [] { return Of(VT_DISPATCH); }, VT_UNKNOWN, 0, S_OK, "UNKNOWN:null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT src = c.from();
    // The destination starts out holding a string, so one check covers both outcomes: success must
    // replace it, and failure must leave it as it was.
    VARIANT dest = Str(u"sentinel");
    HRESULT hr = VariantChangeType(&dest, &src, c.flags, c.to);
    // EXPECT and not ASSERT, so that a failing row still reaches the clears below and the later
    // rows still run.
    EXPECT_EQ(c.hr, hr);
    EXPECT_EQ(SUCCEEDED(c.hr) ? c.expected : "BSTR:sentinel", Show(dest));
    VariantClear(&dest);
    // For the object rows this gives back the reference that came with new in the factory.
    VariantClear(&src);
  }
}

// German writes the decimal point as a comma. If the locale counted, 1.25 would come out as
// "1,25", and the way back would not read "1.25" as the same number.
TEST(Variant, ChangeTypeIgnoresTheLocale) {
  VARIANT src = R8(1.25), dest;
  VariantInit(&dest);
  const LCID german = 0x0407;
  ASSERT_EQ(S_OK, VariantChangeTypeEx(&dest, &src, german, 0, VT_BSTR));
  EXPECT_EQ("BSTR:1.25", Show(dest));
  // Source and destination are the same variant here, so the string is replaced by a double and
  // nothing is left to clear.
  ASSERT_EQ(S_OK, VariantChangeTypeEx(&dest, &dest, german, 0, VT_R8));
  EXPECT_EQ(1.25, dest.dblVal);
}

TEST(Variant, ChangeTypeInPlaceFreesTheOldValue) {
  // The string is both the input and the value to be replaced, so it has to be read as 12 before
  // it is freed.
  VARIANT v = Str(u"12");
  ASSERT_EQ(S_OK, VariantChangeType(&v, &v, 0, VT_I4));  // the leak checker sees the string go
  EXPECT_EQ("I4:12", Show(v));
}

TEST(Variant, ChangeTypeReadsThroughReferences) {
  LONG value = 31;
  VARIANT ref = Of(VT_I4 | VT_BYREF), dest;
  // The variant only points at the local, which must stay alive for as long as ref is used.
  ref.plVal = &value;
  VariantInit(&dest);
  ASSERT_EQ(S_OK, VariantChangeType(&dest, &ref, 0, VT_BSTR));
  EXPECT_EQ("BSTR:31", Show(dest));
  VariantClear(&dest);
  // A by-reference type is no valid target, even when the source already has exactly that type.
  EXPECT_EQ(DISP_E_TYPEMISMATCH, VariantChangeType(&dest, &ref, 0, VT_I4 | VT_BYREF));
}

TEST(Variant, CopiesOwnWhatTheyHold) {
  VARIANT s = Str(u"text"), copy;
  VariantInit(&copy);
  ASSERT_EQ(S_OK, VariantCopy(&copy, &s));
  // Different pointers show that the text was duplicated; a shared pointer would be freed twice by
  // the two clears.
  EXPECT_NE(s.bstrVal, copy.bstrVal);
  EXPECT_EQ("BSTR:text", Show(copy));
  // Clearing the original first proves that the copy does not depend on it.
  VariantClear(&s);
  EXPECT_EQ("EMPTY", Show(s));
  EXPECT_EQ("BSTR:text", Show(copy));

  auto* object = new Valued(1);
  VARIANT d = Of(VT_DISPATCH);
  // The variant takes over the single reference that came with new, so no AddRef is needed. The
  // copy below raises the count to 2, and clearing that copy brings it back to 1.
  d.pdispVal = object;
  ASSERT_EQ(S_OK, VariantCopy(&copy, &d));  // also frees the string copy held before
  EXPECT_EQ(2u, RefCount(object));
  VariantClear(&copy);
  EXPECT_EQ(1u, RefCount(object));
  // Drops the last reference, so object must not be used after this.
  VariantClear(&d);
}

TEST(Variant, ReferencesOwnNothing) {
  BSTR text = SysAllocString(u"mine");
  VARIANT ref = Of(VT_BSTR | VT_BYREF), copy;
  ref.pbstrVal = &text;
  VariantInit(&copy);
  // A plain copy of a by-reference variant copies the pointer, so both variants now refer to the
  // local text.
  ASSERT_EQ(S_OK, VariantCopy(&copy, &ref));
  EXPECT_EQ(&text, copy.pbstrVal);
  // The indirect copy follows the pointer and allocates a string of its own. The destination still
  // holds the by-reference value from the step before, and replacing that must not free text.
  ASSERT_EQ(S_OK, VariantCopyInd(&copy, &ref));
  EXPECT_EQ("BSTR:mine", Show(copy));
  EXPECT_NE(text, copy.bstrVal);
  VariantClear(&copy);
  // Clearing a by-reference variant resets the variant but leaves the string it pointed at, so the
  // test frees text itself at the end.
  ASSERT_EQ(S_OK, VariantClear(&ref));
  EXPECT_EQ(4u, SysStringLen(text));  // still alive
  SysFreeString(text);
}

TEST(Variant, CopyIndOfAReferencedVariant) {
  VARIANT inner = Str(u"deep"), ref = Of(VT_VARIANT | VT_BYREF), copy;
  ref.pvarVal = &inner;
  VariantInit(&copy);
  // The reference leads to a whole variant, and the copy takes on the type found there: the result
  // is a VT_BSTR holding "deep", not a variant inside a variant. It owns its string, so both copy
  // and inner need a clear.
  ASSERT_EQ(S_OK, VariantCopyInd(&copy, &ref));
  EXPECT_EQ("BSTR:deep", Show(copy));
  VariantClear(&copy);
  VariantClear(&inner);
}

TEST(Variant, BadTypesAreRefused) {
  // 15 falls in the gap of the VARTYPE numbering between VT_DECIMAL (14) and VT_I1 (16).
  VARIANT bad = Of(15), dest;
  VariantInit(&dest);
  EXPECT_EQ(DISP_E_BADVARTYPE, VariantClear(&bad));
  EXPECT_EQ(DISP_E_BADVARTYPE, VariantCopy(&dest, &bad));
  EXPECT_EQ(DISP_E_BADVARTYPE, VariantChangeType(&dest, &bad, 0, VT_I4));
  // VT_VARIANT is only meaningful combined with another flag such as VT_BYREF; alone it is refused
  // like an unknown type.
  VARIANT plain = Of(VT_VARIANT);
  EXPECT_EQ(DISP_E_BADVARTYPE, VariantClear(&plain));
  // The failed copy and the failed conversion must not have touched the destination.
  EXPECT_EQ("EMPTY", Show(dest));
}

TEST(Variant, AccessorsNameTheUnion) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BOOL;
  V_BOOL(&v) = VARIANT_TRUE;
  // VARIANT_TRUE is -1, all 16 bits set, and not 1.
  EXPECT_EQ(-1, v.boolVal);
  // The type may be switched without a clear because a BOOL owns nothing; with a string or an
  // object that would leak.
  V_VT(&v) = VT_I4;
  V_I4(&v) = 9;
  EXPECT_EQ("I4:9", Show(v));
}

}  // namespace
