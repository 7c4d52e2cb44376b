// The desktop's photo picker through the real window: the file dialog is built the first time
// the picker asks for it, with the picker's image filters, answers the picker, and opens
// again on the next request.

#include "Contrast.h"
#include "UiHarness.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

// Each test starts its own harness with the desktop picker switched on, calls browse() and then
// reaches the dialog by its object name and properties. One test follows a single dialog through
// two rejected requests; the other seeds a folder, checks the layout and carries one picture
// through to the picker's selected signal. Both end by requiring an empty warning list, so a
// warning collected on the way fails them too.
class UiPhotoDialog : public QObject {
    Q_OBJECT
private slots:
    void dialogOpensOnRequestAndAnswersThePicker();
    void dialogFillsTheWindowAtTheFontSize_data();
    void dialogFillsTheWindowAtTheFontSize();
};

namespace {

// Searches below one row, because the file rows repeat the same object names and a search over the
// window could return another row's label. Null when the row has no such descendant.
QQuickItem* child(QQuickItem* item, const QString& name)
{
    return item->findChild<QQuickItem*>(name);
}

} // namespace

void UiPhotoDialog::dialogOpensOnRequestAndAnswersThePicker()
{
    UiOptions options;
    options.desktopPhotoPicker = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    DesktopPhotoPicker* picker = ui.desktopPhotoPicker();
    QVERIFY(picker);
    const QString dialogName = QStringLiteral("PhotoPickerDialog");
    // Has to come before browse(): only the absence here shows that the dialog is built on demand.
    QVERIFY(!ui.find(dialogName));
    // A dialog is neither an item nor a pop-up: its own visible property tells.
    const auto open = [&] {
        // Looked up afresh on each call, since the first polls may run before the dialog exists; a
        // missing dialog counts as closed.
        QObject* dialog = ui.find(dialogName);
        return dialog && dialog->property("visible").toBool();
    };

    picker->browse();
    QVERIFY(ui.waitFor(open));
    QObject* dialog = ui.find(dialogName);
    QCOMPARE(dialog->property("picker").value<QObject*>(), picker);
    QCOMPARE(dialog->property("nameFilters").toStringList(), picker->nameFilters());

    // Connected before the first reject so that no signal is missed. The spy keeps adding up,
    // hence 1 after the first round and 2 after the second.
    QSignalSpy canceled(picker, &PhotoPicker::canceled);
    QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
    QVERIFY(ui.waitFor([&] { return !open(); }));
    QCOMPARE(canceled.count(), 1);

    // The same dialog again, not a second one.
    picker->browse();
    QVERIFY(ui.waitFor(open));
    // Counts every object of that name, so a second dialog would give 2. The pointer taken in the
    // first round is used again below and relies on this reuse.
    QCOMPARE(ui.findAll(dialogName).size(), 1);
    QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
    QVERIFY(ui.waitFor([&] { return !open(); }));
    QCOMPARE(canceled.count(), 2);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiPhotoDialog::dialogFillsTheWindowAtTheFontSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("fontSize");
    // A font size of 0 means "do not set one": prepare skips the call and the store keeps its own
    // size.
    QTest::newRow("1080x1920, stored size") << QSize(1080, 1920) << 480 << 0;
    QTest::newRow("480x800, font 48") << QSize(480, 800) << 240 << 48;
    QTest::newRow("720x1280, font 10") << QSize(720, 1280) << 320 << 10;
}

