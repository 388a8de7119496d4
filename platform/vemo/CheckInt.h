// The host's integer check.
#pragma once
#include <mfc/CString.h>

// Accepts a whole number from nMin to nMax (value receives it); otherwise shows a message
// naming the allowed range and returns 0.
int CheckInt(const CString& text, int& value, int nMax, int nMin);
