// pellomar-report-bench: the teachers list of N teachers printed into a PDF file, as
// `pellomar-db report --what teachers` writes it: the time taken, the pages, and how far
// the resident memory grew beyond what it was before, against the database file's size.

#include "BenchRun.h"
#include "DatabaseReport.h"
#include "NewDatabase.h"
#include "Schema.h"
#include "SqliteDatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

long long statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t keyLength = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength &&
            line[keyLength] == ':')
            return std::atoll(line.c_str() + keyLength + 1) * 1024;
    return 0;
}

// Lets VmHWM start again from the current resident size.
void resetPeakMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
}

QString chinese(QRandomGenerator& random, int length) {
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t(0x4e00 + random.bounded(0x5000)));
    return text;
}

// The same teachers on every run: Chinese names, schools, addresses and remarks, phone
// numbers and Latin e-mail addresses.
void fill(const QString& path, long rows) {
    SqliteDatabase db;
    db.open(path);
    QRandomGenerator random(22);
    db.execute(QStringLiteral("BEGIN"));
    SqliteStatement insert = db.prepare(QStringLiteral(
        "INSERT INTO teacher (name, sex, lecture, school, telephone, address, email, mymemo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (long i = 0; i < rows; ++i) {
        insert.reset();
        insert.bind(1, chinese(random, 3));
        insert.bind(2, random.bounded(2) ? QStringLiteral("男") : QStringLiteral("女"));
        insert.bind(3, chinese(random, 2));
        insert.bind(4, chinese(random, 8) + QStringLiteral("小学"));
        insert.bind(5, QStringLiteral("138%1").arg(random.bounded(100000000), 8, 10,
                                                   QLatin1Char('0')));
        insert.bind(6, chinese(random, 12));
        insert.bind(7, QStringLiteral("teacher%1@example.com").arg(i));
        insert.bind(8, chinese(random, int(random.bounded(60))));
        insert.step();
    }
    db.execute(QStringLiteral("COMMIT"));
}

void benchmark(long rows) {
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("studbs.db"));
    createNewDatabase(database, Schema::createTables());
    fill(database, rows);
    const QString pdf = folder.filePath(QStringLiteral("teachers.pdf"));

    resetPeakMemory();
    const long long before = statusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    DatabaseReport::writePdf(database, pdf, {ReportDocument::Kind::Teachers});
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const long long growth = statusBytes("VmHWM") - before;
    const long long databaseBytes = QFileInfo(database).size();

    printFigure("teachers", static_cast<long long>(rows));
    printFigure("database_bytes", databaseBytes);
    printFigure("pdf_bytes", static_cast<long long>(QFileInfo(pdf).size()));
    printFigure("report_ms", ms);
    printFigure("peak_memory_growth_bytes", growth);
    printFigure("growth_per_database_byte", double(growth) / double(databaseBytes));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runSizes(argc, argv,
                    {"pellomar-report-bench", "--rows", "teachers", {1000, 100000}, 1, 1000000},
                    benchmark);
}
