#include "NameIndex.h"

#include "NameKeyMaker.h"
#include "SearchText.h"

#include <algorithm>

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

NameIndex::NameIndex() : collator_(QLocale(QLocale::Chinese, QLocale::China)) {
    NameKeyMaker::prepare();
}

NameIndex::~NameIndex() = default;

void NameIndex::setNames(const QStringList& names) {
    QHash<QString, std::shared_ptr<const Entry>> kept;
    kept.reserve(names.size());
    for (const QString& name : names) {
        if (name.isEmpty() || kept.contains(name))
            continue;
        auto known = byName_.constFind(name);
        if (known != byName_.constEnd()) {
            kept.insert(name, *known);
            continue;
        }
        const NameKeys keys = NameKeyMaker::instance().keysOf(name);
        kept.insert(name, std::make_shared<const Entry>(Entry{keys, collator_.sortKey(name)}));
    }
    byName_ = std::move(kept);
    sorted_.assign(byName_.cbegin(), byName_.cend());
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) {
        const int order = a->sortKey.compare(b->sortKey);
        return order != 0 ? order < 0 : a->keys.name < b->keys.name;
    });
}

QStringList NameIndex::complete(const QString& typed, int limit) const {
    const QString text = SearchText::trimmed(typed);
    if (text.isEmpty() || limit <= 0 || sorted_.empty())
        return {};
    const QString folded = NameKeyMaker::instance().folded(text);
    // Pinyin is typed with or without the spaces between syllables.
    QString compact = folded;
    compact.remove(u' ');
    const bool pinyin = isPinyinText(compact);

    QStringList exact;
    QStringList start;
    QStringList rest;
    for (const auto& entry : sorted_) {
        const NameKeys& keys = entry->keys;
        if (keys.folded == folded) {
            exact << keys.name;
            continue;
        }
        // Once the first two groups fill the list, only the name itself can still join.
        if (exact.size() + start.size() >= limit)
            continue;
        if (keys.folded.startsWith(folded) ||
            (pinyin && !keys.pinyin.isEmpty() &&
             (keys.pinyin.startsWith(compact) || keys.initials.startsWith(compact))))
            start << keys.name;
        else if (rest.size() < limit && keys.folded.contains(folded))
            rest << keys.name;
    }
    QStringList offered = exact + start + rest;
    if (offered.size() > limit)
        offered.resize(limit);
    return offered;
}
