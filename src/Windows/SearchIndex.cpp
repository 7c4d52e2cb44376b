/*
 * Loads projects, tasks and notes into one shared snapshot, finds the rows that hold all typed
 * words, and marks those words in the text shown. Both sides are compared in folded form: load
 * folds each name and note text once into key lists, queryWords folds the typed text, and find
 * looks for the words in the keys. The key lists run parallel to the record lists, so a key's
 * position is the record's row. find gives up early when the shared generation counter has moved
 * on. markedText works later on the original text, with matchSpans mapping folded matches back to
 * original positions.
 */
#include "Windows/SearchIndex.h"

#include "data/Numbers.h"
#include "data/RowText.h"
#include "data/SafeFile.h"

#include <QDir>

#include <algorithm>

namespace orvanta::search {

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Accents and enclosing marks are dropped. Spacing marks are kept, since in several scripts they
// are vowel signs that tell words apart.
bool isDroppedMark(char32_t codePoint)
{
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

// The code point at i and its length in UTF-16 units.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* length)
{
    const QChar c = text[i];
    // The bound check keeps a high surrogate at the very end from reading past the text; an
    // unpaired half counts as one unit of its own.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *length = 1;
    return c.unicode();
}

// The decoded value of a field found by finder; the empty text when the row lacks it.
QString valueOf(const rowtext::FieldFinder& finder, QStringView row)
{
    const QStringView raw = finder.rawValue(row);
    // Decoding is only needed where an ampersand starts an escape; other values are copied as they
    // are.
    return raw.contains(u'&') ? rowtext::decodeValue(raw) : raw.toString();
}

bool readFile(const QString& dataDir, const QString& name, QString* text, QStringList* errors)
{
    QByteArray bytes;
    QString error;
    // False has two meanings for the caller: the read failed and a reason was added to errors, or
    // the file was read but holds no rows and errors is unchanged. Either way there is nothing to
    // parse.
    if (!safefile::readAll(QDir(dataDir).filePath(name), &bytes, &error)) {
        errors->append(error);
        return false;
    }
    *text = QString::fromUtf8(bytes);
    return !rowtext::holdsNoRows(*text);
}

} // namespace

QString fold(QStringView text)
{
    // ASCII has no accents and folds one unit to one, so adding 32 to a capital is enough ('A' 65
    // becomes 'a' 97) and the costly normalization is skipped.
    if (isAscii(text)) {
        QString out(text.size(), Qt::Uninitialized);
        QChar* to = out.data();
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            *to++ = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
        }
        return out;
    }
    // Form D splits an accented letter into its base and its marks, so "é" becomes "e" plus U+0301
    // and the loop can drop the mark. Without this step a precomposed letter would keep its
    // accent.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    qsizetype length = 0;
    for (qsizetype i = 0; i < decomposed.size(); i += length) {
        if (!isDroppedMark(codePointAt(decomposed, i, &length)))
            kept.append(QStringView(decomposed).sliced(i, length));
    }
    // Qt folds one character to one: the sharp s, which folds to two, is done here.
    QString folded = kept.toCaseFolded();
    folded.replace(u'ß', QStringLiteral("ss"));
    return folded;
}

QStringList queryWords(QStringView typed)
{
    QStringList words;
    qsizetype i = 0;
    while (i < typed.size()) {
        while (i < typed.size() && typed[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < typed.size() && !typed[i].isSpace())
            ++i;
        if (i == start)
            break;
        // Folding comes before the duplicate check, so "Été été 2024" gives just "ete" and "2024".
        const QString folded = fold(typed.sliced(start, i - start));
        // A word of marks alone folds to nothing and would find everything: left out.
        if (!folded.isEmpty() && !words.contains(folded))
            words.append(folded);
    }
    return words;
}

// Finds the words in the folded text and returns their places in the original one, sorted and
// without overlaps. Folding can change the length, so each folded unit remembers where its
// original code point starts and ends. In "Straße" the key is "strasse"; "ss" is found at 4, both
// units come from the ß at 4, and the span is start 4, length 1.
QList<Span> matchSpans(QStringView text, const QStringList& words)
{
    if (words.isEmpty() || text.isEmpty())
        return {};
    // The folded text with, for each of its units, the original code point it came from.
    QString key;
    QList<qsizetype> from;
    QList<qsizetype> to;
    key.reserve(text.size());
    from.reserve(text.size());
    to.reserve(text.size());
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); i += length) {
        codePointAt(text, i, &length);
        const QString piece = fold(text.sliced(i, length));
        for (const QChar c : piece) {
            key.append(c);
            from.append(i);
            to.append(i + length);
        }
    }
    QList<Span> spans;
    for (const QString& word : words) {
        // The search moves on by the word's size, so a word must not be empty or the loop would
        // not advance; queryWords leaves out empty ones.
        for (qsizetype at = key.indexOf(word); at >= 0; at = key.indexOf(word, at + word.size())) {
            const qsizetype start = from.at(at);
            spans.append({start, to.at(at + word.size() - 1) - start});
        }
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    QList<Span> merged;
    for (const Span& span : std::as_const(spans)) {
        // Touching spans are joined as well as overlapping ones. For "abc" and "cd" in "abcd", the
        // spans 0 to 3 and 2 to 4 become one from 0 to 4.
        if (!merged.isEmpty() && span.start <= merged.last().start + merged.last().length) {
            Span& last = merged.last();
            last.length = std::max(last.start + last.length, span.start + span.length) - last.start;
        } else {
            merged.append(span);
        }
    }
    return merged;
}

