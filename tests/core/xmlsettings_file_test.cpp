// "Customiz.ini": the text of the tree, reading it back, damaged files, and
// saving without losing the previous copy.
#include <string>

#include "core/XMLSettingsFile.h"
#include "platform/testing/base.h"
#include "platform/testing/msgbox.h"
#include "tests/core/xmlsettings_fixture.h"

namespace {

// Parses text into a fresh root named "OLD" holding one stale child.
std::string Parse(const std::string& text, BOOL* pResult = nullptr) {
  // The old name, child and value show what a failed parse leaves behind. If the text breaks off
  // before its first tag is complete, the name "OLD" stays, but the child and the value are gone.
  CXMLSettingsNode root("OLD");
  root.AddChild("stale")->SetValue("x");
  root.SetValue("stale value");
  BOOL ok = ParseKitSettingsText(text.data(), text.size(), root);
  if (pResult) *pResult = ok;
  // DumpTree leaves out the value of a root, so it is appended here when there is one.
  return DumpTree(root) + (root.GetValue().IsEmpty() ? "" : " value=" + root.GetValue().str());
}

// Nested(2, "x") gives "<n><n>x</n></n>".
std::string Nested(int depth, const std::string& leaf) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<n>";
  s += leaf;
  for (int i = 0; i < depth; ++i) s += "</n>";
  return s;
}

}  // namespace

// Pins the format byte for byte: each line ends in CR LF, a leaf takes one line with its value in
// quotes, and a node with children puts its tags on lines of their own. Nothing is escaped, so
// quotes and angle brackets in a value go out as they are.
TEST(XMLSettingsFile, TheTextOfATree) {
  CXMLSettingsNode root("CURRENT_USER");
  CXMLSettingsNode* pKey = root.AddChild("SOFTWARE")->AddChild("Verlowe");
  pKey->AddChild("Empty");
  pKey->AddChild("Width")->SetValue("120");
  pKey->AddChild("Text")->SetValue(" a \"q\" <b> ");
  CXMLSettingsNode* pBoth = pKey->AddChild("Both");
  // A node with children is written without its own value, so this text does not reach the file.
  pBoth->SetValue("lost");
  pBoth->AddChild("Inner")->SetValue("1");
  EXPECT_EQ(
      "<CURRENT_USER>\r\n"
      "<SOFTWARE>\r\n"
      "<Verlowe>\r\n"
      "<Empty>\"\"</Empty>\r\n"
      "<Width>\"120\"</Width>\r\n"
      "<Text>\" a \"q\" <b> \"</Text>\r\n"
      "<Both>\r\n"
      "<Inner>\"1\"</Inner>\r\n"
      "</Both>\r\n"
      "</Verlowe>\r\n"
      "</SOFTWARE>\r\n"
      "</CURRENT_USER>\r\n",
      FormatKitSettingsText(root));
  CXMLSettingsNode empty("CURRENT_USER");
  empty.SetValue("a root's value is not written");
  EXPECT_EQ("<CURRENT_USER>\r\n</CURRENT_USER>\r\n", FormatKitSettingsText(empty));
}

