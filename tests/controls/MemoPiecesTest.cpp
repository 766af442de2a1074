/*
 * Checks that a memo which cuts a long line into several paragraphs still edits and stores that
 * line as one. The first test cuts plain texts in a bare QTextDocument. The others drive a real
 * memo, built by MemoForm on a one-row table, with keys, pastes or input method events, then
 * compare the stored text with what the same edit makes of the uncut line. The length limit is set
 * through MemoText and not per memo, so it is 10 between tests, and a test that needs another
 * value sets it first and ends by putting 10 back.
 */
#include "Connection.h"
#include "DataSource.h"
#include "DbMemo.h"
#include "MemoText.h"
#include "RecordState.h"
#include "RecordingDialogs.h"
#include "Table.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The paragraphs of `document`, a piece headed by "+".
QStringList shownParagraphs(const QTextDocument& document) {
    // The "+" is what lets a row tell a cut from a real line break: "ab", "+cd" is one stored
    // line, "ab", "cd" is two.
    QStringList shown;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        shown << (MemoText::continuesLine(block) ? QStringLiteral("+") : QString()) + block.text();
    return shown;
}

// Types `keys` into `widget`: a key named in angle brackets ("<shift+left>") or a character.
void pressKeys(QWidget* widget, QString keys) {
    // Keys are looked up without their brackets. An unknown name comes back as Key_unknown and
    // fails the test instead of being typed.
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named{
        {"enter", {Qt::Key_Return, Qt::NoModifier}},
        {"ctrl+j", {Qt::Key_J, Qt::ControlModifier}},
        {"backspace", {Qt::Key_Backspace, Qt::NoModifier}},
        {"ctrl+backspace", {Qt::Key_Backspace, Qt::ControlModifier}},
        {"delete", {Qt::Key_Delete, Qt::NoModifier}},
        {"left", {Qt::Key_Left, Qt::NoModifier}},
        {"right", {Qt::Key_Right, Qt::NoModifier}},
        {"shift+left", {Qt::Key_Left, Qt::ShiftModifier}},
        {"shift+right", {Qt::Key_Right, Qt::ShiftModifier}},
        {"copy", {Qt::Key_C, Qt::ControlModifier}},
        {"cut", {Qt::Key_X, Qt::ControlModifier}},
        {"escape", {Qt::Key_Escape, Qt::NoModifier}},
        {"undo", {Qt::Key_Z, Qt::ControlModifier}},
    };
    while (!keys.isEmpty()) {
        // A "<" with no ">" after it gives -1 here and is typed as a plain character. For
        // "<enter>X" the index is 6, so mid(1, 5) is the name, and removing 7 characters leaves
        // "X" for the next round.
        const qsizetype close = keys.indexOf(QLatin1Char('>'));
        if (keys.startsWith(QLatin1Char('<')) && close > 0) {
            const auto key = named.value(keys.mid(1, close - 1), {Qt::Key_unknown, {}});
            QVERIFY2(key.first != Qt::Key_unknown, qPrintable(keys));
            QTest::keyClick(widget, key.first, key.second);
            keys.remove(0, close + 1);
        } else {
            typeText(widget, keys.left(1));
            keys.remove(0, 1);
        }
    }
}

