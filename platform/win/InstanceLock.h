#pragma once
// The single-instance lock: a lock file of the given name in the user's runtime
// folder, held for the life of the process. The kernel drops the lock when the
// process ends, however it ends, so a file left behind by a crashed run is
// never mistaken for a running instance.
#include <string>

enum class InstanceLockResult {
    Acquired,        // this process is the first instance
    AlreadyHeld,     // another process holds the lock
    Unavailable,     // the lock file could not be made; go on as a single instance
};

// The folder that holds the lock files: $XDG_RUNTIME_DIR, or a private folder
// under the temporary folder when that is unset ("" when that folder is not
// the user's own: a link, someone else's, or writable by others).
std::string instanceLockFolder();

// Takes the named lock and keeps it until the process ends. A second call for
// a name this process already holds answers Acquired.
InstanceLockResult acquireInstanceLock(const std::string& name);
