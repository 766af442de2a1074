/*
 * Drives the data-bound edit box, choice box and memo with keys, mouse and clipboard, and checks
 * what reaches the record and the database. Each test builds a form of its own, in which the
 * controls hang on one data source over one table. Typing puts the table into its edit or insert
 * state; the text goes into the record when the focus leaves or the table asks for it, and into
 * the database with a post. Triggers log the statements that arrive, so a test can tell a skipped
 * update from one that wrote the same value. Errors shown to the user are collected in a list
 * instead of opening a box.
 */
#include "ByteLimit.h"
#include "Connection.h"
#include "DataError.h"
#include "DataSource.h"
#include "DbComboBox.h"
#include "DbEdit.h"
#include "DbMemo.h"
#include "RecordStateName.h"
#include "RecordingDialogs.h"
#include "Table.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// One row to edit, and a log of every UPDATE and INSERT the table receives.
const QString itemTable = QStringLiteral(R"(
CREATE TABLE item (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    code VARCHAR(10),
    qty SMALLINT,
    price DECIMAL(10,2),
    kind VARCHAR(10),
    note TEXT
);
CREATE TABLE sent (what TEXT);
CREATE TRIGGER item_updated AFTER UPDATE ON item BEGIN INSERT INTO sent VALUES ('update'); END;
CREATE TRIGGER item_added AFTER INSERT ON item BEGIN INSERT INTO sent VALUES ('insert'); END;
)");

// Adding the sample row fires the insert trigger, so the log is emptied last and starts at zero
// for the test.
const QString oneItem = itemTable + QStringLiteral(R"(
INSERT INTO item (code, qty, price, kind, note) VALUES ('abc', 5, 1.5, '甲', 'line one
line two');
DELETE FROM sent;
)");

// A window with an edit box on each column of `item`, a choice box, a memo and a plain
// edit box to move the focus to.
class Form {
public:
    // The controls are linked while the table is still closed and fill when it opens. The window
    // has to be active before the constructor ends, because in an inactive window no widget has
    // the focus and the focus checks of the tests would fail.
    explicit Form(const QString& sql = oneItem)
        : db(sql), connection(QStringLiteral("stucon"), db.path()),
          table(QStringLiteral("itemTable"), connection, QStringLiteral("item")),
          source(QStringLiteral("itemSource"), &table) {
        auto* layout = new QVBoxLayout(&window);
        code = add<DbEdit>(layout, QStringLiteral("codeEdit"), QStringLiteral("code"));
        qty = add<DbEdit>(layout, QStringLiteral("qtyEdit"), QStringLiteral("qty"));
        price = add<DbEdit>(layout, QStringLiteral("priceEdit"), QStringLiteral("price"));
        kind = add<DbComboBox>(layout, QStringLiteral("kindBox"), QStringLiteral("kind"));
        // The third item is empty on purpose: picking it has to store an empty text.
        kind->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QString()});
        note = add<DbMemo>(layout, QStringLiteral("noteMemo"), QStringLiteral("note"));
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);
        table.open();
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus(); // each control then gets the focus by Tab, selecting its text
    }

    // The name and the column are set before the data source, because linking to an open table
    // looks the column up at once and an error message begins with the control's name. The window
    // owns the new control as its parent.
    template <typename Control>
    Control* add(QVBoxLayout* layout, const QString& name, const QString& field) {
        auto* control = new Control(&window);
        control->setObjectName(name);
        control->setDataField(field);
        control->setDataSource(&source);
        layout->addWidget(control);
        return control;
    }

    // The edit box on `code`, the choice box or the memo, by the column they show.
    QWidget* control(const QString& column) const {
        if (column == QLatin1String("code"))
            return code;
        if (column == QLatin1String("note"))
            return note;
        // Any other column name ends here too, so passing "qty" would return the choice box, not
        // the edit box on `qty`.
        return kind;
    }
    // Reads what the control displays, which can differ from both the record and the database
    // while something is typed. The memo gives its line breaks as a single \n.
    QString shown(const QString& column) const {
        if (column == QLatin1String("code"))
            return code->text();
        if (column == QLatin1String("note"))
            return note->toPlainText();
        return kind->currentText();
    }

    // Asks the database itself, so a change that is not yet posted does not show. The argument
    // goes into the statement as SQL text, which lets a test pass an expression such as
    // length(code); the row read is the one with the lowest id.
    QVariant stored(const QString& column) const {
        return db.scalar(QStringLiteral("SELECT %1 FROM item ORDER BY id LIMIT 1").arg(column));
    }
    // One row per record updated or inserted since the log was last emptied.
    qint64 sent() const { return db.count(QStringLiteral("sent")); }

    // The order of the members matters: the connection needs the database's path, the table the
    // connection and the source the table. They are destroyed in reverse, so the window with its
    // controls goes before the source they are linked to, and the list of dialogs goes last.
    RecordingDialogs dialogs;
    TestDatabase db;
    Connection connection;
    Table table;
    DataSource source;
    QWidget window;
    // The window owns the controls; these pointers only give access to them and are filled in by
    // the constructor.
    DbEdit* code = nullptr;
    DbEdit* qty = nullptr;
    DbEdit* price = nullptr;
    DbComboBox* kind = nullptr;
    DbMemo* note = nullptr;
    QLineEdit* other = nullptr;
};

