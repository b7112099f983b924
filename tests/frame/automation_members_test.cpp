// The automation object's member table as a client sees it: every name
// with its DISPID and kind, the errors of calls that do not fit a member,
// and arguments of the wrong type or of unusual size.
#include "automation_fixture.h"

#include <string_view>

namespace tw::testing {
namespace {

// Checks the numbering, kinds and argument handling of the automation object's members. The first
// test walks a table of names in order and ties each to its DISPID, which is its position counted
// from 1; the later tests use these numbers directly or look them up with IdOf. Calls go through
// com::DispInvokeId, and the outcome is compared as an HRESULT or as the text from Show.
class AutomationMembers : public AutomationTest {};

TEST_F(AutomationMembers, EveryNameHasItsPlaceAndKind) {
  ASSERT_TRUE(StartWithObject());
  // Kind: P get and put, R read-only (put accepted), M method.
  struct Case {
    std::string_view name;
    char kind;
  };
  // The order matters: a name's row decides the DISPID expected for it. GetCount is the 20th row
  // and GetIndex the 28th, the numbers the next test uses. A name put in the middle would shift
  // each one after it, also for clients that keep the numbers.
  static constexpr Case kTable[] = {
      {"Result", 'P'}, {"AddressBarString", 'P'}, {"SearchBarString", 'P'}, {"URL", 'P'}, {"ActiveIndex", 'P'},
      {"FavoriteFile", 'P'}, {"AppPath", 'R'}, {"ScriptPath", 'R'}, {"ResourcePath", 'R'}, {"UserPath", 'R'},
      {"UserAgent", 'P'}, {"Handle", 'R'}, {"Version", 'R'}, {"ShiftDown", 'R'}, {"CtrlDown", 'R'},
      {"AltDown", 'R'}, {"OutputVisible", 'P'}, {"OutputCurSel", 'P'}, {"OutputScript", 'P'}, {"GetCount", 'M'},
      {"GetDocumentID", 'M'}, {"GetWindowObject", 'M'}, {"GetDocumentObject", 'M'}, {"GetWebBrowserObject", 'M'},
      {"NewWindow", 'M'}, {"Close", 'M'}, {"Navigate", 'M'}, {"GetIndex", 'M'}, {"MessageBox", 'M'},
      {"Beep", 'M'}, {"IsBusy", 'M'}, {"SetSecurity", 'M'}, {"IsJavaScriptEnabled", 'M'}, {"IsJavaEnabled", 'M'},
      {"IsRunActiveXEnabled", 'M'}, {"IsDownloadActiveXEnabled", 'M'}, {"IsPictureEnabled", 'M'},
      {"IsSoundEnabled", 'M'}, {"IsVideoEnabled", 'M'}, {"IsNavigateLock", 'M'}, {"SetNavigateLock", 'M'},
      {"SaveFavorite", 'M'}, {"SaveClosedURL", 'M'}, {"Search", 'M'}, {"Hilight", 'M'},
      {"WriteProfileInt", 'M'}, {"WriteProfileString", 'M'}, {"GetProfileInt", 'M'}, {"GetProfileString", 'M'},
      {"WriteProfileStringCipher", 'M'}, {"GetProfileStringCipher", 'M'}, {"WriteProfileIntCipher", 'M'},
      {"GetProfileIntCipher", 'M'}, {"IsRead", 'M'}, {"InputBox", 'M'}, {"SetAutoRefresh", 'M'},
      {"GetAutoRefresh", 'M'}, {"OutputGetCount", 'M'}, {"OutputAddString", 'M'}, {"OutputInsertString", 'M'},
      {"OutputClear", 'M'}, {"OutputGetString", 'M'}, {"OutputDeleteString", 'M'}, {"MaskedInputBox", 'M'},
      {"DeleteProfileKey", 'M'}, {"MsgBox", 'M'}, {"WriteProfileIntEx", 'M'}, {"WriteProfileStringEx", 'M'},
      {"GetProfileIntEx", 'M'}, {"GetProfileStringEx", 'M'}, {"ReloadClosedURL", 'M'},
      {"AddSearchBarHistory", 'M'}, {"ExecCommand", 'M'},
  };
  // Stops the test on a length mismatch, because the loop indexes Members() by the rows of kTable.
  ASSERT_EQ(std::size(kTable), CAPI::Members().size());
  DISPID expected = 1;
  for (const Case& c : kTable) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(expected, IdOf(Wide(std::string(c.name))));
    // Names are found whatever their case.
    std::string lower(c.name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(expected, IdOf(Wide(lower)));
    // DISPIDs start at 1 and the member table at 0: ExecCommand, the last with 73, is element 72.
    const auto& m = CAPI::Members()[expected - 1];
    EXPECT_EQ(c.kind == 'M' ? com::DispKind::Method : com::DispKind::Property, m.kind);
    // Rows marked R must have a put as well, so P and R pass the same checks here and the letter
    // only informs the reader.
    EXPECT_EQ(c.kind != 'M', static_cast<bool>(m.put));
    ++expected;
  }
}

TEST_F(AutomationMembers, CallsThatFitNoMemberFailAsDispatchErrors) {
  ASSERT_TRUE(StartWithObject());
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(u"NoSuchMember"))};
  // Starts as 0, so that DISPID_UNKNOWN afterwards shows the failed lookup wrote it.
  DISPID id = 0;
  EXPECT_EQ(DISP_E_UNKNOWNNAME, api->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id));
  EXPECT_EQ(DISPID_UNKNOWN, id);
  struct Case {
    const char* name;
    DISPID id;
    WORD flags;
    // Bare VARIANTs are enough here, since the rows hold only numbers and BOOLs and own no memory.
    std::vector<VARIANT> args;
    HRESULT hr;
  };
  // By the order in kTable, 20 is GetCount, 28 is GetIndex and 32 is SetSecurity. With 73 members,
  // 0 and 74 lie just outside either end. Number 20 exists, but a get or put of it fails as not
  // found, because the flags must fit the kind; a wrong argument count has its own error.
  const Case kCases[] = {
      {"DISPID 0", 0, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND},
      {"DISPID 74", 74, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND},
      {"a method read as a property", 20, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
      {"a method put as a property", 20, DISPATCH_PROPERTYPUT, {Long(1)}, DISP_E_MEMBERNOTFOUND},
      {"GetCount with an argument", 20, DISPATCH_METHOD, {Long(1)}, DISP_E_BADPARAMCOUNT},
      {"GetIndex without its argument", 28, DISPATCH_METHOD, {}, DISP_E_BADPARAMCOUNT},
      {"SetSecurity with six of eight", 32, DISPATCH_METHOD,
       {Long(1), Bool(true), Bool(true), Bool(true), Bool(true), Bool(true)}, DISP_E_BADPARAMCOUNT},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(c.hr, com::DispInvokeId(api, c.id, c.flags, c.args, &result));
    VariantClear(&result);
  }
}

