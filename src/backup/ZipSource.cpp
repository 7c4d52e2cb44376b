/*
 * Routes libzip's one callback to an object: the factories pass the object as userdata, the
 * callback answers the shared commands itself and hands the others to run, and fail leaves its
 * reason in m_error for a later ERROR command.
 */
#include "backup/ZipSource.h"

namespace orvanta::backup {

ZipSource::ZipSource()
{
    zip_error_init(&m_error);
}

ZipSource::~ZipSource()
{
    zip_error_fini(&m_error);
}

zip_source_t* ZipSource::forEntry(zip_t* archive, std::unique_ptr<ZipSource> source)
{
    source->m_ownedByArchive = true;
    // On null the unique_ptr still holds the object and deletes it on return.
    zip_source_t* made = zip_source_function(archive, &callback, source.get());
    if (made)
        source.release();
    return made;
}

zip_source_t* ZipSource::forArchive(ZipSource& source, zip_error_t* error)
{
    source.m_ownedByArchive = false;
    return zip_source_function_create(&callback, &source, error);
}

zip_int64_t ZipSource::fail(int zipError, int systemError)
{
    zip_error_set(&m_error, zipError, systemError);
    return -1;
}

zip_int64_t ZipSource::callback(void* userdata, void* data, zip_uint64_t length,
                                zip_source_cmd_t command)
{
    auto* self = static_cast<ZipSource*>(userdata);
    switch (command) {
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->m_error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return self->commands() | zip_source_make_command_bitmap(ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                                 ZIP_SOURCE_SUPPORTS, -1);
    case ZIP_SOURCE_FREE:
        // After this delete nothing may touch self.
        if (self->m_ownedByArchive)
            delete self;
        return 0;
    default:
        // Checked against the source's own mask, so run sees only commands it announced.
        if (!(self->commands() & ZIP_SOURCE_MAKE_COMMAND_BITMASK(command)))
            return self->fail(ZIP_ER_OPNOTSUPP, 0);
        return self->run(command, data, length);
    }
}

} // namespace orvanta::backup