// Gives `widget` the focus as Tab would; first away from it when it has it already.
void focus(QWidget* widget) {
    // Setting the focus on a widget that already has it does nothing. Going by way of the plain
    // edit box makes the control write its text back and then select it anew.
    if (widget->hasFocus())
        widget->window()->findChild<QLineEdit*>(QStringLiteral("other"))->setFocus();
    // A line edit selects its whole text when the focus arrives by Tab, so text typed next
    // replaces what was there.
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
}

} // namespace

class DbControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gb2312Bytes();
    void readOnlyUntilTheRecordSetEdits();
    void keysThatStartAnEdit_data();
    void keysThatStartAnEdit();
    void refusedCharacters_data();
    void refusedCharacters();
    void typedTextIsPostedByAMove();
    void escapeReloadsAndNothingIsSent();
    void escapeWithNothingTypedDropsTheRecordsChanges_data();
    void escapeWithNothingTypedDropsTheRecordsChanges();
    void retypingTheSameValueCountsAsStored();
    void emptyTextStoresNullForNumbersAndEmptyForText();
    void refusedConversionKeepsFocusAndText();
    void refusedTextStaysSelectedWhenTheWindowComesBack_data();
    void refusedTextStaysSelectedWhenTheWindowComesBack();
    void byteLimit_data();
    void byteLimit();
    void pastedTextIsCutToTheByteLimit();
    void storedTextBeyondTheLimitShowsWhole();
    void longStoredTextIsKeptWhole();
    void choiceBoxTakesAnyTextAndPicks();
    void choiceBoxPickWithTheMouse();
    void choiceBoxKeepsTextThatDiffersFromAnItemInCase();
    void memoStoresItsTextUnchanged();
    void memoTypingStaysAtTheCursorOverStoredCrLf();
    void memoWithALongLineStoresEveryCharacter_data();
    void memoWithALongLineStoresEveryCharacter();
    void contextMenuPasteStartsTheEdit();
    void typingIntoAnEmptyTableInserts();
    void changeThatCannotStartIsRefusedSilently();
    void missingColumnIsReportedByTheControl();
    void controlOutlivesItsDataSource();
};

// A Latin letter counts one byte and a Chinese character two, so "a中b" makes 1 + 2 + 1 = 4. The
// last character lies beyond 16 bits and takes two UTF-16 units, yet counts 2 for the pair and not
// 2 for each unit.
void DbControlsTest::gb2312Bytes() {
    QCOMPARE(gb2312ByteCount(u"abc"), 3);
    QCOMPARE(gb2312ByteCount(u"中文"), 4);
    QCOMPARE(gb2312ByteCount(u"a中b"), 4);
    QCOMPARE(gb2312ByteCount(QString::fromUcs4(U"\U00020000")), 2);
}

// The controls follow the table's state: they show the record from the start, accept changes only
// between edit() and post(), and lock again afterwards. The choice box is judged by the line edit
// inside it.
void DbControlsTest::readOnlyUntilTheRecordSetEdits() {
    Form form;
    QCOMPARE(form.code->text(), QStringLiteral("abc"));
    QCOMPARE(form.note->toPlainText(), QStringLiteral("line one\nline two"));
    QVERIFY(form.code->isReadOnly());
    QVERIFY(form.kind->lineEdit()->isReadOnly());
    QVERIFY(form.note->isReadOnly());
    form.table.edit();
    QVERIFY(!form.code->isReadOnly());
    QVERIFY(!form.kind->lineEdit()->isReadOnly());
    QVERIFY(!form.note->isReadOnly());
    form.table.post();
    QVERIFY(form.code->isReadOnly());
    QVERIFY(form.dialogs.errors.isEmpty());
}

void DbControlsTest::keysThatStartAnEdit_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("starts");

    // Keys and modifiers travel as plain int through the data columns; the test casts them back to
    // the Qt types.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    struct Row {
        const char* name;
        const char* control;
        int key;
        int modifiers;
        bool starts;
    };
    // The same key can differ between controls. Enter is text in the memo but not in the edit box,
    // and Left and Home start an edit in the choice box while they only move the cursor in the
    // edit box. Copying changes nothing and therefore leaves the table browsing.
    const Row rows[] = {
        {"edit: letter", "code", Qt::Key_A, none, true},
        {"edit: space", "code", Qt::Key_Space, none, true},
        {"edit: backspace", "code", Qt::Key_Backspace, none, true},
        {"edit: delete", "code", Qt::Key_Delete, none, true},
        {"edit: ctrl+v", "code", Qt::Key_V, ctrl, true},
        {"edit: ctrl+x", "code", Qt::Key_X, ctrl, true},
        {"edit: shift+insert", "code", Qt::Key_Insert, shift, true},
        {"edit: ctrl+c copies", "code", Qt::Key_C, ctrl, false},
        {"edit: left", "code", Qt::Key_Left, none, false},
        {"edit: home", "code", Qt::Key_Home, none, false},
        {"edit: enter", "code", Qt::Key_Return, none, false},
        {"edit: escape", "code", Qt::Key_Escape, none, false},
        {"memo: letter", "note", Qt::Key_A, none, true},
        {"memo: enter", "note", Qt::Key_Return, none, true},
        {"memo: ctrl+j", "note", Qt::Key_J, ctrl, true},
        {"memo: delete", "note", Qt::Key_Delete, none, true},
        {"memo: ctrl+c copies", "note", Qt::Key_C, ctrl, false},
        {"memo: down", "note", Qt::Key_Down, none, false},
        {"choice: letter", "kind", Qt::Key_A, none, true},
        {"choice: left", "kind", Qt::Key_Left, none, true},
        {"choice: home", "kind", Qt::Key_Home, none, true},
        {"choice: down picks", "kind", Qt::Key_Down, none, true},
        {"choice: backspace", "kind", Qt::Key_Backspace, none, true},
        {"choice: ctrl+c copies", "kind", Qt::Key_C, ctrl, false},
        {"choice: enter", "kind", Qt::Key_Return, none, false},
        {"choice: escape", "kind", Qt::Key_Escape, none, false},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.control << row.key << row.modifiers << row.starts;
}

