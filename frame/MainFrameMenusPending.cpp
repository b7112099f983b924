// The window snapshots' names: empty until the frame keeps snapshots.
#include "frame/MainFrame.h"

std::vector<CString> CMainFrame::GetSnapshotNames() const { return {}; }