// FALSE does not mean that nothing was read. Nodes completed before the damage stay in the tree,
// and everything from the damage onwards is dropped. In the case where <y> holds "bad", x is
// already complete and stays, while y, z and the whole of B are lost.
TEST(XMLSettingsFile, ReadingText) {
  struct Case {
    const char* name;
    std::string text;
    std::string tree;
    BOOL result;
  };
  // A value is what lies between its tags less the first and last character, so "xyz without a
  // closing quote becomes xy. A value holding its own closing tag ends there: what is left is a
  // quote and x, both of which are cut off, giving an empty value. The y that follows is then
  // stray text between nodes, which makes the result FALSE.
  const Case cases[] = {
      // What the writer writes.
      {"as written", "<R>\r\n<K>\r\n<a>\"1\"</a>\r\n<b>\"\"</b>\r\n</K>\r\n</R>\r\n", "R{K{a=1 b=}}", TRUE},
      {"empty root", "<CURRENT_USER>\r\n</CURRENT_USER>\r\n", "CURRENT_USER{}", TRUE},
      {"line breaks carry no meaning", "<R><K><a>\"1\"</a></K></R>", "R{K{a=1}}", TRUE},
      {"a line break inside a value vanishes", "<R><a>\"x\r\ny\ny\"</a></R>", "R{a=xyy}", TRUE},
      {"the root takes the file's name", "<Other><a>\"1\"</a></Other>", "Other{a=1}", TRUE},
      {"a root with a value", "<R>\"v\"</R>", "R{} value=v", TRUE},
      {"an empty leaf", "<R><a></a></R>", "R{a=}", TRUE},
      {"text after the root is ignored", "<R><a>\"1\"</a></R>junk<S></S>", "R{a=1}", TRUE},
      {"the first and last character of a value go, whatever they are", "<R><a>\"xyz</a></R>", "R{a=xy}", TRUE},
      {"a lone quote is an empty value", "<R><a>\"</a></R>", "R{a=}", TRUE},
      {"an opening tag of its own name nests in a value", "<R><a>\"<a>x</a>\"</a></R>", "R{a=<a>x</a>}", TRUE},
      {"other tags in a value are text", "<R><a>\"<b>\"</a></R>", "R{a=<b>}", TRUE},
      // The end of a value at its own closing tag.
      {"its own closing tag in a value ends it", "<R><a>\"x</a>y\"</a><b>\"2\"</b></R>", "R{a=}", FALSE},
      // Damage.
      {"nothing", "", "OLD{}", FALSE},
      {"no tag at the start", " <R></R>", "OLD{}", FALSE},
      {"no end of the first tag", "<R", "OLD{}", FALSE},
      {"root content of another kind", "<R>x</R>", "R{}", FALSE},
      {"a damaged node stops the reading", "<R><A><x>\"1\"</x><y>bad</y><z>\"3\"</z></A><B><w>\"4\"</w></B></R>",
       "R{A{x=1}}", FALSE},
      {"a node with no complete child goes", "<R><K>\"1\"</K><A><y>bad</y></A><L>\"2\"</L></R>", "R{K=1}", FALSE},
      {"text between nodes", "<R><a>\"1\"</a>x<b>\"2\"</b></R>", "R{a=1}", FALSE},
      {"cut short in a value", "<R>\r\n<A>\r\n<x>\"1\"</x>\r\n<y>\"2", "R{A{x=1}}", FALSE},
      {"cut short in a tag", "<R>\r\n<A>\r\n<x>\"1\"</x>\r\n<y", "R{A{x=1}}", FALSE},
      {"cut short after a node", "<R>\r\n<A>\r\n<x>\"1\"</x>\r\n", "R{A{x=1}}", FALSE},
      {"a closing tag of another name", "<R><A>\"1\"</A></B></R>", "R{A=1}", FALSE},
      {"a missing closing tag inside", "<R><A><x>\"1\"</x></R>", "R{A{x=1}}", FALSE},
      {"a root value cut short", "<R>\"v", "R{}", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither TRUE nor FALSE, so a result that was never stored cannot pass for one.
    BOOL result = -1;
    EXPECT_EQ(c.tree, Parse(c.text, &result));
    EXPECT_EQ(c.result, result);
  }
}

// The limit counts the levels below the root: KIT_SETTINGS_MAX_DEPTH nested nodes inside <R> are
// still read, and one more is damage.
TEST(XMLSettingsFile, NestingIsBoundedAndNeverRecurses) {
  BOOL result = -1;
  // As deep as allowed: read whole.
  std::string deepest = Parse("<R>" + Nested(KIT_SETTINGS_MAX_DEPTH, "\"v\"") + "</R>", &result);
  EXPECT_TRUE(result);
  // The innermost leaf is enough to look for, since it can be there only if the levels around it
  // were kept.
  EXPECT_NE(std::string::npos, deepest.find("n=v"));
  // One level more: damage, and a chain without a complete leaf keeps nothing.
  EXPECT_EQ("R{}", Parse("<R>" + Nested(KIT_SETTINGS_MAX_DEPTH + 1, "\"v\"") + "</R>", &result));
  EXPECT_FALSE(result);
  // Far more opening tags than levels allowed: no recursion follows them.
  std::string opens = "<R>";
  // None of these tags is closed, so no leaf is ever complete and just the root remains.
  for (int i = 0; i < 1000; ++i) opens += "<n>";
  EXPECT_EQ("R{}", Parse(opens, &result));
  EXPECT_FALSE(result);
}

// The lengths are beyond what one byte (255) and two bytes (65535) can count, so a fixed buffer or
// a short length field would show up as a cut name or value.
TEST(XMLSettingsFile, HugeValuesAndLongNamesRoundTrip) {
  CXMLSettingsNode root("CURRENT_USER");
  std::string big(70000, 'a');
  std::string name(300, 'n');
  root.AddChild(CString(std::string_view(name)))->SetValue(CString(std::string_view(big)));
  std::string text = FormatKitSettingsText(root);
  CXMLSettingsNode back;
  ASSERT_TRUE(ParseKitSettingsText(text.data(), text.size(), back));
  ASSERT_EQ(1, back.GetChildCount());
  // GetNextChild returns the child at the position and moves the position on.
  POSITION pos = back.GetFirstChildPosition();
  CXMLSettingsNode* pChild = back.GetNextChild(pos);
  EXPECT_EQ(name, pChild->GetName().str());
  EXPECT_EQ(big, pChild->GetValue().str());
}

TEST_F(XMLSettingsTest, TheFileRoundTripsTheUserTree) {
  tw::testing::TempFolder folder;
  std::string path = folder.win("Customiz.ini");
  {
    // The tree belongs to the store class and not to this store object, so what is written here is
    // still there for the save after the holder is gone.
    CBCGRegistrySP holder;
    CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
    // The settings root already ends in its separator, which is why the bar's name can be appended
    // directly and becomes a node under "Verlowe".
    ASSERT_TRUE(reg.CreateKey(GetKitSettingsRoot("", "") + "ToolBar-59392"));
    ASSERT_TRUE(reg.Write("Buttons", "0102"));
    ASSERT_TRUE(reg.Write("Name", "Standard Bar"));
    ASSERT_TRUE(reg.Write("Empty", ""));
  }
  ASSERT_TRUE(SaveKitSettingsFile(FALSE, path.c_str()));
  std::string bytes = folder.read("Customiz.ini");
  EXPECT_EQ(0u, bytes.find("<CURRENT_USER>\r\n<SOFTWARE>\r\n<Verlowe>\r\n<ToolBar-59392>\r\n"));
  EXPECT_NE(std::string::npos, bytes.find("\r\n<Empty>\"\"</Empty>\r\n"));
  // The root's closing tag with its CR LF is 17 characters long, so this places it at the very end
  // of the file.
  EXPECT_EQ(bytes.size() - 17, bytes.rfind("</CURRENT_USER>\r\n"));

  std::string before = DumpTree(User());
  // Clears the values and the root's name too, so that the equal dump below can come only from the
  // file.
  Reset();
  ASSERT_TRUE(LoadKitSettingsFile(FALSE, path.c_str()));
  EXPECT_EQ(before, DumpTree(User()));
  EXPECT_EQ("CURRENT_USER{SOFTWARE{Verlowe{ToolBar-59392{Buttons=0102 Name=Standard Bar Empty=}}}}", before);
}

// A missing file and a damaged one are both reported as FALSE, but they differ in effect: the
// first leaves the tree alone, the second replaces it with the part that could be read.
TEST_F(XMLSettingsTest, LoadingMissingAndDamagedFiles) {
  tw::testing::TempFolder folder;
  // No store has been created yet to name the root, so the test names it itself.
  User().SetName("CURRENT_USER");
  User().AddChild("Kept")->SetValue("1");
  EXPECT_FALSE(LoadKitSettingsFile(FALSE, folder.win("Customiz.ini").c_str()));
  EXPECT_EQ("CURRENT_USER{Kept=1}", DumpTree(User()));  // a first run keeps the defaults

  folder.write("Customiz.ini", "<CURRENT_USER>\r\n<A>\r\n<x>\"1\"</x>\r\n<y>\"2");
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  // Opened before the load, so that the store holds a current node which the load then deletes.
  ASSERT_TRUE(reg.Open("Kept"));
  EXPECT_FALSE(LoadKitSettingsFile(FALSE, folder.win("Customiz.ini").c_str()));
  EXPECT_EQ("CURRENT_USER{A{x=1}}", DumpTree(User()));
  EXPECT_FALSE(reg.Write("v", 1));  // its node went with the old tree
}

TEST_F(XMLSettingsTest, SavingReportsFailureAndKeepsThePreviousFile) {
  tw::testing::TempFolder folder;
  User().SetName("CURRENT_USER");
  // The long value makes the text far larger than the budget of 100 used below, so the save must
  // fail before it is complete.
  User().AddChild("New")->SetValue(CString(std::string(5000, 'v')));
  const std::string old = "<CURRENT_USER>\r\n<Old>\"1\"</Old>\r\n</CURRENT_USER>\r\n";
  folder.write("Customiz.ini", old);
  std::string path = folder.win("Customiz.ini");

  // No folder to create it in: FALSE, and nothing to tell the user.
  EXPECT_FALSE(SaveKitSettingsFile(FALSE, folder.win("missing\\Customiz.ini").c_str()));
  // The save does not create a missing folder on its way.
  EXPECT_FALSE(folder.exists("missing"));

  // The disk fills up: FALSE, the framework's file-error message, and the
  // old file as it was.
  {
    tw::testing::MessageBoxes boxes;
    // Set up before the save, because the message comes up while SaveKitSettingsFile is running.
    boxes.Answer(IDOK, "Customiz.ini");
    tw::testing::ScopedWriteBudget full_disk(100);
    EXPECT_FALSE(SaveKitSettingsFile(FALSE, path.c_str()));
    // Read directly after the save, before another call can change the thread's last error.
    EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), GetLastError());
  }
  EXPECT_EQ(old, folder.read("Customiz.ini"));
  EXPECT_FALSE(folder.exists("Customiz.ini.tmp"));

  // With the budget gone the same save succeeds and replaces the old file, so the failed attempt
  // left nothing that blocks a later one.
  ASSERT_TRUE(SaveKitSettingsFile(FALSE, path.c_str()));
  EXPECT_EQ(0u, folder.read("Customiz.ini").find("<CURRENT_USER>\r\n<New>\"vvv"));
}
