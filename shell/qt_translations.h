#pragma once

#include <QTranslator>
#include <memory>

// Qt's own texts (the buttons and labels of its print, page set-up and file
// dialogs) in Traditional Chinese, from the translations the system installs with
// Qt. They apply while the returned translator lives; nothing when the files are
// missing, and Qt's dialogs then speak English.
std::unique_ptr<QTranslator> installQtTranslations();
