/*
 * Turns a name into the keys it can be searched by, using two ICU transliterators that one shared
 * maker holds. keysOf folds the name first and, when it contains a Han character, derives pinyin
 * and initials from the folded text. prepare starts the construction on another thread once, and
 * instance calls it too, then waits on the shared future.
 */
#include "NameKeyMaker.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <future>
#include <mutex>

namespace {

// Null when ICU cannot create it; transliterated then returns its text unchanged and keysOf leaves
// pinyin and initials empty.
std::unique_ptr<icu::Transliterator> transliterator(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
        icu::UnicodeString(id, -1, US_INV), UTRANS_FORWARD, status));
    if (U_FAILURE(status))
        return nullptr;
    return made;
}

QString transliterated(const icu::Transliterator* with, const QString& text) {
    if (!with)
        return text;
    icu::UnicodeString unicode(reinterpret_cast<const char16_t*>(text.utf16()),
                               int32_t(text.size()));
    with->transliterate(unicode);
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}

bool hasHan(const QString& text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

std::once_flag started;
std::shared_future<std::shared_ptr<const NameKeyMaker>> made;

} // namespace

struct NameKeyMaker::Transliterators {
    std::unique_ptr<icu::Transliterator> pinyin =
        transliterator("Han-Latin/Names; Latin-ASCII; Lower");
    std::unique_ptr<icu::Transliterator> simplified = transliterator("Traditional-Simplified");
};

NameKeyMaker::NameKeyMaker() : icu_(std::make_unique<Transliterators>()) {}

NameKeyMaker::~NameKeyMaker() = default;

void NameKeyMaker::prepare() {
    std::call_once(started, [] {
        made = std::async(std::launch::async, [] {
                   // The constructor is private, so std::make_shared could not call it.
                   return std::shared_ptr<const NameKeyMaker>(new NameKeyMaker);
               }).share();
    });
}

const NameKeyMaker& NameKeyMaker::instance() {
    // A caller that arrives while another is inside call_once waits there, so `made` is assigned
    // before it is read.
    prepare();
    return *made.get();
}

QString NameKeyMaker::folded(const QString& text) const {
    return transliterated(icu_->simplified.get(), text).toCaseFolded();
}

NameKeys NameKeyMaker::keysOf(const QString& name) const {
    NameKeys keys;
    keys.name = name;
    keys.folded = folded(name);
    // A Latin name is found as it is written; its own letters are no pinyin.
    if (!icu_->pinyin || !hasHan(name))
        return keys;
    const QString latin = transliterated(icu_->pinyin.get(), keys.folded);
    // A letter or digit after a separator opens a syllable: "wang li hua" gives pinyin "wanglihua"
    // and initials "wlh".
    bool wordStart = true;
    for (const QChar c : latin) {
        if (c.isLetterOrNumber()) {
            keys.pinyin += c;
            if (wordStart)
                keys.initials += c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return keys;
}
