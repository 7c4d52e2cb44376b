// libFuzzer target over the check of a backup archive (the ZIP directory, the manifest, every
// entry's name, size, hash and row text): any buffer is either refused with a message or
// passes with a set of the app's own file names.

#include "backup/ArchiveCheck.h"
#include "backup/BackupFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const orvanta::backup::CheckOutcome outcome = orvanta::backup::checkArchiveBytes(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A refusal without its reason, a pass with one, or a pass with a name outside the set is a
    // fault.
    if (outcome.ok != outcome.message.isEmpty())
        std::abort();
    for (const QString& name : outcome.summary.names) {
        if (!orvanta::backup::belongsToSet(name))
            std::abort();
    }
    return 0;
}
