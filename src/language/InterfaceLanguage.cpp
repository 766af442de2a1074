#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InterfaceLanguage::wantsChinese(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return false;
    const QString first = uiLanguages.first();
    return first.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0 ||
           first.startsWith(QLatin1String("zh-"), Qt::CaseInsensitive) ||
           first.startsWith(QLatin1String("zh_"), Qt::CaseInsensitive);
}

bool InterfaceLanguage::install() {
    if (!wantsChinese(QLocale::system().uiLanguages()))
        return false;
    auto* app = QCoreApplication::instance();
    // Owned by the application, so the texts stay translated until it ends.
    auto* own = new QTranslator(app);
    if (own->load(QStringLiteral(":/i18n/pellomar_zh_CN.qm")))
        QCoreApplication::installTranslator(own);
    // Qt's own catalogue is a separate package; without it Qt's buttons stay in English.
    auto* qt = new QTranslator(app);
    if (qt->load(QStringLiteral("qtbase_zh_CN"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    return true;
}