// A memo on `note` of a one-row table holding `text`, and an edit box to move the focus to.
class MemoForm {
public:
    explicit MemoForm(const QString& text)
        : db(QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, note TEXT);"
                            "INSERT INTO item (note) VALUES ('%1');")
                 .arg(text)),
          connection(QStringLiteral("stucon"), db.path()),
          table(QStringLiteral("itemTable"), connection, QStringLiteral("item")),
          source(QStringLiteral("itemSource"), &table) {
        auto* layout = new QVBoxLayout(&window);
        memo = new DbMemo(&window);
        memo->setDataField(QStringLiteral("note"));
        memo->setDataSource(&source);
        layout->addWidget(memo);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        table.open();
        // The window has to be active before any test goes on, because select() and post() work by
        // moving the focus, and focus changes only take effect in an active window.
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Gives the memo the focus and puts the cursor at `position`, selecting up to `end`.
    void select(int position, int end = -1) {
        memo->setFocus(Qt::TabFocusReason);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(position);
        // The first setPosition() also set the anchor, so `end` may lie before `position`: 28 and
        // 12 select the same text as 12 and 28, with the cursor at the front.
        if (end >= 0)
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }

    // Moves the focus away, which writes the memo back, posts any edit, and returns what the
    // file holds.
    QString post() {
        // The focus has to move before the state is read, since it is the write-back that hands
        // the table the memo's text. If the table is not in edit state there is nothing to post,
        // and the query returns the value already there.
        other->setFocus();
        if (table.state() == RecordState::Edit)
            table.post();
        return db.scalar(QStringLiteral("SELECT note FROM item")).toString();
    }

    // Members are built in this order and destroyed in reverse: the window goes first and takes
    // its children `memo` and `other` with it, while the source, table and connection they depend
    // on still exist.
    RecordingDialogs dialogs;
    TestDatabase db;
    Connection connection;
    Table table;
    DataSource source;
    QWidget window;
    DbMemo* memo = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

// Lines longer than the limit show in pieces; what is stored never sees them.
class MemoPiecesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before the first test and cleanupTestCase() after the last. The expected
    // pieces in the data rows are worked out for a limit of 10; 0 selects the real limit, as in
    // typingAtTheRealLimit().
    void initTestCase() { MemoText::setLimit(10); }
    void cleanupTestCase() { MemoText::setLimit(0); }
    void longLinesAreCutWhereTheyMayBreak_data();
    void longLinesAreCutWhereTheyMayBreak();
    void editsStoreTheLineAsTyped_data();
    void editsStoreTheLineAsTyped();
    void typingAtTheRealLimit();
    void piecesChangeNothingTyped();
};

void MemoPiecesTest::longLinesAreCutWhereTheyMayBreak_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("short lines") << "one\ntwo" << QStringList{"one", "two"};
    QTest::newRow("a line as long as the limit") << "abcdefghij" << QStringList{"abcdefghij"};
    // The space stays with the earlier piece and counts: "alpha beta " would be 11 characters, so
    // the cut comes after "alpha ". "beta gamma " is 11 as well, and so is "gamma delta".
    QTest::newRow("words") << "alpha beta gamma delta"
                           << QStringList{"alpha ", "+beta ", "+gamma ", "+delta"};
    QTest::newRow("letters without a place to break")
        << "abcdefghijklmnopqrstuvwxyz" << QStringList{"abcdefghij", "+klmnopqrst", "+uvwxyz"};
    QTest::newRow("Chinese") << "一二三四五六七八九十甲乙丙丁"
                             << QStringList{"一二三四五六七八九十", "+甲乙丙丁"};
    // Each line is cut on its own, 12 letters into 10 and 2, 14 into 10 and 4. The line break at
    // the end of the text leaves an empty last paragraph.
    QTest::newRow("two long lines") << "abcdefghijkl\nmnopqrstuvwxyz\n"
                                    << QStringList{"abcdefghij", "+kl", "mnopqrstuv", "+wxyz", ""};
    // The limit counts UTF-16 units. Nine letters and the two halves of the pair make 11, so the
    // cut moves back to 9 rather than splitting the pair.
    QTest::newRow("surrogate pair at the limit")
        << QStringLiteral("abcdefghi𝐀xyz") << QStringList{"abcdefghi", QStringLiteral("+𝐀xyz")};
    QTest::newRow("emoji at the limit")
        << QStringLiteral("abcdefghi😀xyz") << QStringList{"abcdefghi", QStringLiteral("+😀xyz")};
    // The "e" is the 10th unit and its accent the 11th. A cut at 10 would part them, so both go to
    // the next piece.
    QTest::newRow("combining mark at the limit")
        << QStringLiteral("abcdefghie\u0301xyz")
        << QStringList{"abcdefghi", QStringLiteral("+e\u0301xyz")};
    QTest::newRow("a character Qt keeps for frames before the cuts")
        << QStringLiteral("a\ufdd0b\nabcdefghijklm") << QStringList{"a", "b", "abcdefghij", "+klm"};
    // A no-break space offers no place to break, so this is cut at the limit like a run of
    // letters; the second one just happens to be the 10th character.
    QTest::newRow("no-break spaces")
        << QStringLiteral("abcd\u00a0efgh\u00a0ijkl")
        << QStringList{QStringLiteral("abcd\u00a0efgh\u00a0"), "+ijkl"};
}