QString markedText(QStringView text, const QStringList& words, bool lineAround, int around,
                   QString* plainText)
{
    QList<Span> spans = matchSpans(text, words);
    qsizetype begin = 0;
    qsizetype end = text.size();
    bool cutBefore = false;
    bool cutAfter = false;
    if (lineAround) {
        // The window is built around the first match. Without a match both ends are 0, so the
        // start of the first line is shown.
        const qsizetype at = spans.isEmpty() ? 0 : spans.first().start;
        const qsizetype atEnd = spans.isEmpty() ? 0 : at + spans.first().length;
        const auto isBreak = [](QChar c) { return rowtext::isLineBreak(c); };
        begin = at;
        while (begin > 0 && !isBreak(text[begin - 1]))
            --begin;
        qsizetype e = atEnd;
        while (e < text.size() && !isBreak(text[e]))
            ++e;
        end = e;
        // With around at 40, a match at 100 to 105 in a line from 0 to 120 starts the window at 60
        // with an ellipsis; the 15 units after the match fit and stay uncut.
        if (at - begin > around) {
            begin = at - around;
            cutBefore = true;
        }
        if (end - atEnd > around) {
            end = atEnd + around;
            cutAfter = true;
        }
        // Never between the two halves of a surrogate pair.
        if (begin > 0 && begin < text.size() && text[begin].isLowSurrogate())
            --begin;
        if (end > 0 && end < text.size() && text[end].isLowSurrogate())
            ++end;
    }
    // Cut from the same begin and end as the marked text, so both show the same passage.
    if (plainText) {
        *plainText = (cutBefore ? QStringLiteral("…") : QString()) +
                     text.sliced(begin, end - begin).toString() +
                     (cutAfter ? QStringLiteral("…") : QString());
        plainText->replace(u'\n', u' ').replace(u'\r', u' ');
    }
    QString out;
    if (cutBefore)
        out += QStringLiteral("…");
    const auto plain = [&out](QStringView piece) {
        // Stored text is escaped before anything is marked: it can never be markup.
        QString escaped = piece.toString().toHtmlEscaped();
        escaped.replace(u'\n', u' ').replace(u'\r', u' ');
        out += escaped;
    };
    qsizetype at = begin;
    for (const Span& span : std::as_const(spans)) {
        // Spans cover the whole text, so each is clipped to the window, and one lying outside it
        // gives e <= s and is skipped. The spans are sorted and apart, so the position in at only
        // moves forward.
        const qsizetype s = std::max(span.start, begin);
        const qsizetype e = std::min(span.start + span.length, end);
        if (e <= s)
            continue;
        plain(text.sliced(at, s - at));
        out += QStringLiteral("<b><font color=\"#2f5d8a\">");
        plain(text.sliced(s, e - s));
        out += QStringLiteral("</font></b>");
        at = e;
    }
    plain(text.sliced(at, end - at));
    if (cutAfter)
        out += QStringLiteral("…");
    return out;
}

QString SearchData::projectName(const QString& id) const
{
    const auto it = projectById.constFind(id);
    return it == projectById.cend() ? QString() : projects.at(*it).name;
}

