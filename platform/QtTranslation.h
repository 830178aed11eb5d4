#pragma once
#include <QString>

// Puts Qt's own texts (the colour chooser, the message box buttons) into `language`, for example "ja",
// from the translations Qt was installed with. Returns false, changing nothing, when the file for that
// language is absent. Needs a QCoreApplication; the translation stays for the application's life.
bool InstallQtTranslation(const QString& language);
