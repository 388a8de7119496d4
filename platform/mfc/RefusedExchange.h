// The control whose text a data exchange refused (its message shown) since the focus last left a
// control, so that a caller who runs the exchange again can tell the user was told already.
#pragma once
#include "WinTypes.h"

namespace mfc {

// A data exchange refused the text of control (nullptr: the refused control is not known).
void NoteRefusedExchange(HWND control);
// The control a refusal was noted for since the focus last left a control, while it still holds
// the refused text; nullptr when there is none.
HWND RefusedExchangeControl();
// The focus leaves a control: the note no longer applies.
void ForgetRefusedExchange();

}  // namespace mfc
