// Qt's own texts (the buttons and labels of its standard dialogs) in Chinese.
#pragma once

// Installs Qt's zh_CN translation in the running application; false when it is not installed
// (package qt6-translations-l10n), and Qt's dialogs stay in English.
bool InstallQtChinese();
