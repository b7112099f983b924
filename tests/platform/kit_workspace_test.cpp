// The kit's workspace: the order of its hooks around a load and a save,
// the keyboard manager's table and the user tools through the store, and
// the visual manager switch.
#include <bcgcb.h>

#include <vector>

#include "mfc_fixture.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// Logs each hook as it is called, so a test can compare the order of the calls as one string.
class CTestWorkspace : public CBCGWorkspace {
 public:
  CTestWorkspace() : CBCGWorkspace(TRUE) {}
  CallLog log;
  void PreLoadState() override { log.Add("pre-load"); }
  void LoadCustomState() override { log.Add("custom load"); }
  void SaveCustomState() override { log.Add("custom save"); }
};

class KitWorkspaceTest : public MfcTest {
 protected:
  // Runs while the workspace member still exists, as members are destroyed after TearDown. One
  // test has already called the same clean-up by then, so it must bear a second call.
  void TearDown() override { BCGCBCleanUp(); }
  CTestWorkspace workspace;
};

// The first call passes no buffer and returns the number of entries; the second fills a vector of
// that size. A count of zero skips the second call and gives an empty vector.
std::vector<ACCEL> Entries(HACCEL table) {
  std::vector<ACCEL> out(static_cast<size_t>(::CopyAcceleratorTableA(table, nullptr, 0)));
  if (!out.empty()) ::CopyAcceleratorTableA(table, out.data(), static_cast<int>(out.size()));
  return out;
}

TEST_F(KitWorkspaceTest, ManagersAreMadeOnceAndTheHooksRunAroundLoadAndSave) {
  EXPECT_EQ(&workspace, CBCGWorkspace::GetInstance());
  EXPECT_STREQ("Settings", workspace.SetRegistryBase("Settings"));
  // The path ends in the section's name and a backslash. The base set just above does not appear
  // in it.
  EXPECT_EQ(CString("SOFTWARE\\Verlowe\\UserToolsManager\\"), workspace.GetRegSectionPath("UserToolsManager"));
  EXPECT_TRUE(workspace.InitContextMenuManager());
  // The manager exists already, so the second call makes nothing and says so.
  EXPECT_FALSE(workspace.InitContextMenuManager());
  EXPECT_TRUE(workspace.InitKeyboardManager());
  EXPECT_FALSE(workspace.EnableUserTools(32805, 33150, 33101));  // empty range
  // The class given must be a kind of user tool. Neither this refusal nor the one for the range
  // stops the valid call that follows.
  EXPECT_FALSE(workspace.EnableUserTools(32805, 33101, 33150, RUNTIME_CLASS(CBCGVisualManager)));
  EXPECT_TRUE(workspace.EnableUserTools(32805, 33101, 33150, RUNTIME_CLASS(CBCGUserTool)));
  ASSERT_NE(nullptr, workspace.GetUserToolsManager());
  // Both ends of the range count: 33150 - 33101 + 1 = 50.
  EXPECT_EQ(50, workspace.GetUserToolsManager()->GetMaxTools());

  // Saving calls one hook. Loading calls two, the first before the state is read and the second
  // for the program's own part.
  EXPECT_TRUE(workspace.SaveState());
  EXPECT_TRUE(workspace.LoadState());
  EXPECT_EQ("custom save / pre-load / custom load", workspace.log.Take());

  // The clean-up drops the managers although the workspace lives on, so its getters must answer
  // null afterwards rather than return old pointers.
  BCGCBCleanUp();
  EXPECT_EQ(nullptr, workspace.GetContextMenuManager());
  EXPECT_EQ(nullptr, workspace.GetKeyboardManager());
  EXPECT_EQ(nullptr, workspace.GetUserToolsManager());
}

TEST_F(KitWorkspaceTest, TheFramesAcceleratorsComeBackFromTheStore) {
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Exemplar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  ACCEL saved[] = {{FCONTROL | FVIRTKEY, 'N', 100}, {FVIRTKEY, VK_F5, 101}};
  ACCEL other[] = {{FVIRTKEY, VK_F6, 102}};
  ASSERT_TRUE(workspace.InitKeyboardManager());
  CBCGKeyboardManager* keys = workspace.GetKeyboardManager();
  ASSERT_TRUE(CBCGKeyboardManager::UpdateAcellTable(nullptr, saved, 2, frame));
  EXPECT_TRUE(keys->SaveState(nullptr, frame));
  ASSERT_TRUE(CBCGKeyboardManager::UpdateAcellTable(nullptr, other, 1, frame));
  CString text;
  EXPECT_FALSE(CBCGKeyboardManager::FindDefaultAccelerator(100, text, frame));

  EXPECT_TRUE(keys->LoadState(nullptr, frame));
  const auto entries = Entries(frame->m_hAccelTable);
  ASSERT_EQ(2u, entries.size());
  EXPECT_EQ(100, entries[0].cmd);
  EXPECT_EQ(VK_F5, entries[1].key);
  EXPECT_TRUE(CBCGKeyboardManager::FindDefaultAccelerator(100, text, frame));
  EXPECT_EQ(CString("Ctrl+N"), text);
  EXPECT_TRUE(CBCGKeyboardManager::FindDefaultAccelerator(101, text, frame));
  EXPECT_EQ(CString("F5"), text);
  frame->DestroyWindow();
}

