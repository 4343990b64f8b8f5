// Allocator tuning for processes that move large messages.
#pragma once

namespace rvz {

// Replies of hundreds of kilobytes (a search, a basket) are built and freed on every call.
// By default glibc maps such buffers separately and hands memory back to the system after
// each call, so every call pays again for fresh pages; on a 2,000-row search that cost was
// several times the work itself. This raises both limits through mallopt, which glibc applies
// to every arena. Call it first thing in main, before any thread exists.
void BellekAyarla();

} // namespace rvz
