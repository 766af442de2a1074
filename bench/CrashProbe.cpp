// pellomar-crash-probe: kills a writing Pellomar engine at random moments and checks that
// every write it acknowledged is in the file afterwards and that the file stays sound.
//
//   pellomar-crash-probe [--runs N]
//
// Each run starts this program again as a writer on one shared database: it adds teachers
// and changes telephones through the record sets, as the pages do, and prints the number of
// each write once its post has returned. After a random 20 to 400 ms the writer is killed
// with SIGKILL; the file is then read back. Prints one "name: value" line per figure.

#include "BenchRun.h"
#include "DataComponents.h"
#include "DatabaseMessages.h"
#include "Field.h"
#include "NewDatabase.h"
#include "Schema.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// A new teacher "probe N" for each even N; for an odd N the telephone of the newest
// teacher becomes N. The number goes out only after the post returned.
[[noreturn]] void write(const QString& path, long start) {
    DataComponents data(path);
    data.connection.open();
    data.teachersTable.open();
    for (long n = start;; ++n) {
        if (n % 2 == 0) {
            data.teachersTable.append();
            data.teachersTable.fieldByName(QStringLiteral("name"))
                ->setText(QStringLiteral("probe %1").arg(n));
        } else {
            data.teachersTable.last();
            data.teachersTable.edit();
            data.teachersTable.fieldByName(QStringLiteral("telephone"))
                ->setText(QString::number(n));
        }
        data.teachersTable.post();
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}

struct Figures {
    long long runs = 0;
    long long acknowledged = 0;
    long long lost = 0;
    long long unsound = 0;
};

// The writes of `acknowledged` that the file does not hold. Each teacher gets one
// telephone, the number after its own, so no acknowledged value is ever overwritten.
long long lostWrites(const QString& path, const QList<long>& acknowledged) {
    SqliteDatabase db;
    db.open(path);
    QHash<QString, QString> telephones;
    SqliteStatement rows = db.prepare(QStringLiteral("SELECT name, telephone FROM teacher"));
    while (rows.step())
        telephones.insert(rows.value(0).toString(), rows.value(1).toString());
    long long lost = 0;
    for (const long n : acknowledged) {
        const QString teacher = QStringLiteral("probe %1").arg(n - n % 2);
        const bool held = n % 2 == 0 ? telephones.contains(teacher)
                                     : telephones.value(teacher) == QString::number(n);
        lost += held ? 0 : 1;
    }
    return lost;
}

bool isSound(const QString& path) {
    SqliteDatabase db;
    db.open(path);
    SqliteStatement check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    return check.step() && check.value(0).toString() == QLatin1String("ok");
}

void probe(long runs) {
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    const QString path = folder.filePath(QStringLiteral("probe.db"));
    createNewDatabase(path, Schema::createTables());
    Figures figures;
    long next = 0;
    for (long run = 0; run < runs; ++run) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--write"), path, QString::number(next)});
        if (!writer.waitForStarted())
            throw std::runtime_error("cannot start the writer");
        QThread::msleep(20 + QRandomGenerator::global()->bounded(380));
        writer.kill();
        writer.waitForFinished();
        QList<long> acknowledged;
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                acknowledged << line.toLong();
        ++figures.runs;
        figures.acknowledged += acknowledged.size();
        figures.lost += lostWrites(path, acknowledged);
        figures.unsound += isSound(path) ? 0 : 1;
        // Numbers are never reused, so a write of an earlier run cannot stand in for one
        // of this run; an even start keeps "add, then change" in step.
        next = (acknowledged.isEmpty() ? next : acknowledged.last() + 1) + 2;
        next += next % 2;
    }
    printFigure("runs", figures.runs);
    printFigure("acknowledged_writes", figures.acknowledged);
    printFigure("lost_writes", figures.lost);
    printFigure("unsound_files", figures.unsound);
    if (figures.lost > 0 || figures.unsound > 0)
        throw std::runtime_error("acknowledged writes were lost or the file was damaged");
}

} // namespace

int main(int argc, char** argv) {
    DatabaseMessages::install();
    QCoreApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        try {
            write(QString::fromLocal8Bit(argv[2]), std::strtol(argv[3], nullptr, 10));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "pellomar-crash-probe: %s\n", error.what());
            return 1;
        }
    }
    return runSizes(argc, argv, {"pellomar-crash-probe", "--runs", "runs killed", {100}, 1, 100000},
                    [](long runs) { probe(runs); });
}
