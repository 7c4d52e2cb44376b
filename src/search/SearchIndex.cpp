#include "search/SearchIndex.h"

#include "data/Numbers.h"
#include "data/RowText.h"

#include <QByteArrayMatcher>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace orvanta::search {

namespace {

bool isDroppedMark(char32_t codePoint)
{
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

// The code point at i and its length in UTF-16 units.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* length)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *length = 1;
    return c.unicode();
}

// Read as the store reads; the reason of a file that exists but cannot be read is kept.
bool readFile(const RecordStore& store, const QString& name, QByteArray* bytes, QStringList* errors)
{
    if (!store.readStoredBytes(name, bytes)) {
        errors->append(store.lastError());
        return false;
    }
    return true;
}

} // namespace

namespace {

// The fold of one piece of text, the rule itself: decomposed, marks dropped, case folded.
QString foldSlowly(QStringView text)
{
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

// The fold of each character of the basic plane, worked out by the rule a block of 256 at a
// time when a text first holds one of them, and shared by every thread. Folding a text is
// then a look-up per character.
class FoldTable {
public:
    struct Entry {
        char16_t units[4];
        quint8 size; // Unfolded: this character goes through the rule itself
        quint8 utf8Size;
        char utf8[12]; // the same units in UTF-8
    };
    static constexpr quint8 Unfolded = 0xff;

    const Entry& operator[](char16_t c)
    {
        const int block = c >> 8;
        std::call_once(m_once[block], [this, block] { build(block); });
        return m_blocks[block][c & 0xff];
    }

private:
    void build(int block)
    {
        m_blocks[block] = std::make_unique<Entry[]>(256);
        for (int i = 0; i < 256; ++i) {
            const char16_t c = char16_t(block * 256 + i);
            Entry& entry = m_blocks[block][i];
            entry.size = Unfolded;
            if (QChar::isSurrogate(c))
                continue;
            const QString folded = foldSlowly(QStringView(&c, 1));
            if (folded.size() > 4)
                continue;
            for (qsizetype k = 0; k < folded.size(); ++k)
                entry.units[k] = folded.at(k).unicode();
            entry.size = quint8(folded.size());
            const QByteArray utf8 = folded.toUtf8();
            std::copy(utf8.cbegin(), utf8.cend(), entry.utf8);
            entry.utf8Size = quint8(utf8.size());
        }
    }

    std::once_flag m_once[256];
    std::unique_ptr<Entry[]> m_blocks[256];
};

FoldTable& foldTable()
{
    static FoldTable table;
    return table;
}

} // namespace

namespace {

// foldInto for text into UTF-16 (QString) or UTF-8 (QByteArray).
template <typename Out> void foldTextInto(QStringView text, Out& out)
{
    constexpr bool Utf8 = std::is_same_v<Out, QByteArray>;
    using Unit = std::conditional_t<Utf8, char, char16_t>;
    // Written in place: most characters fold to one unit of out per unit of text.
    qsizetype at = out.size();
    out.resize(at + text.size());
    Unit* to = reinterpret_cast<Unit*>(out.data());
    const auto put = [&](const auto* units, qsizetype count, qsizetype left) {
        if (at + count + left > out.size()) {
            out.resize(at + count + left + 16);
            to = reinterpret_cast<Unit*>(out.data());
        }
        for (qsizetype k = 0; k < count; ++k)
            to[at++] = Unit(units[k]);
    };
    FoldTable* table = nullptr;
    const char16_t* from = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t u = from[i];
        if (u < 0x80) {
            to[at++] = Unit(u >= 'A' && u <= 'Z' ? u + 32 : u);
            ++i;
            continue;
        }
        if (!table)
            table = &foldTable();
        const FoldTable::Entry& entry = (*table)[u];
        if (entry.size != FoldTable::Unfolded) {
            if constexpr (Utf8)
                put(entry.utf8, entry.utf8Size, size - i - 1);
            else
                put(entry.units, entry.size, size - i - 1);
            ++i;
            continue;
        }
        qsizetype length = 0;
        codePointAt(text, i, &length);
        const QString folded = foldSlowly(text.sliced(i, length));
        if constexpr (Utf8) {
            const QByteArray bytes = folded.toUtf8();
            put(bytes.constData(), bytes.size(), size - i - length);
        } else {
            put(folded.utf16(), folded.size(), size - i - length);
        }
        i += length;
    }
    out.resize(at);
}

} // namespace

void foldInto(QStringView text, QString& out)
{
    foldTextInto(text, out);
}

void foldInto(QStringView text, QByteArray& out)
{
    foldTextInto(text, out);
}

