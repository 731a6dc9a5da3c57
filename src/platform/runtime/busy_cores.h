// How busy the machine is with other work, for choosing how many threads a run starts.
#pragma once

namespace kv {

/// The cores other work keeps busy now: the tasks the system counts as running, besides the
/// calling thread, over a few milliseconds. 0 where the system does not say.
int CoresBusyElsewhere();

} // namespace kv