const SearchData::Task* SearchData::task(const QString& id) const
{
    const auto it = taskById.constFind(id);
    return it == taskById.cend() ? nullptr : &tasks.at(*it);
}

std::shared_ptr<const SearchData> load(const QString& dataDir)
{
    auto data = std::make_shared<SearchData>();
    const rowtext::FieldFinder taskIdField(u"Task_ID");
    const rowtext::FieldFinder nameField(u"Task_Name");
    const rowtext::FieldFinder doneField(u"Done");

    // A file that fails or is empty leaves its lists empty while the others are still loaded; the
    // reasons gather in errors. The text is stored in data itself because the rows handed to the
    // lambda are views into it.
    if (readFile(dataDir, RecordStore::ProjectsFile, &data->projectsText, &data->errors)) {
        rowtext::forEachRow(data->projectsText, [&](QStringView row) {
            SearchData::Project project{valueOf(taskIdField, row), valueOf(nameField, row),
                                        readWholeNumber(doneField.rawValue(row)) > 0, row};
            // The size before the append is the index of the new record. When an id occurs twice,
            // the later row replaces the earlier one in the lookup, though both stay in the list
            // and can be found.
            data->projectById.insert(project.id, int(data->projects.size()));
            data->projectKeys.append(fold(project.name));
            data->projects.append(std::move(project));
        });
    }

    if (readFile(dataDir, RecordStore::TasksFile, &data->tasksText, &data->errors)) {
        const rowtext::FieldFinder projectField(u"Main_Task_ID");
        rowtext::forEachRow(data->tasksText, [&](QStringView row) {
            SearchData::Task task{valueOf(taskIdField, row), valueOf(projectField, row),
                                  valueOf(nameField, row),
                                  readWholeNumber(doneField.rawValue(row)) > 0, row};
            data->taskById.insert(task.id, int(data->tasks.size()));
            data->taskKeys.append(fold(task.name));
            data->tasks.append(std::move(task));
        });
        // Summed from the text just read and not from a second read, so the totals and the task
        // list describe the same state of the file.
        data->totals = RecordStore::totalsOf(data->tasksText.toUtf8());
    }

    if (readFile(dataDir, RecordStore::NotesFile, &data->notesText, &data->errors)) {
        const rowtext::FieldFinder textField(u"Note_Text");
        QHash<QString, int> perTask;
        rowtext::forEachRow(data->notesText, [&](QStringView row) {
            SearchData::Note note{valueOf(taskIdField, row), valueOf(textField, row), 0, row};
            // Notes are numbered from 1 within their task, in file order: notes of tasks A, B, A
            // get 1, 1, 2.
            note.number = ++perTask[note.taskId];
            data->noteKeys.append(fold(note.text));
            data->notes.append(std::move(note));
        });
    }
    return data;
}

namespace {

// Whether key holds every word.
bool holdsAll(const QString& key, const QStringList& words)
{
    // Words match anywhere in the key and in any order: "port ann" finds "annual report".
    for (const QString& word : words) {
        if (!key.contains(word))
            return false;
    }
    return true;
}

bool findIn(const QStringList& keys, const QStringList& words, QList<int>* rows,
            const std::atomic<int>* latest, int generation)
{
    for (int i = 0; i < keys.size(); ++i) {
        // The counter is looked at on rows 0, 1024, 2048 and so on, which keeps its cost small.
        // Relaxed order is enough, as only the number itself matters and no other data is handed
        // over through it. A null latest means the scan runs to its end.
        if (latest && (i & 1023) == 0 && latest->load(std::memory_order_relaxed) != generation)
            return false;
        if (holdsAll(keys.at(i), words))
            rows->append(i);
    }
    return true;
}

} // namespace

Hits find(const SearchData& data, const QStringList& words, const std::atomic<int>* latest,
          int generation)
{
    Hits hits;
    hits.words = words;
    // No words must mean no hits: holdsAll is true for an empty list and would return every row.
    if (words.isEmpty())
        return hits;
    // The first scan that gives up stops the ones after it. The lists may then be partly filled,
    // so a caller has to check cancelled before using them.
    hits.cancelled = !findIn(data.projectKeys, words, &hits.projects, latest, generation) ||
                     !findIn(data.taskKeys, words, &hits.tasks, latest, generation) ||
                     !findIn(data.noteKeys, words, &hits.notes, latest, generation);
    return hits;
}

} // namespace orvanta::search
