/*
 * Turns XML tag tables into lookups from a 16-bit tag id to a row. Parsing gathers the rows first,
 * then builds two indexes over them, one for any row and one for rows with a field name. The five
 * holders each load their table once from the resources, and the registry maps a set name to its
 * holder.
 */
#include "API/exif/Tags.h"

#include <QFile>
#include <QXmlStreamReader>

TagSet TagSet::fromXml(const QByteArray& xml)
{
    TagSet set;
    QXmlStreamReader reader(xml);
    // A parse error also makes atEnd() true, so a malformed document ends the loop and keeps the
    // rows gathered before it.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"tags") {
            set._level = attributes.value(QLatin1StringView("level")).toString();
        } else if (reader.name() == u"tag") {
            TagRow row;
            row.tagName = attributes.value(QLatin1StringView("tag_name")).toString();
            row.fieldName = attributes.value(QLatin1StringView("field_name")).toString();
            row.id = attributes.value(QLatin1StringView("id")).toString();
            row.compressed = attributes.value(QLatin1StringView("compressed")).toString();
            QStringView digits = row.id;
            if (digits.startsWith(u"0x") || digits.startsWith(u"0X"))
                digits = digits.mid(2);
            bool ok = false;
            const uint value = digits.toUInt(&ok, 16);
            // "0x0112" gives 274, while "0x10000" is above the range and leaves the flag false.
            // The flag has to be tested rather than the number, because 0 is itself a valid id.
            row.hasNumericId = ok && value <= 0xFFFF;
            row.numericId = row.hasNumericId ? quint16(value) : 0;
            set._rows.append(row);
        } else if (reader.name() == u"uncompressed" && !set._rows.isEmpty()) {
            // The support letters go to the row appended last, so this element must come after the
            // start of its tag.
            TagRow& row = set._rows.last();
            row.chunky = attributes.value(QLatin1StringView("chunky")).toString();
            row.planar = attributes.value(QLatin1StringView("planar")).toString();
            row.ycc = attributes.value(QLatin1StringView("ycc")).toString();
        }
    }
    // The contains() checks let the first row win. If rows 0 and 4 share an id and only row 4 has
    // a field name, findRow() gives row 0 and findNamedRow() row 4. Positions are stored instead
    // of pointers, so they still hold when the set is copied or moved.
    for (qsizetype i = 0; i < set._rows.size(); ++i) {
        const TagRow& row = set._rows.at(i);
        if (!row.hasNumericId)
            continue;
        if (!set._rowById.contains(row.numericId))
            set._rowById.insert(row.numericId, i);
        if (!row.fieldName.isEmpty() && !set._namedRowById.contains(row.numericId))
            set._namedRowById.insert(row.numericId, i);
    }
    return set;
}

const TagRow* TagSet::findRow(quint16 id) const
{
    const auto it = _rowById.constFind(id);
    // The pointer leads into this set's own rows and is valid only while the set lives.
    return it == _rowById.cend() ? nullptr : &_rows.at(*it);
}

const TagRow* TagSet::findNamedRow(quint16 id) const
{
    const auto it = _namedRowById.constFind(id);
    return it == _namedRowById.cend() ? nullptr : &_rows.at(*it);
}

namespace {

// The tables ship inside the library as resources.
TagSet loadTable(const char* fileName)
{
    QFile file(QStringLiteral(":/orvanta/exif/assets/") + QLatin1StringView(fileName));
    // A table that cannot be opened becomes an empty set, which the holder's static then keeps;
    // entries read with it get their fallback names.
    if (!file.open(QIODevice::ReadOnly))
        return TagSet();
    return TagSet::fromXml(file.readAll());
}

} // namespace

const TagSet& Tags_PRIMARY::data()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const TagSet table = loadTable("0th_ifd_tiff.xml");
    return table;
}

const TagSet& Tags_EXIF::data()
{
    static const TagSet table = loadTable("0th_ifd_exif.xml");
    return table;
}

const TagSet& Tags_GPS::data()
{
    static const TagSet table = loadTable("0th_ifd_gps.xml");
    return table;
}

const TagSet& Tags_INTEROPERABILITY::data()
{
    static const TagSet table = loadTable("0th_ifd_int.xml");
    return table;
}

const TagSet& Tags_THUMBNAIL::data()
{
    static const TagSet table = loadTable("1st_ifd_tiff.xml");
    return table;
}

const QHash<QString, Tags::Holder>& Tags::levels()
{
    static const QHash<QString, Holder> map{
        {QStringLiteral("primary"), &PRIMARY::data},
        {QStringLiteral("exif"), &EXIF::data},
        {QStringLiteral("gps"), &GPS::data},
        {QStringLiteral("interoperability"), &INTEROPERABILITY::data},
        {QStringLiteral("thumbnail"), &THUMBNAIL::data},
    };
    return map;
}

const TagSet* Tags::getSet(const QString& name)
{
    const auto it = levels().constFind(name);
    // The map holds functions, so a lookup loads only the table asked for.
    return it == levels().cend() ? nullptr : &(*it)();
}