void MemoPiecesTest::longLinesAreCutWhereTheyMayBreak() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    const MemoText::Paragraphs paragraphs = MemoText::paragraphs(text);
    QTextDocument document;
    document.setPlainText(paragraphs.text);
    // Marking comes after setPlainText(), because it marks paragraphs that the document must
    // already have.
    MemoText::markPieces(document, paragraphs.pieces);
    QCOMPARE(shownParagraphs(document), shown);
    if (!text.contains(QChar(0xfdd0))) // which the document holds as a paragraph's start
        QCOMPARE(MemoText::storedText(document), text);
}

namespace {

// Shown as "top", "abcdefghij", "+klmnopqrst", "+uvwxyz", "end": the first cut lies between
// positions 14 and 15 of the document, the second between 25 and 26.
const QString lines = QStringLiteral("top\nabcdefghijklmnopqrstuvwxyz\nend");

} // namespace

void MemoPiecesTest::editsStoreTheLineAsTyped_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("end"); // of the selection; -1: none
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("clipboard"); // afterwards; null: not looked at
    QTest::addColumn<QStringList>("shown"); // the paragraphs afterwards; empty: not looked at
    QTest::addColumn<int>("undos");         // the changes made, each undone by one Ctrl+Z
    auto row = [](const char* name, int position, int end, const QString& change,
                  const QString& stored, const QString& clipboard = QString(),
                  const QStringList& shown = {}, int undos = 1) {
        QTest::newRow(name) << position << end << change << stored << clipboard << shown << undos;
    };
    // Positions 14 and 15 of the document are the same place in the stored text, between "j" and
    // "k", so typing at either must give this one result.
    const QString typed = QStringLiteral("top\nabcdefghijXklmnopqrstuvwxyz\nend");
    const QString broken = QStringLiteral("top\nabcdefghij\nklmnopqrstuvwxyz\nend");
    const QString acrossDeleted = QStringLiteral("top\nabcdefghwxyz\nend");
    row("type at the end of a piece", 14, -1, "X", typed, QString(),
        {"top", "abcdefghijX", "+klmnopqrst", "+uvwxyz", "end"});
    row("type at the start of the next", 15, -1, "X", typed);
    row("Enter at the end of a piece", 14, -1, "<enter>", broken);
    // Enter at a cut does not add an empty line. The piece that went on with the line becomes a
    // line of its own, losing its "+", and only then does a break reach the stored text.
    row("Enter at the start of the next", 15, -1, "<enter>", broken, QString(),
        {"top", "abcdefghij", "klmnopqrst", "+uvwxyz", "end"});
    row("Ctrl+J at a cut", 15, -1, "<ctrl+j>", broken);
    row("Enter inside a piece", 17, -1, "<enter>",
        QStringLiteral("top\nabcdefghijkl\nmnopqrstuvwxyz\nend"));
    // The cut is not a character: Backspace at 15 has to take the "j" before it, and Delete at 14
    // the "k" after it. Merely joining the two pieces would store no change.
    row("Backspace at the start of a piece", 15, -1, "<backspace>",
        QStringLiteral("top\nabcdefghiklmnopqrstuvwxyz\nend"));
    row("Delete at the end of a piece", 14, -1, "<delete>",
        QStringLiteral("top\nabcdefghijlmnopqrstuvwxyz\nend"));
    row("Ctrl+Backspace at the start of a piece", 15, -1, "<ctrl+backspace>",
        QStringLiteral("top\nklmnopqrstuvwxyz\nend"));
    row("Backspace at the start of a long line", 4, -1, "<backspace>",
        QStringLiteral("topabcdefghijklmnopqrstuvwxyz\nend"));
    row("Delete at the end of a long line", 32, -1, "<delete>",
        QStringLiteral("top\nabcdefghijklmnopqrstuvwxyzend"));
    // One arrow key has to pass a letter as well as the cut. From 14, Right ends after "k";
    // stopping at 15 would put the "X" before it.
    row("Right across a cut", 14, -1, "<right>X",
        QStringLiteral("top\nabcdefghijkXlmnopqrstuvwxyz\nend"));
    row("Left across a cut", 15, -1, "<left>X",
        QStringLiteral("top\nabcdefghiXjklmnopqrstuvwxyz\nend"));
    row("Shift+Right across a cut, deleted", 14, -1, "<shift+right><delete>",
        QStringLiteral("top\nabcdefghijlmnopqrstuvwxyz\nend"));
    row("Shift+Left across a cut, typed over", 15, -1, "<shift+left>Y",
        QStringLiteral("top\nabcdefghiYklmnopqrstuvwxyz\nend"));
    row("selection across pieces deleted", 12, 28, "<delete>", acrossDeleted);
    row("selection across pieces typed over", 28, 12, "Y",
        QStringLiteral("top\nabcdefghYwxyz\nend"));
    row("selection from a line into a piece deleted", 2, 20, "<backspace>",
        QStringLiteral("topqrstuvwxyz\nend"));
    row("selection from a line's start into a piece deleted", 4, 17, "<delete>",
        QStringLiteral("top\nmnopqrstuvwxyz\nend"));
    row("selection from a piece's start into the next line typed over", 15, 34, "Y",
        QStringLiteral("top\nabcdefghijYnd"));
    row("selection from a line's start into a piece cut", 4, 17, "<cut>",
        QStringLiteral("top\nmnopqrstuvwxyz\nend"), QStringLiteral("abcdefghijkl"));
    row("lines pasted over a selection from a piece's start", 15, 34, "<paste>P\nQ",
        QStringLiteral("top\nabcdefghijP\nQnd"));
    row("Enter over a selection from a line's start", 4, 17, "<enter>",
        QStringLiteral("top\n\nmnopqrstuvwxyz\nend"));
    // Undo has to bring back the mark as well as the text: "klmnopqrst" must again show as a piece
    // and not as a line.
    row("Enter at a cut undone with a selection from there", 15, -1,
        "<enter><shift+right><shift+right><undo>", lines, QString(),
        {"top", "abcdefghij", "+klmnopqrst", "+uvwxyz", "end"});
    // Deleting 26 to 32 empties the last piece, Right goes on to "end", and Backspace joins the
    // two lines. The <undo> takes back only the joining, which leaves the deletion for the undo
    // after the post.
    row("Backspace after a piece emptied", 26, 32, "<delete><right><backspace><undo>",
        QStringLiteral("top\nabcdefghijklmnopqrst\nend"));
    row("Delete in a piece emptied", 26, 32, "<delete><delete><undo>",
        QStringLiteral("top\nabcdefghijklmnopqrst\nend"));
    // The same keys without the undo leave two changes standing, hence 2 at the end of the row.
    row("Backspace after a piece emptied, kept", 26, 32, "<delete><right><backspace>",
        QStringLiteral("top\nabcdefghijklmnopqrstend"), QString(), {}, 2);
    row("selection across pieces copied", 12, 28, "<copy>", lines,
        QStringLiteral("ijklmnopqrstuv"));
    // Only the real line break at 32 is copied as "\n"; the row before copies over two cuts and
    // gets none.
    row("selection across a line end copied", 30, 35, "<copy>", lines, QStringLiteral("yz\nen"));
    row("selection across pieces cut", 12, 28, "<cut>", acrossDeleted,
        QStringLiteral("ijklmnopqrstuv"));
    // The pasted text makes "+P" and "Qklmnopqrst". The latter has 11 letters and is cut after 10,
    // giving "+t", while the untouched "+uvwxyz" is not joined to it.
    row("lines pasted at a cut", 15, -1, "<paste>P\nQ",
        QStringLiteral("top\nabcdefghijP\nQklmnopqrstuvwxyz\nend"), QString(),
        {"top", "abcdefghij", "+P", "Qklmnopqrs", "+t", "+uvwxyz", "end"});
    // The piece grows to 26 characters, "kl", 16 digits and "mnopqrst", and is cut anew into 10,
    // 10 and 6. The pieces around it stay as they were.
    row("a long line pasted into a piece", 17, -1, "<paste>0123456789012345",
        QStringLiteral("top\nabcdefghijkl0123456789012345mnopqrstuvwxyz\nend"), QString(),
        {"top", "abcdefghij", "+kl01234567", "+89012345mn", "+opqrst", "+uvwxyz", "end"});
    row("lines committed by an input method at a cut", 15, -1, "<commit>I\nJ",
        QStringLiteral("top\nabcdefghijI\nJklmnopqrstuvwxyz\nend"));
    row("a word committed over a selection from a line's start", 4, 17, "<commit>字",
        QStringLiteral("top\n字mnopqrstuvwxyz\nend"));
    row("typing undone by Escape", 15, -1, "X<escape>", lines, QString(),
        {"top", "abcdefghij", "+klmnopqrst", "+uvwxyz", "end"});
}

