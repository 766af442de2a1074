#include "ApplicationTitle.h"

#include <QCoreApplication>

QString applicationTitleFor(const QString& programPath) {
    QString name = programPath;
    const qsizetype slash =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // Program files on Linux are named in lower case; the title starts with a capital
    // as a Windows program file's name would.
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString applicationTitle() {
    const QStringList args = QCoreApplication::arguments();
    return applicationTitleFor(args.isEmpty() ? QStringLiteral("pellomar") : args.first());
}
