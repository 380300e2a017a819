// DXF writing, the CLASSES section: one CLASS per custom class written.
#include "DxfWriter.h"

namespace kvdxf {

void Writer::classes(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "CLASSES");
  for (const auto& [name, c] : m_custom) {
    w.put(0, "CLASS");
    w.text(1, c.dxfName);
    w.text(2, name);
    w.text(3, c.appName);
    w.integer(90, c.proxyFlags);
    w.integer(91, c.count);
    w.integer(280, 0);
    w.integer(281, c.entity ? 1 : 0);
  }
  w.put(0, "ENDSEC");
}

}  // namespace kvdxf
