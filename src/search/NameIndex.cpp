/*
 * Finds names for typed text by searching three long strings that hold the folded, pinyin and
 * initials keys of all names. setNames fixes one order in sorted_ and builds the three strings
 * from it, so a place number means the same name in each. complete merges its results by those
 * numbers, and alike calls it with ever shorter text. A change to sorted_ therefore needs all
 * three rebuilt.
 */
#include "NameIndex.h"

#include "NameKeyMaker.h"
#include "SearchText.h"

#include <algorithm>
#include <iterator>

namespace {

bool isPinyinText(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!(c >= u'a' && c <= u'z') && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

} // namespace

NameIndex::NameIndex() : collator_(QLocale(QLocale::Chinese, QLocale::China)) {}

NameIndex::~NameIndex() = default;

void NameIndex::setNames(const QStringList& names) {
    QHash<QString, std::shared_ptr<const Entry>> kept;
    kept.reserve(names.size());
    for (const QString& name : names) {
        if (name.isEmpty() || kept.contains(name))
            continue;
        auto known = byName_.constFind(name);
        if (known != byName_.constEnd()) {
            // The entry is shared, not remade; names no longer listed go when byName_ is replaced
            // below.
            kept.insert(name, *known);
            continue;
        }
        const NameKeys keys = NameKeyMaker::instance().keysOf(name);
        kept.insert(name, std::make_shared<const Entry>(Entry{keys, collator_.sortKey(name)}));
    }
    byName_ = std::move(kept);
    sorted_.assign(byName_.cbegin(), byName_.cend());
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) {
        // Names that collate as equal are ordered by their text, since the hash they come from has
        // no dependable order.
        const int order = a->sortKey.compare(b->sortKey);
        return order != 0 ? order < 0 : a->keys.name < b->keys.name;
    });
    longestKey_ = 0;
    for (const auto& entry : sorted_)
        for (const QString* key : {&entry->keys.folded, &entry->keys.pinyin, &entry->keys.initials})
            longestKey_ = std::max(longestKey_, key->size());
    folded_.build(sorted_, &NameKeys::folded);
    pinyin_.build(sorted_, &NameKeys::pinyin);
    initials_.build(sorted_, &NameKeys::initials);
}

QStringList NameIndex::complete(const QString& typed, int limit) const {
    const QString text = SearchText::trimmed(typed);
    // A line break separates the keys, so text holding one could match across two names.
    if (text.isEmpty() || limit <= 0 || sorted_.empty() || text.contains(u'\n'))
        return {};
    const QString folded = NameKeyMaker::instance().folded(text);
    // Pinyin is typed with or without the spaces between syllables.
    QString compact = folded;
    compact.remove(u' ');
    const bool pinyin = isPinyinText(compact);
    const QString lineBreak(u'\n');

    // Breaks on both sides match only a whole key. The places come back ascending, which the
    // binary searches below need.
    const std::vector<int> exact = folded_.find(lineBreak + folded + lineBreak, sorted_.size());
    auto notExact = [&exact](int place) {
        return !std::binary_search(exact.begin(), exact.end(), place);
    };
    // Names starting with the text or whose pinyin does; the name itself is no start.
    const std::size_t wanted = std::size_t(limit) + exact.size();
    std::vector<int> start = folded_.find(lineBreak + folded, wanted);
    if (pinyin) {
        for (const KeyLines* keys : {&pinyin_, &initials_}) {
            const std::vector<int> more = keys->find(lineBreak + compact, wanted);
            std::vector<int> both;
            // Both lists are ascending, as set_union requires, and a name found by two keys is
            // kept once.
            std::set_union(start.begin(), start.end(), more.begin(), more.end(),
                           std::back_inserter(both));
            start = std::move(both);
        }
    }
    std::erase_if(start, [&](int place) { return !notExact(place); });
    if (start.size() > std::size_t(limit))
        start.resize(std::size_t(limit));
    // This search finds the exact and starting names again, so it asks for that many more before
    // they are taken out.
    std::vector<int> rest = folded_.find(folded, wanted + start.size());
    std::erase_if(rest, [&](int place) {
        return !notExact(place) || std::binary_search(start.begin(), start.end(), place);
    });

    QStringList offered;
    for (const std::vector<int>* group :
         std::initializer_list<const std::vector<int>*>{&exact, &start, &rest})
        for (const int place : *group) {
            if (offered.size() == limit)
                return offered;
            offered << sorted_[std::size_t(place)]->keys.name;
        }
    return offered;
}

QStringList NameIndex::alike(const QString& typed, int limit) const {
    // Cutting to the longest key first spares a fruitless search for each surplus character.
    QString text = SearchText::trimmed(typed).left(longestKey_);
    while (!text.isEmpty()) {
        const QStringList found = complete(text, limit);
        if (!found.isEmpty())
            return found;
        text.chop(1);
        // Chopping "li w" leaves "li " with a space at its end.
        text = SearchText::trimmed(text);
    }
    return {};
}

void NameIndex::KeyLines::build(const std::vector<std::shared_ptr<const Entry>>& sorted,
                                QString NameKeys::*key) {
    text = QStringLiteral("\n");
    starts.clear();
    starts.reserve(sorted.size());
    for (const auto& entry : sorted) {
        starts.push_back(text.size());
        // A line break stored inside a name would end its line early.
        const QString& value = entry->keys.*key;
        text += value.contains(u'\n') ? QString(value).replace(u'\n', u' ') : value;
        text += u'\n';
    }
}

std::vector<int> NameIndex::KeyLines::find(const QString& needle, std::size_t limit) const {
    std::vector<int> places;
    // A match of a line-start needle begins at the break before the key.
    const qsizetype lead = needle.startsWith(u'\n') ? 1 : 0;
    qsizetype from = 0;
    while (places.size() < limit) {
        const qsizetype at = text.indexOf(needle, from);
        if (at < 0)
            break;
        // The last start not beyond the match owns it. In "\nli\nwang\n" the starts are 1 and 4;
        // "\nwang" matches at 3, and only with lead added does it belong to the second name.
        const auto next = std::upper_bound(starts.begin(), starts.end(), at + lead);
        places.push_back(int(next - starts.begin()) - 1);
        if (next == starts.end())
            break;
        // Skipping the rest of this key lists each name once; stepping back by lead keeps the
        // break that a line-start needle must match.
        from = *next - lead; // on to the next name's key
    }
    return places;
}