TEST_F(KitWorkspaceTest, UserToolsKeepTheirOrderAndFieldsThroughTheStore) {
  // The range 33101 to 33102 has room for two tools. New tools take the ids in order, so the first
  // gets 33101 and the second 33102.
  ASSERT_TRUE(workspace.EnableUserTools(32805, 33101, 33102, RUNTIME_CLASS(CBCGUserTool)));
  CBCGUserToolsManager* tools = workspace.GetUserToolsManager();
  tools->SetFilter("executable files|*.exe||");
  EXPECT_EQ(CString("executable files|*.exe||"), tools->GetFilter());
  CBCGUserTool* first = tools->CreateNewTool();
  CBCGUserTool* second = tools->CreateNewTool();
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(nullptr, tools->CreateNewTool());  // the range holds two
  first->m_strLabel = "Editor";
  first->SetCommand("Z:\\bin\\edit.exe");
  first->m_strArguments = "{URL}";
  first->m_strInitialDirectory = "Z:\\tmp";
  second->m_strLabel = "Empty";
  EXPECT_TRUE(tools->MoveToolUp(second));
  // The tool is at the head after the first move, so there is no place further up.
  EXPECT_FALSE(tools->MoveToolUp(second));
  EXPECT_TRUE(tools->SaveState());

  // Changes the list after the save, so that the load must bring back a tool that is gone. From
  // here on the test does not use the old tool pointers but fetches the tools from the list again.
  EXPECT_TRUE(tools->RemoveTool(first));
  EXPECT_EQ(nullptr, tools->FindTool(33101));
  EXPECT_TRUE(tools->LoadState());
  ASSERT_EQ(2, tools->GetUserTools().GetCount());
  auto* head = static_cast<CBCGUserTool*>(tools->GetUserTools().GetHead());
  auto* tail = static_cast<CBCGUserTool*>(tools->GetUserTools().GetTail());
  EXPECT_EQ(CString("Empty"), head->m_strLabel);
  // The id travels with the tool and does not follow its place: "Empty" is at the head yet keeps
  // 33102, the second id.
  EXPECT_EQ(33102u, head->m_uiCmdId);
  EXPECT_EQ(CString("Z:\\bin\\edit.exe"), tail->GetCommand());
  EXPECT_EQ(CString("{URL}"), tail->m_strArguments);
  EXPECT_EQ(CString("Z:\\tmp"), tail->m_strInitialDirectory);
  EXPECT_TRUE(tools->IsUserToolCmd(33102));
  EXPECT_FALSE(tools->IsUserToolCmd(33103));
  // 33102 is "Empty", which was given a label but no command.
  EXPECT_FALSE(tools->InvokeTool(33102));  // an empty command does not run
  EXPECT_FALSE(tools->InvokeTool(33150));  // no such tool
}

TEST_F(KitWorkspaceTest, AToolRunsItsCommandAndArgumentsAsTheExpanderRewritesThem) {
  ASSERT_TRUE(workspace.EnableUserTools(32805, 33101, 33102, RUNTIME_CLASS(CBCGUserTool)));
  CBCGUserTool* tool = workspace.GetUserToolsManager()->CreateNewTool();
  tool->SetCommand("Z:\\bin\\[x].exe");
  tool->m_strArguments = "-a [x]";
  Launches launches;
  CBCGUserTool::SetTextExpander([](const CString& s) {
    CString out = s;
    out.Replace("[x]", "one");
    return out;
  });
  EXPECT_TRUE(tool->Invoke());
  CBCGUserTool::SetTextExpander(nullptr);
  EXPECT_TRUE(tool->Invoke());
  ASSERT_EQ(2u, launches.all().size());
  EXPECT_EQ("Z:\\bin\\one.exe", launches.all()[0].file);
  EXPECT_EQ("-a one", launches.all()[0].command_line);
  EXPECT_EQ("Z:\\bin\\[x].exe", launches.all()[1].file);
  EXPECT_EQ("-a [x]", launches.all()[1].command_line);
  // What the tool keeps is what the user wrote.
  EXPECT_EQ(CString("-a [x]"), tool->m_strArguments);
}

TEST_F(KitWorkspaceTest, TheVisualManagerSwitchesByClassAndKeepsTheLookSwitch) {
  CBCGVisualManager* classic = CBCGVisualManager::GetInstance();
  EXPECT_FALSE(classic->IsOfficeXPStyle());
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), classic->GetBarFaceColor());
  // Set on the old manager before the switch, so that finding it on the new one below proves it
  // was carried over.
  classic->SetLook2000(TRUE);
  // A class that is no visual manager is refused, and the current manager stays in place.
  EXPECT_FALSE(CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGUserTool)));
  EXPECT_EQ(classic, CBCGVisualManager::GetInstance());
  EXPECT_TRUE(CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManagerXP)));
  // Fetched again because the switch puts another object in place; the test no longer uses the
  // classic pointer after it.
  CBCGVisualManager* xp = CBCGVisualManager::GetInstance();
  EXPECT_TRUE(xp->IsKindOf(RUNTIME_CLASS(CBCGVisualManagerXP)));
  EXPECT_TRUE(xp->IsOfficeXPStyle());
  EXPECT_TRUE(xp->IsLook2000());
  // The XP bars are lighter than the button face.
  EXPECT_EQ(BCGMixColors(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOW), 75), xp->GetBarFaceColor());
}

}  // namespace
}  // namespace tw::testing