namespace {

// foldInto on UTF-8; with Decoded, the stored value's encoded forms are decoded first, as
// rowtext::decodeValue would. They are ASCII, so a run of anything else never holds one.
template <bool Decoded> void foldUtf8Into(QByteArrayView utf8, QByteArray& out)
{
    // ASCII folds on its own; a run of anything else is decoded and folded as text. out
    // keeps room for at least one byte per byte still to come.
    qsizetype at = out.size();
    out.resize(at + utf8.size());
    char* to = out.data();
    const char* from = utf8.data();
    const qsizetype size = utf8.size();
    qsizetype i = 0;
    while (i < size) {
#ifdef __SSE2__
        // Sixteen bytes at a time while they are ASCII and hold no encoded form: lowercased
        // at once. Up to the first other byte, a block is taken the same way.
        while (i + 16 <= size) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i amp =
                Decoded ? _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')) : _mm_setzero_si128();
            const int others = _mm_movemask_epi8(_mm_or_si128(bytes, amp));
            const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                                _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
            const __m128i lower = _mm_add_epi8(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), lower);
            const int taken = others ? __builtin_ctz(unsigned(others)) : 16;
            at += taken;
            i += taken;
            if (taken < 16)
                break;
        }
        if (i >= size)
            break;
#endif
        const uchar b = uchar(from[i]);
        if (b < 0x80) {
            char entity = 0;
            qsizetype length = 0;
            if (Decoded && b == '&' && (length = rowtext::encodedFormAt(utf8, i, &entity)) > 0) {
                to[at++] = entity;
                i += length;
                continue;
            }
            to[at++] = char(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++i;
            continue;
        }
        // Two- and three-byte sequences (every script of the basic plane) by the table.
        char16_t unit = 0;
        qsizetype length = 0;
        if (b >= 0xc2 && b <= 0xdf && i + 1 < size && (uchar(from[i + 1]) & 0xc0) == 0x80) {
            unit = char16_t(((b & 0x1f) << 6) | (uchar(from[i + 1]) & 0x3f));
            length = 2;
        } else if (b >= 0xe0 && b <= 0xef && i + 2 < size && (uchar(from[i + 1]) & 0xc0) == 0x80 &&
                   (uchar(from[i + 2]) & 0xc0) == 0x80) {
            unit = char16_t(((b & 0x0f) << 12) | ((uchar(from[i + 1]) & 0x3f) << 6) |
                            (uchar(from[i + 2]) & 0x3f));
            length = unit >= 0x800 && !QChar::isSurrogate(unit) ? 3 : 0;
        }
        if (length > 0) {
            const FoldTable::Entry& entry = foldTable()[unit];
            if (entry.size != FoldTable::Unfolded) {
                if (at + entry.utf8Size + (size - i - length) > out.size()) {
                    out.resize(at + entry.utf8Size + (size - i - length) + 16);
                    to = out.data();
                }
                std::copy_n(entry.utf8, entry.utf8Size, to + at);
                at += entry.utf8Size;
                i += length;
                continue;
            }
        }
        qsizetype end = i + 1;
        while (end < size && uchar(from[end]) >= 0x80)
            ++end;
        out.resize(at);
        foldInto(QString::fromUtf8(from + i, end - i), out);
        at = out.size();
        out.resize(at + (size - end));
        to = out.data();
        i = end;
    }
    out.resize(at);
}

} // namespace

void foldInto(QByteArrayView utf8, QByteArray& out)
{
    foldUtf8Into<false>(utf8, out);
}

void foldStoredInto(QByteArrayView raw, QByteArray& out)
{
    foldUtf8Into<true>(raw, out);
}

QString fold(QStringView text)
{
    QString out;
    foldInto(text, out);
    return out;
}

SearchData::Keys::Part& SearchData::Keys::last()
{
    if (parts.isEmpty())
        parts.append(Part{});
    return parts.last();
}

void SearchData::Keys::add(QStringView plain)
{
    Part& part = last();
    part.starts.append(part.text.size());
    foldInto(plain, part.text);
    part.text.append(Separator);
    ++total;
}

void SearchData::Keys::addStored(QByteArrayView raw)
{
    Part& part = last();
    part.starts.append(part.text.size());
    foldStoredInto(raw, part.text);
    part.text.append(Separator);
    ++total;
}

