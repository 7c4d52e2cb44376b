/*
 * Checks the row text format, in which a row is a run of "<name==value>" fields between "<row>"
 * and "</row>", from finding rows in a text, through reading and encoding single values, to whole
 * records and lenient number parsing. Most tests come in pairs: Qt Test runs the function ending
 * in _data to fill a table, then calls its partner once per table row. The column names and types
 * given to addColumn must match what the partner fetches with QFETCH. The tests share no state, so
 * each can run alone and in any order.
 */
#include "HostileTexts.h"
#include "data/Numbers.h"
#include "data/Records.h"
#include "data/RowText.h"

#include <QTest>

#include <limits>

using namespace orvanta;

// Qt Test finds the tests through the meta-object, so they have to be private slots of a class
// with Q_OBJECT. A slot ending in _data is not run as a test of its own; it is tied to its partner
// by name alone, so both have to be renamed together.
class RowTextTest : public QObject {
    Q_OBJECT

private slots:
    void rowScan_data();
    void rowScan();
    void searchFindsFirstOccurrence();
    void singleLineRowScan_data();
    void singleLineRowScan();
    void fieldValues_data();
    void fieldValues();
    void encodingRoundTrip_data();
    void encodingRoundTrip();
    void ordinaryTextIsStoredUnchanged_data();
    void ordinaryTextIsStoredUnchanged();
    void encodedBytesAreTheFormatsOwn_data();
    void encodedBytesAreTheFormatsOwn();
    void rowBuildersWriteFieldsInOrder();
    void photoBaseName_data();
    void photoBaseName();
    void wholeNumbers_data();
    void wholeNumbers();
    void wholeNumbersInt_data();
    void wholeNumbersInt();
};

void RowTextTest::rowScan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    const QString sep = rowtext::Separator.toString();
    QTest::newRow("two rows without separator")
        << "<row><a==1></row><row><a==2></row>"
        << QStringList{"<row><a==1></row>", "<row><a==2></row>"};
    QTest::newRow("rows with separators") << "<row><a==1></row>" + sep + "<row><a==2></row>" + sep
                                          << QStringList{"<row><a==1></row>", "<row><a==2></row>"};
    QTest::newRow("only separators") << sep + sep + sep << QStringList{};
    // A row without its end marker is dropped whole instead of being returned in part, while the
    // complete rows before it are kept.
    QTest::newRow("cut off inside last row")
        << "<row><a==1></row>" + sep + "<row><a==2><b==" << QStringList{"<row><a==1></row>"};
    // Line breaks are ordinary characters to this scan, unlike to firstSingleLineRow(). Text
    // outside the markers, here x and y, is not part of any row.
    QTest::newRow("multi-line row")
        << "x<row><a==l1\r\nl2\nl3></row>y" << QStringList{"<row><a==l1\r\nl2\nl3></row>"};
    // The first start marker pairs with the nearest end marker. A further "<row>" in between does
    // not restart the row, so the result begins at the outer one.
    QTest::newRow("row start inside a value ends at nearest end")
        << "<row><a==<row>x></row><row><b==2></row>"
        << QStringList{"<row><a==<row>x></row>", "<row><b==2></row>"};
    // The end marker has to be looked for behind a start marker; pairing the stray one at the
    // front would lose the row that follows.
    QTest::newRow("end marker without start")
        << "</row><row><a==1></row>" << QStringList{"<row><a==1></row>"};
    QTest::newRow("empty text") << QString() << QStringList{};
}

void RowTextTest::rowScan()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QStringList found;
    // The views point into text, which therefore has to outlive them; toString() makes the copies
    // that are compared.
    for (QStringView row : rowtext::scanRows(text))
        found.append(row.toString());
    QCOMPARE(found, rows);
}

