#include "RecordCommand.h"

#include "DataError.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "Field.h"
#include "RecordSet.h"

#include <QCoreApplication>

void runOn(DataSource& source, RecordCommand command) {
    RecordSet* recordSet = source.recordSet();
    if (!recordSet)
        throw DataError::headed(
            source.name(), QCoreApplication::translate(
                               "RecordSet", "Cannot perform this operation on a closed dataset"));
    (recordSet->*command)();
}

bool hasRecordToDelete(const RecordSet& records) {
    return records.isActive() && !records.isEmpty() && records.canModify();
}

namespace {

// The fields by which a parent knows a record, tried in order: a score by its subject and
// exam, a term by its year and term, a teacher or classmate by name.
QString recordName(const RecordSet& records) {
    const QStringList namingFields[] = {{QStringLiteral("subject"), QStringLiteral("exam")},
                                        {QStringLiteral("myyear"), QStringLiteral("term")},
                                        {QStringLiteral("name")}};
    for (const QStringList& names : namingFields) {
        QStringList parts;
        bool present = true;
        for (const QString& name : names) {
            const Field* field = records.fieldByName(name);
            present = present && field;
            if (field && !field->displayText().trimmed().isEmpty())
                parts << field->displayText().trimmed();
        }
        if (present)
            return parts.join(QLatin1Char(' '));
    }
    return {};
}

} // namespace

bool confirmDelete(const RecordSet& records) {
    QString question = QCoreApplication::translate("RecordCommand", "Delete record?");
    // The record is named only where the catalogue words the named question; otherwise the
    // plain question stands as it always was.
    const char* namedSource = QT_TRANSLATE_NOOP("RecordCommand", "Delete record? (%1)");
    const QString named = QCoreApplication::translate("RecordCommand", namedSource);
    const QString name = recordName(records);
    if (!name.isEmpty() && named != QLatin1String(namedSource))
        question = named.arg(name);
    return Dialogs::current().confirm(QCoreApplication::translate("RecordCommand", "Confirm"),
                                      question);
}
