// DXF writing, the HEADER section: the version, the code page, the header variables and
// the handle seed.
#include <cwchar>

#include "DxfWriter.h"

namespace kvdxf {

const HeaderVar kHeaderVars[] = {
    {L"$INSBASE", 10, L"insbase"},      {L"$EXTMIN", 10, L"extmin"},
    {L"$EXTMAX", 10, L"extmax"},        {L"$LTSCALE", 40, L"ltscale"},
    {L"$TEXTSIZE", 40, L"textsize"},    {L"$TEXTSTYLE", 7, L"textstyle"},
    {L"$CLAYER", 8, L"clayer"},         {L"$CELTYPE", 6, L"celtype"},
    {L"$CECOLOR", 62, L"cecolor"},      {L"$CELTSCALE", 40, L"celtscale"},
    {L"$CELWEIGHT", 370, L"celweight"}, {L"$DIMSTYLE", 2, L"dimstyle"},
    {L"$DIMSCALE", 40, L"dimscale"},    {L"$DIMASZ", 40, L"dimasz"},
    {L"$DIMTXT", 40, L"dimtxt"},        {L"$DIMGAP", 40, L"dimgap"},
    {L"$DIMCLRT", 70, L"dimclrt"},      {L"$DIMTDEC", 70, L"dimtdec"},
    {L"$DIMDEC", 70, L"dimdec"},        {L"$DIMTXSTY", 7, L"dimtxsty"},
    {L"$LUNITS", 70, L"lunits"},        {L"$LUPREC", 70, L"luprec"},
    {L"$AUNITS", 70, L"aunits"},        {L"$AUPREC", 70, L"auprec"},
    {L"$ANGBASE", 50, L"angbase"},      {L"$ANGDIR", 70, L"angdir"},
    {L"$PDMODE", 70, L"pdmode"},        {L"$PDSIZE", 40, L"pdsize"},
    {L"$TILEMODE", 70, L"tilemode"},    {L"$UCSORG", 10, L"ucsorg"},
    {L"$UCSXDIR", 10, L"ucsxdir"},      {L"$UCSYDIR", 10, L"ucsydir"},
    {L"$LIMMIN", 10, L"limmin"},        {L"$LIMMAX", 10, L"limmax"},
    {L"$PLIMMIN", 10, L"plimmin"},      {L"$PLIMMAX", 10, L"plimmax"},
};
const size_t kHeaderVarCount = sizeof kHeaderVars / sizeof kHeaderVars[0];

void Writer::header(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "HEADER");
  w.put(9, "$ACADVER");
  w.put(1, "AC1024");
  w.put(9, "$ACADMAINTVER");
  w.integer(70, 6);
  w.put(9, "$DWGCODEPAGE");
  w.put(3, "ANSI_1252");
  // Other programs print the extents the header gives.
  m_db->updateExt();
  for (size_t i = 0; i < kHeaderVarCount; ++i) {
    const HeaderVar& v = kHeaderVars[i];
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
        // The limits are points of the plane.
        if (std::wcsstr(v.dxfName, L"LIM"))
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
