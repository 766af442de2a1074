#pragma once

#include "RecordSet.h"

#include <QStringList>
#include <QVariant>

// A named parameter of a query, with the properties it was stored with.
struct Parameter {
    QString name;
    int size = 510;
    QVariant value; // null until set
};

// A record set over the rows a parameterised statement returns. Named markers (:name)
// become positional ones and the values are always bound, never put into the text.
class Query : public RecordSet {
public:
    Query(QString name, Connection& connection, QStringList sql, std::vector<Parameter> params);

    // The lines, each followed by CR LF, with every :name marker turned into "?".
    QString commandText() const;
    // The marker names in the order they stand in the text.
    QStringList markerNames() const;

    Parameter& parameter(const QString& name); // "Parameter '%s' not found"
    // Sets the text exactly as given; a text longer than the size grows the size.
    void setParameterText(const QString& name, const QString& text);
    // Gives the parameter each of `texts` in turn: the next open runs the statement once
    // for each and keeps the rows of every run, in the order of the texts. The parameter
    // holds the first; setting it again ends the turns.
    void setParameterTexts(const QString& name, const QStringList& texts);

protected:
    OpenStatement prepareOpen() override;
    bool bindNextRun(SqliteStatement& statement) override;
    // The rows its search found, and its own.
    bool showsRowsInsertedElsewhere() const override { return false; }

private:
    QString joinedText() const;
    // Binds every marker, the one taking turns with its text of the run `run`.
    void bindAll(SqliteStatement& statement, qsizetype run);

    QStringList sql_;
    std::vector<Parameter> params_;
    // The parameter taking turns, its texts, and the run the open has reached.
    QString turnsOf_;
    QStringList turns_;
    qsizetype run_ = 0;
};
