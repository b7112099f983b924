// Safe arrays: bounds, element copies in and out, the layout of several
// dimensions, locks and deep copies.
#include <gtest/gtest.h>

#include <cstring>

#include <oleauto.h>

#include "com_test_objects.h"

namespace {

using namespace comtest;

TEST(SafeArray, VectorBoundsAndElements) {
  // The arguments are the lower bound and the count, so the valid indices run from 1 to 3.
  SAFEARRAY* a = SafeArrayCreateVector(VT_I4, 1, 3);
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(1u, SafeArrayGetDim(a));
  EXPECT_EQ(4u, SafeArrayGetElemsize(a));
  LONG lo = 0, hi = 0;
  EXPECT_EQ(S_OK, SafeArrayGetLBound(a, 1, &lo));
  EXPECT_EQ(S_OK, SafeArrayGetUBound(a, 1, &hi));
  EXPECT_EQ(1, lo);
  EXPECT_EQ(3, hi);
  // Dimensions count from 1, so for a vector both 0 and 2 are out of range.
  EXPECT_EQ(DISP_E_BADINDEX, SafeArrayGetLBound(a, 2, &lo));
  EXPECT_EQ(DISP_E_BADINDEX, SafeArrayGetLBound(a, 0, &lo));
  for (LONG i = 1; i <= 3; ++i) {
    // Stores 10, 20 and 30, so index 2 must read back 20.
    LONG value = i * 10;
    EXPECT_EQ(S_OK, SafeArrayPutElement(a, &i, &value));
  }
  LONG index = 2, value = 0;
  EXPECT_EQ(S_OK, SafeArrayGetElement(a, &index, &value));
  EXPECT_EQ(20, value);
  // One below the lower bound and one above the upper.
  for (LONG bad : {0, 4}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DISP_E_BADINDEX, SafeArrayGetElement(a, &bad, &value));
    EXPECT_EQ(DISP_E_BADINDEX, SafeArrayPutElement(a, &bad, &value));
  }
  VARTYPE vt = 0;
  EXPECT_EQ(S_OK, SafeArrayGetVartype(a, &vt));
  EXPECT_EQ(VT_I4, vt);
  EXPECT_EQ(S_OK, SafeArrayDestroy(a));
}

