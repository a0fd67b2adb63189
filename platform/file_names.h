// What the system makes of the names of the files a conversion reads and
// writes, beyond their texts. Names are code page 932, as the program holds
// them ("\" and "/" both separating folders).
#pragma once

// The characters that take a name into another folder: "\" and "/", and
// on Windows ":" too (a drive, or a stream of a file).
extern const char kFolderSeparators[];

// True when name holds one of kFolderSeparators; the second byte of a
// double-byte character is never taken for one.
bool holdsFolderSeparator(const char* name);

// True on Windows for a path with a ":" other than its drive's: "a.txt:x"
// and "a.txt::$DATA" name a data stream of the file a.txt, not a file of
// their own. Always false elsewhere.
bool namesDataStream(const char* path);

// True when name is the system's null device, which takes every write and
// keeps nothing: on Linux the device /dev/null is, by whatever name reaches
// it; on Windows NUL, as the system reads a name (in any case of letters).
bool namesNullDevice(const char* name);

// True when writing a and then b would write one file twice, whatever the
// spellings: an existing file by its identity (device and inode; volume
// serial number and file index), a name not there yet by its folder's
// identity and its own name as the system compares names (on Windows
// without regard to case, trailing dots and blanks dropped). On Linux a
// symbolic link counts as the file it names, which is what a writer writes
// through it; on Windows a link is a name of its own, which a writer
// replaces. Where even the folder can't be looked at, the absolute names
// are compared.
bool writtenAsOneFile(const char* a, const char* b);
