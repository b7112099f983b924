// The layer's script host: "wscript.exe" started for real runs a .js file in
// node with WScript and ActiveXObject, which reach a local server of this
// process through the desktop; its arguments, output, exit codes and
// errors, and a server that hangs or goes mid-call.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include <com/dispatch.h>
#include <com/object.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/registry.h"
#include "platform/testing/shell.h"
#include "platform/testing/user.h"
#include "platform/testing/xproc.h"

namespace tw::testing {
namespace {

// {7B41D2E0-93A5-4C1E-8D7F-25E6A0B9C314}
constexpr CLSID kClsid = {0x7B41D2E0, 0x93A5, 0x4C1E, {0x8D, 0x7F, 0x25, 0xE6, 0xA0, 0xB9, 0xC3, 0x14}};
// Textual form of kClsid. SetUp registers the factory under the binary value and writes this text
// to the registry, so a name resolves to a live class only while the two agree digit for digit.
constexpr char kClsidText[] = "{7B41D2E0-93A5-4C1E-8D7F-25E6A0B9C314}";
// {7B41D2E1-93A5-4C1E-8D7F-25E6A0B9C314}: registered, never running.
constexpr char kStoppedText[] = "{7B41D2E1-93A5-4C1E-8D7F-25E6A0B9C314}";
// {7B41D2E2-93A5-4C1E-8D7F-25E6A0B9C314}: served by a child that ends mid-call.
constexpr CLSID kVanishingClsid = {0x7B41D2E2, 0x93A5, 0x4C1E, {0x8D, 0x7F, 0x25, 0xE6, 0xA0, 0xB9, 0xC3, 0x14}};
constexpr char kVanishingText[] = "{7B41D2E2-93A5-4C1E-8D7F-25E6A0B9C314}";

// Number of Scripted objects alive in this process. Tests take it before a run and compare it
// afterwards, which shows whether the script's references were released.
std::atomic<int> g_live{0};
// Start stores the id here before it begins serving calls, because Hang reads it from inside a
// served call.
DWORD g_script = 0;  // the running script's process

// Gives the VARIANT type that reached the server a short name, which Kind hands back to the script
// so that a test can check the conversion from JavaScript.
std::string VtName(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    case VT_I4: return "I4";
    case VT_R8: return "R8";
    case VT_BOOL: return "BOOL";
    case VT_BSTR: return "BSTR";
    case VT_DISPATCH: return "DISPATCH";
    // Automation passes an omitted optional argument as VT_ERROR holding DISP_E_PARAMNOTFOUND, so
    // Kind() gives MISSING while another error code gives ERROR.
    case VT_ERROR: return v.scode == DISP_E_PARAMNOTFOUND ? "MISSING" : "ERROR";
    default: return "vt" + std::to_string(v.vt);
  }
}

// The served object. Count (property) and Bump count; Echo answers its
// argument; Length of a text; Child makes another object, Same tells
// whether it was given that one; Kind names the argument's type; Item(i)
// is 10 * i; Fail raises an exception; Hang holds the call, not pumping,
// until the script's process has ended; Live counts the objects.
class Scripted : public com::Dispatch<Scripted> {
 public:
  Scripted() { ++g_live; }
  ~Scripted() override {
    if (m_child) m_child->Release();
    --g_live;
  }
  static std::span<const com::DispMember<Scripted>> Members() {
    using com::DispCall;
    using com::DispKind;
    // The returned span points into this vector, so it has to be static. Each row holds the name,
    // id, kind, parameter types and the function that answers; Count adds a setter. Live has none,
    // which is why assigning to it fails with DISP_E_MEMBERNOTFOUND.
    static const std::vector<com::DispMember<Scripted>> members = {
        {"Count", 1, DispKind::Property, {}, [](Scripted& s, DispCall& c) { return c.ReturnLong(s.m_count); },
         [](Scripted& s, DispCall& c) {
           // Reads lVal without checking vt, so it relies on the value arriving as the VT_I4 named
           // at the end of this row.
           s.m_count = c.Value().lVal;
           return S_OK;
         },
         VT_I4},
        {"Bump", 2, DispKind::Method, {}, [](Scripted& s, DispCall& c) { return c.ReturnLong(++s.m_count); }},
        {"Echo", 3, DispKind::Method, {VT_VARIANT},
         [](Scripted&, DispCall& c) { return VariantCopy(c.result, &c.args[0]); }},
        {"Length", 4, DispKind::Method, {VT_BSTR},
         [](Scripted&, DispCall& c) { return c.ReturnLong(static_cast<LONG>(SysStringLen(c.args[0].bstrVal))); }},
        {"Child", 5, DispKind::Method, {},
         [](Scripted& s, DispCall& c) {
           // Made on the first call and kept, so later calls return the same object and Same can
           // compare plain pointers. The member's reference is released in the destructor.
           if (!s.m_child) com::CreateInstance<Scripted>(IID_IDispatch, reinterpret_cast<void**>(&s.m_child));
           return c.ReturnDispatch(s.m_child);
         }},
        {"Same", 6, DispKind::Method, {VT_DISPATCH},
         [](Scripted& s, DispCall& c) { return c.ReturnBool(s.m_child && c.args[0].pdispVal == s.m_child); }},
        {"Kind", 7, DispKind::Method, {VT_VARIANT},
         [](Scripted&, DispCall& c) {
           const std::string name = VtName(c.args[0]);
           // Widening char by char is enough here because VtName yields ASCII only.
           return c.ReturnString(std::u16string(name.begin(), name.end()));
         },
         {}, VT_VARIANT, 1},
        {"Item", 8, DispKind::Property, {VT_I4}, [](Scripted&, DispCall& c) { return c.ReturnLong(10 * c.args[0].lVal); }},
        {"Fail", 9, DispKind::Method, {},
         [](Scripted&, DispCall& c) { return c.Raise(u"Scripted", u"it failed", static_cast<SCODE>(0x80040201)); }},
        {"Hang", 10, DispKind::Method, {},
         [](Scripted&, DispCall& c) { return c.ReturnBool(Launches::WaitForRealProcess(g_script, 20000)); }},
        {"Live", 11, DispKind::Property, {}, [](Scripted&, DispCall& c) { return c.ReturnLong(g_live); }},
    };
    return members;
  }

