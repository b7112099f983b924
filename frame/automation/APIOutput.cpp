// Stand-in until the output bar lands.
#include "frame/automation/API.h"
BOOL CAPI::GetOutputVisible() { return FALSE; }
void CAPI::SetOutputVisible(BOOL) {}
LONG CAPI::GetOutputCurSel() { return -1; }
void CAPI::SetOutputCurSel(LONG) {}
CString CAPI::GetOutputScript() { return CString(); }
void CAPI::SetOutputScript(LPCTSTR) {}
LONG CAPI::OutputGetCount() { return 0; }
void CAPI::OutputAddString(LPCTSTR) {}
void CAPI::OutputInsertString(LONG, LPCTSTR) {}
void CAPI::OutputClear() {}
CString CAPI::OutputGetString(LONG) { return CString(); }
void CAPI::OutputDeleteString(LONG) {}
