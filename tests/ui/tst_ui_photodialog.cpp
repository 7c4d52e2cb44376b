// The desktop's photo picker through the real window: the file dialog is built the first time
// the picker asks for it, with the picker's image filters, answers the picker, and opens
// again on the next request.

#include "UiHarness.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

class UiPhotoDialog : public QObject {
    Q_OBJECT
private slots:
    void dialogOpensOnRequestAndAnswersThePicker();
};

void UiPhotoDialog::dialogOpensOnRequestAndAnswersThePicker()
{
    UiOptions options;
    options.desktopPhotoPicker = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    DesktopPhotoPicker* picker = ui.desktopPhotoPicker();
    QVERIFY(picker);
    const QString dialogName = QStringLiteral("PhotoPickerDialog");
    QVERIFY(!ui.find(dialogName));
    // A dialog is neither an item nor a pop-up: its own visible property tells.
    const auto open = [&] {
        QObject* dialog = ui.find(dialogName);
        return dialog && dialog->property("visible").toBool();
    };

    picker->browse();
    QVERIFY(ui.waitFor(open));
    QObject* dialog = ui.find(dialogName);
    QCOMPARE(dialog->property("picker").value<QObject*>(), picker);
    QCOMPARE(dialog->property("nameFilters").toStringList(), picker->nameFilters());

    QSignalSpy canceled(picker, &PhotoPicker::canceled);
    QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
    QVERIFY(ui.waitFor([&] { return !open(); }));
    QCOMPARE(canceled.count(), 1);

    // The same dialog again, not a second one.
    picker->browse();
    QVERIFY(ui.waitFor(open));
    QCOMPARE(ui.findAll(dialogName).size(), 1);
    QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
    QVERIFY(ui.waitFor([&] { return !open(); }));
    QCOMPARE(canceled.count(), 2);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

QTEST_MAIN(UiPhotoDialog)
#include "tst_ui_photodialog.moc"