 private:
  // Kept per object: after the script brings one object to 42, the second object it created still
  // answers 0.
  LONG m_count = 0;
  // An owned reference, null until Child is first called. Same answers false while it is null.
  IDispatch* m_child = nullptr;
};

// Class factory that makes a new T for each request, so two ActiveXObject calls in a script get
// two objects with separate state.
template <class T>
class Factory : public com::Object<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    return com::CreateInstance<T>(riid, ppv);
  }
  // Accepts the lock without counting it. The class stays available for as long as its
  // registration with CoRegisterClassObject lasts.
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IClassFactory) ? static_cast<IClassFactory*>(this) : nullptr;
  }
};

// What a script run left: its exit code and what it wrote.
struct ScriptRun {
  // Stays at this value when no process was started or no exit code was found, so it cannot pass
  // for the 0, 1 or 3 that the tests expect.
  DWORD code = 0xFFFFFFFF;
  std::string out, err;
};

// Scripts see e.number as a signed 32-bit value, so a failure code prints as a negative number:
// 0x80020006 becomes -2147352570.
std::string Signed(HRESULT hr) { return std::to_string(static_cast<int>(hr)); }

// Makes the test process the COM server and runs each script as a separate process against it.
// SetUp registers names and factory, Start launches a command line and answers the script's calls
// until it exits, and TearDown withdraws the class.
class ScriptHost : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    // The two names lead to the class from opposite sides. Exemplar.Scripted has a key of its own
    // that holds the CLSID, while Exemplar.ByServer appears only as the ProgID value below the
    // class's key.
    registry.SetString(std::string("HKCR\\Exemplar.Scripted\\CLSID"), "", kClsidText);
    registry.SetString(std::string("HKCR\\CLSID\\") + kClsidText + "\\ProgID", "", "Exemplar.ByServer");
    // This name resolves to a class for which no factory is registered, so creating it fails with
    // REGDB_E_CLASSNOTREG and not with the CO_E_CLASSSTRING of an unknown name.
    registry.SetString(std::string("HKCR\\Exemplar.Stopped\\CLSID"), "", kStoppedText);
    IClassFactory* factory = nullptr;
    com::CreateInstance<Factory<Scripted>>(IID_IClassFactory, reinterpret_cast<void**>(&factory));
    ASSERT_EQ(S_OK, CoRegisterClassObject(kClsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie));
    // The registration holds a reference of its own until it is revoked, so the local one can go.
    factory->Release();
    launches.StartForReal();
  }
  void TearDown() override {
    if (cookie) CoRevokeClassObject(cookie);
    CoUninitialize();
  }

  // Starts the command line with WinExec, its output and errors going to
  // files, and serves this process's windows until the process has ended.
  ScriptRun Start(const std::string& line) {
    ScriptRun run;
    // Compared with the id after WinExec to tell a new process from one left over from an earlier
    // run.
    const DWORD before = Launches::LastRealProcess();
    // Text still buffered by this process must reach its real output first; flushed while
    // descriptors 1 and 2 are redirected, it would end up in the script's files.
    std::fflush(stdout);
    std::fflush(stderr);
    // O_TRUNC clears what an earlier run in the same folder wrote. O_CLOEXEC keeps this descriptor
    // out of the child, which gets the file through the dup2 copy on descriptor 1, since dup2 does
    // not carry that flag over.
    const int out = open(folder.linux_of("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = open(folder.linux_of("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The lower limit of 3 keeps the saved copies off the standard descriptors that are about to
    // be replaced.
    const int saved_out = fcntl(1, F_DUPFD_CLOEXEC, 3), saved_err = fcntl(2, F_DUPFD_CLOEXEC, 3);
    dup2(out, 1);
    dup2(err, 2);
    const UINT started = WinExec(line.c_str(), SW_SHOWNORMAL);
    // Put back before the first expectation, so that failure messages go to the test's own output
    // and not into out.txt.
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    for (int fd : {out, err, saved_out, saved_err}) close(fd);
    // WinExec reports success with a value above 31; the layer's value for it is 33.
    EXPECT_EQ(33u, started) << line;
    g_script = Launches::LastRealProcess();
    if (started != 33 || g_script == before) return run;
    const DWORD pid = g_script;
    // The script's calls are answered by this process, so a plain blocking wait would leave both
    // sides waiting for each other. The limit turns a script that does not end into a test
    // failure.
    EXPECT_TRUE(ServeOtherProcesses([&] { return Launches::ExitCodeOf(pid).has_value(); }, 60000)) << line;
    run.code = Launches::ExitCodeOf(pid).value_or(0xFFFFFFFF);
    // Read only after the process has ended, when everything it wrote is in the files.
    run.out = folder.read("out.txt");
    run.err = folder.read("err.txt");
    return run;
  }
  // Writes the source under the given name and runs it. The path is quoted here, but arguments are
  // appended as they stand, so a caller must quote any that contain spaces.
  ScriptRun Script(const std::string& name, const std::string& source, const std::string& arguments = "") {
    folder.write(name, source);
    return Start("wscript.exe \"" + folder.win(name) + "\"" + (arguments.empty() ? "" : " " + arguments));
  }

  // Must be declared before desktop, whose initialiser asks it for a path.
  TempFolder folder;
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  ScopedRegistry registry;
  // Optional so that a test can drop it before its own run and have the host found through the
  // environment.
  std::optional<ScopedScriptHost> host{std::in_place, TW_WSCRIPT_PATH};
  Launches launches;
  // Nonzero only while the factory is registered. A test that revokes it early has to set this to
  // 0, or TearDown would revoke it a second time.
  DWORD cookie = 0;
};

TEST_F(ScriptHost, MembersAnswerThroughTheObjectsAsTheServerGivesThem) {
  const int before = g_live;
  // The raw literal leaves escapes such as \0 for JavaScript to read. 2147483648 is one past the
  // largest LONG and so travels as R8. Joining an array of 1048576 empty slots gives 1048575
  // letters, and the closing null character makes the length 1048576, which shows that neither
  // direction stops at a null.
  const ScriptRun run = Script("members.js", R"(
    var o = new ActiveXObject("Exemplar.Scripted");
    var by_server = WScript.CreateObject("exemplar.byserver");
    o.Count = 41;
    WScript.Echo("count", o.Count, o.Bump(), o.Count, by_server.Count);
    WScript.Echo("kinds", o.Kind(5), o.Kind(-2147483648), o.Kind(2147483648), o.Kind(2.5), o.Kind(true),
                 o.Kind("s"), o.Kind(null), o.Kind(), o.Kind(undefined), o.Kind(o));
    WScript.Echo("back", typeof o.Echo(7), o.Echo(7), o.Echo(2.5), o.Echo(false), o.Echo(null) === undefined,
                 o.Echo("a\0b") === "a\0b", o.Length("a\0b"));
    var big = new Array(1 << 20).join("x") + "\0";
    WScript.Echo("big", o.Length(big), o.Echo(big) === big);
    var child = o.Child();
    child.Count = 3;
    WScript.Echo("child", child.Bump(), o.Same(child), by_server.Same(child) === false, o.Item(4), o.Live);
  )");
  EXPECT_EQ(0u, run.code) << run.err;
  EXPECT_EQ("", run.err);
  // Live is three above the starting count: o, by_server and the one child.
  EXPECT_EQ(
      "count 41 42 42 0\n"
      "kinds I4 I4 R8 R8 BOOL BSTR EMPTY MISSING MISSING DISPATCH\n"
      "back number 7 2.5 false true true 3\n"
      "big 1048576 true\n"
      "child 4 true true 40 " + std::to_string(before + 3) + "\n",
      run.out);
  // Everything the script got was let go when it ended.
  EXPECT_EQ(before, g_live.load());
}

TEST_F(ScriptHost, FailedCallsThrowErrorsNumberedByTheirResult) {
  // Each attempt prints the error's number and description, or "no error" if the call went
  // through. The last line reads e.source separately, since only the raised exception carries the
  // server's own source name.
  const ScriptRun run = Script("failures.js", R"(
    function attempt(what, f) {
      try { f(); WScript.Echo(what, "no error"); }
      catch (e) { WScript.Echo(what, e.number, e.description); }
    }
    var o = new ActiveXObject("Exemplar.Scripted");
    attempt("unknown", function () { return o.Nothing; });
    attempt("raised", function () { o.Fail(); });
    attempt("count", function () { o.Bump(1); });
    attempt("type", function () { o.Echo({}); });
    attempt("readonly", function () { o.Live = 3; });
    attempt("no progid", function () { new ActiveXObject("No.Such"); });
    attempt("not running", function () { new ActiveXObject("Exemplar.Stopped"); });
    try { o.Fail(); } catch (e) { WScript.Echo("source", e.source); }
  )");
  EXPECT_EQ(0u, run.code) << run.err;
  EXPECT_EQ("unknown " + Signed(DISP_E_UNKNOWNNAME) + " Unknown name: \"Nothing\"\n"
            "raised " + Signed(static_cast<HRESULT>(0x80040201)) + " it failed\n"
            "count " + Signed(DISP_E_BADPARAMCOUNT) + " Invalid number of parameters: \"Bump\"\n"
            "type " + Signed(DISP_E_TYPEMISMATCH) + " Type mismatch\n"
            "readonly " + Signed(DISP_E_MEMBERNOTFOUND) + " Member not found: \"Live\"\n"
            "no progid " + Signed(CO_E_CLASSSTRING) + " Invalid class string: \"No.Such\"\n"
            "not running " + Signed(REGDB_E_CLASSNOTREG) +
                " Cannot create \"Exemplar.Stopped\": no server of the class is running\n"
            "source Scripted\n",
            run.out);
}

TEST_F(ScriptHost, ArgumentsSplitIntoNamedAndUnnamed) {
  folder.write("args.js", R"(
    var a = WScript.Arguments, parts = [];
    for (var i = 0; i < a.length; ++i) parts.push("[" + a(i) + "]");
    var named = [];
    for (var n of a.Named) named.push(n + "=" + a.Named(n));
    var unnamed = [];
    for (var i = 0; i < a.Unnamed.Count(); ++i) unnamed.push(a.Unnamed.Item(i));
    WScript.Echo(a.Count() + " " + parts.join("") + " named{" + named.join(",") + "} unnamed{" + unnamed.join(",") +
                 "} output=" + a.Named("OUTPUT") + " exists=" + a.Named.Exists("Flag"));
  )");
  // A slash followed by a name makes a named argument, and the text after the colon is its value:
  // "/output:" gives an empty value and "/flag" gives undefined. "/" and "/:x" have no name and so
  // count as unnamed. Lookups ignore case, as OUTPUT and Flag show.
  struct Case {
    const char* arguments;
    const char* expected;
  } const kCases[] = {
      {"", "0  named{} unnamed{} output=undefined exists=false"},
      {"/output:1", "1 [/output:1] named{output=1} unnamed{} output=1 exists=false"},
      {"/output:-1 plain /flag", "3 [/output:-1][plain][/flag] named{output=-1,flag=undefined} unnamed{plain} output=-1 exists=true"},
      {"\"two words\" /name:\"a b\" a\\\"b", "3 [two words][/name:a b][a\"b] named{name=a b} unnamed{two words,a\"b} output=undefined exists=false"},
      {"/output: / /:x", "3 [/output:][/][/:x] named{output=} unnamed{/,/:x} output= exists=false"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments);
    const ScriptRun run = Start("wscript.exe \"" + folder.win("args.js") + "\" " + c.arguments);
    EXPECT_EQ(0u, run.code) << run.err;
    EXPECT_EQ(std::string(c.expected) + "\n", run.out);
  }
}

TEST_F(ScriptHost, ExitCodesAndErrorsOfScriptsAndOfWhatCannotRun) {
  folder.write("plain.vbs", "WScript.Echo \"x\"\n");
  folder.write("job.wsf", "<job><script language=\"JScript\">WScript.Echo(1)</script></job>\n");
  struct Case {
    const char* name;
    const char* source;  // null: the file as written above, or none
    DWORD code;
    const char* out;
    const char* err;  // a part of stderr; "" for none at all
  } const kCases[] = {
      {"quit.js", "var o = new ActiveXObject('Exemplar.Scripted'); WScript.Echo('before'); WScript.Quit(3); WScript.Echo('after');",
       3, "before\n", ""},
      {"quit0.js", "WScript.Quit();", 0, "", ""},
      {"end.js", "WScript.Sleep(1); WScript.Echo('done')", 0, "done\n", ""},
      {"throws.js", "WScript.Echo('a');\nthrow new Error('broken here');", 1, "a\n", "throws.js, line 2: broken here"},
      {"syntax.js", "var = ;", 1, "", "SyntaxError"},
      {"com.js", "new ActiveXObject('Exemplar.Scripted').Nothing;", 1, "",
       "Unknown name: \"Nothing\" (0x80020006)"},
      {"plain.vbs", nullptr, 1, "", "is a VBScript file"},
      {"job.wsf", nullptr, 1, "", "is a Windows Script file"},
      {"missing.js", nullptr, 1, "", "cannot find the script file"},
  };
  // Checked after each case, so objects left over from one script would show up at the script that
  // left them.
  const int live = g_live;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.source) folder.write(c.name, c.source);
    const ScriptRun run = Start("wscript.exe \"" + folder.win(c.name) + "\"");
    EXPECT_EQ(c.code, run.code);
    EXPECT_EQ(c.out, run.out);
    // A search for an empty string succeeds on any text, so the cases that expect no errors need a
    // comparison of their own.
    if (*c.err)
      EXPECT_NE(std::string::npos, run.err.find(c.err)) << run.err;
    else
      EXPECT_EQ("", run.err);
    // However it ended, the script let go of what it held.
    EXPECT_EQ(live, g_live.load());
  }
}