// A fresh form for each row keeps an edit begun by one key from hiding that the next key starts
// none.
void DbControlsTest::keysThatStartAnEdit() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, starts);

    Form form;
    QWidget* widget = form.control(control);
    focus(widget);
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The states are compared by name, so a failure prints words instead of numbers.
    QCOMPARE(stateName(form.table.state()),
             stateName(starts ? RecordState::Edit : RecordState::Browse));
    QVERIFY(form.dialogs.errors.isEmpty());
}

// Characters are filtered one at a time, by the kind of column and not by whether the text makes a
// number. "5+-9" therefore gets through as typing; text like that is refused later, at the
// write-back.
void DbControlsTest::refusedCharacters_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The table's row shows qty "5" and price "1.5"; the typing goes at the end.
    QTest::newRow("whole number: letters") << "qty"
                                           << "a1e"
                                           << "51";
    QTest::newRow("whole number: signs and digits") << "qty"
                                                    << "+-9"
                                                    << "5+-9";
    QTest::newRow("whole number: separator") << "qty"
                                             << "."
                                             << "5";
    QTest::newRow("decimal: exponent and separator") << "price"
                                                     << "e2E.5"
                                                     << "1.5e2E.5";
    QTest::newRow("decimal: letters and comma") << "price"
                                                << "x,2"
                                                << "1.52";
    QTest::newRow("text: everything") << "code"
                                      << "x.,中"
                                      << "abcx.,中";
}

void DbControlsTest::refusedCharacters() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Form form;
    // A control name other than "qty" and "price" selects the edit box on `code`.
    DbEdit* edit = control == QLatin1String("qty")     ? form.qty
                   : control == QLatin1String("price") ? form.price
                                                       : form.code;
    focus(edit);
    // Drops the selection made by the Tab focus; otherwise the first accepted character would
    // replace the stored text instead of following it.
    edit->end(false);
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
    QVERIFY(form.dialogs.errors.isEmpty());
}

void DbControlsTest::typedTextIsPostedByAMove() {
    Form form;
    focus(form.code);
    form.code->end(false);
    typeText(form.code, QStringLiteral("d"));
    QCOMPARE(stateName(form.table.state()), QStringLiteral("edit"));
    // The typed letter is in the control only; the database keeps the old value until the post.
    QCOMPARE(form.stored(QStringLiteral("code")).toString(), QStringLiteral("abc"));
    form.table.next(); // the write-back comes before the move
    QCOMPARE(stateName(form.table.state()), QStringLiteral("browse"));
    QCOMPARE(form.stored(QStringLiteral("code")).toString(), QStringLiteral("abcd"));
    // There is just one record, so the move has nowhere to go, but it still posts, with a single
    // UPDATE.
    QCOMPARE(form.sent(), 1);
}

// Goes through the three controls within one edit, each time typing over the stored text and
// taking it back with Escape. Since nothing typed is left when the focus moves on, no control
// writes into the record.
void DbControlsTest::escapeReloadsAndNothingIsSent() {
    Form form;
    focus(form.code);
    typeText(form.code, QStringLiteral("zz"));
    QTest::keyClick(form.code, Qt::Key_Escape);
    QCOMPARE(form.code->text(), QStringLiteral("abc"));
    // After Escape the whole text is selected again, as if the focus had just arrived.
    QCOMPARE(form.code->selectedText(), QStringLiteral("abc"));

    focus(form.kind);
    typeText(form.kind, QStringLiteral("zz"));
    QTest::keyClick(form.kind, Qt::Key_Escape);
    QCOMPARE(form.kind->currentText(), QStringLiteral("甲"));
    QCOMPARE(form.kind->lineEdit()->selectedText(), QStringLiteral("甲"));

    focus(form.note);
    typeText(form.note, QStringLiteral("zz"));
    QTest::keyClick(form.note, Qt::Key_Escape);
    QCOMPARE(form.note->toPlainText(), QStringLiteral("line one\nline two"));

    // Escape cancels nothing: the record set still edits, and a move sends nothing.
    QCOMPARE(stateName(form.table.state()), QStringLiteral("edit"));
    focus(form.other);
    form.table.first();
    QCOMPARE(stateName(form.table.state()), QStringLiteral("browse"));
    // No value was assigned to the record, so posting it sends no UPDATE. Retyping an equal value
    // is different: that does send one.
    QCOMPARE(form.sent(), 0);
    QVERIFY(form.dialogs.errors.isEmpty());
}

