#include "cli/image_formats.h"

#include <cstring>

#include "cli/cli_texts.h"

namespace {

struct FormatRow {
  const char* name;
  ImageFormat format;
  const char* extension;
};

const FormatRow kFormats[] = {
    {"bin", ImageFormat::Bin, "bin"},      {"ihex", ImageFormat::Ihex, "hex"},
    {"ihex-word", ImageFormat::IhexWord, "word.hex"}, {"srec", ImageFormat::Srec, "srec"},
    {"vmem", ImageFormat::Vmem, "vmem"},   {"mif", ImageFormat::Mif, "mif"},
    {"coe", ImageFormat::Coe, "coe"},      {"c", ImageFormat::C, "h"},
};

constexpr int32_t kRecordBytes = 16;  // data bytes in one HEX or S-record line

// A record of bytes, its checksum accumulated as it is written.
class Record {
 public:
  explicit Record(std::string& out) : out_(out) {}
  void add(uint8_t value) {
    appendHex(out_, value, 2);
    sum_ += value;
  }
  void add16(uint32_t value) {
    add(static_cast<uint8_t>(value >> 8));
    add(static_cast<uint8_t>(value));
  }
  // Intel HEX: the two's complement of the sum; S-records: its ones' complement.
  void endIntel() { finish(static_cast<uint8_t>(-sum_)); }
  void endMotorola() { finish(static_cast<uint8_t>(~sum_)); }

 private:
  void finish(uint8_t checksum) {
    appendHex(out_, checksum, 2);
    out_ += '\n';
  }
  std::string& out_;
  uint32_t sum_ = 0;
};

void intelExtendedAddress(std::string& out, uint32_t upper) {
  out += ':';
  Record r(out);
  r.add(2);
  r.add16(0);
  r.add(4);
  r.add16(upper);
  r.endIntel();
}

// The records of a file with addresses: the image's units (bytes, or words
// for ihex-word) from base on, kRecordBytes of data a record. A record ends
// at the next multiple of its length, so that none crosses a 64 K boundary:
// from an odd base the first one is shorter.
template <class Record>
void forEachRecord(int64_t units, int32_t perRecord, uint32_t base, Record record) {
  for (int64_t at = 0; at < units;) {
    uint32_t address = base + static_cast<uint32_t>(at);
    int64_t n = perRecord - static_cast<int64_t>(address % static_cast<uint32_t>(perRecord));
    if (n > units - at) n = units - at;
    record(static_cast<int32_t>(at), address, static_cast<int32_t>(n));
    at += n;
  }
}

// Intel HEX, its address field counting bytes (unit 1) or words (unit 2,
// for a 16-bit memory: each word written high byte first). The length
// field counts bytes either way, and a type 04 record gives the upper 16
// bits of the address wherever they change.
std::string renderIntelHex(const WordImage& image, int32_t unit, uint32_t base) {
  const int32_t units = unit == 1 ? image.byteCount() : image.wordCount();
  std::string out;
  uint32_t upper = 0;
  forEachRecord(units, kRecordBytes / unit, base, [&](int32_t at, uint32_t address, int32_t n) {
    if (address >> 16 != upper) {
      upper = address >> 16;
      intelExtendedAddress(out, upper);
    }
    out += ':';
    Record r(out);
    r.add(static_cast<uint8_t>(n * unit));
    r.add16(address & 0xFFFF);
    r.add(0);
    for (int32_t i = 0; i < n; ++i) {
      if (unit == 1) {
        r.add(image.byte(at + i));
      } else {
        r.add16(image.word(at + i));
      }
    }
    r.endIntel();
  });
  out += ":00000001FF\n";
  return out;
}

// One S-record: its type, its count (address, data and checksum bytes),
// the address in addressBytes bytes, then the data.
void motorolaRecord(std::string& out, char type, int addressBytes, uint32_t address,
                    const uint8_t* data, int32_t count) {
  out += 'S';
  out += type;
  Record r(out);
  r.add(static_cast<uint8_t>(addressBytes + count + 1));
  for (int i = addressBytes - 1; i >= 0; --i) r.add(static_cast<uint8_t>(address >> (8 * i)));
  for (int32_t i = 0; i < count; ++i) r.add(data[i]);
  r.endMotorola();
}

// Motorola S-records: an S0 header, data records of the shortest address
// that holds the highest address (S1, S2 or S3), the count of data records
// (S5, or S6 past 16 bits) and the end record that matches the data's,
// whose start address is the image's first byte.
std::string renderSrec(const WordImage& image, const std::string& header, uint32_t base) {
  constexpr size_t kHeaderBytes = 64;
  std::string out;
  std::string text = header.substr(0, kHeaderBytes);
  motorolaRecord(out, '0', 2, 0, reinterpret_cast<const uint8_t*>(text.data()),
                 static_cast<int32_t>(text.size()));
  uint32_t highest = base + (image.byteCount() > 0 ? static_cast<uint32_t>(image.byteCount() - 1) : 0);
  int addressBytes = highest <= 0xFFFF ? 2 : highest <= 0xFFFFFF ? 3 : 4;
  char dataType = static_cast<char>('1' + (addressBytes - 2));
  uint32_t records = 0;
  forEachRecord(image.byteCount(), kRecordBytes, base, [&](int32_t at, uint32_t address, int32_t n) {
    uint8_t data[kRecordBytes];
    for (int32_t i = 0; i < n; ++i) data[i] = image.byte(at + i);
    motorolaRecord(out, dataType, addressBytes, address, data, n);
    ++records;
  });
  if (records <= 0xFFFF) {
    motorolaRecord(out, '5', 2, records, nullptr, 0);
  } else {
    motorolaRecord(out, '6', 3, records, nullptr, 0);
  }
  char endType = static_cast<char>('9' - (addressBytes - 2));  // S9, S8 or S7
  motorolaRecord(out, endType, addressBytes, base, nullptr, 0);
  return out;
}

// $readmemh: one word a line. The image has no gaps, so no "@" address
// line is ever needed.
std::string renderVmem(const WordImage& image) {
  std::string out;
  out.reserve(static_cast<size_t>(image.wordCount()) * 5);
  for (int32_t i = 0; i < image.wordCount(); ++i) {
    appendHex(out, image.word(i), 4);
    out += '\n';
  }
  return out;
}

std::string renderMif(const WordImage& image) {
  std::string out = "WIDTH=16;\nDEPTH=" + std::to_string(image.wordCount()) +
                    ";\n\nADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\n\nCONTENT BEGIN\n";
  for (int32_t i = 0; i < image.wordCount(); ++i) {
    out += '\t';
    appendHexAtLeast(out, static_cast<uint32_t>(i), 4);
    out += " : ";
    appendHex(out, image.word(i), 4);
    out += ";\n";
  }
  out += "END;\n";
  return out;
}

std::string renderCoe(const WordImage& image) {
  std::string out = "memory_initialization_radix=16;\nmemory_initialization_vector=\n";
  for (int32_t i = 0; i < image.wordCount(); ++i) {
    appendHex(out, image.word(i), 4);
    out += i + 1 < image.wordCount() ? ",\n" : ";\n";
  }
  return out;
}

std::string renderC(const WordImage& image, const std::string& symbol) {
  std::string out = "#include <stdint.h>\n\nstatic const uint16_t " + symbol + "[" +
                    std::to_string(image.wordCount()) + "] = {\n";
  for (int32_t i = 0; i < image.wordCount(); ++i) {
    out += i % 8 == 0 ? "    " : " ";
    out += "0x";
    appendHex(out, image.word(i), 4);
    out += ',';
    if (i % 8 == 7 || i + 1 == image.wordCount()) out += '\n';
  }
  out += "};\n";
  return out;
}

}  // namespace

