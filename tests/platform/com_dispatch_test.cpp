// Dispatch objects declared as member tables: argument order and coercion,
// optional arguments, properties, names and the errors of a bad call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <oleauto.h>

#include <com/dispatch.h>

#include "com_test_objects.h"

namespace {

using namespace comtest;
using tw::com::DispCall;
using tw::com::DispKind;
using tw::com::DispMember;

// Numbering starts at 1 because 0 is DISPID_VALUE, the id of an object's default member.
enum : DISPID { kSubtract = 1, kName, kVersion, kJoin, kDouble, kFail };

// A dispatch object described by its table alone: each entry gives a name, an id, a kind, the
// argument types and the handlers. The base checks and coerces arguments before a handler runs, so
// handlers read the typed fields directly.
class Calculator : public tw::com::Dispatch<Calculator> {
 public:
  static std::span<const DispMember<Calculator>> Members() {
    // Built on first use and kept until the program ends, so the returned span stays valid.
    static const std::vector<DispMember<Calculator>> members = {
        {"Subtract", kSubtract, DispKind::Method, {VT_I4, VT_I4},
         [](Calculator&, DispCall& c) { return c.ReturnLong(c.args[0].lVal - c.args[1].lVal); }},
        {"Name", kName, DispKind::Property, {},
         [](Calculator& self, DispCall& c) { return c.ReturnString(self.m_name); },
         [](Calculator& self, DispCall& c) {
           // The table asks for VT_BSTR, so a number has become text by now: putting 5 stores "5".
           // Copying by length keeps embedded NULs.
           self.m_name.assign(c.Value().bstrVal, SysStringLen(c.Value().bstrVal));
           return S_OK;
         },
         VT_BSTR},
        {"Version", kVersion, DispKind::Property, {}, [](Calculator&, DispCall& c) { return c.ReturnLong(3); }},
        {"Join", kJoin, DispKind::Method, {VT_BSTR, VT_BSTR},
         [](Calculator&, DispCall& c) {
           std::u16string s(c.args[0].bstrVal, SysStringLen(c.args[0].bstrVal));
           // Only the second argument may be left out. Missing has to be asked before bstrVal is
           // read, because an omitted argument carries no string.
           if (!c.Missing(1)) s += u"-" + std::u16string(c.args[1].bstrVal, SysStringLen(c.args[1].bstrVal));
           return c.ReturnString(s);
         },
         {}, VT_VARIANT, 1},
        {"Double", kDouble, DispKind::Method, {VT_VARIANT},
         [](Calculator&, DispCall& c) {
           // VT_VARIANT lets the argument through unconverted, so the handler itself must insist
           // on a reference to a LONG before writing through it.
           if (c.args[0].vt != (VT_BYREF | VT_I4)) return DISP_E_TYPEMISMATCH;
           *c.args[0].plVal *= 2;
           return S_OK;
         }},
        {"Fail", kFail, DispKind::Method, {},
         [](Calculator&, DispCall& c) { return c.Raise(u"Calculator", u"cannot"); }},
    };
    return members;
  }

 private:
  std::u16string m_name = u"calc";
};

// Holds one Calculator per test and wraps Invoke, so that tests can write arguments in reading
// order and compare results as text.
class DispatchTest : public ::testing::Test {
 protected:
  void TearDown() override { object->Release(); }
  // args left to right, as a script writes them.
  HRESULT Call(DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result, UINT* arg_err = nullptr) {
    // DISPPARAMS wants the last argument first. This is a shallow copy: both vectors share the
    // same strings, which is why only args is cleared below.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    // A property put passes its new value as a named argument with the id DISPID_PROPERTYPUT;
    // other calls have no named arguments.
    bool named = flags & DISPATCH_PROPERTYPUT;
    DISPPARAMS dp{reversed.data(), named ? &put : nullptr, static_cast<UINT>(reversed.size()), named ? 1u : 0u};
    // This start value survives when Invoke reports no argument, and the tables below use it to
    // mean just that.
    UINT err = 0xFFFF;
    HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, &dp, result, nullptr, &err);
    // Call uses up its arguments, so callers must not clear or reuse them.
    for (VARIANT& v : args) VariantClear(&v);
    if (arg_err) *arg_err = err;
    return hr;
  }
  // Gives the result as "type:value", or "hr" and the code on failure, so one string comparison
  // covers both outcomes.
  std::string Result(DISPID id, WORD flags, std::vector<VARIANT> args) {
    VARIANT r;
    // Needed before the call, because r is cleared at the end even when Invoke failed and wrote
    // nothing.
    VariantInit(&r);
    HRESULT hr = Call(id, flags, std::move(args), &r);
    std::string s = SUCCEEDED(hr) ? Show(r) : "hr " + std::to_string(hr);
    VariantClear(&r);
    return s;
  }
  IDispatch* object = new Calculator;
};

