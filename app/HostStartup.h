// The host's start-up: the user's store and data folder, and the module.
#pragma once
#include <string>

#include <mfc/WinTypes.h>

// Prepares the data folder of $VEMO_HOME (idempotent while VEMO_HOME stays). A shipped file that
// could not be copied there concerns only the tools that open it, which say so; the store opens
// at its first use, where a failure or a damaged store set aside is shown to the user.
void StartHost();
// The API release the host speaks, as a module's acrxGetApiVersion reports it.
constexpr int kHostApiVersion = 0x120000;

// Loads libVemo30.so from beside the running program (or from the installed library folder)
// and checks its API release.
HINSTANCE LoadModule(std::string& error);
