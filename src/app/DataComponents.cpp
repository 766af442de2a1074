#include "DataComponents.h"

#include "DataError.h"
#include "DatabaseCheck.h"
#include "DeclaredFields.h"

namespace {

std::vector<Parameter> nameParameter() {
    Parameter name;
    name.name = QStringLiteral("name");
    return {name};
}

} // namespace

DataComponents::DataComponents(const QString& databasePath)
    : stucon(QStringLiteral("stucon"), databasePath),
      stuADOTable(QStringLiteral("stuADOTable"), stucon, QStringLiteral("student")),
      stuDataSource(QStringLiteral("stuDataSource"), &stuADOTable),
      teachADOTable(QStringLiteral("teachADOTable"), stucon, QStringLiteral("teacher")),
      teachADOQuery(QStringLiteral("teachADOQuery"), stucon,
                    {QStringLiteral("select * from teacher"), QStringLiteral("where name=:name")},
                    nameParameter()),
      teachDataSource(QStringLiteral("teachDataSource"), &teachADOTable),
      mystuADOTable(QStringLiteral("mystuADOTable"), stucon, QStringLiteral("mystudents")),
      mystuDataSource(QStringLiteral("mystuDataSource"), &mystuADOTable),
      mystuADOQuery(QStringLiteral("mystuADOQuery"), stucon,
                    {QStringLiteral("select * from mystudents"),
                     QStringLiteral("where name =:name"), QString()},
                    nameParameter()) {
    teachADOTable.setFieldDefs(DeclaredFields::teachTable());
    teachADOQuery.setFieldDefs(DeclaredFields::teachQuery());
    mystuADOTable.setFieldDefs(DeclaredFields::mystuTable());
    mystuADOQuery.setFieldDefs(DeclaredFields::mystuQuery());
}

DataComponents::~DataComponents() {
    // Unsaved edits and inserts are dropped without writing; record sets close before
    // the connection. A control that fails while hearing of it cannot stop the closing,
    // and there is no one left to report it to.
    for (RecordSet* set : std::initializer_list<RecordSet*>{
             &mystuADOQuery, &mystuADOTable, &teachADOQuery, &teachADOTable, &stuADOTable}) {
        try {
            set->close();
        } catch (...) {
        }
    }
    stucon.close();
}

void DataComponents::open(const std::function<void(const DataError&)>& report) {
    bool locked = false;
    auto attempt = [&, this](const std::function<void()>& step) {
        try {
            step();
        } catch (const FileLockedError& error) {
            locked = true;
            stucon.refuse(std::current_exception());
            report(error);
        } catch (const DataError& error) {
            report(error);
        }
    };
    attempt([this] { openConnection(); });
    for (Table* table : {&stuADOTable, &teachADOTable, &mystuADOTable}) {
        // Each table would wait for the same lock again and report it again.
        if (locked)
            return;
        attempt([this, table] {
            openConnection();
            table->open();
        });
    }
}

void DataComponents::openConnection() {
    if (stucon.isOpen())
        return;
    stucon.open();
    // A file without the program's tables is closed again untouched and stays closed, so
    // that nothing is ever written to it.
    try {
        DatabaseCheck::requireProgramTables(stucon.database());
    } catch (const DataError&) {
        stucon.refuse(std::current_exception());
        throw;
    }
}
