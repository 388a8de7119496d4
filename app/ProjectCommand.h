// `vemo project set FIELD TEXT` and `vemo project show`: the project information every
// calculation sheet carries, kept in the store of $VEMO_HOME.
#pragma once
#include <string>
#include <vector>

// Why the arguments after "project" are no call of it, or an empty text.
std::string ProjectCommandLineError(const std::vector<std::string>& args);
// Runs it: show prints one line "FIELD：TEXT" per field, set stores the field and prints its line.
// 0 when done, 1 when the store cannot be opened or written.
int RunProjectCommand(const std::vector<std::string>& args);
