// The German and Spanish catalogues hold a finished translation of every text the sources
// have and nothing else, each keeping its source's placeholders and the blanks that join it
// to the text beside it, every counted text with its plural forms; the English catalogue holds
// the plural forms of every counted text; the app installs the first language it has a
// catalogue for, and English's singular forms otherwise.
#include "AppModules.h"
#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

using namespace orvanta;

namespace {

// One message of a catalogue as readCatalogue found it. An uncounted text has exactly one entry in
// forms, even when its translation is empty; a counted one has an entry for each numerusform.
struct Message {
    QString context;
    QString source;
    QStringList forms; // the translation, or its plural forms
    QString type;      // "", "unfinished", "vanished", "obsolete"
    bool numerus = false;
};

// Walks the XML once and relies on the order of a .ts file: a context's name comes before its
// messages, and a message's source before its translation. The error is written only on failure,
// so callers pass in an empty string and test that rather than the list, which after an XML error
// still holds the messages read up to there.
QList<Message> readCatalogue(const QString& path, QString* error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Starting from a fresh message keeps the forms and type of the one before from
            // leaking into this one; the context stays until the next name.
            message = Message{context, {}, {}, {}, false};
            message.numerus = xml.attributes().value(QLatin1StringView("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value(QLatin1StringView("type")).toString();
            // A counted translation holds child elements, on which readElementText would raise an
            // error, so its forms are read one by one. The loop ends at the closing translation
            // tag; skipping an unknown child whole keeps that child's own end from stopping it
            // early.
            if (message.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"numerusform")
                        message.forms << xml.readElementText();
                    else
                        xml.skipCurrentElement();
                }
            } else {
                message.forms << xml.readElementText();
            }
            // The translation is the last part needed, so the message is complete here.
            messages.append(message);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// The numbered markers of a text, sorted so that a translation may reorder them: "%2, %1" and "%1
// To %2" both give %1, %2. Repeats are kept, so using %1 twice differs from using it once. %n has
// no digit and is compared separately by the caller.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

} // namespace

class TestCatalogues : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void installsTheFirstLanguageItHas_data();
    void installsTheFirstLanguageItHas();
    void countedDaysReadAsEachLanguageSaysThem_data();
    void countedDaysReadAsEachLanguageSaysThem();
};

// English gets a row of its own with pluralOnly set, since its catalogue holds counted texts and
// nothing else.
void TestCatalogues::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("pluralOnly");
    for (const QString& language : AppTranslations::Catalogued)
        QTest::newRow(qPrintable(language)) << language << false;
    QTest::newRow("en") << QStringLiteral("en") << true;
}