TEST(SafeArray, StringsAreCopiedInAndOut) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, 2);
  BSTR mine = SysAllocString(u"one");
  LONG i = 0;
  // A BSTR is passed as it is, not by address as the LONG values are.
  ASSERT_EQ(S_OK, SafeArrayPutElement(a, &i, mine));
  SysFreeString(mine);  // the array holds its own copy
  BSTR two = SysAllocString(u"two");
  ASSERT_EQ(S_OK, SafeArrayPutElement(a, &i, two));  // replaces and frees "one"
  SysFreeString(two);
  BSTR out = nullptr;
  ASSERT_EQ(S_OK, SafeArrayGetElement(a, &i, &out));
  EXPECT_EQ(u"two", std::u16string(out, SysStringLen(out)));
  SysFreeString(out);
  // This element was not set, and it reads back as a null string with success.
  i = 1;
  ASSERT_EQ(S_OK, SafeArrayGetElement(a, &i, &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(S_OK, SafeArrayDestroy(a));  // frees "two"
}

TEST(SafeArray, InterfacesAndVariantsAreHeldAndReleased) {
  auto* object = new Valued(3);
  SAFEARRAY* objects = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
  SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  LONG i = 0;
  ASSERT_EQ(S_OK, SafeArrayPutElement(objects, &i, static_cast<IDispatch*>(object)));
  // Borrows the pointer without adding a reference, so v must not be cleared here.
  VARIANT v = Of(VT_DISPATCH);
  v.pdispVal = object;
  ASSERT_EQ(S_OK, SafeArrayPutElement(variants, &i, &v));
  VARIANT s = Str(u"text");
  i = 1;
  ASSERT_EQ(S_OK, SafeArrayPutElement(variants, &i, &s));
  VariantClear(&s);
  // One reference is the test's own and one is held by each array; the local variant adds none.
  EXPECT_EQ(3u, RefCount(object));

  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(S_OK, SafeArrayCopy(variants, &copy));
  // Copying the array copies its variants, which takes one more reference to the object.
  EXPECT_EQ(4u, RefCount(object));
  VARIANT got;
  VariantInit(&got);
  ASSERT_EQ(S_OK, SafeArrayGetElement(copy, &i, &got));
  EXPECT_EQ("BSTR:text", Show(got));
  VariantClear(&got);

  EXPECT_EQ(S_OK, SafeArrayDestroy(copy));
  EXPECT_EQ(S_OK, SafeArrayDestroy(variants));
  EXPECT_EQ(S_OK, SafeArrayDestroy(objects));
  // Destroying the three arrays gives back their references and leaves the test's own.
  EXPECT_EQ(1u, RefCount(object));
  object->Release();
}

TEST(SafeArray, FirstDimensionVariesFastest) {
  SAFEARRAYBOUND bounds[] = {{2, 0}, {3, 1}};  // rows 0..1, columns 1..3
  SAFEARRAY* a = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(nullptr, a);
  LONG lo, hi;
  SafeArrayGetLBound(a, 2, &lo);
  SafeArrayGetUBound(a, 2, &hi);
  EXPECT_EQ(1, lo);
  EXPECT_EQ(3, hi);
  LONG at[] = {2, 1};  // indices list the dimensions right to left: column 2, row 1
  LONG value = 77;
  ASSERT_EQ(S_OK, SafeArrayPutElement(a, at, &value));
  LONG* data = nullptr;
  ASSERT_EQ(S_OK, SafeArrayAccessData(a, reinterpret_cast<void**>(&data)));
  // Column 2 is one step from its lower bound 1, and each column holds 2 rows, so the offset is 1
  // * 2 + 1 = 3.
  EXPECT_EQ(77, data[(2 - 1) * 2 + 1]);
  EXPECT_EQ(S_OK, SafeArrayUnaccessData(a));
  EXPECT_EQ(S_OK, SafeArrayDestroy(a));
}

TEST(SafeArray, LockedArrayStaysAlive) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, 4);
  void* data = nullptr;
  // Access also locks the array, and until the matching unaccess it can be neither destroyed nor
  // cleared.
  ASSERT_EQ(S_OK, SafeArrayAccessData(a, &data));
  std::memcpy(data, "\x01\x02\x03\x04", 4);
  EXPECT_EQ(DISP_E_ARRAYISLOCKED, SafeArrayDestroy(a));
  VARIANT v = Of(VT_ARRAY | VT_UI1);
  v.parray = a;
  // The failed clear leaves v holding the array, so the same call can succeed at the end once the
  // lock is gone.
  EXPECT_EQ(DISP_E_ARRAYISLOCKED, VariantClear(&v));
  EXPECT_EQ(S_OK, SafeArrayUnaccessData(a));
  // The lock count is back at zero, so a second unaccess has nothing to undo.
  EXPECT_EQ(E_UNEXPECTED, SafeArrayUnaccessData(a));
  LONG i = 3;
  BYTE b = 0;
  EXPECT_EQ(S_OK, SafeArrayGetElement(a, &i, &b));
  EXPECT_EQ(4, b);
  EXPECT_EQ(S_OK, VariantClear(&v));  // destroys the array
}

TEST(SafeArray, VariantCopyDuplicatesTheArray) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, 1);
  LONG i = 0;
  BSTR x = SysAllocString(u"x"), changed = SysAllocString(u"changed");
  SafeArrayPutElement(a, &i, x);
  VARIANT v = Of(VT_ARRAY | VT_BSTR), copy;
  // From here v owns the array; clearing v destroys it, and a separate SafeArrayDestroy would free
  // it twice.
  v.parray = a;
  VariantInit(&copy);
  ASSERT_EQ(S_OK, VariantCopy(&copy, &v));
  EXPECT_NE(a, copy.parray);
  // Changes the original only. The copy must still read "x", which shows that the strings were
  // duplicated and not shared.
  SafeArrayPutElement(a, &i, changed);
  SysFreeString(x);
  SysFreeString(changed);
  BSTR out = nullptr;
  SafeArrayGetElement(copy.parray, &i, &out);
  EXPECT_EQ(u"x", std::u16string(out, SysStringLen(out)));
  SysFreeString(out);
  VariantClear(&copy);
  VariantClear(&v);
}

TEST(SafeArray, CreateRefusesWhatItCannotHold) {
  SAFEARRAYBOUND bound{1, 0};
  EXPECT_EQ(nullptr, SafeArrayCreate(VT_EMPTY, 1, &bound));
  EXPECT_EQ(nullptr, SafeArrayCreate(VT_I4, 0, &bound));
  // The product of these three counts exceeds 64 bits even before the element size, so the size
  // calculation must detect overflow.
  SAFEARRAYBOUND huge[] = {{0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0}};
  EXPECT_EQ(nullptr, SafeArrayCreate(VT_VARIANT, 3, huge));
  SAFEARRAY* empty = SafeArrayCreateVector(VT_I4, 0, 0);
  ASSERT_NE(nullptr, empty);
  LONG hi = 0;
  SafeArrayGetUBound(empty, 1, &hi);
  // An empty array is valid; its upper bound is lower bound + count - 1 = 0 + 0 - 1 = -1.
  EXPECT_EQ(-1, hi);
  SafeArrayDestroy(empty);
}

}  // namespace