void RowTextTest::searchFindsFirstOccurrence()
{
    // The vectorised search against the plain one, for needles at every place of texts of
    // many lengths, with look-alikes of the anchor character before them.
    const QString needle = QStringLiteral("</row>");
    for (int length = 0; length <= 70; ++length) {
        // At -1 the needle is left out, so the text holds only look-alikes and the expected result
        // is -1. The upper bound keeps the whole needle inside the text, so the replacement below
        // never changes its length.
        for (int at = -1; at + needle.size() <= length; ++at) {
            QString text(length, u'x');
            // Every fifth character is a slash, which the needle holds as its second character.
            // With length 12 and the needle at 6 the text is "/xxxx/</row>": a search from 0 to 6
            // has to give 6, one from 7 on has to give -1.
            for (int i = 0; i < length; i += 5)
                text[i] = u'/';
            if (at >= 0)
                text.replace(at, needle.size(), needle);
            // The text is pure ASCII, so byte offsets equal character offsets and one expected
            // value serves both overloads of find().
            const QByteArray bytes = text.toUtf8();
            // The end position itself is included: a search that starts behind the last character
            // has to report no match instead of reading on.
            for (int from = 0; from <= length; ++from) {
                const qsizetype expected = text.indexOf(needle, from);
                QCOMPARE(rowtext::find(text, needle, from, 1), expected);
                QCOMPARE(rowtext::find(bytes, QByteArrayView("</row>"), from, 1), expected);
            }
        }
    }
}

void RowTextTest::singleLineRowScan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("found");

    QTest::newRow("one row") << "<row><fontsize==28></row>"
                             << "<row><fontsize==28></row>" << true;
    QTest::newRow("first of two") << "<row><a==1></row><row><a==2></row>"
                                  << "<row><a==1></row>" << true;
    // The first row's end marker stands behind a line break, so that start is given up and the
    // search goes on to the next row.
    QTest::newRow("broken row skipped for a later one") << "<row><a==1\n></row>\n<row><a==2></row>"
                                                        << "<row><a==2></row>" << true;
    // The result begins at the start marker on its own line. Keeping the earlier start would
    // return text that spans the break.
    QTest::newRow("start before the break, row on the next line") << "<row><a==1\n<row><b==2></row>"
                                                                  << "<row><b==2></row>" << true;
    QTest::newRow("carriage return breaks") << "<row><a==1\r></row>" << QString() << false;
    // The Unicode line separator U+2028 counts as a break too, not just carriage return and line
    // feed.
    QTest::newRow("line separator breaks")
        << QString("<row><a==1") + QChar(0x2028) + "></row>" << QString() << false;
    QTest::newRow("no end") << "<row><a==1>" << QString() << false;
    QTest::newRow("trailing line break is fine") << "<row><a==1></row>\r\n"
                                                 << "<row><a==1></row>" << true;
    // Neither start on the first line has an end there. The stray end marker on the second line
    // must then be passed over, not paired with an earlier start.
    QTest::newRow("two starts on a line without an end") << "<row>x<row>\n</row><row><a==1></row>"
                                                         << "<row><a==1></row>" << true;
}

void RowTextTest::singleLineRowScan()
{
    QFETCH(QString, text);
    QFETCH(QString, row);
    QFETCH(bool, found);
    const QStringView first = rowtext::firstSingleLineRow(text);
    // A null view means that no row was found. A found row holds at least its markers, so the two
    // cases cannot be confused.
    QCOMPARE(!first.isNull(), found);
    QCOMPARE(first.toString(), row);
}

