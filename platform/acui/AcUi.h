// Initialisation of the CAD user-interface library.
#pragma once

void InitAcUiDLL();
// How many times InitAcUiDLL ran in this process.
int AcUiInitCount();
