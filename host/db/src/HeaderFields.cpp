#include "db/HeaderFields.h"

#include <cwctype>
#include <string>

#include "db/AcDbDatabase.h"

namespace kvdb {

namespace {

using DB = AcDbDatabase;

HeaderField shortVar(const ACHAR* dxf, const ACHAR* var, int code, int value, int since = 1009) {
  return {dxf, var, code, HeaderField::kShort, double(value), {}, since, nullptr, nullptr, false};
}
HeaderField realVar(const ACHAR* dxf, const ACHAR* var, int code, double value, int since = 1009) {
  return {dxf, var, code, HeaderField::kReal, value, {}, since, nullptr, nullptr, false};
}
HeaderField pointVar(const ACHAR* dxf, const ACHAR* var, AcGePoint3d value, bool plane = false,
                     int since = 1009) {
  return {dxf,     var,   10,    plane ? HeaderField::kPlanePoint : HeaderField::kPoint,
          0,       value, since, nullptr,
          nullptr, false};
}
HeaderField recordVar(const ACHAR* dxf, const ACHAR* var, int code,
                      AcDbObjectId (DB::*table)() const, const ACHAR* fallback) {
  return {dxf, var, code, HeaderField::kRecord, 0, {}, 1009, table, fallback, false};
}
// A value of the current dimension style: its kind and default are the style's.
HeaderField dimVar(const ACHAR* dxf, const ACHAR* var, int code, HeaderField::Kind kind) {
  return {dxf, var, code, kind, 0, {}, 1009, nullptr, nullptr, true};
}

std::wstring lowered(const ACHAR* text) {
  std::wstring out;
  for (const ACHAR* p = text; p && *p; ++p) out.push_back(static_cast<ACHAR>(std::towlower(*p)));
  return out;
}

}  // namespace

const std::vector<HeaderField>& headerFields() {
  static const std::vector<HeaderField> fields = {
      pointVar(L"$INSBASE", L"insbase", AcGePoint3d()),
      // Empty extents: min above max, until something is drawn.
      pointVar(L"$EXTMIN", L"extmin", AcGePoint3d(1e20, 1e20, 1e20)),
      pointVar(L"$EXTMAX", L"extmax", AcGePoint3d(-1e20, -1e20, -1e20)),
      realVar(L"$LTSCALE", L"ltscale", 40, 1.0),
      realVar(L"$TEXTSIZE", L"textsize", 40, 2.5),
      recordVar(L"$TEXTSTYLE", L"textstyle", 7, &DB::textStyleTableId, L"Standard"),
      recordVar(L"$CLAYER", L"clayer", 8, &DB::layerTableId, L"0"),
      recordVar(L"$CELTYPE", L"celtype", 6, &DB::linetypeTableId, L"ByLayer"),
      shortVar(L"$CECOLOR", L"cecolor", 62, 256),
      realVar(L"$CELTSCALE", L"celtscale", 40, 1.0, 1012),
      shortVar(L"$CELWEIGHT", L"celweight", 370, -1, 1015),
      recordVar(L"$DIMSTYLE", L"dimstyle", 2, &DB::dimStyleTableId, L"Standard"),
      dimVar(L"$DIMSCALE", L"dimscale", 40, HeaderField::kReal),
      dimVar(L"$DIMASZ", L"dimasz", 40, HeaderField::kReal),
      dimVar(L"$DIMTXT", L"dimtxt", 40, HeaderField::kReal),
      dimVar(L"$DIMGAP", L"dimgap", 40, HeaderField::kReal),
      dimVar(L"$DIMCLRT", L"dimclrt", 70, HeaderField::kShort),
      dimVar(L"$DIMTDEC", L"dimtdec", 70, HeaderField::kShort),
      dimVar(L"$DIMDEC", L"dimdec", 70, HeaderField::kShort),
      dimVar(L"$DIMTXSTY", L"dimtxsty", 7, HeaderField::kRecord),
      shortVar(L"$LUNITS", L"lunits", 70, 2),
      shortVar(L"$LUPREC", L"luprec", 70, 4),
      shortVar(L"$AUNITS", L"aunits", 70, 0),
      shortVar(L"$AUPREC", L"auprec", 70, 0),
      realVar(L"$ANGBASE", L"angbase", 50, 0.0),
      shortVar(L"$ANGDIR", L"angdir", 70, 0),
      shortVar(L"$PDMODE", L"pdmode", 70, 0),
      realVar(L"$PDSIZE", L"pdsize", 40, 0.0),
      shortVar(L"$TILEMODE", L"tilemode", 70, 1),
      pointVar(L"$UCSORG", L"ucsorg", AcGePoint3d()),
      pointVar(L"$UCSXDIR", L"ucsxdir", AcGePoint3d(1, 0, 0)),
      pointVar(L"$UCSYDIR", L"ucsydir", AcGePoint3d(0, 1, 0)),
      pointVar(L"$LIMMIN", L"limmin", AcGePoint3d(), true),
      pointVar(L"$LIMMAX", L"limmax", AcGePoint3d(420, 297, 0), true),
      pointVar(L"$PLIMMIN", L"plimmin", AcGePoint3d(), true),
      pointVar(L"$PLIMMAX", L"plimmax", AcGePoint3d(420, 297, 0), true),
  };
  return fields;
}

const HeaderField* headerField(const ACHAR* name) {
  if (!name) return nullptr;
  const std::wstring key = lowered(name);
  for (const HeaderField& field : headerFields())
    if (key == field.var || key == lowered(field.dxfName)) return &field;
  return nullptr;
}

}  // namespace kvdb
