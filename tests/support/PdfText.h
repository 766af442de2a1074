#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading a printed PDF back with poppler's pdftotext and pdffonts.

// The PDF's text in the order it was drawn, pages separated by form feeds; empty when it
// cannot be read.
inline QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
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

// The text without what every page repeats: the head with the title and the date printed,
// the page number in the foot, and a table's header row after its first page.
inline QString bodyText(const QString& text) {
    static const QRegularExpression furniture(
        QStringLiteral("(Printed on \\S+|^Page \\d+ of \\d+)$"));
    static const QStringList heads = {QStringLiteral("姓名性别所教课程学校电话地址email备注"),
                                      QStringLiteral("姓名性别生日电话地址学校班级email备注")};
    QStringList kept;
    QStringList seenHeads;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString bare = QString(line).remove(QLatin1Char('\f'));
        if (furniture.match(bare).hasMatch())
            continue;
        const QString flat = QString(bare).remove(QLatin1Char(' '));
        if (heads.contains(flat)) {
            if (seenHeads.contains(flat))
                continue;
            seenHeads << flat;
        }
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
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
