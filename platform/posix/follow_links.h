// Where a name that may be a symbolic link leads, for the writers, which
// write through a link to the file it names.
#pragma once
#include <cstddef>

// Turns name (a system name, size bytes of room) into the name at the end
// of the symbolic links it is, whether a file of that name exists or not:
// a relative link goes on from its own folder. False, with errno set, for
// a loop of links (ELOOP) or a name that does not fit (ENAMETOOLONG).
bool followLinks(char* name, size_t size);