// Each row carries two expectations: value for getValString(), which takes the first occurrence
// whatever it contains, and singleLineValue for this_getValString(), which accepts only a value
// without a line break.
void RowTextTest::fieldValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("singleLineValue");

    const QString task = "<row><Main_Task_ID==100><Task_ID==200><Task_Name==Walls></row>";
    // Task_ID is also the tail of Main_Task_ID, so a match needs the "<" directly before the name.
    // Searching for "Task_ID==" alone would give 100 instead of 200.
    QTest::newRow("Task_ID after Main_Task_ID") << "Task_ID" << task << "200"
                                                << "200";
    QTest::newRow("Main_Task_ID") << "Main_Task_ID" << task << "100"
                                  << "100";
    QTest::newRow("missing field") << "Progress" << task << ""
                                   << "";
    // A field that is present but empty reads the same as a missing one, so the returned text
    // alone does not tell them apart.
    QTest::newRow("empty value") << "Done"
                                 << "<row><Done==><Progress==5></row>"
                                 << ""
                                 << "";
    QTest::newRow("multi-line value") << "Note_Text"
                                      << "<row><Note_Text==one\r\ntwo\n></row>"
                                      << "one\r\ntwo\n"
                                      << "";
    // The text "Progress==7" has no "<" in front of it, so it belongs to the value of a and is not
    // a field.
    QTest::newRow("name only inside a value") << "Progress"
                                              << "<row><a==Progress==7></row>"
                                              << ""
                                              << "";
    QTest::newRow("name is case-sensitive") << "done"
                                            << "<row><Done==5></row>"
                                            << ""
                                            << "";
    QTest::newRow("first of two occurrences") << "a"
                                              << "<row><a==1><a==2></row>"
                                              << "1"
                                              << "1";
    // Decoding is a single pass: "&amp;lt;" turns into "&lt;" and is not decoded again into "<".
    // The "&x" starts no known form and is kept.
    QTest::newRow("encoded value decoded") << "t"
                                           << "<row><t==&lt;b&gt; &amp;lt; &x></row>"
                                           << "<b> &lt; &x"
                                           << "<b> &lt; &x";
    QTest::newRow("single-line form takes a later one-line value")
        << "fontsize"
        << "<row><fontsize==2\n8><fontsize==30></row>"
        << "2\n8"
        << "30";
    // The third "<f==" stands inside the broken value of the second, before any ">". The search
    // therefore has to resume within that value; skipping to its closing ">" would miss the 3.
    QTest::newRow("single-line form: occurrences inside a broken value are passed")
        << "f"
        << "<row><f==a\n><f==b\n<f==3></row>"
        << "a\n"
        << "3";
    // The name has to be followed directly by "==", so "<Task_ID==" does not match Task.
    QTest::newRow("prefix of a longer name") << "Task"
                                             << "<row><Task_ID==1><Task==2></row>"
                                             << "2"
                                             << "2";
}

void RowTextTest::fieldValues()
{
    QFETCH(QString, name);
    QFETCH(QString, row);
    QFETCH(QString, value);
    QFETCH(QString, singleLineValue);
    QCOMPARE(rowtext::getValString(name, row), value);
    QCOMPARE(rowtext::this_getValString(name, row), singleLineValue);
}

void RowTextTest::encodingRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    for (const auto& [name, text] : hostileTexts())
        QTest::newRow(name) << text;
}

void RowTextTest::encodingRoundTrip()
{
    QFETCH(QString, text);
    const QString encoded = rowtext::encodeValue(text);
    // Scanning stops at the nearest marker, so a raw "<" or ">" left in a value could end its
    // field or row early.
    QVERIFY(!encoded.contains(u'<'));
    QVERIFY(!encoded.contains(u'>'));
    QCOMPARE(rowtext::decodeValue(encoded), text);

    // Inside a row between two other fields: the row scans as one row and every field reads
    // back exactly.
    QString row = rowtext::RowStart.toString();
    rowtext::appendField(row, u"Before", u"b");
    rowtext::appendField(row, u"Text", text);
    // A field behind the text shows whether the value spilled over: a damaged encoding could hide
    // this field or change what it reads as.
    rowtext::appendField(row, u"Task_ID", u"42");
    row += rowtext::RowEnd;
    // Two copies of the row also test the border between rows, where a value that broke its row
    // would change the row count.
    const QString file = row + rowtext::Separator.toString() + row;
    const QList<QStringView> rows = rowtext::scanRows(file);
    // A failed QCOMPARE leaves the function, so rows[0] below is reached only when the rows exist.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].toString(), row);
    QCOMPARE(rowtext::getValString(u"Text", rows[0]), text);
    QCOMPARE(rowtext::getValString(u"Before", rows[0]), QStringLiteral("b"));
    QCOMPARE(rowtext::getValString(u"Task_ID", rows[0]), QStringLiteral("42"));
}

void RowTextTest::ordinaryTextIsStoredUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << "Paint the kitchen";
    // Neither "& " nor "&co" starts an encoded form, so both ampersands stay as they are.
    QTest::newRow("ampersand") << "Tom & Jerry &co";
    QTest::newRow("equals and percent") << "a == b, 50%";
    QTest::newRow("line breaks") << "line one\r\nline two";
    QTest::newRow("unicode") << "Küche — 🏠";
}

void RowTextTest::ordinaryTextIsStoredUnchanged()
{
    QFETCH(QString, text);
    QCOMPARE(rowtext::encodeValue(text), text);
    QString row;
    // appendField() writes just "<name==value>" at the end of the string; the row markers are up
    // to the caller.
    rowtext::appendField(row, u"Note_Text", text);
    QCOMPARE(row, "<Note_Text==" + text + ">");
}

namespace {

// The format's encoding written out from its rule, character by character: "<" and ">" become
// "&lt;" and "&gt;", and only an "&" that starts one of the three forms becomes "&amp;"; every
// other character, a lone "&" among them, stays as it is.
QString encodedByTheRule(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The check looks at the input from position i, never at the output, so an ampersand just
        // written is not encoded again. Only the "&" of a form is replaced and the loop then
        // copies the rest: "&lt;" becomes "&amp;" followed by "lt;".
        const QStringView rest = QStringView(value).sliced(i);
        if (value[i] == u'<')
            out += u"&lt;";
        else if (value[i] == u'>')
            out += u"&gt;";
        else if (rest.startsWith(u"&lt;") || rest.startsWith(u"&gt;") || rest.startsWith(u"&amp;"))
            out += u"&amp;";
        else
            out += value[i];
    }
    return out;
}

} // namespace

void RowTextTest::encodedBytesAreTheFormatsOwn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // Values that need encoding and also hold an "&" that starts no form: that "&" is kept.
    QTest::newRow("less-than and a lone ampersand") << "a < b & c"
                                                    << "a &lt; b & c";
    QTest::newRow("greater-than and ampersands") << "Tom & Jerry > Tom&Co"
                                                 << "Tom & Jerry &gt; Tom&Co";
    QTest::newRow("a form and a lone ampersand") << "&lt; & <"
                                                 << "&amp;lt; & &lt;";
    // In the input the first "&" is followed by "<", not by "lt;", so it stays. Decoding "&&lt;"
    // must likewise pass the first ampersand and recognise the form at the second.
    QTest::newRow("ampersand right before the marker") << "&<&>&"
                                                       << "&&lt;&&gt;&";
    // Only "&gt;" is a complete form here and gets "&amp;". The others lack the semicolon or
    // differ in case, so they are kept.
    QTest::newRow("look-alikes of the forms") << "<&am &amp &lt &gt; &AMP;"
                                              << "&lt;&am &amp &lt &amp;gt; &AMP;";
    for (const auto& [name, text] : hostileTexts())
        QTest::newRow(name) << text << encodedByTheRule(text);
}

// The bytes a value is stored with are exactly the format's: a file that only reads back
// would still differ from what another reader of the format writes and expects.
void RowTextTest::encodedBytesAreTheFormatsOwn()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // For the handwritten rows this checks the helper itself against a literal result. For the
    // hostile texts the expectation comes from that helper, so there the comparison with
    // encodeValue() below is the one that counts.
    QCOMPARE(encodedByTheRule(text), stored);
    QCOMPARE(rowtext::encodeValue(text), stored);
    QString row;
    rowtext::appendField(row, u"Note_Text", text);
    QCOMPARE(row.toUtf8(), ("<Note_Text==" + stored + ">").toUtf8());
    QCOMPARE(rowtext::decodeValue(stored), text);
}

