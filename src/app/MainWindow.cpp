#include "MainWindow.h"

#include "AboutPage.h"
#include "Appearance.h"
#include "BackupRestore.h"
#include "Backups.h"
#include "ChildName.h"
#include "ClassmatesPage.h"
#include "DatabaseLocation.h"
#include "DatabaseToOpen.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "FormChild.h"
#include "NewDatabase.h"
#include "PagePrinting.h"
#include "ProgramIcon.h"
#include "ReadmeText.h"
#include "RecentFiles.h"
#include "Schema.h"
#include "ScoresPage.h"
#include "StartupTrace.h"
#include "StudyPage.h"
#include "TeachersPage.h"
#include "UnreadRowsReader.h"
#include "WhoseFile.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSessionManager>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// More than a maximised grid shows; a table's other rows are read after the window shows.
constexpr int firstRowsRead = 200;

// A page fills its sheet; its controls keep their places from the sheet's top left. On a
// sheet smaller than the page's designed size the page scrolls; on a larger one it grows.
template <typename Page> Page* placeOn(QWidget* sheet, Page* page) {
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroller = new QScrollArea(sheet);
    scroller->setObjectName(QStringLiteral("pageScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus); // the page's own controls take the focus
    scroller->setWidgetResizable(true);
    page->setMinimumSize(page->size());
    scroller->setWidget(page);
    // The sheet's face shows through, as it did before the scroller.
    scroller->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    layout->addWidget(scroller);
    return page;
}

// Purple text in the window's font for every control without its own, on the
// system's button face.
void setWindowLook(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    window.setPalette(palette);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Appearance::setTextColour(window, role, Appearance::purple());
    window.setFont(Appearance::window());
}

// The menus open as windows of their own, outside the window's palette: they get its
// purple text too, made readable on the desktop's menu face.
void setMenuLook(QMenuBar& bar) {
    for (QMenu* menu : bar.findChildren<QMenu*>())
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            Appearance::setTextColour(*menu, role, Appearance::purple());
}

// 隶书 29 pixels in red on an opaque info-tip yellow; on a dark desktop on its own info-tip
// colour, the red made readable there.
void setBannerLook(QLabel& banner) {
    const QPalette desktop = QApplication::palette();
    const bool dark = Appearance::luminance(desktop.color(QPalette::Window)) < 0.18;
    const QColor face = dark ? desktop.color(QPalette::ToolTipBase) : Appearance::infoBk();
    QPalette palette = banner.palette();
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText,
                     dark ? Appearance::readable(Appearance::red(), face) : Appearance::red());
    banner.setPalette(palette);
    banner.setFont(Appearance::font(QStringLiteral("隶书"), 29));
}

// Whose file it is, at the banner's right end in the window's own font; the banner's
// title stays as it is.
QLabel* addWhoseFileLabel(QLabel& banner) {
    auto* layout = new QHBoxLayout(&banner);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addStretch();
    auto* label = new QLabel(&banner);
    label->setObjectName(QStringLiteral("whoseFileLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(Appearance::window());
    // Smaller than the title, so in the window's purple, which reads on the banner's yellow.
    Appearance::setTextColour(*label, QPalette::WindowText, Appearance::purple());
    layout->addWidget(label);
    return label;
}

} // namespace

MainWindow::MainWindow(const QString& databasePath, QWidget* parent)
    : QWidget(parent), data_(databasePath),
      pendingEdits_({&data_.studyTable, &data_.teachersTable, &data_.teachersQuery,
                     &data_.classmatesTable, &data_.classmatesQuery, &data_.scoresQuery}) {
    // The window's font and colours first, so that its controls are laid out once, in its
    // own font, and Qt's default font is never loaded.
    setWindowLook(*this);
    Ui::MainWindow form;
    form.setupUi(this);
    banner_ = &formChild<QLabel>(*this, "Label1");
    pageControl_ = &formChild<QTabWidget>(*this, "PageControl1");
    sheets_ = {&formChild<QWidget>(*this, "TabSheet1"), &formChild<QWidget>(*this, "TabSheet2"),
               &formChild<QWidget>(*this, "TabSheet3"), &formChild<QWidget>(*this, "scoresSheet"),
               &formChild<QWidget>(*this, "TabSheet4")};
    setWindowIcon(programIcon());
    setBannerLook(*banner_);
    StartupTrace::mark("window frame");

    buildPage(StudySheet);
    StartupTrace::mark("study page");
    pageControl_->setCurrentWidget(sheets_[StudySheet]);
    connect(pageControl_, &QTabWidget::currentChanged, this,
            [this](int sheet) { guarded([&] { buildPage(sheet); }); });
    new PagePrinting(*this, *pageControl_, data_,
                     {sheets_[StudySheet], sheets_[TeachersSheet], sheets_[ClassmatesSheet],
                      sheets_[ScoresSheet]});

    // A damaged file's report names the backup to restore.
    auto report = [databasePath](const DataError& error) {
        reportError(withBackupAdvice(error, databasePath));
    };
    // The window shows once the rows it shows are read: a table's first rows; the rest
    // are read while it waits for the parent, or at once by whatever needs them.
    data_.connection.setFirstRows(firstRowsRead);
    data_.open(report);
    unreadRows_ = std::make_unique<UnreadRowsReader>(data_.connection, report);
    unreadRows_->start();
    whoseFile_ = std::make_unique<WhoseFile>(data_, *addWhoseFileLabel(*banner_), *this,
                                             [this] { Q_EMIT childRenamed(); });
    buildMenu();
    StartupTrace::mark("tables opened");
    readAboutText();
    StartupTrace::mark("About text");
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) { guarded([&] { commitData(manager); }); });
#endif
}