TEST_F(DispatchTest, ArgumentsArriveLeftToRightAndCoerced) {
  EXPECT_EQ("I4:7", Result(kSubtract, DISPATCH_METHOD, {I4(10), I4(3)}));
  // The text "10" becomes 10 and 2.6 rounds to 3, so the result is again 7.
  EXPECT_EQ("I4:7", Result(kSubtract, DISPATCH_METHOD, {Str(u"10"), R8(2.6)}));
  // Scripts often ask for a method as method-or-get.
  EXPECT_EQ("I4:-1", Result(kSubtract, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {I4(1), I4(2)}));
}

TEST_F(DispatchTest, OptionalArguments) {
  EXPECT_EQ("BSTR:a", Result(kJoin, DISPATCH_METHOD, {Str(u"a")}));
  EXPECT_EQ("BSTR:a-b", Result(kJoin, DISPATCH_METHOD, {Str(u"a"), Str(u"b")}));
  // An explicit placeholder counts as omitted, with the same result as passing one argument.
  EXPECT_EQ("BSTR:a", Result(kJoin, DISPATCH_METHOD, {Str(u"a"), Missing()}));
  EXPECT_EQ("BSTR:1-2", Result(kJoin, DISPATCH_METHOD, {I4(1), I4(2)}));
}

TEST_F(DispatchTest, PropertiesGetAndPut) {
  VARIANT name = Str(u"renamed");
  // Members are found by name whatever the case: "name" and "NAME" both reach Name. The value
  // stays the caller's and is cleared here.
  EXPECT_EQ(S_OK, tw::com::DispPutProperty(object, u"name", name));
  VariantClear(&name);
  VARIANT r;
  VariantInit(&r);
  EXPECT_EQ(S_OK, tw::com::DispGetProperty(object, u"NAME", &r));
  EXPECT_EQ("BSTR:renamed", Show(r));
  VariantClear(&r);
  VARIANT five = I4(5);
  EXPECT_EQ(S_OK, tw::com::DispPutProperty(object, u"Name", five));  // coerced to text
  EXPECT_EQ("BSTR:5", Result(kName, DISPATCH_PROPERTYGET, {}));
}

TEST_F(DispatchTest, ReferenceArgumentsCarryAnswersBack) {
  LONG value = 21;
  VARIANT ref = Of(VT_BYREF | VT_I4);
  ref.plVal = &value;
  VARIANT args[] = {ref};
  // The handler doubles the variable behind the reference, 21 to 42, and no result is asked for.
  EXPECT_EQ(S_OK, tw::com::DispCallMethod(object, u"Double", args, nullptr));
  EXPECT_EQ(42, value);
}

