/*
 * Checks the About page as its user meets it: where the widgets sit, how they look, which of them
 * takes the focus, and what typing and clicks leave untouched. Nearly every test builds an
 * AboutPage of its own and finds the widgets by object name, so the tests can run in any order
 * once initTestCase is done. A function ending in _data fills a table, and Qt Test runs the
 * function of the same name once for each row. The picture tests compare painted pixels with the
 * decoded file or with the palette colour behind it.
 */
#include "AboutPage.h"
#include "AboutResources.h"
#include "Appearance.h"
#include "JpegDecoder.h"
#include "RecordingDialogs.h"
#include "SloganImage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller has to
// notice missing content itself, as the slogan test does by the decoded size.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True only when every byte was taken. Empty data passes too, since 0 bytes written equals a size
// of 0; the "empty" row of the damaged pictures needs that.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Stands in for the desktop's browser and mail program.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds this by its name through the meta-object, so it has to stay a slot
    // called "open" that takes one QUrl.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class AboutPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test and its data, so each page is built with the
    // substitutes in place.
    void initTestCase() { Appearance::installSubstitutes(); }

    void controlsSitAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        // Geometry is relative to the direct parent. Panel1 starts at (0, 0), so Image1 has the
        // same position in the page as in its panel: x 376 to 576, which leaves 8 pixels to the
        // panel's width of 585.
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Panel1") << "Panel1"
                                << "AboutPage" << QRect(0, 0, 585, 289);
        QTest::newRow("Memo1") << "Memo1"
                               << "Panel1" << QRect(8, 8, 361, 273);
        QTest::newRow("Image1") << "Image1"
                                << "Panel1" << QRect(376, 8, 201, 217);
        QTest::newRow("Panel2") << "Panel2"
                                << "AboutPage" << QRect(0, 296, 585, 113);
    }

    void controlsSitAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        AboutPage page;
        auto* widget = page.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), geometry);
    }

    void panelsAreRaisedFrames() {
        AboutPage page;
        for (const char* name : {"Panel1", "Panel2"}) {
            auto* panel = page.findChild<QFrame*>(name);
            QVERIFY(panel);
            QCOMPARE(panel->frameShape(), QFrame::Panel);
            QCOMPARE(panel->frameShadow(), QFrame::Raised);
            QCOMPARE(panel->lineWidth(), 2);
        }
    }

    // Each label sizes itself to its text and must still fit inside its panel.
    void labelsFitTheirTextAndPanel_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        // Only the position is fixed here. The size follows the font and the text, so the test
        // compares it with the label's own size hint.
        QTest::addColumn<QPoint>("position");
        QTest::newRow("notice") << "Label36"
                                << "Panel1" << QPoint(383, 249);
        QTest::newRow("web") << "Label35"
                             << "Panel2" << QPoint(40, 80);
        QTest::newRow("mail") << "Label37"
                              << "Panel2" << QPoint(432, 80);
    }

    void labelsFitTheirTextAndPanel() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QPoint, position);
        AboutPage page;
        auto* label = page.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), parent);
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(label->pos(), position);
        QCOMPARE(label->size(), label->sizeHint());
        // The contents rectangle leaves out the frame. With a frame 2 pixels wide, a 585 x 289
        // panel offers x 2 to 582 and y 2 to 286, so a label that runs onto the frame fails
        // although it is still inside the panel.
        const QRect inside = label->parentWidget()->contentsRect();
        QVERIFY2(
            inside.contains(label->geometry()),
            qPrintable(QStringLiteral("%1 reaches x %2").arg(name).arg(label->geometry().right())));
    }

    void memoIsBlankUntilStartUpFillsIt() {
        AboutPage page;
        QCOMPARE(page.memo(), page.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")));
        QVERIFY(page.memo()->toPlainText().isEmpty());
        QVERIFY(!page.memo()->isReadOnly());
    }

    void onlyTheMemoTakesTheFocus() {
        AboutPage page;
        QCOMPARE(page.focusPolicy(), Qt::NoFocus);
        const auto widgets = page.findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            // The memo's viewport and scroll bars are child widgets with focus policies of their
            // own; they belong to the memo and are left out. The page is checked separately above
            // because findChildren does not return the object it is called on.
            if (widget == page.memo() || page.memo()->isAncestorOf(widget))
                continue;
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
        }
        // Tested as a bit, because policies such as StrongFocus contain TabFocus together with
        // other bits.
        QVERIFY(page.memo()->focusPolicy() & Qt::TabFocus);
    }

    void sloganIsDrawnFromImageTopLeft() {
        AboutPage page;
        // grab() paints the page into a pixmap without showing it, so no window system timing is
        // involved.
        const QImage shown = page.grab().toImage();
        const QImage slogan = decodeJpeg(readFile(AboutResources::sloganPath()));
        QCOMPARE(slogan.size(), QSize(200, 217));
        const QPoint origin =
            page.findChild<QWidget*>(QStringLiteral("Image1"))->mapTo(&page, QPoint());
        QCOMPARE(origin, QPoint(376, 8));
        // The four corners would differ if the picture were shifted, scaled or cropped; the three
        // inner points catch a wrong middle. The match is exact, so the page has to paint the same
        // values the decoder gives.
        for (const QPoint at : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 216), QPoint(199, 216),
                                QPoint(30, 60), QPoint(100, 150), QPoint(170, 100)})
            QCOMPARE(shown.pixel(origin + at), slogan.pixel(at));
        // The one column the picture leaves free shows the panel.
        const QRgb panel = page.findChild<QWidget*>(QStringLiteral("Panel1"))
                               ->palette()
                               .color(QPalette::Window)
                               .rgb();
        // Image1 is 201 pixels wide and the picture 200, columns 0 to 199, so column 200 is the
        // free one. It is sampled at y 0, 20 and so on to 200.
        for (int y = 0; y < 217; y += 20)
            QCOMPARE(shown.pixel(origin + QPoint(200, y)), panel);
    }

    void damagedPictureLeavesTheAreaBlank_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray slogan = readFile(AboutResources::sloganPath());
        // The first third keeps the start of a real JPEG file, so this row gets further into the
        // decoder than the two after it, which fail at the first bytes.
        QTest::newRow("cut short") << slogan.left(slogan.size() / 3);
        QTest::newRow("not a picture") << QByteArray("garbage");
        QTest::newRow("empty") << QByteArray();
    }

    void damagedPictureLeavesTheAreaBlank() {
        QFETCH(QByteArray, data);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slogan.jpg"));
        QVERIFY(writeFile(path, data));
        // Made before the picture is set, so that a message raised while loading would be in the
        // list checked at the end.
        RecordingDialogs dialogs;
        SloganImage image;
        image.resize(201, 217);
        image.setSource(path);
        const QImage shown = image.grab().toImage();
        const QRgb blank = image.palette().color(QPalette::Window).rgb();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixel(x, y), blank);
        QVERIFY(dialogs.errors.isEmpty());
    }

    // Nothing reads the memo back: typing changes no file in the working directory.
    void typedTextGoesNowhere() {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        // A relative file name now leads into the temporary folder, so a file written by the page
        // would show up in the listing below.
        QVERIFY(QDir::setCurrent(dir.path()));
        // The line ends are CR LF on purpose: an editor that wrote the text back with plain LF
        // would change the bytes and fail the comparison.
        const QByteArray readme = "关于本程序\r\nPellomar\r\n";
        QVERIFY(writeFile(QStringLiteral("readme.txt"), readme));
        {
            // The page lives in a block of its own, so that it is destroyed before the folder is
            // looked at and a write on closing would be caught as well.
            AboutPage page;
            page.memo()->setPlainText(QString::fromUtf8(readme));
            page.show();
            page.memo()->setFocus();
            page.memo()->moveCursor(QTextCursor::End);
            QTest::keyClicks(page.memo(), QStringLiteral("new words"));
            QTest::keyClick(page.memo(), Qt::Key_Return);
            QVERIFY(page.memo()->toPlainText().contains(QStringLiteral("new words")));
        }
        // Put back before the comparisons, because a failing QCOMPARE returns at once and the
        // temporary folder is deleted on the way out.
        QDir::setCurrent(previous);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("readme.txt"))), readme);
        // Hidden files are listed too, so a settings or lock file whose name starts with a dot
        // also counts as a change.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("readme.txt")});
    }

    void contactLabelsDoNothingWhenClicked_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("web") << "Label35";
        QTest::newRow("mail") << "Label37";
    }

    void contactLabelsDoNothingWhenClicked() {
        QFETCH(QString, name);
        RecordingDialogs dialogs;
        UrlRecorder urls;
        const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("mailto"), QStringLiteral("file")};
        // While these handlers are set, openUrl() calls the recorder for the four schemes instead
        // of starting a program on the desktop.
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &urls, "open");

        AboutPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* label = page.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        const QString text = label->text();
        const QRect geometry = label->geometry();
        // Compared again after the clicks: a dialog, menu or second window opened by them would
        // add to this list.
        const auto windows = QApplication::topLevelWidgets();

        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseDClick(label, Qt::LeftButton);
        // Gives queued calls and short timers the chance to run, since a reaction need not come
        // within the click itself.
        QTest::qWait(50);

        // Taken off before the checks: the recorder is a local object, and the first check that
        // fails leaves the function.
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        QVERIFY(urls.opened.isEmpty());
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(QApplication::topLevelWidgets(), windows);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->geometry(), geometry);
        QVERIFY(!label->hasFocus());
    }

    void contactLabelsLookLikeLinks() {
        AboutPage page;
        for (const char* name : {"Label35", "Label37"}) {
            auto* label = page.findChild<QLabel*>(name);
            QVERIFY(label->font().underline());
            // pixelSize() is -1 for a font set in points, so this also requires that the size was
            // given in pixels.
            QCOMPARE(label->font().pixelSize(), 16);
            QCOMPARE(label->palette().color(QPalette::WindowText), Appearance::blue());
        }
    }

    void tabLeavesTheMemo() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* page = new AboutPage;
        auto* next = new QLineEdit;
        layout->addWidget(page);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // A widget only has the focus while its window is active, so hasFocus() below would be
        // false without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        page->memo()->setPlainText(QStringLiteral("关于"));
        page->memo()->setFocus();
        QVERIFY(page->memo()->hasFocus());

        QTest::keyClick(page->memo(), Qt::Key_Tab);

        QVERIFY(next->hasFocus());
        // A text edit can also take Tab as a character. The unchanged text shows that the key
        // moved the focus and typed nothing.
        QCOMPARE(page->memo()->toPlainText(), QStringLiteral("关于"));
    }

    void longLinesWrapAtTheMemoWidth_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("words")
            << QStringLiteral("Pellomar keeps a child's school records ").repeated(6);
        QTest::newRow("Chinese")
            << QStringLiteral("学习管理记录孩子每个学期的学习、老师和同学。").repeated(4);
        // There is no space to break at, so this row passes only if the memo may also break inside
        // a word.
        QTest::newRow("one long word") << QStringLiteral("x").repeated(200);
    }

    void longLinesWrapAtTheMemoWidth() {
        QFETCH(QString, line);
        AboutPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QPlainTextEdit* memo = page.memo();
        memo->setPlainText(line);
        QCoreApplication::processEvents();
        // The text has no line break and so makes a single block; its layout counts the lines on
        // screen, and more than one means it was wrapped.
        QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
        // A hidden bar alone could mean that it is switched off while the text still runs past the
        // edge; a maximum of 0 means there is nothing to scroll to.
        QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
        QVERIFY(memo->verticalScrollBar()->isVisible());
    }
};

// Supplies a main() with a QApplication, which the widgets need.
QTEST_MAIN(AboutPageTest)
#include "AboutPageTest.moc"