// Escape works in two steps. While the control holds typing of its own, it takes back that text
// and the table goes on editing; once the control has nothing of its own, it drops the changes of
// the whole record and the table browses again.
void DbControlsTest::escapeWithNothingTypedDropsTheRecordsChanges_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before"); // typed: still in the control; left: written back
    QTest::addColumn<int>("escapes");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("shown");
    struct Row {
        const char* name;
        const char* control;
        const char* before;
        int escapes;
        const char* state;
        const char* shown;
    };
    // With "left" the typing has already gone into the record, so a single Escape is enough to
    // drop the edit. With "insert" nothing is typed at all: one Escape removes the new record and
    // the controls show the old one again.
    const Row rows[] = {
        {"edit box: the first Escape takes the typing back", "code", "typed", 1, "edit", "abc"},
        {"edit box: the second drops the edit", "code", "typed", 2, "browse", "abc"},
        {"edit box: after the write-back", "code", "left", 1, "browse", "abc"},
        {"edit box: a new record goes", "code", "insert", 1, "browse", "abc"},
        {"choice box: the first Escape", "kind", "typed", 1, "edit", "甲"},
        {"choice box: the second", "kind", "typed", 2, "browse", "甲"},
        {"choice box: after the write-back", "kind", "left", 1, "browse", "甲"},
        {"memo: the first Escape", "note", "typed", 1, "edit", "line one\nline two"},
        {"memo: the second", "note", "typed", 2, "browse", "line one\nline two"},
        {"memo: a new record goes", "note", "insert", 1, "browse", "line one\nline two"},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.control << row.before << row.escapes << row.state
                                << QString::fromUtf8(row.shown);
}

void DbControlsTest::escapeWithNothingTypedDropsTheRecordsChanges() {
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(int, escapes);
    QFETCH(QString, state);
    QFETCH(QString, shown);
    Form form;
    QWidget* widget = form.control(control);
    // The new record is started before the control gets the focus, so the control has nothing
    // typed when Escape arrives.
    if (before == QLatin1String("insert"))
        form.table.insert();
    focus(widget);
    if (before != QLatin1String("insert"))
        typeText(widget, QStringLiteral("zz"));
    if (before == QLatin1String("left"))
        focus(widget); // away and back: the typing is written into the record
    for (int i = 0; i < escapes; ++i)
        QTest::keyClick(widget, Qt::Key_Escape);
    QCOMPARE(stateName(form.table.state()), state);
    QCOMPARE(form.shown(control), shown);
    // The dropped new record must not stay behind as a second row.
    QCOMPARE(form.table.recordCount(), 1);
    // A move posts whatever is still pending, so an empty log after it shows that Escape left no
    // change in the record, even in the rows where the table was still editing.
    form.table.first();
    QCOMPARE(form.sent(), 0);
    QVERIFY(form.dialogs.errors.isEmpty());
}

void DbControlsTest::retypingTheSameValueCountsAsStored() {
    Form form;
    focus(form.code); // Tab focus selects the whole text
    QCOMPARE(form.code->selectedText(), QStringLiteral("abc"));
    typeText(form.code, QStringLiteral("abc"));
    QCOMPARE(form.code->text(), QStringLiteral("abc"));
    form.table.first();
    // Typed text counts as a change even when it equals the stored value, so one UPDATE goes out.
    QCOMPARE(form.sent(), 1);
    QCOMPARE(form.stored(QStringLiteral("code")).toString(), QStringLiteral("abc"));
}

void DbControlsTest::emptyTextStoresNullForNumbersAndEmptyForText() {
    Form form;
    // Focusing `code` in the second round already writes the emptied `qty` back; the text of
    // `code` is still waiting when the loop ends.
    for (DbEdit* edit : {form.qty, form.code}) {
        focus(edit);
        QTest::keyClick(edit, Qt::Key_Backspace); // removes the selected whole text
        QCOMPARE(edit->text(), QString());
    }
    focus(form.other); // the write-back as the focus leaves
    QCOMPARE(form.table.fieldByName(QStringLiteral("qty"))->isNull(), true);
    form.table.post();
    // Both values would read as an empty string, so isNull() has to tell NULL in the number column
    // from the empty text in `code`.
    QVERIFY(form.stored(QStringLiteral("qty")).isNull());
    QCOMPARE(form.stored(QStringLiteral("code")).isNull(), false);
    QCOMPARE(form.stored(QStringLiteral("code")).toString(), QString());
}

