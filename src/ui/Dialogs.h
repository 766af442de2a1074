#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QWidget;

// Every modal message goes through here, so tests can record and answer them
// instead of blocking on a real message box.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A box with the error icon and one OK button.
    virtual void error(const QString& caption, const QString& text) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool confirm(const QString& caption, const QString& text) = 0;
    // The question before changes would be lost: Save, Don't Save or Cancel (保存, 不保存,
    // 取消).
    enum class SaveChoice { Save, Discard, Cancel };
    virtual SaveChoice askToSave(const QString& caption, const QString& text) = 0;
    // Which terms to print: the one shown, every term, or none.
    enum class PrintRange { Current, All, Cancel };
    virtual PrintRange askPrintRange(const QString& caption, const QString& text) = 0;
    // Whether to put a backup in the place of a missing database file: Restore or Do not
    // restore (恢复, 不恢复); true for Restore.
    virtual bool askToRestore(const QString& caption, const QString& text) = 0;
    // Which of the backups `copies` (each described in a line, newest first) to restore;
    // its index, or -1 for none.
    virtual int chooseBackup(const QString& caption, const QString& text,
                             const QStringList& copies) = 0;
    // The database file to open, chosen starting in `folder`; empty when none was chosen.
    virtual QString chooseFileToOpen(const QString& caption, const QString& folder) = 0;
    // The path of a database file to make, chosen starting in `folder` (with ".db" added
    // when the name has no ending); empty when none was chosen. An existing file is never
    // offered for replacing: the maker refuses it.
    virtual QString chooseNewFile(const QString& caption, const QString& folder) = 0;
    // What becomes of a term's scores when the term is deleted: deleted with it, kept, or
    // neither goes (删除成绩, 保留成绩, 取消).
    enum class ScoresChoice { Delete, Keep, Cancel };
    virtual ScoresChoice askAboutScores(const QString& caption, const QString& text) = 0;
    // Qt's print preview of the document that `paint` draws on the printer it is given,
    // set up with `layout`; from there the parent prints it or saves it as a PDF file.
    using PaintDocument = std::function<void(QPagedPaintDevice& printer)>;
    virtual void printPreview(const QString& title, const QPageLayout& layout,
                              const PaintDocument& paint) = 0;

    // The dialogs in use: real message boxes unless a test installed its own.
    static Dialogs& current();
    // Installs `dialogs` (not owned); nullptr returns to real message boxes.
    static void install(Dialogs* dialogs);
};

// Real message boxes.
class MessageBoxDialogs : public Dialogs {
public:
    void error(const QString& caption, const QString& text) override;
    bool confirm(const QString& caption, const QString& text) override;
    SaveChoice askToSave(const QString& caption, const QString& text) override;
    PrintRange askPrintRange(const QString& caption, const QString& text) override;
    bool askToRestore(const QString& caption, const QString& text) override;
    int chooseBackup(const QString& caption, const QString& text,
                     const QStringList& copies) override;
    QString chooseFileToOpen(const QString& caption, const QString& folder) override;
    QString chooseNewFile(const QString& caption, const QString& folder) override;
    ScoresChoice askAboutScores(const QString& caption, const QString& text) override;
    void printPreview(const QString& title, const QPageLayout& layout,
                      const PaintDocument& paint) override;
};