TEST_F(ScriptHost, WscriptIsTheLayersHostWhateverFileOfThatNameLiesNearby) {
  // A program of that name in the folder would leave a mark.
  folder.write("WScript.exe", "#!/bin/sh\necho impostor > \"$(dirname \"$0\")/mark.txt\"\n");
  // Without the execute bit the file could not run at all, and the missing mark would prove
  // nothing.
  chmod(folder.linux_of("WScript.exe").c_str(), 0755);
  // Names and arguments are ANSI text; the script sees them as characters.
  folder.write("h\xE9llo.js", "WScript.Echo('hello ' + WScript.ScriptName + ' ' + WScript.Arguments(0))");
  const std::string script = "\"" + folder.win("h\xE9llo.js") + "\" caf\xE9";
  // The bare name, the name without extension in capitals, the full path of the impostor and the
  // system path must all end up at the layer's host.
  const std::string kLines[] = {
      "wscript.exe " + script,
      "WSCRIPT " + script,
      "\"" + folder.win("WScript.exe") + "\" " + script,
      "C:\\Windows\\System32\\wscript.exe " + script,
  };
  for (const std::string& line : kLines) {
    SCOPED_TRACE(line);
    const ScriptRun run = Start(line);
    EXPECT_EQ(0u, run.code) << run.err;
    EXPECT_EQ("hello h\xC3\xA9llo.js caf\xC3\xA9\n", run.out);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(launches.all().empty());
    // The record keeps the line exactly as the caller wrote it, whichever file was run in the end.
    EXPECT_EQ(line, launches.all().back().command_line);
  }
  EXPECT_FALSE(folder.exists("mark.txt"));
}

