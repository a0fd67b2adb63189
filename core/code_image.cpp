// The code image: a byte buffer that grows only at its end. Only 16-bit
// words follow the byte order; string bytes keep the order of the text.
// An append that begins at or past the capacity sets overflowFlag, and the
// statement step then fails; the reserve behind the capacity holds the
// longest append that begins below it, and a byte beyond the reserve is
// dropped, so nothing is ever stored past the buffer.
#include <cstring>

#include "core/converter.h"

void Converter::storeByte(int32_t position, uint8_t value) {
  if (position >= 0 && position < static_cast<int32_t>(sizeof codeBuffer)) {
    codeBuffer[position] = value;
  }
}

// The bytes that fit the buffer in one copy; byte by byte, dropping what
// lies beyond the reserve, only near its end.
void Converter::storeBytes(int32_t position, const char* bytes, int32_t count) {
  if (position >= 0 && count <= static_cast<int32_t>(sizeof codeBuffer) - position) {
    std::memcpy(codeBuffer + position, bytes, static_cast<size_t>(count));
    return;
  }
  for (int32_t i = 0; i < count; ++i) storeByte(position + i, static_cast<uint8_t>(bytes[i]));
}

bool Converter::capacityTest() {
  if (writePos >= kCodeCapacity) overflowFlag = 1;
  return overflowFlag == 0;
}

// A word at or past the capacity (emitWord stores the others): the
// capacity test fails, and what lies past the reserve is dropped.
void Converter::emitWordAtEnd(int32_t value) {
  uint8_t high = static_cast<uint8_t>(value >> 8);
  uint8_t low = static_cast<uint8_t>(value);
  capacityTest();
  storeByte(writePos, bigEndian == 1 ? high : low);
  storeByte(writePos + 1, bigEndian == 1 ? low : high);
  writePos += 2;
}

void Converter::emitString(const char* text) {
  capacityTest();
  int32_t n = static_cast<int32_t>(std::strlen(text));
  storeBytes(writePos, text, n);
  writePos += n;
  if (n % 2 == 1) storeByte(writePos++, 0);
}

void Converter::emitStringZ(const char* text) {
  capacityTest();
  int32_t n = static_cast<int32_t>(std::strlen(text)) + 1;
  storeBytes(writePos, text, n);
  writePos += n;
  if (n % 2 == 1) storeByte(writePos++, 0);
}

void Converter::padToWord(uint32_t wordAddress) {
  int64_t target = 2 * static_cast<int64_t>(wordAddress);
  while (writePos < target) storeByte(writePos++, 0);
}

void Converter::reserveWord() {
  capacityTest();
  writePos += 2;
}
