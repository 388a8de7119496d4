/*
 * Finds a handler by walking the chain of static message maps from the object's own class towards
 * its bases, then calls it through the member pointer type its signature names.
 */
#include "MessageMap.h"

#include "CWnd.h"

// The root map has no entries and no base function, which ends the walk in FindEntry.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != message) continue;
      // Only WM_COMMAND compares code and ID range; other messages match on nMessage alone.
      if (message == WM_COMMAND && (e->nCode != code || id < e->nID || id > e->nLastID)) continue;
      return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::HasHandler(UINT message, UINT code, UINT id) const { return FindEntry(message, code, id) != nullptr; }

BOOL CCmdTarget::Dispatch(UINT message, UINT code, UINT id, HELPINFO* helpInfo, BOOL* result) {
  const AFX_MSGMAP_ENTRY* e = FindEntry(message, code, id);
  if (!e) return FALSE;
  if (e->nSig == AfxSig_bHELPINFO) {
    AFX_PMSG_HELP handler;
    // Reverses the byte copy made by AfxHelpHandler, restoring the real type before the call.
    __builtin_memcpy(&handler, &e->pfn, sizeof handler);
    const BOOL r = (this->*handler)(helpInfo);
    if (result) *result = r;
  } else {
    (this->*(e->pfn))();
  }
  return TRUE;
}
