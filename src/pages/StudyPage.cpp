/*
 * Moves through the study table and edits it, calling the table directly rather than through the
 * data source. The constructor looks up the controls by name, connects the buttons, binds the
 * fields and last sets how the controls grow, which needs the buttons and contact labels already
 * found. Deleting is the one command with a decision in it: termLeftWithScores tells whether
 * scores would be left without a study record, and deleteRecord then chooses between a plain
 * question and one about the scores.
 */
#include "StudyPage.h"

#include "Appearance.h"
#include "Connection.h"
#include "DbComboBox.h"
#include "DbMemo.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "Field.h"
#include "FormChild.h"
#include "PageGrowth.h"
#include "PageSetup.h"
#include "RecordCommand.h"
#include "ScrollBox.h"
#include "SqliteDatabase.h"
#include "Table.h"
#include "TightPadding.h"
#include "ui_StudyPage.h"

#include <QCoreApplication>

StudyPage::StudyPage(Table& studyTable, DataSource& studySource, QWidget* parent)
    : QWidget(parent), studyTable_(studyTable), ui_(std::make_unique<Ui::StudyPage>()) {
    ui_->setupUi(this);
    // The order matters, because the structured binding below names the buttons by position: the
    // seventh, "BitBtn3", becomes `remove`. Reordering here would connect buttons to the wrong
    // commands.
    buttons_ = {
        &formChild<QPushButton>(*this, "firstbtn"), &formChild<QPushButton>(*this, "previousbtn"),
        &formChild<QPushButton>(*this, "nextebtn"), &formChild<QPushButton>(*this, "lastbtn"),
        &formChild<QPushButton>(*this, "newbtn"),   &formChild<QPushButton>(*this, "editebtn"),
        &formChild<QPushButton>(*this, "BitBtn3"),  &formChild<QPushButton>(*this, "confirmbtn")};
    websiteLabel_ = &formChild<QLabel>(*this, "Label39");
    emailLabel_ = &formChild<QLabel>(*this, "Label40");

    const auto [first, prior, next, last, add, edit, remove, confirm] = buttons_;
    PageSetup::paintCommandButtons({first, prior, next, last, add, edit, remove, confirm});
    for (QLabel* contact : {websiteLabel_, emailLabel_}) {
        // The font is set before adjustSize, which reckons the label's size from it.
        QFont font = Appearance::window();
        font.setUnderline(true);
        contact->setFont(font);
        Appearance::setTextColour(*contact, QPalette::WindowText, Appearance::blue());
        contact->adjustSize(); // the label fits its address
    }

    connect(first, &QPushButton::clicked, this, &StudyPage::firstRecord);
    connect(prior, &QPushButton::clicked, this, &StudyPage::priorRecord);
    connect(next, &QPushButton::clicked, this, &StudyPage::nextRecord);
    connect(last, &QPushButton::clicked, this, &StudyPage::lastRecord);
    connect(add, &QPushButton::clicked, this, &StudyPage::newRecord);
    connect(edit, &QPushButton::clicked, this, &StudyPage::editRecord);
    connect(remove, &QPushButton::clicked, this, &StudyPage::deleteRecord);
    connect(confirm, &QPushButton::clicked, this, &StudyPage::confirmRecord);

    // The choice boxes keep their frames, arrows and texts under every style.
    TightPadding::apply(this, {&formChild<DbComboBox>(*this, "DBComboBox1"),   // school type
                               &formChild<DbComboBox>(*this, "DBComboBox2"),   // grade
                               &formChild<DbComboBox>(*this, "DBComboBox3")}); // term
    PageSetup::bindControls(*this, studySource);
    growWithTheWindow();
}

// The header only declares Ui::StudyPage, so the destructor has to stand where ui_StudyPage.h is
// included.
StudyPage::~StudyPage() = default;

