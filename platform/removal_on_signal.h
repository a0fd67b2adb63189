// Files that must not outlive a process ended by a signal: the temporaries
// that an image or the settings are written to before they are renamed
// into place. Ended by a signal mid-write (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGUSR1, a timer's, a crash's), the program would otherwise leave a
// full-size temporary beside its output.
//
// While a file is registered, every signal whose default action ends the
// process is caught, as long as that default is in force: an ignored one
// (as under nohup) stays ignored, and one that the process handles itself
// stays its own. SIGKILL can't be caught. The handler removes every
// registered file, then lets the signal end the process with its default
// action, so that whoever started it sees how it ended. It does only what is safe in a signal handler: unlink of names
// copied beforehand, and raising the signal again. When the last file is
// forgotten, the actions from before come back.
//
// A file is registered before the call that creates it: a signal that
// arrives during that call is handled as the call returns, before the
// caller could register anything. A name that turns out to be taken is
// forgotten at once; the names of temporaries are unique to their process.
//
// On Windows the console's events stand for the signals: Ctrl+C and
// Ctrl+Break, and the console window closed. They arrive on a thread of
// their own; the handler deletes the registered files and passes the event
// on to the system's default, which ends the process. The writer opens its
// temporary with FILE_SHARE_DELETE, so that the handler can delete it while
// it is open. A process ended without an event (TerminateProcess, as Task
// Manager's End task does, or a crash) runs no handler, and neither does
// one at log-off or shutdown once it has loaded user32.dll (wordloomc has,
// through shell32.dll): those leave the temporary behind.
#pragma once

// Registers the file systemName (copied) for removal; returns its slot, or
// -1 when the name is too long or every slot is taken, and then nothing is
// removed on a signal.
int removeOnSignal(const char* systemName);
#ifdef _WIN32
// The same for a name in UTF-16, as the W functions take it.
int removeOnSignal(const wchar_t* systemName);
#endif
// Forgets a slot; harmless for -1.
void forgetOnSignal(int slot);
