#include "DatabaseReport.h"

#include "ChineseOrder.h"
#include "DataError.h"
#include "DatabaseCheck.h"
#include "FileName.h"
#include "NewFile.h"
#include "ReportWriter.h"
#include "ScoreCard.h"
#include "ScoreHistory.h"
#include "ShortDate.h"
#include "SqliteDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>

#include <algorithm>

namespace DatabaseReport {

namespace {

using Kind = ReportDocument::Kind;

QString selectList(Kind kind) {
    QStringList names;
    for (const QString& column : ReportDocument::columns(kind))
        names << quoteIdentifier(column);
    return names.join(QStringLiteral(", "));
}

// A value as the pages show it: a stored date in the locale's short format, a fee with
// two decimals, anything else as stored.
QString printed(const SqliteStatement& statement, int column, const QString& name) {
    const QString text = QString::fromUtf8(statement.text(column));
    if (name == QLatin1String("birthday") || name == QLatin1String("examdate")) {
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? ShortDate::toText(date) : text;
    }
    if (name == QLatin1String("tuition")) {
        const QVariant value = statement.value(column);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
            return QString::number(value.toDouble(), 'f', 2);
    }
    return text;
}

QStringList rowOf(const SqliteStatement& statement, const QStringList& names) {
    QStringList values;
    values.reserve(names.size());
    for (int c = 0; c < names.size(); ++c)
        values << printed(statement, c, names.at(c));
    return values;
}

void feedQuery(const SqliteDatabase& db, Kind kind, const QString& order,
               const ReportDocument::RowSink& sink) {
    const QStringList names = ReportDocument::columns(kind);
    SqliteStatement statement =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(selectList(kind), quoteIdentifier(ReportDocument::table(kind)), order));
    while (statement.step())
        sink(rowOf(statement, names));
}

// Classmates by name: only the names and row numbers are sorted in memory; each row is then
// read by its number.
void feedClassmates(const SqliteDatabase& db, const ReportDocument::RowSink& sink) {
    const QString table = quoteIdentifier(ReportDocument::table(Kind::Classmates));
    struct Named {
        QString name;
        qint64 rowId;
    };
    std::vector<Named> order;
    SqliteStatement names =
        db.prepare(QStringLiteral("SELECT rowid, \"name\" FROM %1 ORDER BY rowid").arg(table));
    while (names.step())
        order.push_back({QString::fromUtf8(names.text(1)), names.integer(0)});
    std::stable_sort(order.begin(), order.end(), [](const Named& a, const Named& b) {
        return ChineseOrder::before(a.name, b.name);
    });

    const QStringList columns = ReportDocument::columns(Kind::Classmates);
    SqliteStatement row = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                         .arg(selectList(Kind::Classmates), table));
    for (const Named& named : order) {
        row.reset();
        row.bind(1, named.rowId);
        if (row.step())
            sink(rowOf(row, columns));
    }
}

void refuseExisting(const QString& pdfPath) {
    const QFileInfo target(pdfPath);
    if (target.exists() || target.isSymLink())
        throw DataError(QCoreApplication::translate(
                            "DatabaseReport", "\"%1\" already exists; nothing was written. Choose "
                                              "another name or move that file away")
                            .arg(pdfPath));
}

} // namespace

ReportDocument document(const SqliteDatabase& db, Kind kind) {
    ReportDocument::RowFeed rows;
    switch (kind) {
    case Kind::Study:
        // Newest first: by year, then the second term before the first.
        rows = [&db](const ReportDocument::RowSink& sink) {
            feedQuery(db, Kind::Study, QStringLiteral("\"myyear\" DESC, \"term\" DESC, rowid DESC"),
                      sink);
        };
        break;
    case Kind::Teachers:
        rows = [&db](const ReportDocument::RowSink& sink) {
            feedQuery(db, Kind::Teachers, QStringLiteral("rowid"), sink);
        };
        break;
    case Kind::Classmates:
        rows = [&db](const ReportDocument::RowSink& sink) { feedClassmates(db, sink); };
        break;
    case Kind::Scores:
        // Newest term first, as the study record; within a term by exam date.
        rows = [&db](const ReportDocument::RowSink& sink) {
            feedQuery(db, Kind::Scores,
                      QStringLiteral("\"myyear\" DESC, \"term\" DESC, \"examdate\", rowid"), sink);
        };
        break;
    }
    return ReportDocument{kind, rows, std::nullopt};
}

void writePdf(const QString& databasePath, const QString& pdfPath, const std::vector<Kind>& kinds,
              ScoreHistory::SchoolOrder order) {
    // The PDF is written through Qt's file classes, which would write under another name.
    FileName::requireUtf8(pdfPath);
    refuseExisting(pdfPath);
    SqliteDatabase db;
    db.open(databasePath, SqliteDatabase::OpenMode::ReadOnly);
    DatabaseCheck::requireProgramTables(db);
    // A file made before the score table prints what it holds.
    std::vector<Kind> printed;
    const bool holdsScores = ScoreHistory::hasScoreTable(db);
    for (Kind kind : kinds)
        if (kind != Kind::Scores || holdsScores)
            printed.push_back(kind);
    if (printed.empty())
        throw DataError(QCoreApplication::translate(
                            "DatabaseReport", "\"%1\" holds no scores table; nothing was written")
                            .arg(databasePath));

    // Made beside the target; what a report of the same name killed half-way left goes.
    auto notWritten = [&pdfPath](const QString& reason) {
        return DataError(QCoreApplication::translate(
                             "DatabaseReport", "\"%1\" cannot be written (%2); nothing was written")
                             .arg(pdfPath, reason));
    };
    NewFile file(QFileInfo(pdfPath).absolutePath(), QFileInfo(pdfPath).fileName(),
                 {notWritten, notWritten, [&] {
                      return notWritten(
                          QCoreApplication::translate("DatabaseReport", "it appeared meanwhile"));
                  }});

    // All documents from one read, so they agree with each other.
    db.execute(QStringLiteral("BEGIN"));
    {
        QPdfWriter pdf(&file.device());
        pdf.setPageLayout(ReportWriter::pageLayout());
        pdf.setCreator(QStringLiteral("Pellomar"));
        std::vector<ReportDocument> documents;
        QStringList titles;
        for (Kind kind : printed) {
            // The scores as a report card per term.
            std::vector<ReportDocument> cards;
            if (kind == Kind::Scores)
                cards = ScoreCard::cards(db, std::nullopt, order);
            for (ReportDocument& card : cards)
                documents.push_back(std::move(card));
            if (cards.empty())
                documents.push_back(document(db, kind));
            titles << ReportWriter::title(kind);
        }
        // What the document is, as a PDF reader shows it, rather than the file's name.
        const QString child = ScoreCard::childName(db);
        const QString what = titles.join(QCoreApplication::translate("DatabaseReport", ", "));
        pdf.setTitle(child.isEmpty()
                         ? QCoreApplication::translate("DatabaseReport", "Pellomar: %1").arg(what)
                         : QCoreApplication::translate("DatabaseReport", "Pellomar: %1 of %2")
                               .arg(what, child));
        ReportWriter::write(pdf, documents);
    }
    db.execute(QStringLiteral("COMMIT"));
    file.sync();
    file.publish(pdfPath);
}

} // namespace DatabaseReport
