// Installation and user folders.
#pragma once
#include <mfc/CString.h>

enum OrbaPathType {
  ORBA_PATH_HOME = 0,   // $VEMO_HOME: the user's store and data
  ORBA_PATH_SHARE = 1,  // the shipped files (town database, help pages)
  ORBA_PATH_DATA = 2,   // $VEMO_HOME/data: the data folder, seeded with the shipped files
};

// The folder of the given type, ending in '/'. The data folder is created and seeded at each call
// (each shipped file it lacks copied whole through a checked temporary file, or not at all; the
// temporary files of a seeding process that is gone are removed); when that fails the text is
// still returned and OrbaPathError() says why.
CString gKel_GetOrbaPath(OrbaPathType type);
CString gKel_GetOrbaPath(int type);
// Why the last preparation of a folder failed, in Chinese; empty when it succeeded.
std::string OrbaPathError();
// Why the last preparation left the shipped file of that name out of the data folder, in
// Chinese ("未能从安装目录复制：…"); empty when it is there or was never shipped.
std::string OrbaSeedError(const std::string& fileName);
