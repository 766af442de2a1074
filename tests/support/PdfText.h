#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading a printed PDF back with poppler's pdftotext and pdffonts.

// The PDF's text, pages separated by form feeds; empty when it cannot be read.
inline QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of a PDF's text.
inline int pageCount(const QString& text) {
    return int(text.count(QLatin1Char('\f')));
}

// The text without white space, so that values read back whole however lines were broken.
inline QString withoutSpace(QString text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

// The first of `values` that is missing from `text` or found before the one listed before
// it; empty when all are there in order. White space does not count.
inline QString outOfOrder(const QString& text, const QStringList& values) {
    const QString flat = withoutSpace(text);
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = flat.indexOf(withoutSpace(value), from);
        if (at < 0)
            return value;
        from = at + withoutSpace(value).size();
    }
    return QString();
}

// pdffonts' table of the fonts in the PDF.
inline QString pdfFonts(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {path});
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
