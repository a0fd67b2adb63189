/*
 * Builds the lines that tell the user why an output could not be written or why a name was
 * refused. The text for a failed write is put together in code page 932 from a format and its
 * values, and turned into its display form once at the end. The two refusals start from a UTF-8
 * name and take their texts from cliText, so they need no such step. Japanese names just the file
 * that failed, while English adds its kind and the cause.
 */
#include "cli/create_failure_text.h"

#include "cli/cli_texts.h"
#include "diag/english_messages.h"
#include "core/messages.h"
#include "platform/codepage.h"

// "%sは置き換え済みです。ほかのﾌｧｲﾙは元のままです。"
const char kTextReplacedBefore[] =
    "%s\202\315\222u\202\253\212\267\202\246\215\317\202\335\202\305\202\267\201B\202\331\202\251"
    "\202\314\314\247\262\331\202\315\214\263\202\314\202\334\202\334\202\305\202\267\201B";
const char kEnglishReplacedBefore[] =
    "these were replaced before the failure: %s; the image and every other file are as they were";

namespace {

// An octal escape takes at most three digits, so this is the two bytes 0x81 and 0x41, the "A"
// being the second byte of the character.
const char kJaListSeparator[] = "\201A";  // 、

// The files put in place before the failure, in code page 932.
std::string replacedFiles(const CreateFailure& failure, Language language) {
  // With a.d and a.lst replaced in that order, Japanese gives [a.d]、[a.lst] and English gives the
  // dependency file 'a.d', the listing 'a.lst'.
  std::string list;
  for (int32_t i = 0; i < failure.replacedCount; ++i) {
    const ExtraOutput& file = failure.replaced[i];
    if (language == Language::Japanese) {
      if (i > 0) list += kJaListSeparator;
      list += std::string("[") + file.path + "]";
    } else {
      if (i > 0) list += ", ";
      list += std::string("the ") + outputKindName(file.kind) + " '" + file.path + "'";
    }
  }
  return list;
}

}  // namespace

const char* outputKindName(OutputKind kind) {
  switch (kind) {
    case OutputKind::kImage: return "image";
    case OutputKind::kDependencyFile: return "dependency file";
    case OutputKind::kListing: return "listing";
    case OutputKind::kMap: return "map";
  }
  // The switch has no default, so a compiler can warn when a new kind lacks its case; a value
  // outside the enumeration ends up here.
  return "file";
}

const char* englishWriteFault(WriteFault fault) {
  switch (fault) {
    case WriteFault::kReadByConversion:
      return "it is the script or a file the script includes, which are never written over";
    case WriteFault::kNotAFile: return "the name is a folder or something else that is not a file";
    case WriteFault::kDataStream:
      return "a ':' after the drive names a data stream of a file, which Wordloom never writes";
    case WriteFault::kExtensionFolder:
      return "the extension holds a folder separator, which would put the image in another "
             "folder";
    case WriteFault::kMissingFolder: return "its folder does not exist";
    case WriteFault::kPermission:
      return "permission denied: you may not write the file or its folder, or the file is "
             "read-only";
    case WriteFault::kReadOnlyFileSystem: return "its file system is read-only";
    case WriteFault::kNoSpace: return "no space is left on its disk";
    case WriteFault::kTooLarge: return "the file would be larger than this program may write";
    case WriteFault::kInUse: return "another program holds the file open";
    case WriteFault::kBadName:
      return "the system takes no such name: it is too long, or holds a character the system "
             "refuses";
    case WriteFault::kNone:
    case WriteFault::kOther: break;
  }
  return "the system refused to write it";
}

// A name that has a 932 form was refused for its backslash.
std::string unnamedRefusal(const std::string& utf8Name, Language language) {
  // Just the success of the conversion matters; the converted name is dropped and the message
  // shows the UTF-8 one.
  std::string cp932;
  bool named = utf8ToCp932(utf8Name.c_str(), cp932);
  CliText why = named ? CliText::kNameWithBackslash : CliText::kNameWithoutCp932;
  return "wordloomc: " + cliText(why, language, {utf8Name});
}

std::string dataStreamRefusal(const std::string& utf8Name, Language language) {
  return "wordloomc: " + cliText(CliText::kDataStream, language, {utf8Name});
}

std::string tellCreateFailure(const CreateFailure& failure, Language language) {
  bool english = language == Language::English;
  // The values fill the "%s" places in order, so English must pass kind, name and cause as its
  // format has them.
  std::string text = english ? filled(kEnglishCannotCreate, {outputKindName(failure.kind),
                                                             failure.name,
                                                             englishWriteFault(failure.fault)})
                             : filled(kTextCannotCreate, {failure.name});
  text += "\n";
  if (failure.replacedCount > 0) {
    text += filled(english ? kEnglishReplacedBefore : kTextReplacedBefore,
                   {replacedFiles(failure, language)});
    text += "\n";
  }
  // Names and formats stay in code page 932 up to here; converting a part earlier would mix two
  // encodings in one string.
  return cp932ToDisplay(text.c_str());
}