// The digits of 40000 pass the character filter, and only the conversion at the write-back finds
// the value outside the SMALLINT range. The refusal reports one error, returns the focus and
// selects the text, so the next typing replaces it.
void DbControlsTest::refusedConversionKeepsFocusAndText() {
    Form form;
    focus(form.qty);
    typeText(form.qty, QStringLiteral("40000"));
    QTest::keyClick(form.qty, Qt::Key_Tab); // the focus tries to leave
    const QString range = QStringLiteral(
        "40000 is not a valid value for field 'qty'. The allowed range is -32768 to 32767.");
    QCOMPARE(form.dialogs.errors, QStringList{range});
    QVERIFY(form.qty->hasFocus());
    QCOMPARE(form.qty->text(), QStringLiteral("40000"));
    QCOMPARE(form.qty->selectedText(), QStringLiteral("40000"));

    // A command that asks for the write-back stops there, and the values stay.
    QVERIFY_THROWS_EXCEPTION(DataError, form.table.post());
    // The refused write-back stops the post before anything is sent: the table still edits, the
    // typing is still there and the database still holds 5.
    QCOMPARE(stateName(form.table.state()), QStringLiteral("edit"));
    QCOMPARE(form.qty->text(), QStringLiteral("40000"));
    QCOMPARE(form.stored(QStringLiteral("qty")).toLongLong(), 5);

    // Malformed text is refused the same way once it gets in by pasting.
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    // The pasted text has to replace 40000 as a whole, or the message would quote a mixture of
    // both.
    form.qty->selectAll();
    QTest::keyClick(form.qty, Qt::Key_V, Qt::ControlModifier);
    // Emptied here so that the list compared below holds only what leaving the control reports.
    form.dialogs.errors.clear();
    form.other->setFocus();
    QCOMPARE(form.dialogs.errors,
             QStringList{QStringLiteral("'12a' is not a valid integer value for field 'qty'")});
    QVERIFY(form.qty->hasFocus());

    // The refused text is selected again, so the 7 replaces "12a" instead of joining it, and the
    // post goes through.
    typeText(form.qty, QStringLiteral("7"));
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("qty")).toLongLong(), 7);
}

void DbControlsTest::refusedTextStaysSelectedWhenTheWindowComesBack_data() {
    QTest::addColumn<bool>("choiceBox"); // else an edit box, both on the whole number `qty`
    QTest::newRow("edit box") << false;
    QTest::newRow("choice box") << true;
}

void DbControlsTest::refusedTextStaysSelectedWhenTheWindowComesBack() {
    QFETCH(bool, choiceBox);
    Form form;
    // One pointer takes focus and keys, the other is where text and selection are read. For the
    // edit box they are the same widget; for the choice box the second is the line edit inside it.
    QWidget* control = form.qty;
    QLineEdit* edit = form.qty;
    if (choiceBox) {
        auto* box = form.add<DbComboBox>(static_cast<QVBoxLayout*>(form.window.layout()),
                                         QStringLiteral("qtyBox"), QStringLiteral("qty"));
        // A control added to a window that is already visible is not shown at once, and a hidden
        // widget cannot take the focus.
        box->show();
        control = box;
        edit = box->lineEdit();
    }
    focus(control);
    typeText(control, QStringLiteral("40000"));
    QTest::keyClick(control, Qt::Key_Tab); // refused: the focus comes back
    QCOMPARE(form.dialogs.errors.size(), 1);
    QVERIFY(control->hasFocus());
    QCOMPARE(edit->selectedText(), QStringLiteral("40000"));

    // The error box, or any other window, takes the focus away for a while.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // Both changes of window are waited for, since activation is up to the window system and the
    // focus moves only with it.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QVERIFY(control->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("40000"));
    // Coming back to the window must not cost the selection, or the correction would be typed into
    // the refused text.
    QCOMPARE(edit->selectedText(), QStringLiteral("40000"));
    form.dialogs.errors.clear();
}

void DbControlsTest::byteLimit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ten Latin letters") << "abcdefghijkl"
                                       << "abcdefghij";
    QTest::newRow("five Chinese characters") << "一二三四五六"
                                             << "一二三四五";
    // The nine letters take 9 bytes. 中 would make 11 and is refused, but the x after it makes
    // exactly 10 and still fits.
    QTest::newRow("mixed: a character of two bytes needs room for two") << "abcdefghi中x"
                                                                        << "abcdefghix";
}

void DbControlsTest::byteLimit() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Form form;
    // The limit of 10 comes from the column's VARCHAR(10); the DECIMAL column reports 0.
    QCOMPARE(form.code->byteLimit(), 10);
    QCOMPARE(form.price->byteLimit(), 0);
    focus(form.code);
    // Deletes the text the Tab focus selected, so the typed characters have all 10 bytes to
    // themselves.
    QTest::keyClick(form.code, Qt::Key_Delete);
    typeText(form.code, typed);
    QCOMPARE(form.code->text(), shown);
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("code")).toString(), shown);

    // A choice box keeps the same limit, so what it shows is what is stored: nothing typed
    // is cut without a word.
    QCOMPARE(form.kind->byteLimit(), 10);
    focus(form.kind);
    // Here the typing itself replaces the selected stored item, so no key is needed to empty the
    // box first.
    typeText(form.kind, typed);
    QCOMPARE(form.kind->currentText(), shown);
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("kind")).toString(), shown);
}

// "abc" takes 3 bytes and each pasted character 2. Three of them make 9, and the fourth would make
// 11, so the paste is cut after 字 and never in the middle of a character.
void DbControlsTest::pastedTextIsCutToTheByteLimit() {
    Form form;
    focus(form.code);
    form.code->end(false);
    QApplication::clipboard()->setText(QStringLiteral("中文字符"));
    QTest::keyClick(form.code, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.code->text(), QStringLiteral("abc中文字"));

    // One byte is left, but the first character on the clipboard needs two, so the text stays as
    // it is.
    QTest::keyClick(form.code, Qt::Key_V, Qt::ControlModifier); // nothing fits any more
    QCOMPARE(form.code->text(), QStringLiteral("abc中文字"));
    // The cursor counts characters, not bytes: three letters and three Chinese characters make 6.
    QCOMPARE(form.code->cursorPosition(), 6);
}

