// The toolbox's icon, from icons/vemo-SIZE.png of the shipped folder. Its pictures are read
// when a window first draws one: a command run without windows reads none.
#pragma once
#include <QIcon>

QIcon ToolboxIcon();