// Reads the catalogue twice: as committed, to judge the translations themselves, and after lupdate
// has merged the sources into a copy, to see whether the two have drifted apart. Faults are
// gathered and reported together, so one run names every text to mend.
void TestCatalogues::everyTextIsTranslated()
{
    QFETCH(QString, language);
    QFETCH(bool, pluralOnly);
    const QString committed = QStringLiteral(CATALOGUE_DIR "/orvanta_%1.ts").arg(language);
    QString error;
    const QList<Message> kept = readCatalogue(committed, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The sources' texts now, merged into a copy of the catalogue as the update would: a new
    // text comes in unfinished, a text the sources dropped is marked vanished.
    QTemporaryDir dir;
    // lupdate rewrites the file it is given, so it gets a copy and the committed catalogue stays
    // untouched.
    const QString copy = dir.filePath(QStringLiteral("copy.ts"));
    QVERIFY(QFile::copy(committed, copy));
    QProcess lupdate;
    // With both channels merged, the failure message below also shows what lupdate wrote to
    // standard error.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("-locations"), QStringLiteral("none"),
                          QStringLiteral("@" TRANSLATED_SOURCES), QStringLiteral("-ts"), copy};
    // Without this option the uncounted texts would enter the English copy as unfinished and each
    // be counted as a fault.
    if (pluralOnly)
        arguments.prepend(QStringLiteral("-pluralonly"));
    lupdate.start(QStringLiteral(LUPDATE), arguments);
    // This also fails when lupdate could not be started at all.
    QVERIFY(lupdate.waitForFinished(120000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
    const QList<Message> merged = readCatalogue(copy, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!merged.isEmpty());

    QStringList faults;
    // Only the merged copy can show these faults: the type of each message there reflects the
    // sources as they are now.
    for (const Message& m : merged) {
        const QString where = m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
        if (m.type == u"unfinished")
            faults << QStringLiteral("untranslated ") + where;
        else if (m.type == u"vanished" || m.type == u"obsolete")
            faults << QStringLiteral("no longer in the sources ") + where;
    }
    for (const Message& m : kept) {
        const QString where = m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
        // A counted text has its singular and its plural (the languages here have two forms).
        if (m.numerus && m.forms.size() != 2)
            faults << QStringLiteral("not two plural forms ") + where;
        // An uncounted text in the English catalogue is a fault, as the merge there is limited to
        // counted ones.
        if (pluralOnly && !m.numerus)
            faults << QStringLiteral("not a counted text ") + where;
        // Each plural form is held against the source on its own, so the singular must keep %n
        // too: "vor %n Tag" passes, while "vor 1 Tag" written out would be a fault.
        for (const QString& translation : m.forms) {
            // A message marked unfinished is left to the loop over the merged copy; this catches
            // one that counts as finished but holds nothing or only blanks.
            if (m.type.isEmpty() && translation.trimmed().isEmpty())
                faults << QStringLiteral("empty translation ") + where;
            if (placeholders(m.source) != placeholders(translation) ||
                m.source.contains(QLatin1StringView("%n")) !=
                    translation.contains(QLatin1StringView("%n")))
                faults << QStringLiteral("placeholders differ ") + where;
            // Texts joined to others keep their blanks at either end.
            if (m.source.startsWith(u' ') != translation.startsWith(u' ') ||
                m.source.endsWith(u' ') != translation.endsWith(u' '))
                faults << QStringLiteral("blanks at the ends differ ") + where;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The merge must neither add nor drop a message.
    QCOMPARE(merged.size(), kept.size());
}

// An empty installed column means that no language of the list has a catalogue, so install is
// expected to return false.
void TestCatalogues::installsTheFirstLanguageItHas_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("onePhoto");
    QTest::addColumn<QString>("unreadable");
    QTest::newRow("German") << QStringList{QStringLiteral("de-AT")} << QStringLiteral("de")
                            << QStringLiteral("Einstellungen") << QStringLiteral("Zurück")
                            << QStringLiteral("1 Foto")
                            << QStringLiteral(
                                   "pipe konnte nicht gelesen werden: Keine normale Datei");
    // French has no catalogue and is passed over; the order of the list decides among the rest.
    QTest::newRow("Spanish after one without catalogue")
        << QStringList{QStringLiteral("fr-FR"), QStringLiteral("es-ES")} << QStringLiteral("es")
        << QStringLiteral("Ajustes") << QStringLiteral("Atrás") << QStringLiteral("1 foto")
        << QStringLiteral("No se pudo leer pipe: No es un archivo normal");
    // English wins although German, which has a catalogue, follows it.
    QTest::newRow("English first")
        << QStringList{QStringLiteral("en-GB"), QStringLiteral("de")} << QStringLiteral("en")
        << QStringLiteral("Settings") << QStringLiteral("Back") << QStringLiteral("1 photo")
        << QStringLiteral("Could not read pipe: Not a regular file");
    // Even with nothing installed a count of one must read "1 photo", although the source text is
    // "%n photos".
    QTest::newRow("none it has") << QStringList{QStringLiteral("fr"), QStringLiteral("xx")}
                                 << QString() << QStringLiteral("Settings")
                                 << QStringLiteral("Back") << QStringLiteral("1 photo")
                                 << QStringLiteral("Could not read pipe: Not a regular file");
}

void TestCatalogues::installsTheFirstLanguageItHas()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, installed);
    QFETCH(QString, settings);
    QFETCH(QString, back);
    QFETCH(QString, onePhoto);
    QFETCH(QString, unreadable);
    // The data files' reasons too: a pipe where a file was expected, made in a folder of the
    // test's own.
    QTemporaryDir dir;
    // The name matters: the expected messages in the table contain "pipe".
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    {
        // Lives in a block of its own so that it is destroyed before the last check, which expects
        // the source text again.
        AppTranslations translations;
        QCOMPARE(translations.install(languages), !installed.isEmpty());
        QCOMPARE(translations.language(), installed);
        // The first argument is the context the catalogue files the text under; a misspelt one
        // finds nothing and gives back the source text.
        QCOMPARE(QCoreApplication::translate("orvanta::Settings", "Settings"), settings);
        QCOMPARE(QCoreApplication::translate("ActionBarButton", "Back"), back);
        // A count of one in its singular, a count of two in its plural.
        QCOMPARE(QCoreApplication::translate("orvanta::BackupSection", "%n photos", nullptr, 1),
                 onePhoto);
        // "Fotos", "fotos" and "photos" all end this way, so one check serves every row, and the
        // singular would fail it.
        QVERIFY(QCoreApplication::translate("orvanta::BackupSection", "%n photos", nullptr, 2)
                    .endsWith(QLatin1StringView("otos")));
        QByteArray bytes;
        QString error;
        // Called while the translations are installed, because the reason is compared in the
        // installed language.
        QVERIFY(!safefile::readAll(pipe, &bytes, &error));
        QCOMPARE(error, unreadable);
        // Qt's own dialogs speak the language too, where Debian's translations are installed.
        const QString qtCatalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                    QStringLiteral("/qtbase_%1.qm").arg(installed);
        // Checked for German alone, and skipped rather than failed where Qt's catalogue is not on
        // the machine.
        if (installed == u"de" && QFile::exists(qtCatalogue))
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                     QStringLiteral("Abbrechen"));
    }
    // Gone with the object: the sources' English again.
    QCOMPARE(QCoreApplication::translate("orvanta::Settings", "Settings"),
             QStringLiteral("Settings"));
}

