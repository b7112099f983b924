#pragma once
// A forked child serving the control channel with a framework frame that
// holds a combo box, a rebar, a tree control, a tab window, an extended
// combo box, a check list box, a kit toolbar, a kit status bar and a narrow
// tree that cuts its first label (kTipTreeLong). Told "watch waits", the
// child tells "waits pending" once a wait of its channel is pending.
#include <afxpriv.h>
#include <bcgcb.h>

#include "control_fixture.h"

namespace tw::testing {

// Ids of the bars' windows in the child's frame.
constexpr int kBarsCombo = 300, kBarsRebar = 301, kBarsTree = 302, kBarsTabs = 303, kBarsComboEx = 304, kBarsCheckList = 305, kBarsTipTree = 306, kBarsToolBar = 0xE800, kBarsStatus = 0xE801;

constexpr const char* kTipTreeLong = "A label much too long for its tree";

class ControlBarsTest : public XprocTest {
 protected:
  // Starts the child; frame and control are set when it came up.
  void StartBars();
  // The handle of the frame's child window with the id.
  HWND Item(int id);

  std::unique_ptr<ChildProcess> child;
  HWND frame = nullptr;
  std::unique_ptr<ControlClient> control;
};

}  // namespace tw::testing