void SearchData::Keys::append(Keys&& more)
{
    for (Part& part : more.parts) {
        if (part.starts.isEmpty())
            continue;
        part.first += total;
        parts.append(std::move(part));
    }
    total += more.total;
    more = {};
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
        const QString folded = fold(typed.sliced(start, i - start));
        // A word of marks alone folds to nothing and would find everything: left out.
        if (!folded.isEmpty() && !words.contains(folded))
            words.append(folded);
    }
    return words;
}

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
        for (qsizetype at = key.indexOf(word); at >= 0; at = key.indexOf(word, at + word.size())) {
            const qsizetype start = from.at(at);
            spans.append({start, to.at(at + word.size() - 1) - start});
        }
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    QList<Span> merged;
    for (const Span& span : std::as_const(spans)) {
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
    const auto it = projectById.rows.constFind(id);
    return it == projectById.rows.cend() ? QString() : projects.at(*it).name;
}

const SearchData::Task* SearchData::task(const QString& id) const
{
    for (const IdIndex& index : taskById) {
        const auto it = index.rows.constFind(id);
        if (it != index.rows.cend())
            return &tasks.at(index.first + *it);
    }
    return nullptr;
}

namespace {

// A field's decoded value, without a copy when nothing in it is encoded: it then points into
// the file's text, which the data keeps.
QString valueIn(const rowtext::FieldFinder& finder, QStringView row)
{
    const QStringView raw = finder.rawValue(row);
    if (raw.contains(u'&'))
        return rowtext::decodeValue(raw);
    return raw.isEmpty() ? QString() : QString::fromRawData(raw.data(), raw.size());
}

// Pieces of text that hold whole rows: each boundary lies just after a "</row>", which no row
// of the row scan crosses, so scanning the pieces one by one finds the rows of the whole.
template <typename View> QList<View> piecesOf(View text, int count)
{
    const View rowEnd = rowtext::detail::Marks<View>::end;
    QList<View> pieces;
    qsizetype start = 0;
    for (int i = 1; i < count && start < text.size(); ++i) {
        const qsizetype at =
            rowtext::find(text, rowEnd, std::max(start, text.size() * i / count), 1);
        if (at < 0)
            break;
        const qsizetype end = at + rowEnd.size();
        pieces.append(text.sliced(start, end - start));
        start = end;
    }
    pieces.append(text.sliced(start));
    return pieces;
}

// A piece of a file with its records, their folded texts and the first row of each Task_ID,
// taken on a thread of its own. A piece of the tasks file is decoded there too.
template <typename Record> struct Piece {
    QByteArrayView bytes;
    QString text;
    QList<Record> records;
    SearchData::Keys keys;
    QHash<QString, int> byId;
};

// Each Task_ID to the first of its rows: inserted from the last row back, so that the first
// row is the one that stays.
template <typename Record> void indexById(const QList<Record>& records, QHash<QString, int>* byId)
{
    byId->reserve(records.size());
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        byId->insert(records.at(i).id, int(i));
}

template <typename Record>
void joinPieces(QList<Piece<Record>>& pieces, QList<Record>* records, SearchData::Keys* keys,
                QList<SearchData::IdIndex>* byId = nullptr)
{
    qsizetype total = 0;
    for (const auto& piece : std::as_const(pieces))
        total += piece.records.size();
    records->reserve(total);
    for (auto& piece : pieces) {
        if (byId)
            byId->append({std::move(piece.byId), int(records->size())});
        records->append(std::move(piece.records));
        keys->append(std::move(piece.keys));
    }
}
} // namespace

NoteRecord SearchData::noteRecord(int i) const
{
    return NoteRecord::fromRow(QString::fromUtf8(notes.at(i).row));
}

QString SearchData::noteText(int i) const
{
    return rowtext::decodedText(notes.at(i).text);
}

QString SearchData::noteTaskId(int i) const
{
    return rowtext::decodedText(notes.at(i).taskId);
}

int SearchData::noteNumber(int i) const
{
    const QByteArrayView task = notes.at(i).taskId;
    int number = 0;
    for (int j = 0; j <= i; ++j)
        number += notes.at(j).taskId == task ? 1 : 0;
    return number;
}

namespace {

// What one call of sideBySide() shares with its helpers; held by each helper, so that one
// that starts after the call returned finds it closed and touches nothing else.
struct Sharing {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    bool closed = false;
    std::atomic<qsizetype> next = 0;
    qsizetype count = 0;
    const std::function<void(qsizetype)>* work = nullptr;

