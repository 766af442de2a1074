#include "DataComponents.h"

#include "DataError.h"
#include "DatabaseCheck.h"
#include "DeclaredFields.h"
#include "ScoreHistory.h"
#include "SqliteError.h"

#include <QCoreApplication>

namespace {

// The component names that head messages, for the catalogue to name what each one shows.
[[maybe_unused]] const char* const componentNames[] = {
    QT_TRANSLATE_NOOP("ComponentName", "stucon"),
    QT_TRANSLATE_NOOP("ComponentName", "stuADOTable"),
    QT_TRANSLATE_NOOP("ComponentName", "stuDataSource"),
    QT_TRANSLATE_NOOP("ComponentName", "teachADOTable"),
    QT_TRANSLATE_NOOP("ComponentName", "teachADOQuery"),
    QT_TRANSLATE_NOOP("ComponentName", "teachDataSource"),
    QT_TRANSLATE_NOOP("ComponentName", "mystuADOTable"),
    QT_TRANSLATE_NOOP("ComponentName", "mystuADOQuery"),
    QT_TRANSLATE_NOOP("ComponentName", "mystuDataSource"),
    QT_TRANSLATE_NOOP("ComponentName", "scoreADOQuery"),
    QT_TRANSLATE_NOOP("ComponentName", "scoreDataSource"),
};

std::vector<Parameter> nameParameter() {
    Parameter name;
    name.name = QStringLiteral("name");
    return {name};
}

// Every score while `everything` is 1; else those of the term myyear, term (either null).
std::vector<Parameter> termParameters() {
    Parameter everything;
    everything.name = QStringLiteral("everything");
    everything.value = 1;
    Parameter year;
    year.name = QStringLiteral("myyear");
    Parameter term;
    term.name = QStringLiteral("term");
    return {everything, year, term};
}

} // namespace

DataComponents::DataComponents(const QString& databasePath)
    : connection(QStringLiteral("stucon"), databasePath),
      studyTable(QStringLiteral("stuADOTable"), connection, QStringLiteral("student")),
      studySource(QStringLiteral("stuDataSource"), &studyTable),
      teachersTable(QStringLiteral("teachADOTable"), connection, QStringLiteral("teacher")),
      teachersQuery(QStringLiteral("teachADOQuery"), connection,
                    {QStringLiteral("select * from teacher"), QStringLiteral("where name=:name")},
                    nameParameter()),
      teachersSource(QStringLiteral("teachDataSource"), &teachersTable),
      classmatesTable(QStringLiteral("mystuADOTable"), connection, QStringLiteral("mystudents")),
      classmatesSource(QStringLiteral("mystuDataSource"), &classmatesTable),
      classmatesQuery(QStringLiteral("mystuADOQuery"), connection,
                      {QStringLiteral("select * from mystudents"),
                       QStringLiteral("where name =:name"), QString()},
                      nameParameter()),
      scoresQuery(QStringLiteral("scoreADOQuery"), connection,
                  {QStringLiteral("select * from score"),
                   QStringLiteral("where :everything = 1 or (myyear is :myyear and term is :term)"),
                   QStringLiteral("order by id")},
                  termParameters()),
      scoresSource(QStringLiteral("scoreDataSource"), &scoresQuery) {
    teachersTable.setFieldDefs(DeclaredFields::teachTable());
    teachersQuery.setFieldDefs(DeclaredFields::teachQuery());
    classmatesTable.setFieldDefs(DeclaredFields::mystuTable());
    classmatesQuery.setFieldDefs(DeclaredFields::mystuQuery());
    scoresQuery.setFieldDefs(DeclaredFields::scoreQuery());
}

DataComponents::~DataComponents() {
    // Unsaved edits and inserts are dropped without writing; record sets close before
    // the connection. A control that fails while hearing of it cannot stop the closing,
    // and there is no one left to report it to.
    for (RecordSet* set :
         std::initializer_list<RecordSet*>{&scoresQuery, &classmatesQuery, &classmatesTable,
                                           &teachersQuery, &teachersTable, &studyTable}) {
        try {
            set->close();
        } catch (...) {
        }
    }
    connection.close();
}

void DataComponents::open(const std::function<void(const DataError&)>& report) {
    bool locked = false;
    auto noteWhyNotOpen = [this](const DataError& error) {
        if (!connection.isOpen() && whyNotOpen_.isEmpty())
            whyNotOpen_ = error.message();
    };
    auto attempt = [&, this](const std::function<void()>& step) {
        try {
            step();
        } catch (const FileLockedError& error) {
            locked = true;
            connection.refuse(std::current_exception());
            noteWhyNotOpen(error);
            report(error);
        } catch (const DataError& error) {
            noteWhyNotOpen(error);
            report(error);
        }
    };
    attempt([this] { openConnection(); });
    for (Table* table : {&studyTable, &teachersTable, &classmatesTable}) {
        // Each table would wait for the same lock again and report it again.
        if (locked)
            return;
        attempt([this, table] {
            openConnection();
            table->open();
        });
    }
    if (!locked && connection.isOpen())
        attempt([this] {
            if (ScoreHistory::hasScoreTable(connection.database()))
                scoresQuery.open();
        });
}

void DataComponents::openConnection() {
    if (connection.isOpen())
        return;
    connection.open();
    // A file without the program's tables is closed again untouched and stays closed, so
    // that nothing is ever written to it.
    try {
        DatabaseCheck::requireProgramTables(connection.database());
    } catch (const DataError&) {
        connection.refuse(std::current_exception());
        throw;
    }
}