void RowTextTest::rowBuildersWriteFieldsInOrder()
{
    // The values are listed in field order and all differ, so two swapped fields would show up in
    // the row.
    const ProjectRecord project{"1700000000000", "House", "1",     "3",   "4", "2024", "31", "2",
                                "2025",          "0",     "false", "5000"};
    const QString projectRow =
        "<row><Task_ID==1700000000000><Task_Name==House><Task_Category==1><Start_Day==3>"
        "<Start_Month==4><Start_Year==2024><End_Day==31><End_Month==2><End_Year==2025>"
        "<Done==0><Unlimited==false><Budget==5000></row>";
    QCOMPARE(project.toRow(), projectRow);
    QCOMPARE(ProjectRecord::fromRow(projectRow), project);

    const TaskRecord task{
        "1700000000000", "1700000000010", "Roof", "0", "1700000000500", "0", "40", "120"};
    const QString taskRow = "<row><Main_Task_ID==1700000000000><Task_ID==1700000000010>"
                            "<Task_Name==Roof><Task_Importance==0><LastUpdate==1700000000500>"
                            "<Done==0><Progress==40><Expenses==120></row>";
    QCOMPARE(task.toRow(), taskRow);
    QCOMPARE(TaskRecord::fromRow(taskRow), task);

    // The line break in the note text is stored raw, so a note's row can span several lines.
    const NoteRecord note{"1700000000900",    "1700000000010", "txt",
                          "Call\nthe roofer", "1700000000900", "0",
                          "1700000000900"};
    const QString noteRow = "<row><Note_ID==1700000000900><Task_ID==1700000000010>"
                            "<Note_Type==txt><Note_Text==Call\nthe roofer>"
                            "<Note_Time==1700000000900><Note_Done==0>"
                            "<Attachment==1700000000900></row>";
    QCOMPARE(note.toRow(), noteRow);
    QCOMPARE(NoteRecord::fromRow(noteRow), note);

    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE((SettingsRecord{"1", "0", "0"}.toRow()),
             QStringLiteral("<row><HideProjects==1><HideJobs==0><BackUp==0></row>"));
    QCOMPARE(FontRecord{28}.toRow(), QStringLiteral("<row><fontsize==28></row>"));
    QCOMPARE(FontRecord::fromRow(u"<row><fontsize==28></row>").fontsize, 28);

    // A field that the row lacks reads empty; an unknown name changes nothing.
    TaskRecord partial = TaskRecord::fromRow(u"<row><Task_ID==5></row>");
    QCOMPARE(partial.Task_ID, QStringLiteral("5"));
    QCOMPARE(partial.Progress, QString());
    // Budget is a field of ProjectRecord but not of TaskRecord, so setField() reports false; for a
    // name it knows it returns true.
    QVERIFY(!partial.setField(u"Budget", "1"));
    QVERIFY(partial.setField(u"Progress", "7"));
    QCOMPARE(partial.field(u"Progress"), QStringLiteral("7"));
}

// The attachment gives a base name only if it consists of digits and is not zero. One other
// character makes the whole result empty; the digits are not picked out of "../1700000000900".
void RowTextTest::photoBaseName_data()
{
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("identifier") << "1700000000900"
                                << "1700000000900";
    QTest::newRow("no photo") << "0"
                              << "";
    QTest::newRow("zeros") << "000"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("path") << "../1700000000900"
                          << "";
    QTest::newRow("fraction") << "12.5"
                              << "";
    QTest::newRow("sign") << "+12"
                          << "";
    QTest::newRow("blank") << " 12"
                           << "";
    // The result is the text itself and not a number written out again, which would give "123".
    QTest::newRow("leading zero kept") << "0123"
                                       << "0123";
}

void RowTextTest::photoBaseName()
{
    QFETCH(QString, attachment);
    QFETCH(QString, baseName);
    QCOMPARE(photoBaseNameOf(attachment), baseName);
}

