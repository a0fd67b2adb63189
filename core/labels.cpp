// Labels and backpatches. "@name" defines a label at the current word
// address; a bare name refers to it. A reference met before its label is
// known reserves a word and a backpatch row, and resolvePatches fills every
// reserved word once the script has ended.

#include <cstring>

#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "core/text.h"
#include "lexer/token_codes.h"

// statement := "@" name
ErrorCode Converter::labelStatement() {
  // Where the "@" stands, for a recorder: a block comment may put the name
  // on a later line.
  const int32_t depth = includeDepth;
  const int32_t line = errorLine;
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return e;
  if (token.type == TOK_LABEL) return ERR_LABEL_EXISTS;
  if (token.type != TOK_NAME) return ERR_BAD_LABEL;
  token.index = labelCount;
  e = defineLabel(token.text);
  if (e != ERR_NONE) return e;
  setLabelAddress(token.index, writePos);
  if (recorder != nullptr) {
    recorder->labelDefined(labelNames.at(labels[token.index].nameAt), writePos, includeNames[depth],
                           line, tokenPlace());
  }
  return nextToken(true);
}

ErrorCode Converter::defineLabel(const char* name) {
  if (labelCount >= kMaxLabels) return ERR_TOO_MANY_LABELS;
  labelIndex.follow(labelRows());  // sees a reset count before the new row
  int32_t nameAt = labelNames.append(name, kLabelNameSize);
  if (nameAt < 0) return ERR_TOO_MANY_LABELS;
  labels[labelCount].nameAt = nameAt;
  ++labelCount;
  return ERR_NONE;
}

ErrorCode Converter::setLabelAddress(int32_t row, int32_t bytePosition) {
  labels[row].address = bytePosition;
  return ERR_NONE;
}

// The first row with the name, as a walk from row 0 would find it; the
// index finds it without the walk.
int32_t Converter::findLabel(const char* name) const {
  return labelIndex.find(name, labelRows());
}

ErrorCode Converter::addPatch(const char* name) {
  return addPatch(name, NameIndex::hashOf(name));
}

ErrorCode Converter::addPatch(const char* name, uint32_t hash) {
  return addPatch(name, std::strlen(name), hash);
}

ErrorCode Converter::addPatch(const char* name, size_t length, uint32_t hash) {
  if (patchCount >= kMaxPatches) return ERR_TOO_MANY_PATCHES;
  int32_t nameAt = patchNames.append(name, length, kLabelNameSize);
  if (nameAt < 0) return ERR_TOO_MANY_PATCHES;
  PatchEntry& row = patches[patchCount];
  row.nameAt = nameAt;
  row.nameLength = static_cast<int16_t>(length < kLabelNameSize ? length : kLabelNameSize - 1);
  row.nameHash = hash;
  row.reservedAt = writePos;
  // The reference is the current token; on a line without replacements
  // its column is where its scan began.
  const SourceReader& reader = readers[includeDepth];
  row.lineNumber = reader.lineCount;  // currentLine()
  bool plain = reader.tokenStart > 0 && reader.lineMap.verbatim == reader.lineMap.writtenLength;
  row.column = plain ? reader.tokenStart : tokenColumn();
  row.fileIndex = static_cast<int16_t>(fileIndexOf());
  ++patchCount;
  return ERR_NONE;
}

// Each reference is checked in script order, so the first undefined one is
// reported, at its own file and line; only that row's location is written.
ErrorCode Converter::resolvePatches() {
  int32_t end = writePos;
  for (int32_t i = 0; i < patchCount; ++i) {
    const PatchEntry& row = patches[i];
    int32_t label = findLabel(patchNames.at(row.nameAt), static_cast<size_t>(row.nameLength),
                              row.nameHash);
    if (label < 0) {
      copyText(errorFile, fileNames[row.fileIndex]);
      error.fileDepth = -1;
      errorLine = row.lineNumber;
      return failAt(ERR_UNDEFINED_LABEL, row.column);
    }
    writePos = row.reservedAt;
    emitWord(labels[label].address / 2);
  }
  writePos = end;
  return ERR_NONE;
}
