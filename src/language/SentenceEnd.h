#pragma once

#include <QString>

// How a message a person reads ends as a sentence, with one full stop: a Chinese one gets
// "。" unless it ends in punctuation already; other text follows `latin`.
namespace SentenceEnd {

enum class Latin {
    // "." when the last character sorts after "." (a letter, a digit), as the error report
    // has it; not after a space, a bracket, a quotation mark, "!" or ".".
    AfterLaterCharacter,
    // "." unless the text ends in one, as the last-chance report has it.
    UnlessFullStop,
    // Nothing: the database tool's English lines stand as written.
    None,
};

// The full stop that ends `message`; empty when it needs none.
QString stop(const QString& message, Latin latin);

// `message` with the stop that ends it.
QString withStop(const QString& message, Latin latin);

} // namespace SentenceEnd
