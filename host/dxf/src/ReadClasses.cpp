// DXF reading, the CLASSES section: the DXF names of the custom classes.
#include "DxfReader.h"

namespace kvdxf {

// Fills m_classes, which newEntity searches by record type for the class name to create when no
// standard class fits.
void Reader::classes() {
  while (more() && !atZero("ENDSEC")) {
    checkOpen(L"CLASSES");
    if (cur().code != 0)
      fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside a CLASS");
    if (!atZero("CLASS")) fail(cur().line, L"'" + widen(cur().value) + L"' in the CLASSES section");
    Record rec = record();
    Parsed p = parse(rec);
    std::wstring dxfName, className;
    // Stays false when the record has no group 281.
    bool entity = false;
    for (const Group& g : p.groups) {
      if (g.g.code == 1)
        dxfName = upper(g.g.text);
      else if (g.g.code == 2)
        className = g.g.text;
      else if (g.g.code == 281)
        entity = g.g.integer != 0;
    }
    if (dxfName.empty() || className.empty())
      fail(rec.line, L"a CLASS without its DXF name (1) or class name (2)");
    // A DXF name declared twice keeps the later class name and flag.
    m_classes[dxfName] = {className, entity};
  }
}

}  // namespace kvdxf