bool formatByName(const std::string& name, ImageFormat& format) {
  for (const FormatRow& row : kFormats) {
    if (name == row.name) {
      format = row.format;
      return true;
    }
  }
  return false;
}

const char* formatNames() { return "bin, ihex, ihex-word, srec, vmem, mif, coe, c"; }

const char* formatExtension(ImageFormat format) {
  for (const FormatRow& row : kFormats) {
    if (row.format == format) return row.extension;
  }
  return "bin";
}

bool formatHasAddresses(ImageFormat format) {
  return format == ImageFormat::Ihex || format == ImageFormat::IhexWord ||
         format == ImageFormat::Srec;
}

std::string addressRangeRefusal(ImageFormat format, const WordImage& image, uint32_t base,
                                Language language) {
  if (!formatHasAddresses(format)) return "";
  bool words = format == ImageFormat::IhexWord;
  int64_t units = words ? image.wordCount() : image.byteCount();
  if (static_cast<int64_t>(base) + units <= int64_t{1} << 32) return "";
  std::string from;
  appendHexAtLeast(from, base, 1);
  return "wordloomc: " + cliTextCp932(words ? CliText::kBasePastWords : CliText::kBasePastBytes,
                                      language, {from, std::to_string(units)});
}

bool formatNeedsAWord(ImageFormat format) {
  return format == ImageFormat::Mif || format == ImageFormat::Coe || format == ImageFormat::C;
}

std::string renderImage(ImageFormat format, const WordImage& image, const std::string& symbol,
                        const std::string& header, uint32_t base) {
  switch (format) {
    case ImageFormat::Ihex:
      return renderIntelHex(image, 1, base);
    case ImageFormat::IhexWord:
      return renderIntelHex(image, 2, base);
    case ImageFormat::Srec:
      return renderSrec(image, header, base);
    case ImageFormat::Vmem:
      return renderVmem(image);
    case ImageFormat::Mif:
      return renderMif(image);
    case ImageFormat::Coe:
      return renderCoe(image);
    case ImageFormat::C:
      return renderC(image, symbol);
    case ImageFormat::Bin:
      break;
  }
  std::string out;
  out.reserve(static_cast<size_t>(image.byteCount()));
  for (int32_t i = 0; i < image.byteCount(); ++i) out += static_cast<char>(image.byte(i));
  return out;
}
