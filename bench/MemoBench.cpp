// pellomar-memo-bench: one keystroke into the study page's memo holding a long text on
// one line (Chinese and Latin words; a run of letters without a place to break), against a
// keystroke into the memo holding a short text, in the same run.
//
//   pellomar-memo-bench [--bytes N]
//
// Prints one "name: value" line per figure for each size, ending with the two ratios.

#include "Appearance.h"
#include "BenchRun.h"
#include "DataComponents.h"
#include "DatabaseMessages.h"
#include "MemoText.h"
#include "NewDatabase.h"
#include "Schema.h"
#include "SqliteDatabase.h"
#include "StudyPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

constexpr int keystrokes = 5;

// One line of Chinese and Latin words, no line break, about `bytes` long in UTF-8.
QString wordsLine(qsizetype bytes) {
    const QString sentence =
        QStringLiteral("孩子的作文指导老师，周三下午可以约谈。Office hours: Tue 15:30-16:30. ");
    const qsizetype sentenceBytes = sentence.toUtf8().size();
    QString text;
    text.reserve(bytes / sentenceBytes * sentence.size() + sentence.size());
    for (qsizetype written = 0; written < bytes; written += sentenceBytes)
        text += sentence;
    return text;
}

// One run of `bytes` letters without a place to break, as a pasted code or a test text.
QString unbrokenLine(qsizetype bytes) {
    QString text;
    text.reserve(bytes);
    for (qsizetype i = 0; i < bytes; ++i)
        text += QLatin1Char(char('a' + i % 26));
    return text;
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The study page in a window dressed like the main one, over a one-row student table whose
// `schedual` holds `text`; its memo DBMemo1 has the focus with the cursor in the middle.
class MemoWindow {
public:
    explicit MemoWindow(const QString& text) {
        if (!folder_.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        const QString path = folder_.filePath(QStringLiteral("studbs.db"));
        createNewDatabase(path, Schema::createTables());
        {
            SqliteDatabase db;
            db.open(path);
            SqliteStatement insert =
                db.prepare(QStringLiteral("INSERT INTO student (name, schedual) VALUES (?, ?)"));
            insert.bind(1, QStringLiteral("李小明"));
            insert.bind(2, text);
            insert.step();
        }
        data_ = std::make_unique<DataComponents>(path);
        window_.setFont(Appearance::window());
        window_.resize(582, 440);
        auto* page = new StudyPage(data_->studyTable, data_->studySource, &window_);
        page->setGeometry(0, 0, 582, 440);
        const auto start = Clock::now();
        data_->open([](const DataError& error) { throw error; });
        window_.show();
        QApplication::setActiveWindow(&window_);
        memo_ = page->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"));
        if (!memo_)
            throw std::runtime_error("the study page has no DBMemo1");
        memo_->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        loadMs_ = millisecondsSince(start);
        if (MemoText::storedText(*memo_->document()) != text)
            throw std::runtime_error("the memo does not show the stored text");
        QTextCursor cursor = memo_->textCursor();
        cursor.setPosition(memo_->document()->characterCount() / 2);
        memo_->setTextCursor(cursor);
        // Every paragraph before the cursor is a piece of the one line.
        typedAt_ = cursor.position() - cursor.blockNumber();
        QApplication::processEvents();
    }

    // Where the letters go in the stored text.
    qsizetype typedAt() const { return typedAt_; }
    // The paragraphs the memo shows the line in.
    int paragraphs() const { return memo_->document()->blockCount(); }

    // Opening the table, which loads the memo, until the window has shown it.
    double loadMs() const { return loadMs_; }

    // Types one letter and lets the memo show it; returns the milliseconds taken.
    double keystroke() {
        const auto start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(memo_, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(memo_, &release);
        memo_->viewport()->repaint();
        QApplication::processEvents();
        return millisecondsSince(start);
    }

    // Writes the memo back and posts; throws unless every typed letter reached the file.
    void post(const QString& expected) {
        window_.setFocus();
        data_->studyTable.post();
        SqliteDatabase db;
        db.open(data_->connection.databasePath());
        SqliteStatement stored = db.prepare(QStringLiteral("SELECT schedual FROM student"));
        if (!stored.step() || stored.value(0).toString() != expected)
            throw std::runtime_error("the typed text was not stored whole");
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<DataComponents> data_;
    QWidget window_;
    QPlainTextEdit* memo_ = nullptr;
    double loadMs_ = 0;
    qsizetype typedAt_ = 0;
};

struct KeystrokeFigures {
    double loadMs = 0;
    int paragraphs = 0;
    double firstMs = 0;                                 // the keystroke that starts the edit
    double nextMs = std::numeric_limits<double>::max(); // best of the ones after it
};

KeystrokeFigures measure(const QString& text) {
    MemoWindow window(text);
    KeystrokeFigures figures;
    figures.loadMs = window.loadMs();
    figures.paragraphs = window.paragraphs();
    figures.firstMs = window.keystroke();
    for (int i = 1; i < keystrokes; ++i)
        figures.nextMs = std::min(figures.nextMs, window.keystroke());
    QString expected = text;
    window.post(expected.insert(window.typedAt(), QString(keystrokes, QLatin1Char('x'))));
    return figures;
}

void benchmark(qsizetype bytes) {
    const QString shortText = wordsLine(100);
    const QString words = wordsLine(bytes);
    const QString unbroken = unbrokenLine(bytes);
    // The short memo before and after the long ones, so that all meet the same machine load.
    const KeystrokeFigures shortBefore = measure(shortText);
    const KeystrokeFigures wordsFigures = measure(words);
    const KeystrokeFigures unbrokenFigures = measure(unbroken);
    const KeystrokeFigures shortAfter = measure(shortText);
    const double shortFirst = std::min(shortBefore.firstMs, shortAfter.firstMs);
    const double shortNext = std::min(shortBefore.nextMs, shortAfter.nextMs);

    printFigure("memo_bytes", (long long)words.toUtf8().size());
    printFigure("words_characters", (long long)words.size());
    printFigure("words_paragraphs", (long long)wordsFigures.paragraphs);
    printFigure("words_load_ms", wordsFigures.loadMs);
    printFigure("unbroken_load_ms", unbrokenFigures.loadMs);
    printFigure("short_first_keystroke_ms", shortFirst);
    printFigure("short_keystroke_ms", shortNext);
    printFigure("words_first_keystroke_ms", wordsFigures.firstMs);
    printFigure("words_keystroke_ms", wordsFigures.nextMs);
    printFigure("unbroken_first_keystroke_ms", unbrokenFigures.firstMs);
    printFigure("unbroken_keystroke_ms", unbrokenFigures.nextMs);
    printFigure("words_keystroke_vs_short_ratio", wordsFigures.nextMs / shortNext);
    printFigure("unbroken_keystroke_vs_short_ratio", unbrokenFigures.nextMs / shortNext);
}

} // namespace

int main(int argc, char** argv) {
    DatabaseMessages::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Appearance::installSubstitutes();
    const SizeOption bytes{"pellomar-memo-bench", "--bytes", "UTF-8 bytes of the long line",
                           {1000000, 10000000},   1000,      100000000};
    return runSizes(argc, argv, bytes, [](long n) {
        SqliteDatabase::initializeEngine();
        benchmark(n);
    });
}