TEST_F(DispatchTest, BadCallsAreRefused) {
  struct Case {
    const char* name;
    DISPID id;
    WORD flags;
    // A function and not a ready list, because Call clears the arguments and each run needs fresh
    // strings.
    std::vector<VARIANT> (*args)();
    HRESULT hr;
    UINT arg_err;  // 0xFFFF: left alone
  };
  // The argument index counts in the reversed order of DISPPARAMS: with two arguments the first
  // one written is index 1 and the second is index 0. Wrong counts and unknown members point at no
  // argument, so the index is left alone.
  const Case cases[] = {
      {"no such member", 99, DISPATCH_METHOD, [] { return std::vector<VARIANT>{}; }, DISP_E_MEMBERNOTFOUND, 0xFFFF},
      {"too many arguments", kSubtract, DISPATCH_METHOD, [] { return std::vector{I4(1), I4(2), I4(3)}; },
       DISP_E_BADPARAMCOUNT, 0xFFFF},
      {"too few arguments", kSubtract, DISPATCH_METHOD, [] { return std::vector{I4(1)}; }, DISP_E_BADPARAMCOUNT,
       0xFFFF},
      {"first argument no number", kSubtract, DISPATCH_METHOD, [] { return std::vector{Str(u"x"), I4(1)}; },
       DISP_E_TYPEMISMATCH, 1},
      {"second argument no number", kSubtract, DISPATCH_METHOD, [] { return std::vector{I4(1), Str(u"x")}; },
       DISP_E_TYPEMISMATCH, 0},
      {"required argument missing", kSubtract, DISPATCH_METHOD, [] { return std::vector{Missing(), I4(1)}; },
       DISP_E_PARAMNOTOPTIONAL, 1},
      {"method read as a property", kSubtract, DISPATCH_PROPERTYGET, [] { return std::vector{I4(1), I4(1)}; },
       DISP_E_MEMBERNOTFOUND, 0xFFFF},
      {"property called as a method", kVersion, DISPATCH_METHOD, [] { return std::vector<VARIANT>{}; },
       DISP_E_MEMBERNOTFOUND, 0xFFFF},
      {"put of a read-only property", kVersion, DISPATCH_PROPERTYPUT, [] { return std::vector{I4(1)}; },
       DISP_E_MEMBERNOTFOUND, 0xFFFF},
      {"put of a method", kSubtract, DISPATCH_PROPERTYPUT, [] { return std::vector{I4(1)}; }, DISP_E_MEMBERNOTFOUND,
       0xFFFF},
      {"member raises", kFail, DISPATCH_METHOD, [] { return std::vector<VARIANT>{}; }, DISP_E_EXCEPTION, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A recognisable value that must still be there afterwards: a refused call may not touch the
    // result.
    VARIANT r = Str(u"sentinel");
    UINT err = 0;
    EXPECT_EQ(c.hr, Call(c.id, c.flags, c.args(), &r, &err));
    EXPECT_EQ(c.arg_err, err);
    EXPECT_EQ("BSTR:sentinel", Show(r));
    VariantClear(&r);
  }
}

TEST_F(DispatchTest, PutNeedsItsNamedValue) {
  VARIANT value = Str(u"x");
  // One argument but no named ones, so the put cannot tell which is the new value.
  DISPPARAMS unnamed{&value, nullptr, 1, 0};
  EXPECT_EQ(DISP_E_PARAMNOTFOUND, object->Invoke(kName, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr,
                                                  nullptr, nullptr));
  // Named, but 5 is not DISPID_PROPERTYPUT, which gives a different error from having no name at
  // all.
  DISPID other = 5;
  DISPPARAMS wrong{&value, &other, 1, 1};
  EXPECT_EQ(DISP_E_NONAMEDARGS, object->Invoke(kName, IID_NULL, 0, DISPATCH_PROPERTYPUT, &wrong, nullptr, nullptr,
                                                nullptr));
  // The interface id is reserved and must be IID_NULL; this is refused even though the parameters
  // are null.
  EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, object->Invoke(kName, IID_IDispatch, 0, DISPATCH_PROPERTYGET, nullptr, nullptr,
                                                     nullptr, nullptr));
  VariantClear(&value);
}

TEST_F(DispatchTest, ExceptionsDescribeThemselves) {
  EXCEPINFO info{};
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(DISP_E_EXCEPTION, object->Invoke(kFail, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, &info, nullptr));
  // The strings in EXCEPINFO belong to the caller once Invoke returns, hence the two frees below.
  EXPECT_EQ(u"cannot", std::u16string(info.bstrDescription, SysStringLen(info.bstrDescription)));
  EXPECT_EQ(u"Calculator", std::u16string(info.bstrSource, SysStringLen(info.bstrSource)));
  EXPECT_EQ(E_FAIL, info.scode);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrSource);
}

TEST_F(DispatchTest, NamesMapToIds) {
  struct Case {
    const char16_t* name;
    DISPID id;
    HRESULT hr;
  };
  // "Subtrac" is one letter short and "Subtracts" one too long, which catches a lookup that
  // compares only a prefix.
  const Case cases[] = {
      {u"Subtract", kSubtract, S_OK},
      {u"subtract", kSubtract, S_OK},
      {u"VERSION", kVersion, S_OK},
      {u"Subtrac", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
      {u"Subtracts", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
      {u"", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    // A start value no case expects, so an id that was not written would show.
    DISPID id = 12345;
    EXPECT_EQ(c.hr, object->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
    EXPECT_EQ(c.id, id);
  }
  // Parameter names are not known to the object. The call fails as a whole, yet the member's id is
  // filled in and only the parameter gets DISPID_UNKNOWN.
  LPOLESTR with_param[] = {const_cast<LPOLESTR>(u"Join"), const_cast<LPOLESTR>(u"first")};
  DISPID ids[2];
  EXPECT_EQ(DISP_E_UNKNOWNNAME, object->GetIDsOfNames(IID_NULL, with_param, 2, 0, ids));
  EXPECT_EQ(kJoin, ids[0]);
  EXPECT_EQ(DISPID_UNKNOWN, ids[1]);
  UINT count = 9;
  EXPECT_EQ(S_OK, object->GetTypeInfoCount(&count));
  EXPECT_EQ(0u, count);
}

}  // namespace