// The limit holds for input only. The stored text takes 16 bytes and is shown whole, more typing
// is refused, and Backspace works although the 14 bytes left are still above 10.
void DbControlsTest::storedTextBeyondTheLimitShowsWhole() {
    // The UPDATE runs after oneItem has emptied the log, so the log already holds one entry when
    // this form opens.
    Form form(oneItem + QStringLiteral("UPDATE item SET code = '一二三四五六七八';"));
    QCOMPARE(form.code->text(), QStringLiteral("一二三四五六七八"));
    QCOMPARE(form.code->cursorPosition(), 0); // unfocused, it shows its beginning
    focus(form.code);
    form.code->end(false);
    typeText(form.code, QStringLiteral("x")); // no room
    QCOMPARE(form.code->text(), QStringLiteral("一二三四五六七八"));
    QTest::keyClick(form.code, Qt::Key_Backspace); // shortening is always allowed
    QCOMPARE(form.code->text(), QStringLiteral("一二三四五六七"));
}

void DbControlsTest::longStoredTextIsKeptWhole() {
    // Columns without a size: the edit box and the choice box have no input limit.
    const QString longText(40000, QLatin1Char('x'));
    Form form(QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, code TEXT, qty SMALLINT, "
                             "price DECIMAL(10,2), kind TEXT, note TEXT);"
                             "INSERT INTO item (code, kind) VALUES ('%1', '%1');")
                  .arg(longText));
    focus(form.code);
    form.code->end(false);
    QTest::keyClick(form.code, Qt::Key_Backspace);
    focus(form.kind);
    form.kind->lineEdit()->end(false);
    QTest::keyClick(form.kind, Qt::Key_Backspace);
    form.other->setFocus();
    form.table.post();
    // One Backspace takes one character off 40000. The length is computed by the database, so it
    // tells what was really stored.
    QCOMPARE(form.stored(QStringLiteral("length(code)")), QVariant(qint64(39999)));
    QCOMPARE(form.stored(QStringLiteral("length(kind)")), QVariant(qint64(39999)));
}

// Goes through three ways to fill the choice box: picking the next item, typing a text that is not
// in the list, and picking the empty item. Each one has to reach the database as shown.
void DbControlsTest::choiceBoxTakesAnyTextAndPicks() {
    Form form;
    QCOMPARE(form.kind->currentText(), QStringLiteral("甲"));
    focus(form.kind);
    QTest::keyClick(form.kind, Qt::Key_Down); // picks the next item
    QCOMPARE(form.kind->currentText(), QStringLiteral("乙"));
    QCOMPARE(stateName(form.table.state()), QStringLiteral("edit"));
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("kind")).toString(), QStringLiteral("乙"));

    focus(form.kind);
    // The Tab focus has selected 乙, so the typed text replaces it.
    typeText(form.kind, QStringLiteral("丙丁"));
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("kind")).toString(), QStringLiteral("丙丁"));
    QCOMPARE(form.kind->currentText(), QStringLiteral("丙丁"));
    QCOMPARE(form.kind->count(), 3); // nothing was added to the list

    for (int step = 0; step < 3; ++step) // from no item down to the empty third one
        QTest::keyClick(form.kind, Qt::Key_Down);
    // From no current item the three steps lead to the indexes 0, 1 and 2.
    QCOMPARE(form.kind->currentIndex(), 2);
    focus(form.other);
    form.table.post();
    // The empty item is stored as an empty text and not as NULL, just as an emptied edit box on a
    // text column.
    QCOMPARE(form.stored(QStringLiteral("kind")).isNull(), false);
    QCOMPARE(form.stored(QStringLiteral("kind")).toString(), QString());
}

void DbControlsTest::choiceBoxPickWithTheMouse() {
    Form form;
    focus(form.kind);
    form.kind->showPopup();
    QAbstractItemView* view = form.kind->view();
    // The list may open and close with a delay, so both changes are polled instead of being
    // checked once.
    QTRY_VERIFY(view->isVisible());
    // Row 1 is 乙. visualRect gives viewport coordinates, so the click has to go to the viewport
    // and not to the view.
    const QRect item = view->visualRect(form.kind->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(form.kind->currentText(), QStringLiteral("乙"));
    QCOMPARE(stateName(form.table.state()), QStringLiteral("edit"));
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("kind")).toString(), QStringLiteral("乙"));
}

// Completion in an editable QComboBox ignores case by default, so the item "ABC" could take the
// place of the text "abc". Passing through the box must neither change the text nor start an edit.
void DbControlsTest::choiceBoxKeepsTextThatDiffersFromAnItemInCase() {
    Form form(oneItem + QStringLiteral("UPDATE item SET kind = 'abc';"));
    form.kind->addItem(QStringLiteral("ABC"));
    focus(form.kind);
    form.other->setFocus();
    QCOMPARE(form.kind->currentText(), QStringLiteral("abc"));
    QCOMPARE(stateName(form.table.state()), QStringLiteral("browse"));

    focus(form.kind);
    typeText(form.kind, QStringLiteral("ab"));
    // Enter in the middle of the word must neither pick "ABC" nor select the text, or the "c"
    // typed next would not complete "abc".
    QTest::keyClick(form.kind, Qt::Key_Return);
    typeText(form.kind, QStringLiteral("c"));
    form.other->setFocus();
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("kind")).toString(), QStringLiteral("abc"));
}

