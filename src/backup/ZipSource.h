#pragma once

#include <zip.h>

#include <memory>

namespace orvanta::backup {

// A libzip source callback as an object. libzip drives a source through one function and a
// command; here each source answers only its own commands, and what every source answers
// alike (its last error, the list of its commands, an unknown command, the end of its life)
// is written once. An entry's source is handed to its archive, which deletes the object
// with the source; the source an archive is written through stays with its owner.
class ZipSource {
public:
    ZipSource();
    virtual ~ZipSource();
    ZipSource(const ZipSource&) = delete;
    ZipSource& operator=(const ZipSource&) = delete;

    // A source for an entry of archive, owned by the archive from here on; null (and the
    // object gone) when libzip cannot make one.
    static zip_source_t* forEntry(zip_t* archive, std::unique_ptr<ZipSource> source);
    // The source an archive is written through; source stays the caller's and must outlive
    // the archive. Null with *error set when libzip cannot make one.
    static zip_source_t* forArchive(ZipSource& source, zip_error_t* error);

protected:
    // The commands this source answers (zip_source_make_command_bitmap), besides ERROR,
    // FREE and SUPPORTS, which every source answers here.
    virtual zip_int64_t commands() const = 0;
    // One of those commands: what libzip expects back, or fail(...).
    virtual zip_int64_t run(zip_source_cmd_t command, void* data, zip_uint64_t length) = 0;

    // Keeps why a command failed for libzip to ask; returns the -1 the command gives back.
    zip_int64_t fail(int zipError, int systemError);
    zip_error_t* error() { return &m_error; }

private:
    static zip_int64_t callback(void* userdata, void* data, zip_uint64_t length,
                                zip_source_cmd_t command);

    zip_error_t m_error;
    bool m_ownedByArchive = false;
};

} // namespace orvanta::backup
