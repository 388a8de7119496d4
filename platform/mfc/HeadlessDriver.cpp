/*
 * Holds one process-wide driver pointer, null until set and never deleted here.
 */
#include "HeadlessDriver.h"

namespace {
CHeadlessDriver* g_driver = nullptr;
}

void AfxSetHeadlessDriver(CHeadlessDriver* driver) { g_driver = driver; }
CHeadlessDriver* AfxGetHeadlessDriver() { return g_driver; }