void UiPhotoDialog::dialogFillsTheWindowAtTheFontSize()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(int, fontSize);
    UiOptions options;
    options.desktopPhotoPicker = true;
    options.screen = screen;
    options.dpi = dpi;
    options.prepare = [fontSize](RecordStore& store) {
        if (fontSize > 0)
            store.AppSetFontSize(fontSize);
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QTemporaryDir pictures;
    QVERIFY(QDir(pictures.path()).mkdir(QStringLiteral("Holidays")));
    const QString photo = pictures.filePath(QStringLiteral("IMG_20240305_101500_raised_beds.jpg"));
    {
        // The inner scope destroys the QFile objects, which flushes and closes them before the
        // dialog lists the folder.
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1536 * 1024 is 1,572,864 bytes of the letter x, not a picture, so the row has to come
        // from the file name and size alone.
        file.write(QByteArray(1536 * 1024, 'x'));
        QFile other(pictures.filePath(QStringLiteral("b.png")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        QFile skipped(pictures.filePath(QStringLiteral("notes.txt")));
        QVERIFY(skipped.open(QIODevice::WriteOnly));
    }

    DesktopPhotoPicker* picker = ui.desktopPhotoPicker();
    picker->browse();
    QVERIFY(ui.waitFor([&] { return ui.property("PhotoPickerDialog", "visible").toBool(); }));
    QObject* dialog = ui.find(QStringLiteral("PhotoPickerDialog"));
    QVERIFY(dialog->setProperty("currentFolder", QUrl::fromLocalFile(pictures.path())));
    // The folder first, then the two pictures; the text file is left out.
    QVERIFY(ui.waitFor([&] { return ui.findAll(QStringLiteral("fileRow")).size() == 3; }));

    // Over the whole window, the action bar too.
    auto* over = dialog->property("parent").value<QQuickItem*>();
    QVERIFY(over);
    // The dialog's x and y count from its parent, so they are mapped to the scene first. With a
    // parent starting 100 down, for example, y would have to be -100 to reach the window's top.
    const QRectF box(
        over->mapToScene(QPointF(dialog->property("x").toReal(), dialog->property("y").toReal())),
        QSizeF(dialog->property("width").toReal(), dialog->property("height").toReal()));
    QCOMPARE(box, QRectF(0, 0, ui.window()->width(), ui.window()->height()));

    const int size = ui.services().stage.fontSize();
    QQuickItem* row = nullptr;
    for (QObject* o : ui.findAll(QStringLiteral("fileRow"))) {
        auto* r = qobject_cast<QQuickItem*>(o);
        QQuickItem* name = child(r, QStringLiteral("lb_fileName"));
        QQuickItem* details = child(r, QStringLiteral("lb_fileDetails"));
        QVERIFY(name && details);
        QCOMPARE(name->property("font").value<QFont>().pixelSize(), size);
        QVERIFY(!name->property("truncated").toBool());
        // A label lower than its implicit height would cut off text without being reported as
        // truncated.
        QVERIFY(name->height() >= name->property("implicitHeight").toReal());
        // A row whose details are hidden has had its name checked by now; the rest concerns the
        // second line only.
        if (!details->isVisible())
            continue;
        QVERIFY(details->property("font").value<QFont>().pixelSize() >= SmallestTextSize);
        // One below the other, both inside the row.
        QVERIFY(details->y() >= name->y() + name->height());
        QVERIFY(r->mapFromItem(details, QPointF(0, details->height())).y() <= r->height());
        // Tells the photo's row from that of b.png; row stays null if the photo's details were
        // hidden, which the check after the loop catches.
        if (name->property("text").toString().startsWith(QStringLiteral("IMG_")))
            row = r;
    }
    QVERIFY(row);
    QVERIFY(ui.text(QStringLiteral("lb_fileDetails")).length() > 0);

    // With no file selected yet the tap must be refused, so the later success is owed to the
    // selection.
    QVERIFY(!ui.tap(QStringLiteral("cmd_dialogOpen")));
    QVERIFY(ui.tap(row));
    // The selected row stays readable: its texts contrast with its colour.
    const QColor rowColor = row->property("color").value<QColor>();
    for (const QString& label : {QStringLiteral("lb_fileName"), QStringLiteral("lb_fileDetails")}) {
        const QColor ink = child(row, label)->property("color").value<QColor>();
        // 4.5 to 1 is the WCAG AA minimum for text of normal size. The colours are read after the
        // tap, when the row is drawn as selected.
        QVERIFY2(contrast(ink, rowColor) >= 4.5, qPrintable(label));
    }
    QSignalSpy selected(picker, &PhotoPicker::selected);
    QVERIFY(ui.tap(QStringLiteral("cmd_dialogOpen")));
    QCOMPARE(selected.count(), 1);
    // First argument of the first emission. A value of another type would convert to a null
    // pointer, which the next check reports.
    const auto delivery = selected.at(0).at(0).value<QSharedPointer<PhotoDelivery>>();
    QVERIFY(delivery);
    QCOMPARE(delivery->localPath(), photo);
    QVERIFY(ui.waitFor([&] { return !dialog->property("visible").toBool(); }));
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

QTEST_MAIN(UiPhotoDialog)
#include "tst_ui_photodialog.moc"
