#include "Connection.h"

#include "Notice.h"
#include "RecordSet.h"
#include "RowChange.h"

#include <QStringList>

#include <algorithm>

Connection::Connection(QString name, const QString& databasePath) : name_(std::move(name)) {
    const QString empty;
    entries_ = {
        {QStringLiteral("Provider"), QStringLiteral("Pellomar.SQLite.3")},
        {QStringLiteral("Password"), empty},
        {QStringLiteral("User ID"), QStringLiteral("Admin")},
        {QStringLiteral("Data Source"), databasePath},
        {QStringLiteral("Mode"), QStringLiteral("Share Deny None")},
        {QStringLiteral("Extended Properties"), empty},
        {QStringLiteral("Locale Identifier"), QStringLiteral("2052")},
        {QStringLiteral("Jet OLEDB:System database"), empty},
        {QStringLiteral("Jet OLEDB:Registry Path"), empty},
        {QStringLiteral("Jet OLEDB:Database Password"), empty},
        {QStringLiteral("Jet OLEDB:Engine Type"), QStringLiteral("4")},
        {QStringLiteral("Jet OLEDB:Database Locking Mode"), QStringLiteral("0")},
        {QStringLiteral("Jet OLEDB:Global Partial Bulk Ops"), QStringLiteral("2")},
        {QStringLiteral("Jet OLEDB:Global Bulk Transactions"), QStringLiteral("1")},
        {QStringLiteral("Jet OLEDB:New Database Password"), empty},
        {QStringLiteral("Jet OLEDB:Create System Database"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:Encrypt Database"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:Don't Copy Locale on Compact"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:Compact Without Replica Repair"), QStringLiteral("False")},
        {QStringLiteral("Jet OLEDB:SFP"), QStringLiteral("False")},
    };
}

QString Connection::connectionString() const {
    QStringList parts;
    for (const auto& [key, value] : entries_) {
        QString written = value;
        if (written.isEmpty() || written.contains(QLatin1Char(';')))
            written = QLatin1Char('"') + written.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                      QLatin1Char('"');
        parts << key + QLatin1Char('=') + written;
    }
    return parts.join(QLatin1Char(';'));
}

QString Connection::entry(const QString& key) const {
    for (const auto& [k, value] : entries_)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return QString();
}

void Connection::open() {
    if (refusal_)
        std::rethrow_exception(refusal_);
    if (!database_.isOpen())
        database_.open(databasePath());
}

void Connection::refuse(std::exception_ptr reason) {
    close();
    refusal_ = std::move(reason);
}

void Connection::close() {
    database_.close();
}

void Connection::attach(RecordSet* recordSet) {
    recordSets_.push_back(recordSet);
}

void Connection::detach(RecordSet* recordSet) noexcept {
    recordSets_.erase(std::remove(recordSets_.begin(), recordSets_.end(), recordSet),
                      recordSets_.end());
}

void Connection::rowWritten(const RecordSet& writer, const RowChange& change) {
    tellEach(recordSets_, Notice{Notice::DataSetChanged}, [&](RecordSet& recordSet) {
        if (&recordSet != &writer)
            recordSet.rowWrittenElsewhere(change);
    });
}