// Leading and trailing blanks, a line break by Enter and one by Ctrl+J all have to arrive in the
// database as typed, with each break stored as \n.
void DbControlsTest::memoStoresItsTextUnchanged() {
    Form form;
    focus(form.note);
    form.note->moveCursor(QTextCursor::End);
    QTest::keyClick(form.note, Qt::Key_Return);
    typeText(form.note, QStringLiteral("  三 "));
    QTest::keyClick(form.note, Qt::Key_J, Qt::ControlModifier);
    typeText(form.note, QStringLiteral("4"));
    QTest::keyClick(form.note, Qt::Key_Tab); // Tab moves on and writes back
    QVERIFY(!form.note->hasFocus());
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("note")).toString(),
             QStringLiteral("line one\nline two\n  三 \n4"));
}

void DbControlsTest::memoTypingStaysAtTheCursorOverStoredCrLf() {
    // Text written by another program may break its lines with CR LF, which the memo
    // shows as one break.
    Form form(itemTable + QStringLiteral("INSERT INTO item (note) VALUES "
                                         "('line one' || char(13) || char(10) || 'line two');"));
    focus(form.note);
    form.note->moveCursor(QTextCursor::End);
    // The first key starts the edit, which must not move the cursor. The stored text has 18
    // characters and the memo shows 17, so a position carried over from the stored text would be
    // off by one.
    typeText(form.note, QStringLiteral("!"));
    QCOMPARE(form.note->toPlainText(), QStringLiteral("line one\nline two!"));
}

void DbControlsTest::memoWithALongLineStoresEveryCharacter_data() {
    // A run without a place to break, longer than Qt can lay out by words in time, wraps
    // anywhere; what is stored is never touched by that.
    QTest::addColumn<QString>("stored");
    // A character position in the memo, where the cursor is put before the change.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("change"); // typed text, "<backspace>" or "<paste>"
    QTest::addColumn<QString>("expected");
    // Whether the memo wraps anywhere right after loading; the next column says the same for the
    // time after the change.
    QTest::addColumn<bool>("anywhereLoaded");
    QTest::addColumn<bool>("anywhere");
    // 39000 characters in all, but with blanks all along, so length by itself does not change the
    // wrapping.
    const QString words = QStringLiteral("作文 words, 日记 ").repeated(3000);
    const QString run(20000, QLatin1Char('x'));
    const QString half(6000, QLatin1Char('y'));
    QTest::newRow("words: typed") << words << 15000 << "字"
                                  << QString(words).insert(15000, QStringLiteral("字")) << false
                                  << false;
    QTest::newRow("run: typed") << run + " end" << 10000 << "a"
                                << QString(run).insert(10000, QLatin1Char('a')) + " end" << true
                                << true;
    // The cursor stands just behind the blank, so Backspace joins two runs of 6000. Each was short
    // enough to wrap by words; the joined 12000 are not.
    QTest::newRow("run joined by deleting a space")
        << half + " " + half << 6001 << "<backspace>" << half + half << false << true;
    QTest::newRow("run pasted") << words << 3 << "<paste>" << QString(words).insert(3, run) << false
                                << true;
}

void DbControlsTest::memoWithALongLineStoresEveryCharacter() {
    QFETCH(QString, stored);
    QFETCH(int, position);
    QFETCH(QString, change);
    QFETCH(QString, expected);
    QFETCH(bool, anywhereLoaded);
    QFETCH(bool, anywhere);
    Form form(itemTable + QStringLiteral("INSERT INTO item (note) VALUES ('%1');").arg(stored));
    // Checked before the first change, so the row also covers the choice made while the text
    // loads.
    QCOMPARE(form.note->wordWrapMode() == QTextOption::WrapAnywhere, anywhereLoaded);
    // The cursor is placed after the focus has arrived, so that nothing done on arrival can move
    // it again.
    focus(form.note);
    QTextCursor cursor = form.note->textCursor();
    cursor.setPosition(position);
    form.note->setTextCursor(cursor);
    if (change == QLatin1String("<backspace>")) {
        QTest::keyClick(form.note, Qt::Key_Backspace);
    } else if (change == QLatin1String("<paste>")) {
        // Has to equal the run that the data row inserts into its expected text.
        QApplication::clipboard()->setText(QString(20000, QLatin1Char('x')));
        QTest::keyClick(form.note, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(form.note, change);
    }
    QCOMPARE(form.note->wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
    // Leaves the memo and so writes the text into the record before the post.
    QTest::keyClick(form.note, Qt::Key_Tab);
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("note")).toString(), expected);
}

