/*
 * Lets the user pick one line from a list of backups. The Restore button and activating a row both
 * accept the dialog, Cancel rejects it, and the caller then asks chosen for the row.
 */
#include "BackupChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

BackupChooser::BackupChooser(const QString& caption, const QString& text,
                             const QStringList& copies, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setBuddy(list_);
    layout->addWidget(label);
    list_->addItems(copies);
    // With an empty list this selects nothing, and chosen gives -1.
    list_->setCurrentRow(0);
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 40);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* restore = buttons->addButton(tr("Restore"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    restore->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
}

int BackupChooser::chosen() const {
    // The rows keep the order of `copies`, so the row is also the index there. It stays set after
    // Cancel, so the dialog's result must be checked first.
    return list_->currentRow();
}
