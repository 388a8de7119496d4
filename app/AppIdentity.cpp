#include "AppIdentity.h"

#include <QGuiApplication>

void SetApplicationIdentity() {
  // The class part of WM_CLASS, whatever name the program was started under.
  QCoreApplication::setApplicationName(QStringLiteral("vemo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vemo.Toolbox"));
}