void MemoPiecesTest::editsStoreTheLineAsTyped() {
    QFETCH(int, position);
    QFETCH(int, end);
    QFETCH(QString, change);
    QFETCH(QString, stored);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, shown);
    QFETCH(int, undos);
    MemoForm form(lines);
    QTextDocument& document = *form.memo->document();
    QCOMPARE(shownParagraphs(document),
             (QStringList{"top", "abcdefghij", "+klmnopqrst", "+uvwxyz", "end"}));
    QCOMPARE(MemoText::storedText(document), lines);

    form.select(position, end);
    DbMemo* memo = form.memo;
    // What follows <paste> or <commit> is one payload, taken whole with its line breaks, so these
    // cannot be mixed with keys in a row. The 7 and 8 below are the lengths of the two prefixes.
    if (change.startsWith(QLatin1String("<paste>"))) {
        QApplication::clipboard()->setText(change.mid(7));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    } else if (change.startsWith(QLatin1String("<commit>"))) {
        QInputMethodEvent commit;
        commit.setCommitString(change.mid(8));
        QApplication::sendEvent(memo, &commit);
    } else {
        pressKeys(memo, change);
    }
    // Null and not merely empty means unchecked, so a row could still ask for an empty clipboard.
    if (!clipboard.isNull())
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    if (!shown.isEmpty())
        QCOMPARE(shownParagraphs(document), shown);
    QCOMPARE(form.post(), stored);

    // Undone, each change leaves the text as it was.
    memo->setFocus(Qt::TabFocusReason);
    // The undo history has to survive the post above. Rows that only copy, or that undo their own
    // change, have the original text already and must still have it after this extra Ctrl+Z.
    for (int i = 0; i < undos; ++i)
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.post(), lines);
    QVERIFY(form.dialogs.errors.isEmpty());
}

