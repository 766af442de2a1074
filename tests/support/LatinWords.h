#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// The Latin words of a Chinese text that a parent would meet untranslated: every run of
// Latin letters except the names that stay as they are (the program and its tool, email,
// commands and options, formats and programs) and except file paths, which are skipped
// with what is quoted (“…” or "…") and anything written from a "/" on.
inline QStringList strayLatinWords(const QString& text, const QStringList& alsoAllowed = {}) {
    static const QSet<QString> allowed = {
        QStringLiteral("Pellomar"), QStringLiteral("pellomar"), QStringLiteral("db"),
        QStringLiteral("email"),    QStringLiteral("Access"),   QStringLiteral("mdb"),
        QStringLiteral("CSV"),      QStringLiteral("csv"),      QStringLiteral("PDF"),
        QStringLiteral("GBK"),      QStringLiteral("SQLite"),   QStringLiteral("UTF"),
        QStringLiteral("Esc"),      QStringLiteral("pm"),       QStringLiteral("example"),
        QStringLiteral("org"),      QStringLiteral("init"),     QStringLiteral("demo"),
        QStringLiteral("backup"),   QStringLiteral("check"),    QStringLiteral("export"),
        QStringLiteral("import"),   QStringLiteral("restore"),  QStringLiteral("help"),
        QStringLiteral("codepage"), QStringLiteral("report"),   QStringLiteral("what"),
        QStringLiteral("study"),    QStringLiteral("teachers"), QStringLiteral("classmates"),
        QStringLiteral("all"),      QStringLiteral("OUT"),      QStringLiteral("pdf"),
        QStringLiteral("score"),    QStringLiteral("scores"),   QStringLiteral("database"),
        QStringLiteral("student"),  QStringLiteral("teacher"),  QStringLiteral("mystudents"),
        QStringLiteral("OLE"),      QStringLiteral("iconv"),    QStringLiteral("list"),
        QStringLiteral("CP"),
    };
    QString rest = text;
    static const QRegularExpression quoted(QStringLiteral("“[^”]*”|\"[^\"]*\"|/\\S*"));
    rest.replace(quoted, QStringLiteral(" "));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList stray;
    for (auto it = word.globalMatch(rest); it.hasNext();) {
        const QString found = it.next().captured();
        if (!allowed.contains(found) && !alsoAllowed.contains(found))
            stray << found;
    }
    return stray;
}