TEST_F(AutomationMembers, ArgumentsAreCoercedOrRefused) {
  ASSERT_TRUE(StartWithObject());
  ASSERT_NE(nullptr, Open("a"));
  using Case = MemberCase;
  // Filled after the tab is open, as the expected ids are read from it. "0" and false both become
  // index 0 and so give the first tab's id. "zero" can't be converted and ends as 0x80020005,
  // DISP_E_TYPEMISMATCH. In the last row 12 is the default for a key the test never wrote, and it
  // comes back as text.
  const std::vector<Case> kCases = {
      {"a number as text", "GetDocumentID", {Arg("0")}, "I4 " + std::to_string(IdOfView(Frame()->GetTabView(0)))},
      {"text that is no number", "GetDocumentID", {Arg("zero")}, "error 0x80020005"},
      {"a BOOL for a long", "GetDocumentID", {Arg(Bool(false))}, "I4 " + std::to_string(IdOfView(Frame()->GetTabView(0)))},
      {"a number for a text", "GetProfileString", {Arg("s"), Arg("k"), Arg(Long(12))}, "BSTR 12"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<VARIANT> in;
    // Only the structs are copied; the strings stay with c.args, which frees them.
    for (const Arg& a : c.args) in.push_back(a.v);
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = com::DispInvokeId(api, IdOf(Wide(c.member)), DISPATCH_METHOD, in, &result);
    EXPECT_EQ(c.shown, Show(hr, result));
    VariantClear(&result);
  }
}

TEST_F(AutomationMembers, LongTextsAndNulBytesPassWithoutHarm) {
  ASSERT_TRUE(StartWithObject());
  const std::string mb(1 << 20, 'x');
  EXPECT_EQ("EMPTY", Put("AddressBarString", mb));
  EXPECT_EQ("BSTR " + mb, Get("AddressBarString"));
  // A text reaches the members as ANSI text, which ends at a NUL.
  EXPECT_EQ("EMPTY", Put("SearchBarString", std::u16string(u"before\0after", 12)));
  EXPECT_EQ("BSTR before", Get("SearchBarString"));
  // The 17 units are the 14 of the address, the NUL and two control characters. rfind from 0 asks
  // only that the answer begins with "I4 ", so the id itself is left open.
  EXPECT_EQ(0u, Call("NewWindow", {std::u16string(u"http://a.test/\0\x1\x2", 17), Bool(true)}).rfind("I4 ", 0));
  EXPECT_EQ("EMPTY", Call("WriteProfileString", {"s", "k", mb}));
  // Reading back gives just the first 4095 of the 1048576 characters passed. The default is empty,
  // so the text must come from the stored value.
  EXPECT_EQ("BSTR " + mb.substr(0, 4095), Call("GetProfileString", {"s", "k", ""}));
}

}  // namespace
}  // namespace tw::testing
