// Bookmark files and the system's Favorites folder, written and read.
#include <gtest/gtest.h>

#include <string>

#include <objbase.h>
#include <windows.h>

#include "favorites/IEFavorites.h"
#include "favorites/NetscapeBookmarks.h"
#include "platform/testing/base.h"
#include "tests/favorites/favorites_fixture.h"

namespace {

using favtest::AddFolder;
using favtest::AddItem;
using favtest::Dump;

const char kHeader[] =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<!-- This is an automatically generated file.\n"
    "It will be read and overwritten.\n"
    "Do Not Edit! -->\n"
    "<TITLE>Bookmarks</TITLE>\n"
    "<H1>Bookmarks</H1>\n"
    "<DL><p>\n";

void BuildTree(CFavoriteFolder& root) {
  CFavoriteFolder& f = AddFolder(root, "News & <b>Views</b>");
  AddItem(f, "a \"quoted\" page", "http://a/?x=1&y=2");
  AddItem(f, "-");
  AddItem(root, "scripted", "http://s/<script=run.js");
}

TEST(NetscapeExport, EscapesNamesAndURLsAndCutsScripts) {
  CFavoriteFolder root;
  BuildTree(root);
  EXPECT_EQ(std::string(kHeader) +
                "    <DT><H3 FOLDED ADD_DATE=\"42\">News &amp; &lt;b&gt;Views&lt;/b&gt;</H3>\n"
                "    <DL><p>\n"
                "        <DT><A HREF=\"http://a/?x=1&amp;y=2\">a &quot;quoted&quot; page</A>\n"
                "        <HR>\n"
                "    </DL><p>\n"
                "    <DT><A HREF=\"http://s/\">scripted</A>\n"
                "</DL><p>\n",
            FormatNetscapeBookmarks(root, "42"));
  EXPECT_EQ(std::string(kHeader) + "</DL><p>\n", FormatNetscapeBookmarks(CFavoriteFolder(), "1"));
}

TEST(NetscapeExport, WritesCRLFKeepsTheDateOfTheRunAndReadsBack) {
  tw::testing::TempFolder folder;
  CFavoriteFolder root;
  BuildTree(root);
  ASSERT_TRUE(ExportNetscapeBookmarks(folder.win("a.html").c_str(), root));
  ASSERT_TRUE(ExportNetscapeBookmarks(folder.win("b.html").c_str(), root));
  const std::string a = folder.read("a.html");
  EXPECT_EQ(a, folder.read("b.html"));
  EXPECT_NE(std::string::npos, a.find("<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<!--"));
  EXPECT_EQ(std::string::npos, a.find("\n\n"));

  CFavoriteFolder read;
  ASSERT_EQ(NETSCAPE_IMPORTED, ImportNetscapeBookmarks(read, folder.win("a.html").c_str()));
  EXPECT_EQ("News & <b>Views</b>/{a \"quoted\" page -} scripted", Dump(read));
  const auto& page = *static_cast<CFavoriteItem*>(static_cast<CFavoriteFolder*>(read.GetChild(0))->GetChild(0));
  EXPECT_STREQ("http://a/?x=1&y=2", page.GetURL());

  // A failed write reports the failure and keeps the old file.
  AddItem(root, "new");
  tw::testing::ScopedWriteBudget budget(10);
  EXPECT_FALSE(ExportNetscapeBookmarks(folder.win("a.html").c_str(), root));
  EXPECT_EQ(a, folder.read("a.html"));
}

// A file in the shape newer browsers export: UTF-8, attributes, icons as
// long data addresses, comments, entities.
TEST(NetscapeImport, ReadsARealExportersShape) {
  tw::testing::ScopedCodePage cp(932);
  const std::string icon(6000, 'A');
  const std::string file =
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
      "<!-- This is an automatically generated file. -->\r\n"
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
      "<TITLE>Bookmarks</TITLE>\r\n"
      "<H1>Bookmarks Menu</H1>\r\n"
      "\r\n"
      "<DL><p>\r\n"
      "    <DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">Toolbar</H3>\r\n"
      "    <DL><p>\r\n"
      "        <DT><A HREF=\"http://x/?a=1&amp;b=2\" ADD_DATE=\"3\" ICON=\"data:image/png;base64," +
      icon +
      "\">Tom &amp; Jerry &#x26; &#60;co&gt;</A>\r\n"
      "        <DD>a comment &quot;here&quot;\r\n"
      "    </DL><p>\r\n"
      "    <HR>\r\n"
      "    <DT><A HREF=\"http://jp/\">\xe6\x97\xa5\xe6\x9c\xac</A>\r\n"
      "    <DT><A HREF=\"http://open\r\n"
      "</DL><p>\r\n";
  tw::testing::TempFolder folder;
  folder.write("b.html", file);
  CFavoriteFolder target;
  ASSERT_EQ(NETSCAPE_IMPORTED, ImportNetscapeBookmarks(target, folder.win("b.html").c_str()));
  EXPECT_EQ("Toolbar/{Tom & Jerry & <co>} - \x93\xfa\x96\x7b ", Dump(target));
  const auto& tom = *static_cast<CFavoriteItem*>(static_cast<CFavoriteFolder*>(target.GetChild(0))->GetChild(0));
  EXPECT_STREQ("http://x/?a=1&b=2", tom.GetURL());
  EXPECT_STREQ("a comment \"here\"", tom.GetComment());
  // A quote that never closes takes the rest of the line.
  EXPECT_STREQ("http://open", static_cast<CFavoriteItem*>(target.GetChild(3))->GetURL());
}

TEST(NetscapeImport, DamagedFilesFail) {
  const std::string head = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"no doctype", "<DL><p>\n<DT><A HREF=\"http://a/\">a</A>\n"},
      {"no list", "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DT><A HREF=\"http://a/\">a</A>\n"},
      {"one line", "<!DOCTYPE NETSCAPE-Bookmark-file-1>"},
      {"folder closed by </DL> alone", head + "<DT><H3>f</H3>\n<DL><p>\n<DT><A HREF=\"http://a/\">a</A>\n</DL>\n"},
      {"link without HREF", head + "<DT><A NAME=\"x\">a</A>\n"},
      {"link without HREF in a folder", head + "<DT><H3>f</H3>\n<DL><p>\n<DT><A HREF=x>a</A>\n</DL><p>\n"},
      {"NUL bytes", head + std::string("<DT><A HREF=\"http://a/\">a\0</A>\n", 31)},
      {"a 10 MB line", std::string(10 << 20, 'x') + "\n"},
  };
  tw::testing::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("bad.html", c.text);
    CFavoriteFolder target;
    EXPECT_EQ(NETSCAPE_PARSE_FAILED, ImportNetscapeBookmarks(target, folder.win("bad.html").c_str()));
  }
  CFavoriteFolder target;
  EXPECT_EQ(NETSCAPE_NOT_FOUND, ImportNetscapeBookmarks(target, folder.win("none.html").c_str()));
}

