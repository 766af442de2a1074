/*
 * Runs a stored SQL text with named markers as a record set. One scan serves both sides:
 * commandText puts a question mark where markerNames lists a name, so the n-th name belongs to the
 * n-th placeholder. prepareOpen binds the values for the first run, and bindNextRun binds the same
 * statement again for each further text of a parameter taking turns.
 */
#include "Query.h"

#include "Connection.h"
#include "DataError.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Walks the text outside quotes and calls `marker` for every :name.
template <typename OnText, typename OnMarker>
void scanMarkers(const QString& text, OnText onText, OnMarker onMarker) {
    // Null outside quotes. A doubled quote closes and reopens at once, so 'it''s :x' is passed on
    // as text with no marker in it.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            onText(c);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            onText(c);
        } else if (c == QLatin1Char(':') && i + 1 < text.size() && isNameChar(text[i + 1])) {
            qsizetype end = i + 1;
            while (end < text.size() && isNameChar(text[end]))
                ++end;
            onMarker(text.mid(i + 1, end - i - 1));
            // The loop adds one itself. In ":id)" end is 3, i becomes 2, and the bracket is the
            // next character read.
            i = end - 1;
        } else {
            onText(c);
        }
    }
}

} // namespace

Query::Query(QString name, Connection& connection, QStringList sql, std::vector<Parameter> params)
    : RecordSet(std::move(name), connection), sql_(std::move(sql)), params_(std::move(params)) {}

QString Query::joinedText() const {
    QString text;
    for (const QString& line : sql_)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString Query::commandText() const {
    QString out;
    scanMarkers(
        joinedText(), [&](QChar c) { out += c; }, [&](const QString&) { out += QLatin1Char('?'); });
    return out;
}

QStringList Query::markerNames() const {
    QStringList names;
    scanMarkers(
        joinedText(), [](QChar) {}, [&](const QString& name) { names << name; });
    return names;
}

Parameter& Query::parameter(const QString& name) {
    for (Parameter& p : params_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw DataError::headed(
        this->name(),
        QCoreApplication::translate("RecordSet", "Parameter '%1' not found").arg(name));
}

void Query::setParameterText(const QString& name, const QString& text) {
    Parameter& p = parameter(name);
    // The size only grows; a shorter text leaves it as it is.
    if (text.size() > p.size)
        p.size = int(text.size());
    p.value = text;
    // Setting the text of any parameter ends the turns, so the others have to be set before
    // setParameterTexts is called.
    turnsOf_.clear();
    turns_.clear();
}

void Query::setParameterTexts(const QString& name, const QStringList& texts) {
    setParameterText(name, texts.value(0));
    Parameter& p = parameter(name);
    for (const QString& text : texts)
        p.size = std::max(p.size, int(text.size()));
    if (texts.size() > 1) {
        // Takes the stored spelling of the name, because bindAll compares it with letter case.
        turnsOf_ = p.name;
        turns_ = texts;
    }
}

void Query::bindAll(SqliteStatement& statement, qsizetype run) {
    const QStringList names = markerNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Parameter& p = parameter(names[i]);
        const bool takesTurns = !turns_.isEmpty() && p.name == turnsOf_;
        // SQLite counts placeholders from 1. A name used twice in the text is bound at both
        // places.
        statement.bind(int(i) + 1, takesTurns ? QVariant(turns_.at(run)) : p.value);
    }
}

RecordSet::OpenStatement Query::prepareOpen() {
    SqliteStatement statement = connection().database().prepare(commandText());
    run_ = 0;
    bindAll(statement, run_);
    // Its own text cannot be made to return the rowids: its rows are found by their values.
    return {std::move(statement)};
}

bool Query::bindNextRun(SqliteStatement& statement) {
    // Three texts make the runs 0, 1 and 2, so this answers true twice. Without turns the list is
    // empty and the answer is false at once.
    if (run_ + 1 >= turns_.size())
        return false;
    // SQLite refuses new values for a statement that was stepped and not reset.
    statement.reset();
    bindAll(statement, ++run_);
    return true;
}
