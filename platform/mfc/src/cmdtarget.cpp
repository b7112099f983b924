// CCmdTarget: looking entries up in the chain of message maps.
#include <afxwin.h>

// Finds the handler for a message or command by walking the message maps from the object's own
// class to its bases, so the first match, the most derived one, wins. FindMessageEntry serves
// ordinary and registered messages, while OnCmdMsg serves commands and either runs the handler or
// just reports it.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

constexpr UINT kUpdateCode = static_cast<UINT>(CN_UPDATE_COMMAND_UI);

bool is_command_message(UINT message) {
  return message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
         message == WM_REFLECT_BASE + WM_NOTIFY;
}

template <class Match>
const AFX_MSGMAP_ENTRY* find_entry(const AFX_MSGMAP* map, Match match) {
  // An entry with a null pfn ends each table, and a map without a base ends the chain.
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
      if (match(*e)) return e;
  return nullptr;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
  return find_entry(GetMessageMap(), [message](const AFX_MSGMAP_ENTRY& e) {
    // A registered message's number is known only at run time, so it is read through the pointer;
    // 0 means not registered yet and never matches.
    if (e.pnRegistered) return *e.pnRegistered == message && message != 0;
    return e.nMessage == message && !is_command_message(e.nMessage);
  });
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // nCode packs the message in its high word for notifications and
  // reflected commands; plain commands and control notifications leave it 0.
  const bool update = nCode == CN_UPDATE_COMMAND_UI;
  UINT message = WM_COMMAND;
  UINT code = kUpdateCode;
  // The update code has to be singled out before the split, since its high word is not 0 and would
  // be taken for a message.
  if (!update) {
    if (HIWORD(nCode) != 0) message = HIWORD(nCode);
    code = LOWORD(nCode);
  }
  const AFX_MSGMAP_ENTRY* e = find_entry(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& entry) {
    if (entry.nMessage != message || entry.pnRegistered) return false;
    if (nID < entry.nID || nID > entry.nLastID) return false;
    if (update) return entry.nCode == kUpdateCode;
    return entry.nCode != kUpdateCode && LOWORD(entry.nCode) == code;
  });
  if (!e) return FALSE;
  // With pHandlerInfo the call is only a query: the handler is reported, not run. CCmdUI::DoUpdate
  // uses this to see whether a command has one.
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = e;
    return TRUE;
  }
  tw::mfc::MsgCall call;
  call.message = message;
  call.nID = nID;
  call.pExtra = pExtra;
  return e->pfn(this, call) != 0;
}
