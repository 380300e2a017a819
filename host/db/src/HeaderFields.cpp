/*
 * Builds the table of drawing header variables and finds rows in it by name. A row joins a DXF
 * name and a lowercase name to a group code, a kind and a default. The table is made on the first
 * call of headerFields: the rows written by hand come first, then appendDimensionVars adds the
 * dimension values they left out. headerField searches that same table, so the pointers it returns
 * stay good for the rest of the program.
 */
#include "db/HeaderFields.h"

#include <cwctype>
#include <memory>
#include <string>
#include <type_traits>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace kvdb {

namespace {

using DB = AcDbDatabase;

// The default travels as a double, the slot that real values use too; the kind tells a reader to
// treat it as a short. Of the rows below, celtscale and celweight alone pass a since other than
// 1009.
HeaderField shortVar(const ACHAR* dxf, const ACHAR* var, int code, int value, int since = 1009) {
  return {dxf, var, code, HeaderField::kShort, double(value), {}, since, nullptr, nullptr, false};
}
HeaderField realVar(const ACHAR* dxf, const ACHAR* var, int code, double value, int since = 1009) {
  return {dxf, var, code, HeaderField::kReal, value, {}, since, nullptr, nullptr, false};
}
// The default sits in the point slot and the number slot stays 0. The group code is fixed at 10
// whether or not plane is set; plane changes the kind only, as for the four limits.
HeaderField pointVar(const ACHAR* dxf, const ACHAR* var, AcGePoint3d value, bool plane = false,
                     int since = 1009) {
  return {dxf,     var,   10,    plane ? HeaderField::kPlanePoint : HeaderField::kPoint,
          0,       value, since, nullptr,
          nullptr, false};
}
// The table is shared by all databases, so a row cannot hold a record's id. It keeps the member
// function that gives a database's symbol table, and the name of the default record to look for
// there.
HeaderField recordVar(const ACHAR* dxf, const ACHAR* var, int code,
                      AcDbObjectId (DB::*table)() const, const ACHAR* fallback) {
  return {dxf, var, code, HeaderField::kRecord, 0, {}, 1009, table, fallback, false};
}
// A dimension value of the header: its kind and default are a style record's.
HeaderField dimVar(const ACHAR* dxf, const ACHAR* var, int code, HeaderField::Kind kind,
                   int since = 1009) {
  return {dxf, var, code, kind, 0, {}, since, nullptr, nullptr, true};
}

// The group code and kind of a dimension value in the header, by its type: reals 40, names of
// records 1 (the arrows' blocks) or 7 (the text style), the rest 70.
template <class T>
HeaderField::Kind dimKind() {
  // Whatever is neither double nor AcDbObjectId ends as kShort, so a text value cannot be
  // described through this function.
  return std::is_same_v<T, double>         ? HeaderField::kReal
         : std::is_same_v<T, AcDbObjectId> ? HeaderField::kRecord
                                           : HeaderField::kShort;
}

// Names kept for "$DIMBLK" ... from "dimblk"; each lives as long as the table.
const ACHAR* dxfNameOf(const ACHAR* var) {
  // Each string has its own allocation because a short wstring keeps its characters inside itself:
  // were the strings held directly, a growing vector would move them and leave earlier c_str
  // pointers dangling.
  static std::vector<std::unique_ptr<std::wstring>> names;
  std::wstring name = L"$";
  for (const ACHAR* p = var; *p; ++p) name.push_back(static_cast<ACHAR>(std::towupper(*p)));
  names.push_back(std::make_unique<std::wstring>(name));
  return names.back()->c_str();
}

// Every dimension value the style record has, after the ones declared by hand, in the
// record's order; the obsolete DIMUNIT is not a header variable (DIMLUNIT and DIMFRAC stand
// for it).
void appendDimensionVars(std::vector<HeaderField>& fields) {
  // Keeps a variable from getting two rows: dimscale, for one, is written by hand with its own
  // code and is passed over here.
  auto has = [&](const std::wstring& var) {
    for (const HeaderField& f : fields)
      if (var == f.var) return true;
    return false;
  };
// Runs once for each entry of KVDB_DIMVARS; SETTER and INIT are not used. A double gets code 40
// and a short 70, while an id gets 7 if it is dimtxsty and 1 otherwise.
#define KVDB_DIM_HEADER(TYPE, NAME, SETTER, INIT)                          \
  if (!has(L## #NAME) && std::wstring(L## #NAME) != L"dimunit") {          \
    const HeaderField::Kind kind = dimKind<TYPE>();                        \
    const std::wstring var = L## #NAME;                                    \
    const int code = kind == HeaderField::kReal    ? 40                    \
                     : kind == HeaderField::kShort ? 70                    \
                     : var == L"dimtxsty"          ? 7                     \
                                                   : 1;                             \
    fields.push_back(dimVar(dxfNameOf(L## #NAME), L## #NAME, code, kind)); \
  }
  // $DIMPOST follows separately, since its kind, kText, is one that dimKind never yields.
  KVDB_DIMVARS(KVDB_DIM_HEADER)
#undef KVDB_DIM_HEADER
  fields.push_back(dimVar(L"$DIMPOST", L"dimpost", 1, HeaderField::kText));
}

// A null text gives an empty string.
std::wstring lowered(const ACHAR* text) {
  std::wstring out;
  for (const ACHAR* p = text; p && *p; ++p) out.push_back(static_cast<ACHAR>(std::towlower(*p)));
  return out;
}

}  // namespace

const std::vector<HeaderField>& headerFields() {
  // The second name of a row must be lowercase, because headerField compares it as it stands with
  // a lowered key.
  static std::vector<HeaderField> fields = {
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
  // The comma expression lets a static initializer run the append exactly once. It must come
  // before the first return, as later growth could move the rows and break pointers given out by
  // headerField.
  static const bool withDimensions = (appendDimensionVars(fields), true);
  (void)withDimensions;
  return fields;
}

// Accepts either name in any case: "LtScale" becomes "ltscale" and meets the row's var, "$LTSCALE"
// becomes "$ltscale" and meets its lowered DXF name. A null or unknown name gives null.
const HeaderField* headerField(const ACHAR* name) {
  if (!name) return nullptr;
  const std::wstring key = lowered(name);
  for (const HeaderField& field : headerFields())
    if (key == field.var || key == lowered(field.dxfName)) return &field;
  return nullptr;
}

}  // namespace kvdb
