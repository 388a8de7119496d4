/*
 * Sends a help request to the headless driver as a JSON line holding file and topic, or else opens
 * a help window by topic alone. Without a driver or a QApplication it returns 0.
 */
#include "AdsHelp.h"

#include <QApplication>
#include <QJsonArray>

#include <mfc/HeadlessDriver.h>
#include <mfc/JsonLine.h>

#include "HelpWindow.h"

int AdsHelp(LPCTSTR file, LPCTSTR topic, int /*flag*/) {
  const std::wstring fileText = file ? file : L"";
  const std::wstring topicText = topic ? topic : L"";
  if (CHeadlessDriver* driver = AfxGetHeadlessDriver()) {
    driver->Output(AfxJsonLine({{"help", QJsonArray{QString::fromStdWString(fileText), QString::fromStdWString(topicText)}}}));
    return 1;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  HelpWindow::ShowTopic(QString::fromStdWString(topicText));
  return 1;
}
