#include <afxdisp.h>
#include <afxsock.h>

#include <objbase.h>

namespace {

// One thread runs the framework, so one filter.
struct OleState {
  bool started = false;
  COleMessageFilter filter;
};

OleState& ole_state() {
  static OleState state;
  return state;
}

}  // namespace

BOOL AfxOleInit() {
  OleState& state = ole_state();
  // Each application start asks again (the layer's OLE counts its starts per
  // thread); S_FALSE, OLE already running, is as good as S_OK.
  state.started = SUCCEEDED(OleInitialize(nullptr));
  if (state.started) {
    state.filter.EnableBusyDialog(TRUE);
    state.filter.EnableNotRespondingDialog(TRUE);
  }
  return state.started ? TRUE : FALSE;
}

void AfxOleTerm(BOOL) {
  OleState& state = ole_state();
  if (!state.started) return;
  state.started = false;
  OleUninitialize();
}

COleMessageFilter* AfxOleGetMessageFilter() { return ole_state().started ? &ole_state().filter : nullptr; }

BOOL AfxSocketInit(LPWSADATA) { return TRUE; }
