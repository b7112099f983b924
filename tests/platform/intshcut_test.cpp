// The shell's Internet Shortcut object: the URL, the ".url" file and the
// interfaces the program reaches it by.
#include <gtest/gtest.h>

#include <string>

#include <fileapi.h>
#include <intshcut.h>
#include <objbase.h>

#include "platform/testing/base.h"
#include "platform/testing/shell.h"

namespace {

// Drives one Internet Shortcut object through two of its COM interfaces: the URL goes in and out
// through IUniformResourceLocatorA, the file through IPersistFile. The fixture creates the object
// afresh for each test and gives it a temporary folder, so a URL set on one interface can be
// checked in the bytes saved by the other, and written bytes can be checked as a loaded URL. Paths
// are widened one byte to one UTF-16 unit, which is right for ASCII names only. COM must be
// initialized before the object is made and stay so until both interfaces are released.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class InternetShortcut : public ::testing::Test {
 protected:
  void SetUp() override {
    // SUCCEEDED also accepts S_FALSE, which CoInitialize returns when the thread is already
    // initialized.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_InternetShortcut, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IUniformResourceLocatorA, reinterpret_cast<void**>(&url)));
    ASSERT_EQ(S_OK, url->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  }
  // Runs even when an assertion stopped SetUp half way, hence the null checks. Both references
  // must go before CoUninitialize.
  void TearDown() override {
    if (file) file->Release();
    if (url) url->Release();
    CoUninitialize();
  }
  // Folds the result code and the string into one value to compare: any code but S_OK becomes its
  // number in angle brackets, so S_FALSE reads as <1>. The string is the caller's to free,
  // whatever the code.
  std::string Url() {
    LPSTR p = nullptr;
    HRESULT hr = url->GetURL(&p);
    std::string s = p ? p : "";
    if (p) CoTaskMemFree(p);
    return hr == S_OK ? s : "<" + std::to_string(hr) + ">";
  }
  HRESULT Load(const std::string& name) { return file->Load(Wide(folder.win(name)).c_str(), STGM_READ); }
  HRESULT Save(const std::string& name, BOOL remember = TRUE) {
    return file->Save(Wide(folder.win(name)).c_str(), remember);
  }

  tw::testing::TempFolder folder;
  IUniformResourceLocatorA* url = nullptr;
  IPersistFile* file = nullptr;
};

}  // namespace

// A plain TEST, because the fixture would initialize COM and the creation could not fail this way.
TEST(InternetShortcutClass, NeedsCom) {
  IUnknown* p = nullptr;
  EXPECT_EQ(CO_E_NOTINITIALIZED,
            CoCreateInstance(CLSID_InternetShortcut, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&p)));
  EXPECT_EQ(nullptr, p);
}

TEST(InternetShortcutClass, HasTheRealIds) {
  const GUID clsid = {0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
  const GUID iid = {0xFBF23B80, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
  EXPECT_TRUE(IsEqualGUID(clsid, CLSID_InternetShortcut));
  EXPECT_TRUE(IsEqualGUID(iid, IID_IUniformResourceLocatorA));
}

TEST_F(InternetShortcut, Interfaces) {
  // COM tells objects apart by their IUnknown pointer, so asking through either interface must
  // give the same one. Each successful query adds a reference that has to be released here.
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  ASSERT_EQ(S_OK, url->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a)));
  ASSERT_EQ(S_OK, file->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b)));
  EXPECT_EQ(a, b);  // one identity
  a->Release();
  b->Release();
  IPersist* persist = nullptr;
  ASSERT_EQ(S_OK, url->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)));
  CLSID clsid{};
  EXPECT_EQ(S_OK, persist->GetClassID(&clsid));
  EXPECT_TRUE(IsEqualCLSID(CLSID_InternetShortcut, clsid));
  persist->Release();
  // Starts as a non-null value to prove that the failed query itself clears the pointer.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, url->QueryInterface(IID_IDataObject, &p));
  EXPECT_EQ(nullptr, p);
}

