#pragma once

#include <QTranslator>
#include <memory>

// The program speaks Traditional Chinese whatever the system's locale: Qt's own
// texts (the buttons and labels of its print, page set-up and file dialogs) from the
// translations the system installs with Qt, and the texts Qt makes from the locale
// (a calendar's months and weekdays) from the Taiwanese locale, made the default
// for every widget created after. The translations apply while the returned
// translator lives; it is null when their files are missing, and Qt's dialogs then
// speak English while the locale's texts are Chinese still.
std::unique_ptr<QTranslator> speakTraditionalChinese();