MainWindow::~MainWindow() = default;

MainWindow::ControlsFirst::~ControlsFirst() {
    qDeleteAll(window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void MainWindow::buildPage(int sheet) {
    const QWidget* const built[] = {studyPage_, teachersPage_, classmatesPage_, scoresPage_,
                                    aboutPage_};
    if (sheet < 0 || sheet >= int(sheets_.size()) || built[sheet])
        return;
    QWidget* on = sheets_[sheet];
    switch (sheet) {
    case StudySheet:
        studyPage_ = placeOn(on, new StudyPage(data_.studyTable, data_.studySource, on));
        break;
    case TeachersSheet:
        teachersPage_ = placeOn(on, new TeachersPage(data_.teachersSource, data_.teachersTable,
                                                     data_.teachersQuery, on));
        break;
    case ClassmatesSheet:
        classmatesPage_ =
            placeOn(on, new ClassmatesPage(data_.classmatesSource, data_.classmatesTable,
                                           data_.classmatesQuery, on));
        break;
    case ScoresSheet:
        scoresPage_ = placeOn(on, new ScoresPage(data_.scoresSource, data_.scoresQuery, on));
        break;
    case AboutSheet:
        aboutPage_ = placeOn(on, new AboutPage(on));
        // Unread, the memo stays as designed.
        if (aboutText_)
            aboutPage_->memo()->setPlainText(*std::exchange(aboutText_, std::nullopt));
        break;
    }
    // A page built on a sheet already shown shows at once, laid out before it is painted.
    if (on->isVisible()) {
        for (QWidget* child : on->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->show();
        on->layout()->activate();
    }
}

TeachersPage* MainWindow::teachersPage() {
    buildPage(TeachersSheet);
    return teachersPage_;
}

ClassmatesPage* MainWindow::classmatesPage() {
    buildPage(ClassmatesSheet);
    return classmatesPage_;
}

ScoresPage* MainWindow::scoresPage() {
    buildPage(ScoresSheet);
    return scoresPage_;
}

AboutPage* MainWindow::aboutPage() {
    buildPage(AboutSheet);
    return aboutPage_;
}

void MainWindow::buildEveryPage() {
    for (int sheet = 0; sheet < int(sheets_.size()); ++sheet)
        buildPage(sheet);
}

void MainWindow::buildMenu() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    menuBar_->setAccessibleName(tr("Menu bar"));
    const int designedHeight = height();
    layout()->setMenuBar(menuBar_);

    QMenu* file = menuBar_->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    QAction* make = file->addAction(tr("New child's file..."), this,
                                    [this] { guarded([this] { makeNewFile(); }); });
    make->setObjectName(QStringLiteral("newFileAction"));
    make->setShortcut(QKeySequence::New);
    QAction* open =
        file->addAction(tr("Open..."), this, [this] { guarded([this] { openFile(); }); });
    open->setObjectName(QStringLiteral("openFileAction"));
    open->setShortcut(QKeySequence::Open);
    recentMenu_ = file->addMenu(tr("&Recent files"));
    recentMenu_->setObjectName(QStringLiteral("recentFilesMenu"));
    connect(recentMenu_, &QMenu::aboutToShow, this,
            [this] { guarded([this] { fillRecentMenu(); }); });
    fillRecentMenu();
    file->addSeparator();
    QAction* restore = file->addAction(tr("Restore backup..."), this,
                                       [this] { guarded([this] { restoreBackup(); }); });
    restore->setObjectName(QStringLiteral("restoreBackupAction"));
    // The shortcuts work from every page, also while the menu bar is not in use.
    for (QAction* action : {make, open})
        action->setShortcutContext(Qt::WindowShortcut);
    setMenuLook(*menuBar_);
    // The pages keep their designed room: the window grows by the menu bar's height.
    resize(width(), designedHeight + menuBar_->sizeHint().height());
}

void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QString current = QFileInfo(data_.connection.databasePath()).absoluteFilePath();
    int number = 0;
    for (const RecentFiles::Entry& entry : RecentFiles::load()) {
        if (entry.path == current)
            continue;
        ++number;
        const QString name = tr("&%1 %2 (%3)")
                                 .arg(number)
                                 .arg(ChildName::shown(entry.child, entry.path), entry.path);
        QAction* action = recentMenu_->addAction(
            name, this, [this, path = entry.path] { guarded([&] { openRecentFile(path); }); });
        action->setData(entry.path);
    }
    if (number == 0)
        recentMenu_->addAction(tr("(none)"))->setEnabled(false);
}

QString MainWindow::childName() const {
    return whoseFile_->child();
}

void MainWindow::makeNewFile() {
    const QString path = Dialogs::current().chooseNewFile(
        tr("New child's file"), QFileInfo(defaultDatabasePath()).absolutePath());
    if (path.isEmpty())
        return;
    // The same empty database as pellomar-db init makes; never over an existing file.
    createNewDatabase(path, Schema::createTables());
    Q_EMIT openRequested(path);
}

void MainWindow::openFile() {
    const QString path = Dialogs::current().chooseFileToOpen(
        tr("Open a child's file"), QFileInfo(data_.connection.databasePath()).absolutePath());
    if (!path.isEmpty())
        Q_EMIT openRequested(path);
}

void MainWindow::openRecentFile(const QString& path) {
    Q_EMIT openRequested(path);
}

void MainWindow::restoreBackup() {
    const QString backup =
        BackupRestore::chooseCopy(data_.connection.databasePath(), Backups::defaultFolder());
    if (!backup.isEmpty())
        Q_EMIT restoreRequested(backup);
}

void MainWindow::readAboutText() {
    guarded([this] { aboutText_ = ReadmeText::load(QStringLiteral("readme.txt")); });
}

bool MainWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The desktop changed its colours: the window's face follows the system's button
    // face again, and every designed text colour is made readable on the new ones.
    if (event->type() == QEvent::ApplicationPaletteChange)
        guarded([this] {
            QPalette palette = this->palette();
            palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
            setPalette(palette);
            Appearance::followPalette(*this);
            setBannerLook(*banner_);
        });
    // Another program may have changed the file while the window was in the background.
    if (event->type() == QEvent::WindowActivate)
        guarded([this] { data_.connection.catchUp(); });
    return handled;
}

bool MainWindow::mayClose() {
    if (!pendingEdits_.any())
        return true;
    switch (Dialogs::current().askToSave(
        windowTitle(), tr("There are unsaved changes. Save them before closing?"))) {
    case Dialogs::SaveChoice::Save:
        return pendingEdits_.save(reportException);
    case Dialogs::SaveChoice::Discard:
        return true;
    case Dialogs::SaveChoice::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool closes = false;
    guarded([&] { closes = mayClose(); });
    event->setAccepted(closes);
}

bool MainWindow::saveForSessionEnd() {
    // Nothing modal while the session ends: a refusal stays unsaved, unreported.
    return !pendingEdits_.any() || pendingEdits_.save([](std::exception_ptr) {});
}

void MainWindow::commitData(QSessionManager& manager) {
    if (saveForSessionEnd())
        return;
    // The user may stop the logout and save by hand; without that the changes go.
    if (manager.allowsInteraction()) {
        manager.cancel();
        manager.release();
    }
}
