// libFuzzer target for the DXF reader: any bytes must give a result (a drawing or a message
// naming a line), never a crash, a hang or a leak; a drawing that was read must write out.
// The tag layer is compiled into the target (instrumented); the rest comes from the library.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/DxfExchange.h"
#include "db/StandardEntities.h"
#include "src/DxfReader.h"
#include "src/DxfTags.h"
#include "tests/ScanSpans.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    kvdb::initStandardEntities();
    return true;
  }();
  (void)initialised;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The tag layer on its own, where coverage guides the search.
  std::vector<kvdxf::Tag> tags;
  kvdxf::TagError error;
  if (kvdxf::splitTags(bytes, tags, error)) {
    for (const kvdxf::Tag& tag : tags) {
      double real = 0;
      long long integer = 0;
      std::uint64_t handle = 0;
      std::vector<char> binary;
      std::wstring text;
      kvdxf::parseReal(tag.value, real);
      kvdxf::parseInteger(tag.value, integer);
      kvdxf::parseHandle(tag.value, handle);
      kvdxf::parseHex(tag.value, binary);
      if (kvdxf::decodeText(tag.value, (tag.code & 1) != 0, text)) kvdxf::encodeText(text);
      kvdxf::radiansOf(tag.value, real);
    }
  }

  // Scanned in parts, on threads, the text gives what one scan gives.
  static const std::vector<kvdxf::NumberForm> forms = [] {
    std::vector<kvdxf::NumberForm> f(1072);
    for (int code = 0; code < 1072; ++code) f[code] = static_cast<kvdxf::NumberForm>(code % 5);
    return f;
  }();
  kvdxf::GroupScan whole, parts;
  kvdxf::scanGroups(bytes, 1, forms.data(), whole);
  kvdxf::scanGroups(bytes, 1 + size % 7, forms.data(), parts);
  auto same = [](const kvdxf::GroupScan& a, const kvdxf::GroupScan& b) {
    if (a.count != b.count || a.complete != b.complete || a.error.line != b.error.line ||
        a.error.message != b.error.message || a.angles.size() != b.angles.size() ||
        a.marks != b.marks || a.any != b.any)
      return false;
    for (size_t i = 0; i < a.angles.size(); ++i)
      if (std::memcmp(&a.angles[i], &b.angles[i], sizeof(double)) != 0) return false;
    std::vector<kvdxf::ScannedGroup> x, y;
    for (const auto& piece : a.pieces) x.insert(x.end(), piece.begin(), piece.end());
    for (const auto& piece : b.pieces) y.insert(y.end(), piece.begin(), piece.end());
    if (x.size() != y.size()) return false;
    // A group 0's span is given where its record lies in one piece: the pieces differ.
    for (size_t i = 0; i < x.size(); ++i)
      if (x[i].at != y[i].at || x[i].word != y[i].word ||
          ((x[i].word & 0x7FF) != 0 && x[i].number != y[i].number))
        return false;
    return true;
  };
  // A span given is the record's, wherever the pieces end.
  if (!same(whole, parts) || !kvdxf::spansAreTheirRecords(whole) ||
      !kvdxf::spansAreTheirRecords(parts))
    __builtin_trap();

  // The whole reader, and the writer on what it read; read while it is still being scanned
  // (in parts, as a big file is), the same.
  auto read = [&](unsigned inParts, kvdxf::DxfReadReport& report, std::string& out) {
    AcDbDatabase db;
    const Acad::ErrorStatus es = kvdxf::readDxfInParts(&db, bytes, &report, inParts);
    if (es == Acad::eOk) kvdxf::writeDxf(&db, out);
    return es;
  };
  kvdxf::DxfReadReport report, reportInParts;
  std::string out, outInParts;
  const Acad::ErrorStatus es = read(1, report, out);
  if (read(2 + size % 6, reportInParts, outInParts) != es || reportInParts.error != report.error ||
      reportInParts.errorLine != report.errorLine || reportInParts.repairs != report.repairs ||
      outInParts != out)
    __builtin_trap();
  return 0;
}