void RowTextTest::wholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("integer") << "120" << qint64(120);
    QTest::newRow("identifier") << "1700000000010" << qint64(1700000000010);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("word") << "true" << qint64(0);
    // Leftover characters void the whole text; the leading 12 is not used.
    QTest::newRow("trailing letters") << "12abc" << qint64(0);
    QTest::newRow("blanks around") << "  42\t" << qint64(42);
    QTest::newRow("fraction cut") << "12.9" << qint64(12);
    QTest::newRow("negative fraction cut toward zero") << "-12.9" << qint64(-12);
    QTest::newRow("plus sign") << "+7" << qint64(7);
    QTest::newRow("point only") << "." << qint64(0);
    QTest::newRow("leading point") << ".9" << qint64(0);
    QTest::newRow("trailing point") << "5." << qint64(5);
    // The exponent is applied before the fraction is cut; cutting first would give 1.
    QTest::newRow("exponent") << "1.5e3" << qint64(1500);
    QTest::newRow("hexadecimal") << "0x10" << qint64(0);
    QTest::newRow("comma") << "1,5" << qint64(0);
    // Blanks are ignored at the ends only, not between digits.
    QTest::newRow("inner blank") << "1 000" << qint64(0);
    QTest::newRow("leading zero") << "007" << qint64(7);
    QTest::newRow("too large") << "99999999999999999999" << max;
    QTest::newRow("too small") << "-99999999999999999999" << min;
    // The value lies beyond the range of a double as well, and still ends at the 64-bit limit.
    QTest::newRow("huge exponent") << "1e400" << max;
    // The minimum's magnitude is one more than the maximum, so a reader that parses the digits as
    // a positive qint64 and then negates would fail here.
    QTest::newRow("64-bit minimum") << "-9223372036854775808" << min;
    QTest::newRow("non-ascii digits") << QString::fromUtf8("٣") << qint64(0);
    // Any 18-digit number fits in 64 bits. This one has no exact double, so a detour through
    // floating point would round it up to 1000000000000000000.
    QTest::newRow("18 digits") << "999999999999999999" << qint64(999999999999999999);
    QTest::newRow("19 digits") << "9999999999999999999" << max;
    QTest::newRow("20 digits") << "10000000000000000000" << max;
    QTest::newRow("64-bit maximum") << "9223372036854775807" << max;
    // Of the 19-digit numbers some fit and some do not, so the digit count alone cannot decide.
    // This one is the first that does not; wrapping would turn it into the minimum.
    QTest::newRow("64-bit maximum + 1") << "9223372036854775808" << max;
    QTest::newRow("19 digits negative") << "-9999999999999999999" << min;
    QTest::newRow("64-bit minimum - 1") << "-9223372036854775809" << min;
    QTest::newRow("19 digits with a fraction") << "9223372036854775808.5" << max;
    QTest::newRow("19 digits with blanks") << " 9999999999999999999 " << max;
    QTest::newRow("many digits") << QString(40, u'9') << max;
}

void RowTextTest::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(readWholeNumber(text), number);
    // Stored bytes read alike.
    QCOMPARE(readWholeNumber(QByteArrayView(text.toUtf8())), number);
}

void RowTextTest::wholeNumbersInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    QTest::newRow("font size") << "28" << 28;
    QTest::newRow("int maximum") << "2147483647" << max;
    QTest::newRow("int maximum + 1") << "2147483648" << max;
    // 4294967318 is 2^32 + 22, so the value has to be clamped to the int range before it is
    // narrowed; narrowing first would give 22.
    QTest::newRow("wraps to 22 when cut to 32 bits") << "4294967318" << max;
    QTest::newRow("int minimum") << "-2147483648" << min;
    QTest::newRow("int minimum - 1") << "-2147483649" << min;
    // Here both ranges are exceeded. Clamping to 64 bits alone is not enough, since the 64-bit
    // maximum cut to 32 bits would be -1.
    QTest::newRow("19 digits") << "9999999999999999999" << max;
    QTest::newRow("20 digits") << "99999999999999999999" << max;
    QTest::newRow("19 digits negative") << "-9999999999999999999" << min;
}

void RowTextTest::wholeNumbersInt()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(readWholeNumberInt(text), number);
}

// No application object is created, as nothing here needs an event loop. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(RowTextTest)
#include "tst_rowtext.moc"