    void takePieces()
    {
        for (qsizetype i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            (*work)(i);
    }
};

// work(0) … work(count - 1), side by side on the pool's free threads and on this one. Only
// helpers that a free thread takes at once are asked for (tryStart, never queued), and this
// thread waits only for those already running: it never waits for work queued on a pool,
// even when it runs on that pool itself.
void sideBySide(qsizetype count, const std::function<void(qsizetype)>& work)
{
    if (count <= 0)
        return;
    const auto sharing = std::make_shared<Sharing>();
    sharing->count = count;
    sharing->work = &work;
    QThreadPool* const helpers = pool();
    for (qsizetype h = 1; h < count && h < helpers->maxThreadCount(); ++h) {
        const bool started = helpers->tryStart([sharing] {
            {
                const std::lock_guard lock(sharing->mutex);
                if (sharing->closed)
                    return;
                ++sharing->running;
            }
            sharing->takePieces();
            const std::lock_guard lock(sharing->mutex);
            if (--sharing->running == 0)
                sharing->idle.notify_all();
        });
        if (!started)
            break;
    }
    sharing->takePieces();
    std::unique_lock lock(sharing->mutex);
    sharing->closed = true;
    sharing->idle.wait(lock, [&] { return sharing->running == 0; });
}

} // namespace

namespace {

struct SearchPool : QThreadPool {
    SearchPool()
    {
        setObjectName(QStringLiteral("search"));
        setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }
};

} // namespace

// Waited for at exit, as the global pool is.
Q_GLOBAL_STATIC(SearchPool, searchPool)

QThreadPool* pool()
{
    return searchPool();
}

std::shared_ptr<const SearchData> load(const QString& dataDir)
{
    auto data = std::make_shared<SearchData>();
    const rowtext::FieldFinder taskIdField(fieldname::Task_ID);
    const rowtext::FieldFinder nameField(fieldname::Task_Name);
    const rowtext::FieldFinder doneField(fieldname::Done);
    const rowtext::FieldFinder projectField(fieldname::Main_Task_ID);
    const rowtext::FieldFinder textField(fieldname::Note_Text);
    // More pieces than threads, so that a thread the machine holds up leaves its share to
    // the others.
    const int threads = std::max(1, QThread::idealThreadCount() - 2);

    // The three files are read first, one after the other: quick, and apart from the
    // folding, whose threads would otherwise hold the reading up as they take their memory.
    // Their rows are then taken and folded side by side, the two big files in pieces.
    QStringList projectErrors;
    QStringList taskErrors;
    QStringList noteErrors;
    QByteArray projectBytes;
    QByteArray taskBytes;
    const RecordStore store(dataDir);
    const bool projectsRead =
        readFile(store, RecordStore::ProjectsFile, &projectBytes, &projectErrors);
    const bool tasksRead = readFile(store, RecordStore::TasksFile, &taskBytes, &taskErrors);
    readFile(store, RecordStore::NotesFile, &data->notesBytes, &noteErrors);
    // The projects, the pieces of the tasks and the pieces of the notes, taken side by side.
    using TaskPiece = Piece<SearchData::Task>;
    using NotePiece = Piece<SearchData::Note>;
    QList<TaskPiece> taskPieces;
    if (tasksRead) {
        for (const QByteArrayView bytes : piecesOf(QByteArrayView(taskBytes), threads))
            taskPieces.append({bytes, {}, {}, {}, {}});
    }
    QList<NotePiece> notePieces;
    if (data->notesBytes.size() >= rowtext::MinimumRowsText) {
        for (const QByteArrayView bytes : piecesOf(QByteArrayView(data->notesBytes), threads * 3))
            notePieces.append({bytes, {}, {}, {}, {}});
    }
    const auto takeProjects = [&] {
        if (!projectsRead)
            return;
        data->projectsText = QString::fromUtf8(projectBytes);
        rowtext::forEachRow(QStringView(data->projectsText), [&](QStringView row) {
            SearchData::Project project{valueIn(taskIdField, row), valueIn(nameField, row),
                                        readWholeNumber(doneField.rawValue(row)) > 0, row};
            data->projectKeys.add(project.name);
            data->projects.append(std::move(project));
        });
        indexById(data->projects, &data->projectById.rows);
    };
    const auto takeTasks = [&](TaskPiece& piece) {
        piece.text = QString::fromUtf8(piece.bytes);
        rowtext::forEachRow(QStringView(piece.text), [&](QStringView row) {
            SearchData::Task task{valueIn(taskIdField, row), valueIn(projectField, row),
                                  valueIn(nameField, row),
                                  readWholeNumber(doneField.rawValue(row)) > 0, row};
            piece.keys.add(task.name);
            piece.records.append(std::move(task));
        });
        indexById(piece.records, &piece.byId);
    };
    const auto takeNotes = [&](NotePiece& piece) {
        piece.keys.parts = {SearchData::Keys::Part{}};
        piece.keys.parts.first().text.reserve(piece.bytes.size() / 2);
        rowtext::forEachRow(piece.bytes, [&](QByteArrayView row) {
            const SearchData::Note note{taskIdField.rawValue(row), textField.rawValue(row), row};
            piece.keys.addStored(note.text);
            piece.records.append(note);
        });
    };
    // The slowest work per byte first, so that no thread is left with it at the end.
    QList<std::function<void()>> jobs;
    jobs.append(takeProjects);
    for (TaskPiece& piece : taskPieces)
        jobs.append([&takeTasks, &piece] { takeTasks(piece); });
    for (NotePiece& piece : notePieces)
        jobs.append([&takeNotes, &piece] { takeNotes(piece); });
    sideBySide(jobs.size(), [&jobs](qsizetype j) { jobs.at(j)(); });
    for (TaskPiece& piece : taskPieces)
        data->tasksTexts.append(std::move(piece.text));
    joinPieces(taskPieces, &data->tasks, &data->taskKeys, &data->taskById);
    joinPieces(notePieces, &data->notes, &data->noteKeys);
    data->errors << projectErrors << taskErrors << noteErrors;
    return data;
}

namespace {

// The records of one part whose text holds the word, in file order: one pass of the matcher
// over the part's texts, going on from the end of each record it found. False when a newer
// text came.
bool partRecordsHolding(const SearchData::Keys::Part& part, const QByteArrayMatcher& matcher,
                        QList<int>* rows, const std::atomic<int>* latest, int generation)
{
    const char* text = part.text.constData();
    const qsizetype size = part.text.size();
    const auto begin = part.starts.begin();
    qsizetype from = 0;
    int record = 0;
    int found = 0;
    while (from < size) {
        const qsizetype at = matcher.indexIn(text, size, from);
        if (at < 0)
            break;
        record = int(std::upper_bound(begin + record, part.starts.end(), at) - begin) - 1;
        rows->append(part.first + record);
        from = record + 1 < part.starts.size() ? part.starts.at(record + 1) : size;
        if ((++found & 4095) == 0 && latest &&
            latest->load(std::memory_order_relaxed) != generation)
            return false;
    }
    return true;
}

// The same over all parts, side by side, joined in file order.
bool recordsHolding(const SearchData::Keys& keys, const QByteArray& word, QList<int>* rows,
                    const std::atomic<int>* latest, int generation)
{
    const QByteArrayMatcher matcher(word);
    if (keys.parts.size() <= 1) {
        return keys.parts.isEmpty() ||
               partRecordsHolding(keys.parts.first(), matcher, rows, latest, generation);
    }
    QList<QList<int>> found(keys.parts.size());
    std::atomic<bool> cancelled = false;
    sideBySide(keys.parts.size(), [&](qsizetype p) {
        if (!cancelled.load(std::memory_order_relaxed) &&
            !partRecordsHolding(keys.parts.at(p), matcher, &found[p], latest, generation))
            cancelled = true;
    });
    if (cancelled)
        return false;
    qsizetype total = rows->size();
    for (const QList<int>& some : std::as_const(found))
        total += some.size();
    rows->reserve(total);
    for (const QList<int>& some : std::as_const(found))
        rows->append(some);
    return true;
}

// The records that hold every word: the longest word's records, kept where the others occur.
bool findIn(const SearchData::Keys& keys, const QList<QByteArray>& words, QList<int>* rows,
            const std::atomic<int>* latest, int generation)
{
    if (!recordsHolding(keys, words.first(), rows, latest, generation))
        return false;
    for (qsizetype w = 1; w < words.size() && !rows->isEmpty(); ++w) {
        QList<int> others;
        if (!recordsHolding(keys, words.at(w), &others, latest, generation))
            return false;
        QList<int> both;
        std::set_intersection(rows->begin(), rows->end(), others.begin(), others.end(),
                              std::back_inserter(both));
        *rows = std::move(both);
    }
    return true;
}

} // namespace

Hits find(const SearchData& data, const QStringList& words, const std::atomic<int>* latest,
          int generation)
{
    Hits hits;
    hits.words = words;
    if (words.isEmpty())
        return hits;
    QList<QByteArray> keys;
    for (const QString& word : words)
        keys.append(word.toUtf8());
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QByteArray& a, const QByteArray& b) { return a.size() > b.size(); });
    hits.cancelled = !findIn(data.projectKeys, keys, &hits.projects, latest, generation) ||
                     !findIn(data.taskKeys, keys, &hits.tasks, latest, generation) ||
                     !findIn(data.noteKeys, keys, &hits.notes, latest, generation);
    return hits;
}

} // namespace orvanta::search