// Encodes as little-endian UTF-16 behind its byte-order mark, low byte first: U+3042 becomes 42
// 30.
std::string Utf16WithMark(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

TEST_F(ScriptHost, ScriptFilesAndArgumentsAreReadInTheirEncodings) {
  // Without a byte-order mark a script is text of the code page, as its
  // arguments are.
  ScopedCodePage japanese(932);
  struct Case {
    const char* name;
    // A std::string and not a char pointer, because the UTF-16 text has a zero byte in every ASCII
    // character and would be cut at the first one.
    std::string bytes;
  } const kCases[] = {
      {"ansi.js", "WScript.Echo('\x82\xA0' + WScript.Arguments(0))"},
      {"utf8.js", "\xEF\xBB\xBFWScript.Echo('\xE3\x81\x82' + WScript.Arguments(0))"},
      {"utf16.js", Utf16WithMark(u"WScript.Echo('\u3042' + WScript.Arguments(0))")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // In code page 932 the bytes 82 A2 are U+3044, which comes out as E3 81 84. The argument stays
    // in the code page even when the script file is UTF-8 or UTF-16.
    const ScriptRun run = Script(c.name, c.bytes, "\x82\xA2");
    EXPECT_EQ(0u, run.code) << run.err;
    EXPECT_EQ("\xE3\x81\x82\xE3\x81\x84\n", run.out);  // the two characters, as UTF-8
  }
}

TEST_F(ScriptHost, AProgramRunningFromAnotherFolderFindsTheHostTheEnvironmentNames) {
  // Takes away the host set by the fixture, so that the variable set below is what the lookup has
  // to go by.
  host.reset();
  const char* before = std::getenv("TWPLATFORM_SCRIPT_HOST");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string kept = before ? before : "";
  setenv("TWPLATFORM_SCRIPT_HOST", TW_WSCRIPT_PATH, 1);
  const ScriptRun run = Script("named.js", "WScript.Echo('found')");
  // Restored before the expectations. A variable that was unset is removed again, since an empty
  // value is not the same as none.
  if (before)
    setenv("TWPLATFORM_SCRIPT_HOST", kept.c_str(), 1);
  else
    unsetenv("TWPLATFORM_SCRIPT_HOST");
  EXPECT_EQ(0u, run.code) << run.err;
  EXPECT_EQ("found\n", run.out);
}

TEST_F(ScriptHost, AHungServerFailsTheCallWithinTheBound) {
  // The server does not look at its messages until the script has ended:
  // the call gives up after the bound, and the script goes on.
  ScopedCrossProcessBounds bounds(300, 300);
  // Hang waits for the script's process to end, and the script cannot end while its call is
  // pending. The caller's bound breaks this circle long before the server's own wait of 20000 runs
  // out.
  const ScriptRun run = Script("hung.js", R"(
    var o = new ActiveXObject("Exemplar.Scripted");
    try { o.Hang(); WScript.Echo("answered"); } catch (e) { WScript.Echo(e.number); }
  )");
  EXPECT_EQ(0u, run.code) << run.err;
  EXPECT_EQ(Signed(RPC_E_TIMEOUT) + "\n", run.out);
}

// The object of a child that ends in the middle of a call.
class Vanishing : public com::Dispatch<Vanishing> {
 public:
  static std::span<const com::DispMember<Vanishing>> Members() {
    // Vanish ends the process without returning, so its caller gets no reply. With no return
    // statement to deduce from, the lambda has to name HRESULT itself.
    static const std::vector<com::DispMember<Vanishing>> members = {
        {"Vanish", 1, com::DispKind::Method, {}, [](Vanishing&, com::DispCall&) -> HRESULT { _exit(0); }},
        {"Here", 2, com::DispKind::Property, {}, [](Vanishing&, com::DispCall& c) { return c.ReturnBool(true); }},
    };
    return members;
  }
};

TEST_F(ScriptHost, AServerThatEndsMidCallFailsTheCall) {
  // Only the class's own key is written, so this name too must be found through its ProgID value.
  registry.SetString(std::string("HKCR\\CLSID\\") + kVanishingText + "\\ProgID", "", "Exemplar.Vanishing");
  // The child serves from a server window of its own.
  ASSERT_EQ(S_OK, CoRevokeClassObject(cookie));
  cookie = 0;
  ChildProcess child([](ChildProcess& me) -> int {
    CrossProcessWaits waits(5000);
    CoInitialize(nullptr);
    IClassFactory* factory = nullptr;
    com::CreateInstance<Factory<Vanishing>>(IID_IClassFactory, reinterpret_cast<void**>(&factory));
    DWORD id = 0;
    if (FAILED(CoRegisterClassObject(kVanishingClsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &id))) return 2;
    factory->Release();
    // Sent only after the class is registered, so the parent does not start the script before
    // there is a server to find.
    me.Tell("ready");
    // Calls from the script arrive as window messages, so the child answers them only while this
    // loop runs.
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    return 0;
  });
  ASSERT_EQ("ready", child.Hear());
  // The first read shows that the server was there. After that, both the call in progress when it
  // ends and a new call on the dead object must fail with RPC_E_DISCONNECTED.
  const ScriptRun run = Script("gone.js", R"(
    var o = new ActiveXObject("Exemplar.Vanishing");
    WScript.Echo(o.Here);
    try { o.Vanish(); WScript.Echo("answered"); } catch (e) { WScript.Echo(e.number); }
    try { o.Here; } catch (e) { WScript.Echo(e.number); }
  )");
  EXPECT_EQ(0u, run.code) << run.err;
  EXPECT_EQ("true\n" + Signed(RPC_E_DISCONNECTED) + "\n" + Signed(RPC_E_DISCONNECTED) + "\n", run.out);
}

TEST(ScriptHostWire, DamagedBytesDecodeToNoMessageNeverToAnException) {
  const std::string host = TW_WSCRIPT_PATH;
  const std::string runtime = host.substr(0, host.rfind('/')) + "/twwscript-runtime";
  // Errors are merged into the output, so an exception printed by node breaks the comparison with
  // "ok" and appears in the failure message.
  const std::string command =
      "node '" TW_SOURCE_DIR "/tests/platform/script_host/wire_check.js' '" + runtime + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, p);
  std::string output;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
  // Zero means that the command exited with code 0; a failing exit or a signal gives another
  // status.
  EXPECT_EQ(0, pclose(p));
  EXPECT_EQ("ok\n", output);
}

}  // namespace
}  // namespace tw::testing
