#pragma once

#include "NameKeys.h"

#include <QCollator>
#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

// The names of one list with their keys, in the collation order of the Chinese locale,
// and the names that a typed text brings up. Each name's keys are made once and kept
// while the names change around it.
class NameIndex {
public:
    static constexpr int defaultLimit = 50;

    NameIndex();
    ~NameIndex();

    // The names now in the list; empty and repeated ones count once or not at all.
    void setNames(const QStringList& names);
    int size() const { return int(sorted_.size()); }

    // The names that `typed` (trimmed, case and traditional characters ignored) finds:
    // those holding it, and for a name with Chinese characters those whose pinyin or
    // initials start with it. The name itself first, then names starting with it, then
    // the rest, each group in collation order; at most `limit`.
    QStringList complete(const QString& typed, int limit = defaultLimit) const;
    // Whether `name` is in the list exactly as written.
    bool contains(const QString& name) const { return byName_.contains(name); }
    // Names like `typed` when it brings up none itself: those that the longest start of it
    // that brings any up finds (王丽 for 王丽花, wanglih for wanglihau), at most `limit`.
    QStringList alike(const QString& typed, int limit) const;

private:
    struct Entry {
        NameKeys keys;
        QCollatorSortKey sortKey;
    };

    // One kind of key of every name, in collation order, each on a line of its own
    // ("\nkey1\nkey2\n"): a keystroke looks through one run of text instead of visiting
    // every name, which keeps it quick over a hundred thousand names.
    struct KeyLines {
        QString text;
        std::vector<qsizetype> starts; // where each name's key begins
        void build(const std::vector<std::shared_ptr<const Entry>>& sorted, QString NameKeys::*key);
        // The names (their places in the order) whose key holds `needle`, in order, at most
        // `limit`; a needle starting with a line break finds keys starting with the rest.
        std::vector<int> find(const QString& needle, std::size_t limit) const;
    };

    QCollator collator_;
    QHash<QString, std::shared_ptr<const Entry>> byName_;
    std::vector<std::shared_ptr<const Entry>> sorted_;
    KeyLines folded_;
    KeyLines pinyin_;
    KeyLines initials_;
    // The longest key of any name: no longer text can be found.
    qsizetype longestKey_ = 0;
};