void MemoPiecesTest::typingAtTheRealLimit() {
    MemoText::setLimit(0);
    // 13 characters repeated 8000 times make a single line of 104000, long enough to be cut at the
    // real limit.
    const QString line = QStringLiteral("作文 words, 日记 ").repeated(8000);
    MemoForm form(line);
    const QTextBlock piece = form.memo->document()->firstBlock().next();
    QVERIFY(MemoText::continuesLine(piece));
    QVERIFY(form.memo->document()->firstBlock().length() - 1 <= MemoText::limit());
    // The one cut before this piece takes up a position in the document but none in the stored
    // text, hence the 1.
    const int cut = piece.position() - 1; // where the line is cut, in the stored text
    form.select(piece.position());
    typeText(form.memo, QStringLiteral("字"));
    QTest::keyClick(form.memo, Qt::Key_Return);
    // The first Backspace takes back the Enter, the second the typed character, and the third
    // removes the character before the cut, at `cut` - 1 of the stored line.
    QTest::keyClick(form.memo, Qt::Key_Backspace);
    QTest::keyClick(form.memo, Qt::Key_Backspace);
    QTest::keyClick(form.memo, Qt::Key_Backspace);
    // With the limit back at 10 before the comparison, a mismatch there does not leave the real
    // one set for the next test.
    MemoText::setLimit(10);
    QCOMPARE(form.post(), QString(line).remove(cut - 1, 1));
}