// Expected texts for counts of one and two. %1 and %2 stay in them because translate fills in only
// %n; the blanks inside the brackets are part of the texts.
void TestCatalogues::countedDaysReadAsEachLanguageSaysThem_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    const QString row = QStringLiteral("orvanta::ProjectsInnerClass0");
    const QString card = QStringLiteral("orvanta::OrvantaHomeViewInnerClass0");
    // English keeps its own texts as they are.
    QTest::newRow("en task row") << "en" << row << " (Before %n days)"
                                 << " (Before 1 days)"
                                 << " (Before 2 days)";
    QTest::newRow("de task row") << "de" << row << " (Before %n days)"
                                 << " (vor 1 Tag)"
                                 << " (vor 2 Tagen)";
    QTest::newRow("es task row") << "es" << row << " (Before %n days)"
                                 << " (hace 1 día)"
                                 << " (hace 2 días)";
    QTest::newRow("de card") << "de" << card << "%1 To %2  ( %n Days )"
                             << "%1 bis %2  ( 1 Tag )"
                             << "%1 bis %2  ( 2 Tage )";
    // German needs a different plural here, "2 Tagen" after "seit" against "2 Tage" standing
    // alone, so each sentence carries its own forms.
    QTest::newRow("de card over") << "de" << card << "%1 To %2  (Time is over before %n Days )"
                                  << "%1 bis %2  (seit 1 Tag abgelaufen )"
                                  << "%1 bis %2  (seit 2 Tagen abgelaufen )";
    QTest::newRow("es card pending")
        << "es" << card << "%1 To %2  (Remaining time to start %n Days )"
        << "%1 a %2  (empieza en 1 día )"
        << "%1 a %2  (empieza en 2 días )";
    QTest::newRow("de card completed") << "de" << card << "Completed in %1 (Before %n days)"
                                       << "Abgeschlossen am %1 (vor 1 Tag)"
                                       << "Abgeschlossen am %1 (vor 2 Tagen)";
}

// Installs just the row's language and asks for the same text with counts of one and two. The
// translations object has to outlive both lookups, as its texts go when it does.
void TestCatalogues::countedDaysReadAsEachLanguageSaysThem()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, one);
    QFETCH(QString, two);
    AppTranslations translations;
    QVERIFY(translations.install({language}));
    // translate takes plain character pointers; the named byte arrays keep them valid through both
    // calls, and UTF-8 is the encoding it expects.
    const QByteArray ctx = context.toUtf8();
    const QByteArray text = source.toUtf8();
    QCOMPARE(QCoreApplication::translate(ctx.constData(), text.constData(), nullptr, 1), one);
    QCOMPARE(QCoreApplication::translate(ctx.constData(), text.constData(), nullptr, 2), two);
}

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
