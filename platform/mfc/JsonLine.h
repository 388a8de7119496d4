// One line of a headless driver's output: a JSON object written by QJsonDocument.
#pragma once
#include <QJsonObject>
#include <string>

// The object, compact; besides the C0 controls QJsonDocument escapes, DEL and the C1 controls
// are escaped too ("\u007f", "\u009b"), so that no text of a user or a file reaches a terminal
// as a control character.
std::string AfxJsonLine(const QJsonObject& object);
