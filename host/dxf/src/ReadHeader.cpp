// DXF reading, the HEADER section: the variables, kept until the records they name exist.
#include "DxfReader.h"
#include "db/HeaderFields.h"

namespace kvdxf {

// Some writers close the header before its last variables: those after the ENDSEC are still
// the header's, up to a second ENDSEC or the next section.
bool Reader::header() {
  bool early = false;
  for (;;) {
    while (more() && cur().code != 0) {
      const Tag& t = cur();
      if (t.code != 9)
        fail(t.line, L"group " + std::to_wstring(t.code) +
                         L" where a header variable name (group 9) belongs");
      HeaderValue value;
      value.name = upper(text(t));
      value.line = t.line;
      for (advance(); more() && cur().code != 9 && cur().code != 0; advance())
        value.groups.push_back(cur());
      m_headerVars.push_back(std::move(value));
    }
    if (!atZero("ENDSEC")) return early && (atZero("SECTION") || atZero("EOF"));
    const std::uint32_t line = cur().line;
    advance();
    if (!more() || cur().code != 9) return true;
    if (!early)
      repair(line,
             L"the HEADER's ENDSEC stands before its last variables; they are read as "
             L"the header's");
    early = true;
  }
}

// The variables read, each through the host variable it stands for. The dimension values
// come last, over the current style's: a file that has only some of them (or none) keeps the
// style's for the rest.
void Reader::applyHeader() {
  AcGePoint3d extMin = m_db.extmin(), extMax = m_db.extmax();
  bool sawExtents = false;
  auto isDimensionValue = [](const std::wstring& name) {
    return name.compare(0, 4, L"$DIM") == 0 && name != L"$DIMSTYLE";
  };
  auto apply = [&](const HeaderValue& value, const HeaderField* var) {
    const std::wstring& name = value.name;
    m_rec = value.groups;
    size_t i = 0;
    Group g = typed(i, m_rec.size());
    resbuf rb;
    rb.rbnext = nullptr;
    switch (g.g.kind()) {
      case DxfValueKind::kPoint:
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = g.g.point.x;
        rb.resval.rpoint[1] = g.g.point.y;
        rb.resval.rpoint[2] = g.g.point.z;
        break;
      case DxfValueKind::kDouble:
        rb.restype = RTREAL;
        rb.resval.rreal = g.g.real;
        break;
      case DxfValueKind::kString:
        rb.restype = RTSTR;
        rb.resval.rstring = const_cast<ACHAR*>(g.g.text.c_str());
        break;
      default:
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(g.g.integer);
        break;
    }
    if (name == L"$EXTMIN" || name == L"$EXTMAX") {
      (name == L"$EXTMIN" ? extMin : extMax) = g.g.point;
      sawExtents = true;
      return;
    }
    if (setHeaderVar(&m_db, var->var, rb) != Acad::eOk)
      repair(g.line, L"the value of " + name + L" is not valid here; the default is kept");
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const HeaderValue& value : m_headerVars) {
      const std::wstring& name = value.name;
      const HeaderField* var = name.compare(0, 1, L"$") == 0 ? headerField(name.c_str()) : nullptr;
      if (pass == 0) {
        // What the reader takes itself, and the dimension values of old writers.
        const bool own = name == L"$ACADVER" || name == L"$ACADMAINTVER" ||
                         name == L"$DWGCODEPAGE" || name == L"$HANDSEED" ||
                         name.compare(0, 4, L"$DIM") == 0;
        if (!var && !own) m_unknownVars.push_back(name);
      }
      if (!var || value.groups.empty() || isDimensionValue(name) != (pass == 1)) continue;
      apply(value, var);
    }
    if (pass == 0) m_db.setDimstyle(m_db.dimstyle());
  }
  if (sawExtents) m_load.setExtents(extMin, extMax);
}

}  // namespace kvdxf