TEST_F(InternetShortcut, SetAndGetURL) {
  EXPECT_EQ("<1>", Url());  // S_FALSE: no URL yet
  struct Case {
    const char* name;
    const char* in;
    DWORD flags;
    HRESULT hr;
    std::string out;
  };
  const Case cases[] = {
      {"plain", "http://a/b", 0, S_OK, "http://a/b"},
      {"no scheme, no flags", "www.a.com", 0, S_OK, "www.a.com"},
      {"guess www", "www.a.com", IURL_SETURL_FL_GUESS_PROTOCOL, S_OK, "http://www.a.com"},
      {"guess ftp", "FTP.a.com/x", IURL_SETURL_FL_GUESS_PROTOCOL, S_OK, "ftp://FTP.a.com/x"},
      {"guess keeps a scheme", "mailto:x@y", IURL_SETURL_FL_GUESS_PROTOCOL, S_OK, "mailto:x@y"},
      {"nothing to guess", "a.com", IURL_SETURL_FL_GUESS_PROTOCOL, S_OK, "a.com"},
      {"default protocol", "a.com", IURL_SETURL_FL_GUESS_PROTOCOL | IURL_SETURL_FL_USE_DEFAULT_PROTOCOL, S_OK,
       "http://a.com"},
      {"line break refused", "http://a/\nURL=x", 0, E_INVALIDARG, "http://a.com"},
      {"cleared", "", 0, S_OK, "<1>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.hr, url->SetURL(c.in, c.flags));
    EXPECT_EQ(c.out, Url());
  }
  EXPECT_EQ(E_POINTER, url->GetURL(nullptr));
}

TEST_F(InternetShortcut, SaveWritesTheStandardLayout) {
  ASSERT_EQ(S_OK, url->SetURL("http://example.com/a?b=1", 0));
  EXPECT_EQ(S_OK, file->IsDirty());
  ASSERT_EQ(S_OK, Save("x.url"));
  EXPECT_EQ("[InternetShortcut]\r\nURL=http://example.com/a?b=1\r\n", folder.read("x.url"));
  // A save must not leave its temporary file beside the finished one.
  EXPECT_FALSE(folder.exists("x.url.tmp"));
  EXPECT_EQ(S_FALSE, file->IsDirty());
  LPOLESTR current = nullptr;
  ASSERT_EQ(S_OK, file->GetCurFile(&current));
  EXPECT_EQ(Wide(folder.win("x.url")), current);
  CoTaskMemFree(current);

  // Save(NULL) goes to the current file; replacing keeps no other content.
  folder.write("x.url", "[Other]\r\nk=v\r\n");
  // The new URL must replace the whole file: the [Other] section written just above may not
  // survive the save.
  ASSERT_EQ(S_OK, url->SetURL("http://second/", 0));
  ASSERT_EQ(S_OK, file->Save(nullptr, FALSE));
  EXPECT_EQ("[InternetShortcut]\r\nURL=http://second/\r\n", folder.read("x.url"));

  // Without remembering, the current file stays.
  ASSERT_EQ(S_OK, Save("y.url", FALSE));
  ASSERT_EQ(S_OK, file->GetCurFile(&current));
  EXPECT_EQ(Wide(folder.win("x.url")), current);
  CoTaskMemFree(current);
}

// With no file yet, GetCurFile returns S_FALSE and a default file pattern, which the caller still
// has to free. Save(NULL) then has no file to go to, while an empty name is refused as an
// argument.
TEST_F(InternetShortcut, NoCurrentFile) {
  LPOLESTR current = nullptr;
  ASSERT_EQ(S_FALSE, file->GetCurFile(&current));
  EXPECT_EQ(u"*.url", std::u16string(current));
  CoTaskMemFree(current);
  EXPECT_EQ(E_FAIL, file->Save(nullptr, TRUE));
  EXPECT_EQ(E_INVALIDARG, file->Save(u"", TRUE));
}

TEST_F(InternetShortcut, FailedSaveKeepsThePreviousFile) {
  folder.write("x.url", "[InternetShortcut]\r\nURL=http://old/\r\n");
  ASSERT_EQ(S_OK, url->SetURL("http://new/", 0));
  {
    // The budget ends with this block, so the next failure comes from the read-only attribute
    // alone.
    tw::testing::ScopedWriteBudget full(10);
    EXPECT_TRUE(FAILED(Save("x.url")));
  }
  EXPECT_EQ("[InternetShortcut]\r\nURL=http://old/\r\n", folder.read("x.url"));
  EXPECT_FALSE(folder.exists("x.url.tmp"));
  // The new URL has reached no file, so the object must still count as changed.
  EXPECT_EQ(S_OK, file->IsDirty());

  SetFileAttributesA(folder.win("x.url").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(FAILED(Save("x.url")));
  SetFileAttributesA(folder.win("x.url").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ("[InternetShortcut]\r\nURL=http://old/\r\n", folder.read("x.url"));
  EXPECT_FALSE(folder.exists("x.url.tmp"));

  EXPECT_TRUE(FAILED(Save("missing\\x.url")));
}

TEST_F(InternetShortcut, LoadReadsTheURLOfItsSection) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string url;
  };
  // Section and key names match in any case and with blanks around them, and only the first URL
  // key of the right section counts. The row with the NUL gives its length, 36, because a string
  // built from the bare literal would end at the NUL, at offset 33, and never test what follows
  // it.
  const Case cases[] = {
      {"standard", "[InternetShortcut]\r\nURL=http://a/\r\n", "http://a/"},
      {"LF only", "[InternetShortcut]\nURL=http://a/\n", "http://a/"},
      {"no final line break", "[InternetShortcut]\r\nURL=http://a/", "http://a/"},
      {"names in any case", "[internetshortcut]\r\nurl=http://a/\r\n", "http://a/"},
      {"blanks around", "  [ InternetShortcut ]  \r\n  URL  =  http://a/b c  \r\n", "http://a/b c"},
      {"quoted value", "[InternetShortcut]\r\nURL=\"http://a/\"\r\n", "http://a/"},
      {"other keys and sections",
       "[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\nIconIndex=1\r\nURL=http://a/\r\n"
       "IconFile=x.ico\r\n[Other]\r\nURL=http://other/\r\n",
       "http://a/"},
      {"URL in another section only", "[Other]\r\nURL=http://other/\r\n", "<1>"},
      {"first URL key wins", "[InternetShortcut]\r\nURL=http://1/\r\nURL=http://2/\r\n", "http://1/"},
      {"comment line", "[InternetShortcut]\r\n;URL=http://no/\r\nURL=http://a/\r\n", "http://a/"},
      {"byte order mark", "\xEF\xBB\xBF[InternetShortcut]\r\nURL=http://a/\r\n", "http://a/"},
      {"empty file", "", "<1>"},
      {"stops at NUL", std::string("[InternetShortcut]\r\nURL=http://a/\0b\r\n", 36), "http://a/"},
      {"Shift_JIS bytes kept", "[InternetShortcut]\r\nURL=http://a/\x95\x5C\r\n", "http://a/\x95\x5C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves an old URL and a changed object behind, so a file without a URL must clear the one,
    // and each load must reset the other.
    url->SetURL("http://before/", 0);
    folder.write("in.url", c.bytes);
    ASSERT_EQ(S_OK, Load("in.url"));
    EXPECT_EQ(c.url, Url());
    EXPECT_EQ(S_FALSE, file->IsDirty());
  }
}

TEST_F(InternetShortcut, LoadFailures) {
  EXPECT_EQ(STG_E_FILENOTFOUND, Load("missing.url"));
  EXPECT_TRUE(FAILED(Load("no folder\\x.url")));
  EXPECT_EQ(E_INVALIDARG, file->Load(nullptr, STGM_READ));
  // The file starts with a valid section and URL, followed by 2 MiB (2 << 20 bytes) of semicolons,
  // so its size is the only reason to refuse it.
  folder.write("huge.url", "[InternetShortcut]\r\nURL=http://a/\r\n" + std::string(2 << 20, ';'));
  EXPECT_TRUE(FAILED(Load("huge.url")));
}

TEST_F(InternetShortcut, InvokeCommandOpensTheURL) {
  tw::testing::Launches launches;
  URLINVOKECOMMANDINFOA info{sizeof info, IURL_INVOKECOMMAND_FL_USE_DEFAULT_VERB, nullptr, nullptr};
  // Must launch nothing: the count of 1 after the next call would otherwise be 2.
  EXPECT_EQ(E_FAIL, url->InvokeCommand(&info));  // no URL
  ASSERT_EQ(S_OK, url->SetURL("http://example.com/", 0));
  EXPECT_EQ(S_OK, url->InvokeCommand(&info));
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("ShellExecute", launches.all()[0].api);
  EXPECT_EQ("open", launches.all()[0].verb);
  EXPECT_EQ("http://example.com/", launches.all()[0].file);
  // Without the default-verb flag, the verb named in the structure is the one used.
  info.dwFlags = 0;
  info.pcszVerb = "explore";
  EXPECT_EQ(S_OK, url->InvokeCommand(&info));
  ASSERT_EQ(2u, launches.all().size());
  EXPECT_EQ("explore", launches.all()[1].verb);
  launches.FailNext();
  EXPECT_EQ(E_FAIL, url->InvokeCommand(&info));
  EXPECT_EQ(E_INVALIDARG, url->InvokeCommand(nullptr));
}
