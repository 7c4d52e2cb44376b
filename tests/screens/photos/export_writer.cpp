// The writer process of the export crash test: exports the same bytes again and again into the
// documents folder its command line names, a new file a step, telling its parent before and
// after each, until it is killed. Usage: export_writer <documents dir> <first step>.

#include "ExportBytes.h"
#include "StepWriter.h"

#include "Windows/NoteView.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString documents = QString::fromLocal8Bit(argv[1]);
    const QByteArray bytes = exportbytes::photo();
    for (qint64 n = std::atoll(argv[2]);; ++n) {
        orvanta::test::sayToParent("S " + QByteArray::number(n) + '\n');
        const orvanta::NoteView::ExportResult written =
            orvanta::NoteView::writeExportFile(documents, exportbytes::StartMs + n, bytes);
        if (written.path.isEmpty()) {
            orvanta::test::sayToParent("F " + QByteArray::number(n) + ' ' + written.error.toUtf8() +
                                       '\n');
            return 1;
        }
        orvanta::test::sayToParent("D " + QByteArray::number(n) + '\n');
    }
}
