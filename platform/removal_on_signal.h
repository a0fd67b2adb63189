// Files that must not outlive a process ended by a signal: the temporaries
// that an image or the settings are written to before they are renamed
// into place. Ended by SIGINT, SIGTERM or SIGHUP mid-write, the program
// would otherwise leave a full-size temporary beside its output.
//
// While a file is registered, those of the three signals that are not
// ignored are caught (an ignored one, as under nohup, stays ignored). The
// handler removes every registered file, then lets the signal end the
// process with its default action, so that whoever started it sees how it
// ended. It does only what is safe in a signal handler: unlink of names
// copied beforehand, and raising the signal again. When the last file is
// forgotten, the actions from before come back.
//
// A file is registered before the call that creates it: a signal that
// arrives during that call is handled as the call returns, before the
// caller could register anything. A name that turns out to be taken is
// forgotten at once; the names of temporaries are unique to their process.
#pragma once

// Registers the file systemName (copied) for removal; returns its slot, or
// -1 when the name is too long or every slot is taken, and then nothing is
// removed on a signal.
int removeOnSignal(const char* systemName);
// Forgets a slot; harmless for -1.
void forgetOnSignal(int slot);
