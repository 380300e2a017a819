// DXF writing, the HEADER section: the version, the code page, the header variables and
// the handle seed.
#include "DxfWriter.h"
#include "db/HeaderFields.h"

namespace kvdxf {

namespace {
constexpr int kWrittenVersion = 1024;
}  // namespace

// The variables in the order their table declares them, each of the version written (the
// extents as the database last worked them out).
void Writer::header(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "HEADER");
  w.put(9, "$ACADVER");
  w.put(1, "AC" + std::to_string(kWrittenVersion));
  w.put(9, "$ACADMAINTVER");
  w.integer(70, 6);
  w.put(9, "$DWGCODEPAGE");
  w.put(3, "ANSI_1252");
  for (const HeaderField& v : headerFields()) {
    if (v.since > kWrittenVersion) continue;
    resbuf value;
    value.restype = RTNONE;
    value.rbnext = nullptr;
    if (getHeaderVar(m_db, v.var, value) != Acad::eOk) continue;
    w.text(9, v.dxfName);
    switch (value.restype) {
      case RTSHORT:
        w.integer(v.code, value.resval.rint);
        break;
      case RTLONG:
        w.integer(v.code, value.resval.rlong);
        break;
      case RTREAL:
        w.real(v.code, std::isfinite(value.resval.rreal) ? value.resval.rreal : 0.0);
        break;
      case RT3DPOINT:
      case RTPOINT:
        if (v.kind == HeaderField::kPlanePoint)
          w.point2d(v.code, value.resval.rpoint[0], value.resval.rpoint[1]);
        else
          w.point(v.code, value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
        break;
      case RTSTR:
        w.text(v.code, value.resval.rstring ? value.resval.rstring : L"");
        std::free(value.resval.rstring);
        break;
      default:
        w.integer(v.code, 0);
        break;
    }
  }
  w.put(9, "$HANDSEED");
  w.handle(5, m_next);
  w.put(0, "ENDSEC");
}

}  // namespace kvdxf
