// Message maps: static tables of handlers, each chained to the base class's table.
// Handlers are named bare (OnAdd) or qualified (CMyDlg::OnAdd), as in MFC.
#pragma once
#include "CObject.h"

class CCmdTarget;
class CWnd;
using AFX_PMSG = void (CCmdTarget::*)();

enum AfxSig : int {
  AfxSig_end = 0,
  AfxSig_vv,          // void Handler()
  AfxSig_bHELPINFO,   // BOOL Handler(HELPINFO*)
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  int nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
 public:
  // Runs the handler of the first matching entry, searching this class's map then its bases'.
  // Returns TRUE when a handler ran; *result receives a BOOL handler's result.
  BOOL Dispatch(UINT message, UINT code, UINT id, HELPINFO* helpInfo = nullptr, BOOL* result = nullptr);
  BOOL HasHandler(UINT message, UINT code, UINT id) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

 private:
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
};

using AFX_PMSG_HELP = BOOL (CCmdTarget::*)(HELPINFO*);

// A help handler stored in an entry: both member pointer types have the same representation.
template <class T>
AFX_PMSG AfxHelpHandler(BOOL (T::*handler)(HELPINFO*)) {
  const auto asBase = static_cast<AFX_PMSG_HELP>(handler);
  AFX_PMSG stored;
  static_assert(sizeof stored == sizeof asBase);
  __builtin_memcpy(&stored, &asBase, sizeof stored);
  return stored;
}

#define DECLARE_MESSAGE_MAP()                      \
 protected:                                        \
  static const AFX_MSGMAP* GetThisMessageMap();    \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                     \
    typedef theClass ThisClass [[maybe_unused]];                                        \
    typedef baseClass TheBaseClass;                                                     \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                         \
      {0, 0, 0, 0, AfxSig_end, nullptr}};                                         \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                           \
  }

#define AFX_CMD_ENTRY(code, id, memberFxn) \
  {WM_COMMAND, code, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv, \
   static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(&ThisClass::memberFxn))},

#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(BN_CLICKED, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) AFX_CMD_ENTRY(BN_CLICKED, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) AFX_CMD_ENTRY(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) AFX_CMD_ENTRY(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) AFX_CMD_ENTRY(CBN_KILLFOCUS, id, memberFxn)

#define ON_WM_HELPINFO()                                                                    \
  {WM_HELP, 0, 0, 0, AfxSig_bHELPINFO,                                                     \
   AfxHelpHandler(static_cast<BOOL (ThisClass::*)(HELPINFO*)>(&ThisClass::OnHelpInfo))},
#define ON_WM_DESTROY() \
  {WM_DESTROY, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(&ThisClass::OnDestroy))},
#define ON_WM_PAINT() \
  {WM_PAINT, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(&ThisClass::OnPaint))},
