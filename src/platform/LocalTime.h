#pragma once

namespace orvanta {

// Where the process finds its local time zone. With TZ unset, the C library checks the
// system's zone file anew on every local-time conversion (a file-status call each time), which
// makes a list of many dated rows several times slower; naming the system's zone file once
// reads it once. Call at the start of main(), before any thread starts. Does nothing when TZ
// is set or the system has no zone file.
void settleLocalTimeZone();

} // namespace orvanta
