#pragma once

#include "ReportDocument.h"
#include "ScoreHistory.h"

#include <QString>

#include <vector>

class SqliteDatabase;

// The printed documents read straight from a database file, for the terminal and for the
// window's "every term".
namespace DatabaseReport {

// The document of `kind` over every row of its table in `db`: the terms newest first, the
// teachers as stored, the classmates by name in the Chinese order. `db` must stay open
// while the document is written.
ReportDocument document(const SqliteDatabase& db, ReportDocument::Kind kind);

// Writes the documents of `kinds`, read from the database file `databasePath` (opened
// read-only), as the PDF file `pdfPath`; the scores' undated exams placed in `order`. Throws
// DataError naming the file, with nothing written, when the database cannot be read or is not a
// Pellomar database, or when `pdfPath` exists. The PDF is written under a temporary name and then
// given its own.
void writePdf(const QString& databasePath, const QString& pdfPath,
              const std::vector<ReportDocument::Kind>& kinds,
              ScoreHistory::SchoolOrder order = ScoreHistory::SchoolOrder::FromAutumn);

} // namespace DatabaseReport
