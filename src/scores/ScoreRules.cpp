/*
 * Checks a pending score record and throws a translated DataError at the first rule it breaks, and
 * gives a new record the year and term it lacks. Fields are looked up by name, and one that the
 * record set does not have is passed over. For the chosen term to satisfy the check, takeTerm has
 * to run before check, which itself changes nothing.
 */
#include "ScoreRules.h"

#include "DataError.h"
#include "Field.h"
#include "RecordSet.h"

#include <QCoreApplication>

namespace ScoreRules {

namespace {

// The field's number, or nothing when it is empty or absent.
std::optional<double> number(const RecordSet& scores, const char* name) {
    const Field* field = scores.fieldByName(QLatin1String(name));
    if (!field || field->isNull())
        return std::nullopt;
    bool ok = false;
    const double value = field->value().toDouble(&ok);
    // Text that is no number counts as not given, so the range rules in check pass over it.
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString label(const RecordSet& scores, const char* name) {
    const Field* field = scores.fieldByName(QLatin1String(name));
    // A field that is absent still gets a readable message, under its column name.
    return field ? field->displayName() : QLatin1String(name);
}

QString shown(double value) {
    // Ten significant digits without trailing zeros, so a message says 100 or 88.5.
    return QString::number(value, 'g', 10);
}

} // namespace

void check(const RecordSet& scores) {
    // A score without its term would show under no term, and the chart could not place it.
    for (const char* part : {"myyear", "term"}) {
        const Field* field = scores.fieldByName(QLatin1String(part));
        // Spaces alone count as empty.
        if (field && field->asString().trimmed().isEmpty())
            throw DataError(QCoreApplication::translate(
                                "ScoreRules",
                                "A score needs its year and term; %1 is empty. Type it, or "
                                "choose the term at the top of the page before adding scores")
                                .arg(label(scores, part)));
    }
    const std::optional<double> full = number(scores, "fullmarks");
    // Tested before the score, so that the upper limit used below is always above 0.
    if (full && *full <= 0)
        throw DataError(QCoreApplication::translate(
                            "ScoreRules",
                            "%1 must be more than 0, not %2. Type the most points the exam "
                            "gives, such as 100")
                            .arg(label(scores, "fullmarks"), shown(*full)));
    const std::optional<double> score = number(scores, "score");
    if (score && *score < 0)
        throw DataError(
            QCoreApplication::translate(
                "ScoreRules", "%1 cannot be below 0, not %2. Type the points the exam gave")
                .arg(label(scores, "score"), shown(*score)));
    // Without full marks a score counts against the table's default of 100.
    const double most = full.value_or(100);
    // With no full marks given, 110 is refused against 100; with full marks of 120 it passes.
    if (score && *score > most)
        throw DataError(QCoreApplication::translate(
                            "ScoreRules",
                            "%1 cannot be more than the full marks (%2), not %3. Correct the "
                            "score or the full marks")
                            .arg(label(scores, "score"), shown(most), shown(*score)));
    // A ranking of 0 is refused because ScoreHistory::Point uses 0 for no ranking given.
    const std::optional<double> ranking = number(scores, "ranking");
    if (ranking && *ranking < 1)
        throw DataError(QCoreApplication::translate(
                            "ScoreRules",
                            "%1 must be 1 or more, not %2. Type the place in the class, 1 "
                            "for the first")
                            .arg(label(scores, "ranking"), shown(*ranking)));
}

void takeTerm(RecordSet& scores, const ScoreHistory::Term& term) {
    // A stored score being edited is not filled in, so opening an old record under another term
    // cannot move it there.
    if (scores.state() != RecordState::Insert)
        return;
    // Each part typed stays: only an empty one takes the term's.
    Field* year = scores.fieldByName(QStringLiteral("myyear"));
    if (year && year->isNull())
        year->setValue(term.year);
    Field* name = scores.fieldByName(QStringLiteral("term"));
    if (name && name->isNull())
        name->setValue(term.term);
}

} // namespace ScoreRules
