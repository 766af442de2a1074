/*
 * Asks the program's modal questions with Qt's message boxes and file dialogs and turns each
 * answer into a bool, an enum value, a path or an index. Callers reach the dialogs through
 * Dialogs::current, which gives the installed object or else the built-in one. Boxes with standard
 * buttons are read through the result of exec, those with added buttons through clickedButton.
 * Escape leads to the answer that changes nothing: false, Cancel, an empty path or -1.
 */
#include "Dialogs.h"

#include "BackupChooser.h"
#include "PrintPreview.h"
#include "ProgramModule.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Not owned: the object must outlive its use here, until install is given another one or nullptr.
Dialogs* installed = nullptr;
} // namespace

Dialogs& Dialogs::current() {
    // Made on the first call and kept until the program ends, so references to it stay valid.
    static MessageBoxDialogs real;
    return installed ? *installed : real;
}

void Dialogs::install(Dialogs* dialogs) {
    installed = dialogs;
}

void MessageBoxDialogs::error(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool MessageBoxDialogs::confirm(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    // Closing the box or pressing Escape counts as Cancel and gives false.
    return box.exec() == QMessageBox::Ok;
}

Dialogs::SaveChoice MessageBoxDialogs::askToSave(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    // Only the labels change; the buttons keep their standard codes, which the switch on the
    // result of exec relies on.
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("Dialogs", "Save"));
    box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("Dialogs", "Don't Save"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Dialogs", "Cancel"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

Dialogs::PrintRange MessageBoxDialogs::askPrintRange(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* current = box.addButton(
        QCoreApplication::translate("MessageBoxDialogs", "Current term"), QMessageBox::AcceptRole);
    QPushButton* all = box.addButton(QCoreApplication::translate("MessageBoxDialogs", "All terms"),
                                     QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(current);
    // The result of exec does not name an added button, so the pointers are compared with
    // clickedButton. Cancel and Escape match neither pointer and fall through to the last return.
    box.exec();
    if (box.clickedButton() == current)
        return PrintRange::Current;
    if (box.clickedButton() == all)
        return PrintRange::All;
    return PrintRange::Cancel;
}

bool MessageBoxDialogs::askToRestore(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* restore = box.addButton(
        QCoreApplication::translate("MessageBoxDialogs", "Restore"), QMessageBox::AcceptRole);
    QPushButton* keep =
        box.addButton(QCoreApplication::translate("MessageBoxDialogs", "Do not restore"),
                      QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    // Escape or closing the box declines, although Enter restores.
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == restore;
}

namespace {

// Shared by both file choosers, so that they offer the same kinds of file.
QString databaseFilter() {
    return QCoreApplication::translate("MessageBoxDialogs",
                                       "Pellomar databases (*.db);;All files (*)");
}

} // namespace

QString MessageBoxDialogs::chooseFileToOpen(const QString& caption, const QString& folder) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder,
                                        databaseFilter());
}

QString MessageBoxDialogs::chooseNewFile(const QString& caption, const QString& folder) {
    // The dialog does not ask about replacing an existing file, since the path chosen here is for
    // a new one.
    QString path =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder,
                                     databaseFilter(), nullptr, QFileDialog::DontConfirmOverwrite);
    // Only a chosen name without an ending is completed: "marks" becomes "marks.db", while
    // "marks.old" stays. An empty path means the user cancelled and must stay empty, or it would
    // turn into ".db".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".db");
    return path;
}

Dialogs::ScoresChoice MessageBoxDialogs::askAboutScores(const QString& caption,
                                                        const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* remove =
        box.addButton(QCoreApplication::translate("MessageBoxDialogs", "Delete the scores too"),
                      QMessageBox::DestructiveRole);
    QPushButton* keep =
        box.addButton(QCoreApplication::translate("MessageBoxDialogs", "Keep the scores"),
                      QMessageBox::AcceptRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Dialogs", "Cancel"), QMessageBox::RejectRole);
    // Nothing stored goes by a stray Enter.
    box.setDefaultButton(keep);
    box.setEscapeButton(cancel);
    // Each button has its own pointer, and whatever is neither `remove` nor `keep` counts as
    // Cancel, so scores are deleted only after an explicit click on that button.
    box.exec();
    if (box.clickedButton() == remove)
        return ScoresChoice::Delete;
    if (box.clickedButton() == keep)
        return ScoresChoice::Keep;
    return ScoresChoice::Cancel;
}

void MessageBoxDialogs::printPreview(const QString& title, const QPageLayout& layout,
                                     const PaintDocument& paint) {
    QString whyNot;
    // The preview comes from a module loaded when it is first needed. If that fails, `whyNot` goes
    // into the error box in place of %1 and the rest of the program is unaffected.
    auto* preview = ProgramModule::load<PrintPreview>(QStringLiteral("pellomar-print"), whyNot);
    if (!preview) {
        error(title, QCoreApplication::translate("MessageBoxDialogs",
                                                 "The print preview cannot be shown. %1")
                         .arg(whyNot));
        return;
    }
    preview->show(title, layout, paint, QApplication::activeWindow());
}

int MessageBoxDialogs::chooseBackup(const QString& caption, const QString& text,
                                    const QStringList& copies) {
    BackupChooser chooser(caption, text, copies, QApplication::activeWindow());
    // A row is selected from the start, so a rejected dialog must give -1 itself and not ask
    // chosen. The chooser lives on the stack and is still there when its row is read.
    return chooser.exec() == QDialog::Accepted ? chooser.chosen() : -1;
}
