/*
 * One flag pairs the calls: after gVemo_Begin returns 0, only gVemo_End lets it succeed again.
 */
#include "VemoCommand.h"

namespace {
bool g_commandRunning = false;
}

int gVemo_Begin() {
  if (g_commandRunning) return -1;
  g_commandRunning = true;
  return 0;
}

void gVemo_End() { g_commandRunning = false; }
