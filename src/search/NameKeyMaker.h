#pragma once

#include "NameKeys.h"

#include <memory>

// Makes the keys of names with ICU's transliterators: "Han-Latin/Names; Latin-ASCII;
// Lower" for the pinyin (the Names variant reads surnames as surnames: 曾 zeng, 单 shan)
// and "Traditional-Simplified" for the folding. Creating them takes a good part of a
// second, so the program has one maker, made on a thread of its own as soon as a page
// with a search box is first shown (not while the window's first paint is being made),
// before the first keystroke asks for it. Without ICU's data the maker
// still folds case, and names are found by their parts only.
class NameKeyMaker {
public:
    // Starts making the maker, unless that has begun; returns at once.
    static void prepare();
    // The maker; waits for it while it is still being made.
    static const NameKeyMaker& instance();

    ~NameKeyMaker();
    NameKeyMaker(const NameKeyMaker&) = delete;
    NameKeyMaker& operator=(const NameKeyMaker&) = delete;

    NameKeys keysOf(const QString& name) const;
    // Simplified characters, case folded: how a typed text meets a name's folded key.
    QString folded(const QString& text) const;

private:
    NameKeyMaker();

    struct Transliterators; // ICU's, kept out of the readers of this header
    std::unique_ptr<Transliterators> icu_;
};
