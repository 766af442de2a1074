/*
 * Turns the flags and callbacks a control has filled in into a one-shot popup that blocks until it
 * closes, so what is enabled reflects the moment before it opened.
 */
#include "EditMenu.h"

#include "ErrorReport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

void EditMenu::exec(QWidget* owner, const QPoint& globalPos) const {
    QMenu menu(owner);
    auto add = [&menu](const QString& text, bool enabled, const std::function<void()>& run) {
        QAction* action = menu.addAction(text);
        // An entry whose callback is empty stays grey whatever its flag says.
        action->setEnabled(enabled && bool(run));
        QObject::connect(action, &QAction::triggered, &menu, [run] { guarded(run); });
    };
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Only text counts: a clipboard holding just an image leaves the paste entry grey.
    const bool canPaste = clipboard && !clipboard->text().isEmpty();
    add(QStringLiteral("撤消(&U)"), canUndo && canChange, undo);
    menu.addSeparator();
    add(QStringLiteral("剪切(&T)"), hasSelection && canChange, cut);
    add(QStringLiteral("复制(&C)"), hasSelection, copy);
    add(QStringLiteral("粘贴(&P)"), canPaste && canChange, paste);
    add(QStringLiteral("删除(&D)"), hasSelection && canChange, remove);
    menu.addSeparator();
    add(QStringLiteral("全选(&A)"), hasText, selectAll);
    menu.exec(globalPos);
}
