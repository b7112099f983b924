// The program's class factories over a run: registered with COM at start
// while scripting is on, recorded in the registry by a start of the user's
// own, revoked at exit.
#include "app_fixture.h"

#include <afxdisp.h>

#include <com/dispatch.h>

#include "platform/testing/com.h"

namespace tw::testing {
namespace {

// {1D6F3B84-7A2C-4E59-8B01-C4E7D2A96F35}
constexpr CLSID kProbeClsid = {0x1D6F3B84, 0x7A2C, 0x4E59, {0x8B, 0x01, 0xC4, 0xE7, 0xD2, 0xA9, 0x6F, 0x35}};

// A class of the program's kind, with no members, served beside the
// program's own automation object.
class CAutomationProbe : public CCmdTarget, public com::Dispatch<CAutomationProbe> {
  DECLARE_DYNCREATE(CAutomationProbe)

 public:
  static std::span<const com::DispMember<CAutomationProbe>> Members() { return {}; }
};
IMPLEMENT_DYNCREATE(CAutomationProbe, CCmdTarget)

bool ProgIdRecorded() {
  HKEY k = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "Tarnwick.Probe\\CLSID", 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

class AppAutomationTest : public AppTest {};

TEST_F(AppAutomationTest, ClassFactoriesServeWhileScriptingIsOnAndGoAtExit) {
  COleObjectFactory factory(kProbeClsid, RUNTIME_CLASS(CAutomationProbe), FALSE, "Tarnwick.Probe");
  struct Case {
    const char* name;
    const char* enable_script;
    const char* args;
    bool runs;
    const char* serving;  // while it runs
    bool recorded;
  };
  const Case kCases[] = {
      {"scripting on", "1", "", true, "Tarnwick.API Tarnwick.Probe", true},
      {"scripting off", "0", "", true, "", false},
      {"an automation start", "1", " /Automation", false, "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    program.write("Tarnwick.ini", std::string("[Generic]\r\nEnableScript=") + c.enable_script + "\r\n");
    CTestQuillmarApp rowApp;
    AppRunner runner(rowApp, c.args);
    EXPECT_EQ(c.runs, runner.Start());
    if (c.runs) {
      EXPECT_EQ(c.serving, DescribeComServers());
      EXPECT_EQ(std::optional<int>(0), runner.Close());
    }
    EXPECT_EQ(c.recorded, ProgIdRecorded());
    EXPECT_FALSE(factory.IsRegistered());
    EXPECT_EQ("", DescribeComServers());
    factory.UpdateRegistry(FALSE);
  }
}

}  // namespace
}  // namespace tw::testing
