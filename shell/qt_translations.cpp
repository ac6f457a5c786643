/*
 * Makes Taiwan's Traditional Chinese locale the default and installs Qt's bundled zh_TW
 * translations, handing back their translator.
 */
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

std::unique_ptr<QTranslator> speakTraditionalChinese()
{
    // Named whole: the system's locale decides neither.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan));
    auto translator = std::make_unique<QTranslator>();
    // A failure to load or to install returns null and frees the translator.
    if (!translator->load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
