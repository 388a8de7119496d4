/*
 * Counts initialisation calls in a process-wide counter that is never reset.
 */
#include "AcUi.h"

namespace {
int g_initCount = 0;
}

void InitAcUiDLL() { ++g_initCount; }

int AcUiInitCount() { return g_initCount; }
