// The lists that the snapshot and security-group features keep: empty
// until those features hold them.
#include "frame/MainFrame.h"

std::vector<CString> CMainFrame::GetSnapshotNames() const { return {}; }
std::vector<CString> CMainFrame::GetSecurityGroupNames() const { return {}; }
