#include "ui/translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace bazolit {

namespace {

// Loads base_<language> from folder into a translator owned by app; false if there is none.
bool installTranslation(QCoreApplication& app, const QLocale& locale, const QString& base,
                        const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, base, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

}  // namespace

void installTranslations(QCoreApplication& app, const QLocale& locale) {
    installTranslation(app, locale, QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Built in by ui/CMakeLists.txt from ui/translations/bazolit_<language>.ts.
    installTranslation(app, locale, QStringLiteral("bazolit"), QStringLiteral(":/i18n"));
}

}  // namespace bazolit