void StudyPage::growWithTheWindow() {
    // The four long texts show more of themselves; the button column and the contact
    // strip stay at the right and the bottom.
    auto* growth = new PageGrowth(*this);
    // The scroll box takes both the added width and height; the memos take width only, so their
    // heights stay as designed.
    growth->add(&formChild<ScrollBox>(*this, "ScrollBox1"), PageGrowth::Wider | PageGrowth::Taller);
    // The timetable, term plan, term summary and holiday plan.
    for (const char* memo : {"DBMemo1", "DBMemo2", "DBMemo3", "DBMemo4"})
        growth->add(&formChild<DbMemo>(*this, memo), PageGrowth::Wider);
    growth->add(&formChild<QFrame>(*this, "Bevel1"), PageGrowth::MovesRight | PageGrowth::Taller);
    // Uses the buttons_ array the constructor filled, so a button added there moves along without
    // a change here.
    for (QWidget* button : buttons_)
        growth->add(button, PageGrowth::MovesRight);
    growth->add(&formChild<QFrame>(*this, "Bevel2"), PageGrowth::MovesDown | PageGrowth::Wider);
    growth->add(websiteLabel_, PageGrowth::MovesDown);
    // Moving both ways keeps this label by the lower right corner, while the website label only
    // moves down and stays at the left.
    growth->add(emailLabel_, PageGrowth::MovesDown | PageGrowth::MovesRight);
}

void StudyPage::firstRecord() {
    guarded([this] { studyTable_.first(); });
}

void StudyPage::priorRecord() {
    guarded([this] { studyTable_.prior(); });
}

void StudyPage::nextRecord() {
    guarded([this] { studyTable_.next(); });
}

void StudyPage::lastRecord() {
    guarded([this] { studyTable_.last(); });
}

void StudyPage::newRecord() {
    guarded([this] { studyTable_.insert(); });
}

void StudyPage::editRecord() {
    guarded([this] { studyTable_.edit(); });
}

void StudyPage::deleteRecord() {
    guarded([this] {
        // Without a record the delete reports why; a record goes only after the question.
        if (!hasRecordToDelete(studyTable_)) {
            studyTable_.remove();
            return;
        }
        // Taken before any removal, because the term is read from the current record's fields and
        // is still needed for deleting the scores once that record is gone.
        const std::optional<ScoreHistory::Term> term = termLeftWithScores();
        if (!term) {
            // No scores are at stake here, either because there are none or because another study
            // record still holds the term, so the ordinary question is enough.
            if (confirmDelete(studyTable_))
                studyTable_.remove();
            return;
        }
        const SqliteDatabase& db = studyTable_.connection().database();
        const int scores = ScoreHistory::scoreCount(db, term);
        // Three outcomes follow: Cancel leaves both the term and its scores, Delete removes both,
        // and any other answer removes the term alone.
        const Dialogs::ScoresChoice choice = Dialogs::current().askAboutScores(
            QCoreApplication::translate("RecordCommand", "Confirm"),
            QCoreApplication::translate(
                "StudyPage",
                "This term still has %n score(s). Delete them with the term, or keep them? "
                "Kept scores stay under every term (全部) on the scores page.",
                nullptr, scores));
        if (choice == Dialogs::ScoresChoice::Cancel)
            return;
        // The term goes first: should that fail, its scores are still there.
        studyTable_.remove();
        // Reached only after the term's record was removed without an error; `*term` is sure to
        // hold a value because the empty case returned above.
        if (choice == Dialogs::ScoresChoice::Delete)
            ScoreHistory::deleteScores(db, *term);
    });
}

// Returns a term only when deleting the current record would leave scores behind; every other case
// gives nullopt, which deleteRecord takes as leave to ask the plain question.
std::optional<ScoreHistory::Term> StudyPage::termLeftWithScores() const {
    const SqliteDatabase& db = studyTable_.connection().database();
    // Comes first so that a database without a score table is never asked for its scores.
    if (!ScoreHistory::hasScoreTable(db))
        return std::nullopt;
    // Either field may be missing from the table, and without both no term can be named.
    const Field* year = studyTable_.fieldByName(QStringLiteral("myyear"));
    const Field* name = studyTable_.fieldByName(QStringLiteral("term"));
    if (!year || !name)
        return std::nullopt;
    // The stored term: another study record of the same term keeps its scores.
    const ScoreHistory::Term term{year->value(), name->value()};
    // The count includes the record about to go, so 1 means it is the last. Two records of one
    // term give 2 and thus nullopt; a single record with 12 scores gives the term. Scores are
    // counted only when the first test passes.
    if (ScoreHistory::studyRecordCount(db, term) != 1 || ScoreHistory::scoreCount(db, term) == 0)
        return std::nullopt;
    return term;
}

void StudyPage::confirmRecord() {
    guarded([this] { studyTable_.post(); });
}