// The edit box is read-only while the table browses, yet its menu has to offer an enabled Paste
// that starts the edit before the text goes in.
void DbControlsTest::contextMenuPasteStartsTheEdit() {
    Form form;
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    focus(form.code);
    form.code->end(false);
    // Choose Paste in the menu as soon as it shows. The menu closes whatever it finds, so
    // a failure ends the test instead of leaving the menu waiting.
    bool menuShown = false;
    // Counted rather than just noted, so that a second Paste entry in the menu would fail the
    // test.
    int pasteItems = 0;
    bool pasteEnabled = false;
    // Set up before the event is sent, because an open menu keeps the control busy until it
    // closes. The timer fires inside the event loop that the menu runs meanwhile.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            menuShown = true;
            for (QAction* action : menu->actions())
                if (action->text() == QCoreApplication::translate("EditMenu", "&Paste")) {
                    ++pasteItems;
                    pasteEnabled = action->isEnabled();
                    if (pasteEnabled)
                        action->trigger();
                }
        }
        // Closes any popup, even one that is not a QMenu and was therefore not searched.
        if (popup)
            popup->close();
    });
    // The event carries the point twice, in the control's own coordinates and in those of the
    // screen, where the menu opens.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            form.code->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.code, &event);
    QVERIFY(menuShown);
    QCOMPARE(pasteItems, 1);
    QVERIFY(pasteEnabled);
    QCOMPARE(stateName(form.table.state()), QStringLiteral("edit"));
    // The cursor stood at the end with nothing selected, so the pasted text follows the stored
    // one.
    QCOMPARE(form.code->text(), QStringLiteral("abcxy"));
    form.table.post();
    QCOMPARE(form.stored(QStringLiteral("code")).toString(), QStringLiteral("abcxy"));
}

// Without a record there is nothing to edit, so the first key starts a new one and the table goes
// to insert instead of edit. That key must not be lost while the record is made, hence the check
// for the whole word.
void DbControlsTest::typingIntoAnEmptyTableInserts() {
    Form form(itemTable);
    QCOMPARE(form.code->text(), QString());
    focus(form.code);
    typeText(form.code, QStringLiteral("new"));
    QCOMPARE(stateName(form.table.state()), QStringLiteral("insert"));
    QCOMPARE(form.code->text(), QStringLiteral("new"));
    form.table.post();
    QCOMPARE(form.db.count(QStringLiteral("item")), 1);
    QCOMPARE(form.stored(QStringLiteral("code")).toString(), QStringLiteral("new"));
    // A column nobody typed into stays NULL in the new row.
    QVERIFY(form.stored(QStringLiteral("qty")).isNull());
}

// On a read-only table, typing, deleting, picking and a new line are each tried in a control, and
// each is dropped: the texts stay, the table keeps browsing and no error is shown.
void DbControlsTest::changeThatCannotStartIsRefusedSilently() {
    Form form;
    form.table.close();
    // Set while the table is closed, so the controls find it read-only as soon as it opens.
    form.table.setReadOnly(true);
    form.table.open();
    focus(form.code);
    typeText(form.code, QStringLiteral("x"));
    QTest::keyClick(form.code, Qt::Key_Delete);
    focus(form.kind);
    QTest::keyClick(form.kind, Qt::Key_Down);
    focus(form.note);
    QTest::keyClick(form.note, Qt::Key_Return);
    QCOMPARE(form.code->text(), QStringLiteral("abc"));
    QCOMPARE(form.kind->currentText(), QStringLiteral("甲"));
    QCOMPARE(form.note->toPlainText(), QStringLiteral("line one\nline two"));
    QCOMPARE(stateName(form.table.state()), QStringLiteral("browse"));
    QVERIFY(form.dialogs.errors.isEmpty());

    // A closed table gives the controls no field: typing is refused too.
    form.table.close();
    QCOMPARE(form.code->text(), QString());
    focus(form.code);
    typeText(form.code, QStringLiteral("x"));
    QCOMPARE(form.code->text(), QString());
    QCOMPARE(stateName(form.table.state()), QStringLiteral("inactive"));
    QVERIFY(form.dialogs.errors.isEmpty());
}

// Linking to an open table looks the column up at once, so the error comes out of setDataSource.
// The message starts with the object name, which tells the user which control is set up wrongly.
void DbControlsTest::missingColumnIsReportedByTheControl() {
    Form form;
    auto* edit = new DbEdit(&form.window);
    edit->setObjectName(QStringLiteral("DBEdit9"));
    edit->setDataField(QStringLiteral("nosuch"));
    // Caught by hand, because the wording of the message is checked as well as the type.
    try {
        edit->setDataSource(&form.source);
        QFAIL("no error");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), QStringLiteral("DBEdit9: Field 'nosuch' not found"));
    }
    QVERIFY(!edit->field());
    // Still linked: the next opening looks again, and the other controls load first.
    form.table.close();
    // The bad control makes the opening throw again, but the controls beside it must already show
    // the record by then.
    QVERIFY_THROWS_EXCEPTION(DataError, form.table.open());
    QCOMPARE(form.code->text(), QStringLiteral("abc"));
    QCOMPARE(form.note->toPlainText(), QStringLiteral("line one\nline two"));
}

void DbControlsTest::controlOutlivesItsDataSource() {
    // Has no parent window, so the test alone decides when the control goes.
    auto edit = std::make_unique<DbEdit>();
    {
        TestDatabase db(oneItem);
        Connection connection(QStringLiteral("stucon"), db.path());
        Table table(QStringLiteral("itemTable"), connection, QStringLiteral("item"));
        // Declared last in the block and therefore destroyed first, while the control still points
        // to it.
        DataSource source(QStringLiteral("itemSource"), &table);
        edit->setDataField(QStringLiteral("code"));
        edit->setDataSource(&source);
        table.open();
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    }
    // The source has to clear the control's link as it goes; a pointer left behind would be used
    // again when the control is destroyed.
    QVERIFY(!edit->dataSource());
    edit.reset(); // must not reach the data source that is gone
}

PELLOMAR_TEST_MAIN(DbControlsTest)
#include "DbControlsTest.moc"
