// libFuzzer target for the DXF reader: any bytes must give a result (a drawing or a message
// naming a line), never a crash, a hang or a leak; a drawing that was read must write out.
// The tag layer is compiled into the target (instrumented); the rest comes from the library.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/DxfExchange.h"
#include "db/StandardEntities.h"
#include "src/DxfTags.h"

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

  // The whole reader, and the writer on what it read.
  AcDbDatabase db;
  kvdxf::DxfReadReport report;
  if (kvdxf::readDxf(&db, bytes, &report) == Acad::eOk) {
    std::string out;
    kvdxf::writeDxf(&db, out);
  }
  return 0;
}
