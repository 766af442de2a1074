// pellomar-name-bench: one keystroke's completion in the name search box, over a list of
// names, against a plain substring scan of the same names, in the same run.
//
//   pellomar-name-bench [--names N]
//
// Prints one "name: value" line per figure for each size, ending with the ratio.

#include "BenchRun.h"
#include "DatabaseMessages.h"
#include "NameIndex.h"
#include "NameKeyMaker.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Names as a school list has them: a common surname and one or two given characters,
// and a few Latin names among them.
QStringList madeUpNames(long count) {
    const QString surnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐"
                                            "许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈");
    const QString given = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英"
                                         "华玉萍红娥玲芬燕彬鹏辉建国文斌宇浩凯晨子涵欣怡梓萱");
    const QStringList latin{"Anna", "Li Lei", "Tom", "Mary", "Ben", "Lucy"};
    std::uint32_t seed = 20261215;
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(below));
    };
    QStringList names;
    names.reserve(count);
    for (long i = 0; i < count; ++i) {
        if (next(50) == 0) {
            names << latin.at(next(int(latin.size()))) + QString::number(i);
            continue;
        }
        QString name = surnames.at(next(int(surnames.size())));
        const int givenCount = 1 + next(2);
        for (int g = 0; g < givenCount; ++g)
            name += given.at(next(int(given.size())));
        names << name;
    }
    return names;
}

// What a parent types, keystroke by keystroke.
const QStringList keystrokes{"w",    "wa", "wan", "wang", "wangl", "wangli", "wlh", "张",
                             "张伟", "丽", "zh",  "zhw",  "an",    "曾",     "林"};

} // namespace

int main(int argc, char** argv) {
    DatabaseMessages::install();
    const SizeOption option{"pellomar-name-bench", "--names", "names in the list",
                            {1000, 100000},        1,         2000000};
    return runSizes(argc, argv, option, [](long count) {
        const QStringList names = madeUpNames(count);
        printFigure("names", static_cast<long long>(count));

        Clock::time_point start = Clock::now();
        NameKeyMaker::instance();
        printFigure("transliterators_made_ms", millisecondsSince(start));

        NameIndex index;
        start = Clock::now();
        index.setNames(names);
        printFigure("keys_made_ms", millisecondsSince(start));
        printFigure("distinct_names", static_cast<long long>(index.size()));

        // The names once more, one changed: what a written name costs.
        QStringList changed = names;
        changed.back() = QStringLiteral("王丽华");
        start = Clock::now();
        index.setNames(changed);
        printFigure("names_read_again_ms", millisecondsSince(start));

        double completion = 0;
        double worst = 0;
        qsizetype offered = 0;
        for (const QString& typed : keystrokes) {
            start = Clock::now();
            offered += index.complete(typed).size();
            const double took = millisecondsSince(start);
            completion += took;
            worst = std::max(worst, took);
        }
        double scan = 0;
        qsizetype found = 0;
        for (const QString& typed : keystrokes) {
            start = Clock::now();
            QStringList hits;
            for (const QString& name : changed)
                if (name.contains(typed, Qt::CaseInsensitive))
                    hits << name;
            found += hits.size();
            scan += millisecondsSince(start);
        }
        const double perKeystroke = completion / double(keystrokes.size());
        const double scanPerKeystroke = scan / double(keystrokes.size());
        printFigure("offered", static_cast<long long>(offered));
        printFigure("substring_hits", static_cast<long long>(found));
        printFigure("keystroke_ms", perKeystroke);
        printFigure("keystroke_worst_ms", worst);
        printFigure("substring_scan_ms", scanPerKeystroke);
        printFigure("keystroke_to_scan_ratio", perKeystroke / scanPerKeystroke);
    });
}
