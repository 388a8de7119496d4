// The help call: opens the help page of a topic in a help window.
#pragma once
#include <mfc/WinTypes.h>

int AdsHelp(LPCTSTR file, LPCTSTR topic, int flag);