TEST(FavoritesFileNames, CleanedNamesStayInTheirFolder) {
  tw::testing::ScopedCodePage cp(932);
  struct Case {
    const char* name;
    const char* cleaned;
  };
  const Case cases[] = {
      {"a/b:c", "a_b_c"},
      {"\\|:/?*<>,;\"", "___________"},
      {".", "_"},
      {"..", "_"},
      {"", "_"},
      {"...", "..."},
      {"\x83\x5c\x95\x5c", "\x83\x5c\x95\x5c"},  // double-byte characters with a 0x5C trail byte
  };
  for (const Case& c : cases) EXPECT_STREQ(c.cleaned, CleanFavoriteFileName(c.name)) << c.name;
}

class FavoritesFolderTest : public ::testing::Test {
 protected:
  FavoritesFolderTest() { CoInitialize(nullptr); }
  ~FavoritesFolderTest() override { CoUninitialize(); }
  std::string URLOf(const std::string& relative) const {
    char buffer[4096] = {};
    GetPrivateProfileStringA("InternetShortcut", "URL", "", buffer, sizeof buffer, folder.win(relative).c_str());
    return buffer;
  }
  tw::testing::TempFolder folder;
};

TEST_F(FavoritesFolderTest, ExportKeepsEveryNameApart) {
  CFavoriteFolder favorites, links;
  AddItem(links, "bar", "http://bar/");
  AddItem(favorites, "Page", "http://1/");
  AddItem(favorites, "PAGE", "http://2/");
  AddItem(favorites, "page?", "http://3/<script=x.js");
  AddItem(AddFolder(favorites, ".."), "inside", "http://4/");
  AddItem(AddFolder(favorites, "Links"), "own", "http://5/");
  CString failed;
  ASSERT_TRUE(ExportIEFavorites(folder.win_path().c_str(), "Links", favorites, links, &failed));
  EXPECT_EQ("http://bar/", URLOf("Links\\bar.url"));
  EXPECT_EQ("http://1/", URLOf("Page.url"));
  EXPECT_EQ("http://2/", URLOf("PAGE (2).url"));
  EXPECT_EQ("http://3/", URLOf("page_.url"));
  EXPECT_EQ("http://4/", URLOf("_\\inside.url"));
  EXPECT_EQ("http://5/", URLOf("Links (2)\\own.url"));
  EXPECT_FALSE(folder.exists("Links\\own.url"));
}

TEST_F(FavoritesFolderTest, ExportStopsAtTheFirstFileItCannotWrite) {
  CFavoriteFolder favorites, links;
  AddItem(favorites, "a", "http://a/");
  CreateDirectoryA(folder.win("a.url").c_str(), nullptr);  // the name is taken by a folder
  AddItem(favorites, "b", "http://b/");
  CString failed;
  EXPECT_FALSE(ExportIEFavorites(folder.win_path().c_str(), "Links", favorites, links, &failed));
  EXPECT_EQ(folder.win("a.url"), std::string(failed));
  EXPECT_FALSE(folder.exists("b.url"));
}

TEST_F(FavoritesFolderTest, ImportReadsFoldersThenShortcuts) {
  const std::string long_url = "http://long/" + std::string(1000, 'x');
  CreateDirectoryA(folder.win("Links").c_str(), nullptr);
  CreateDirectoryA(folder.win("sub").c_str(), nullptr);
  CreateDirectoryA(folder.win("sub\\Links").c_str(), nullptr);
  folder.write("Links\\bar.url", "[InternetShortcut]\r\nURL=http://bar/\r\n");
  folder.write("sub\\Links\\deep.url", "[InternetShortcut]\r\nURL=http://deep/\r\n");
  folder.write("Zed.URL", "[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\nURL=" + long_url +
                              "\r\nIconIndex=1\r\n[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,2\r\n");
  folder.write("alpha.url", "[Other]\r\nURL=http://not-this/\r\n");
  folder.write("notes.txt", "not a shortcut");
  CFavoriteFolder target, links;
  ImportIEFavorites(folder.win_path().c_str(), "Links", target, links);
  EXPECT_EQ("sub/{Links/{deep}} Zed alpha", Dump(target));
  EXPECT_EQ("bar", Dump(links));
  EXPECT_EQ(long_url, std::string(static_cast<CFavoriteItem*>(target.GetChild(1))->GetURL()));
  EXPECT_STREQ("", static_cast<CFavoriteItem*>(target.GetChild(2))->GetURL());
}

}  // namespace
