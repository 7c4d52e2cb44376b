// exifdump FILE — reads the first 65536 bytes of FILE with the EXIF reader, as the photo
// pipeline does, and prints one line per field: "<set>.<field_name> = <value>", then
// "thumbnail = <N> bytes". Prints "not recognised" when the file has no EXIF block the reader
// knows, and "error: end of data" when a read runs past the bytes.
//
// Numbers print in decimal (quotients in their shortest exact form, "inf", "-inf"), lists as
// their values separated by one space, texts as stored with \n, \r, \t and \\ escaped. A
// list of more than 32 values prints its first 32 and " ... (N values)", a text of more than
// 256 characters its first 256 and " ... (N characters)", so that no block prints more than
// a few lines' worth per entry.
// Exit status: 0 when the file was read (recognised or not), 1 on the end-of-data error,
// 2 when the file cannot be opened.

#include "API/exif/ExifInfo.h"

#include <QFile>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr quint32 ListLimit = 32;
constexpr qsizetype TextLimit = 256;

QString number(double value)
{
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString number(quint32 value)
{
    return QString::number(value);
}
QString number(qint32 value)
{
    return QString::number(value);
}
QString number(quint16 value)
{
    return QString::number(value);
}
QString number(quint8 value)
{
    return QString::number(value);
}

template <typename T> bool appendList(const QVariant& value, QString& out)
{
    if (value.metaType() != QMetaType::fromType<QList<T>>())
        return false;
    const QList<T> list = value.value<QList<T>>();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i)
            out += u' ';
        out += number(list.at(i));
    }
    return true;
}

QString text(const QVariant& value, quint32 count)
{
    switch (value.typeId()) {
    case QMetaType::UInt:
        return number(value.toUInt());
    case QMetaType::Int:
        return number(qint32(value.toInt()));
    case QMetaType::Double:
        return number(value.toDouble());
    case QMetaType::QString: {
        QString out;
        const QString whole = value.toString();
        for (const QChar c : QStringView(whole).first(std::min(whole.size(), TextLimit))) {
            switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                out += c;
            }
        }
        if (whole.size() > TextLimit)
            out += QStringLiteral(" ... (%1 characters)").arg(whole.size());
        return out;
    }
    default: {
        QString out;
        appendList<quint8>(value, out) || appendList<quint16>(value, out) ||
            appendList<quint32>(value, out) || appendList<qint32>(value, out) ||
            appendList<double>(value, out);
        if (count > ListLimit)
            out += QStringLiteral(" ... (%1 values)").arg(count);
        return out;
    }
    }
}

// The fields of one directory in the stored order of their entries, each name once.
void printSet(QTextStream& out, const char* setName, const std::optional<IFD>& ifd)
{
    if (!ifd)
        return;
    QSet<QString> printed;
    for (const IFDEntry& entry : ifd->entries) {
        const QString& name = entry.tagName();
        if (!ifd->hasField(name) || printed.contains(name))
            continue;
        printed.insert(name);
        // The entry that gives the field: only a long list's first values are decoded.
        const IFDEntry* field = ifd->fieldEntry(name);
        out << setName << '.' << name << " = "
            << text(field->firstValues(ListLimit), field->numData()) << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: exifdump FILE\n";
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        err << "exifdump: cannot open " << file.fileName() << ": " << file.errorString() << '\n';
        return 2;
    }
    const QByteArray bytes = file.read(64 * 1024);
    try {
        const ExifInfo info(bytes);
        if (!info.ifds()) {
            out << "not recognised\n";
            return 0;
        }
        const IFDSet& set = *info.ifds();
        printSet(out, "primary", set.primary());
        printSet(out, "exif", set.exif());
        printSet(out, "gps", set.gps());
        printSet(out, "interoperability", set.interoperability());
        printSet(out, "thumbnail", set.thumbnail());
        if (info.thumbnailData())
            out << "thumbnail = " << info.thumbnailData()->size() << " bytes\n";
    } catch (const EndOfDataError&) {
        out << "error: end of data\n";
        return 1;
    }
    return 0;
}