namespace {

// The position in `document` of the character `offset` of the stored text; at a cut between
// two pieces the start of the later one when `afterCut`, else the end of the earlier one.
int documentPosition(const QTextDocument& document, int offset, bool afterCut) {
    int stored = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        // A piece adds nothing to the count, as a cut is not stored. With `lines`, "abcdefghij"
        // covers offsets 4 to 14 and "+klmnopqrst" starts at 14 again.
        if (block != document.firstBlock() && !MemoText::continuesLine(block))
            ++stored; // the line break
        const int end = stored + block.length() - 1;
        // Offset 14 of `lines` is the end of "abcdefghij" and gives 14. With `afterCut` the loop
        // goes on to the next piece and gives 15. At the end of a whole line `afterCut` has no
        // effect.
        if (offset < end || (offset == end && !(afterCut && MemoText::continuesLine(block.next()))))
            return block.position() + offset - stored;
        stored = end;
    }
    // Reached only when `offset` is larger than the stored text is long.
    return -1;
}

} // namespace

void MemoPiecesTest::piecesChangeNothingTyped() {
    // The same keys at the same places of the stored text, in a memo showing its long lines in
    // pieces and in one showing them whole, store the same text.
    const QString text = QStringLiteral(
        "ab cd efghijklmnopq rstu\nvwxyz0123456789ABCDEFGHIJ kl\n\nxy 汉字汉字汉字汉字 zz");
    // Too high to be reached: even 1500 pastes of 27 characters would add only 40500.
    MemoText::setLimit(1000000);
    MemoForm whole(text);
    MemoText::setLimit(7);
    MemoForm pieces(text);
    const QStringList changes{"q",
                              " ",
                              "<backspace>",
                              "<delete>",
                              "<enter>",
                              "<left>L",
                              "<right>R",
                              "<shift+right><delete>",
                              "<shift+left>S",
                              "<shift+left><shift+left><backspace>",
                              "<shift+right><shift+right><shift+right>T",
                              "<shift+left><shift+left><shift+left><enter>",
                              "<shift+right><shift+right><cut>",
                              "<paste>P1\nlonglinelongline long\nP3",
                              "<undo>"};
    // The fixed seed gives the same steps in each run, so a mismatch can be repeated.
    QRandomGenerator random(13);
    for (int step = 0; step < 1500; ++step) {
        const QString stored = MemoText::storedText(*whole.memo->document());
        // bounded() excludes its upper end, so the + 1 lets the offset fall at the very end of the
        // text, and keeps the range valid when the text is empty.
        const int offset = int(random.bounded(stored.size() + 1));
        const bool afterCut = random.bounded(2) == 1;
        const QString change = changes[random.bounded(int(changes.size()))];
        for (MemoForm* form : {&whole, &pieces}) {
            // Both memos go by the same limit, so it is switched before each one is edited;
            // otherwise the whole memo would cut its lines at 7 too.
            MemoText::setLimit(form == &whole ? 1000000 : 7);
            // In the whole memo each line break takes one position, just as in the stored text, so
            // the offset serves as it is. The other memo has extra positions at its cuts.
            form->select(form == &whole
                             ? offset
                             : documentPosition(*form->memo->document(), offset, afterCut));
            if (change.startsWith(QLatin1String("<paste>"))) {
                // The clipboard is set for each paste, so what an earlier <cut> left there plays
                // no part.
                QApplication::clipboard()->setText(change.mid(7));
                QTest::keyClick(form->memo, Qt::Key_V, Qt::ControlModifier);
            } else {
                pressKeys(form->memo, change);
            }
        }
        // Compared after each step, which also keeps `offset` valid for both memos in the next
        // one.
        QCOMPARE(MemoText::storedText(*pieces.memo->document()),
                 MemoText::storedText(*whole.memo->document()));
    }
    // Without this the test would pass even if neither memo cut anything.
    QVERIFY(pieces.memo->document()->blockCount() > whole.memo->document()->blockCount());
    MemoText::setLimit(10);
}

PELLOMAR_TEST_MAIN(MemoPiecesTest)
#include "MemoPiecesTest.moc"
