// Why a file could not be written, as far as the system or the writer
// itself said: what a message needs to tell the user what to change.
#pragma once

enum class WriteFault {
  kNone,
  kReadByConversion,    // the name is the script or a file the conversion read
  kNotAFile,            // the name is a folder, a device or a pipe
  kDataStream,          // Windows: a ":" other than a drive's names a stream of a file
  kExtensionFolder,     // the extension holds a folder separator
  kMissingFolder,       // a folder of the name does not exist (or is a file)
  kPermission,          // the user may not write the file or its folder
  kReadOnlyFileSystem,  // the file system (or the disk) takes no writes
  kNoSpace,             // the disk, or the user's quota, is full
  kTooLarge,            // past the largest file the process may write
  kInUse,               // Windows: another program holds the file and shares it with nobody
  kBadName,             // the system takes no such name: too long, or a character it refuses
  kOther,               // anything else the system gave
};
