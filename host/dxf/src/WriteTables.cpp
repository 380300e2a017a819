// DXF writing, the TABLES section: every symbol table and its records.
#include "DxfWriter.h"

namespace kvdxf {

const DimVarCode kDimVarCodes[] = {
    {L"dimscale", 40},  {L"dimasz", 41},    {L"dimexo", 42},   {L"dimdli", 43},    {L"dimexe", 44},
    {L"dimrnd", 45},    {L"dimtp", 47},     {L"dimtm", 48},    {L"dimtxt", 140},   {L"dimcen", 141},
    {L"dimtsz", 142},   {L"dimaltf", 143},  {L"dimlfac", 144}, {L"dimtvp", 145},   {L"dimtfac", 146},
    {L"dimgap", 147},   {L"dimtol", 71},    {L"dimlim", 72},   {L"dimtih", 73},    {L"dimtoh", 74},
    {L"dimse1", 75},    {L"dimse2", 76},    {L"dimtad", 77},   {L"dimzin", 78},    {L"dimalt", 170},
    {L"dimaltd", 171},  {L"dimtofl", 172},  {L"dimsah", 173},  {L"dimtix", 174},   {L"dimsoxd", 175},
    {L"dimclrd", 176},  {L"dimclre", 177},  {L"dimclrt", 178}, {L"dimadec", 179},  {L"dimunit", 270},
    {L"dimdec", 271},   {L"dimtdec", 272},  {L"dimaunit", 275}, {L"dimfrac", 276}, {L"dimlunit", 277},
    {L"dimdsep", 278},  {L"dimtmove", 279}, {L"dimjust", 280}, {L"dimsd1", 281},   {L"dimsd2", 282},
    {L"dimtolj", 283},  {L"dimtzin", 284},  {L"dimatfit", 289}, {L"dimupt", 288},  {L"dimtxsty", 340},
    {L"dimldrblk", 341}, {L"dimblk", 342},  {L"dimblk1", 343}, {L"dimblk2", 344},  {L"dimlwd", 371},
    {L"dimlwe", 372},
};
const size_t kDimVarCodeCount = sizeof kDimVarCodes / sizeof kDimVarCodes[0];

int dimVarCode(const ACHAR* name) {
  for (const DimVarCode& v : kDimVarCodes)
    if (wcscmp(v.name, name) == 0) return v.code;
  return 0;
}

void Writer::tables(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "TABLES");
  table(w, L"VPORT", m_d.viewportTable);
  table(w, L"LTYPE", m_d.linetypeTable);
  table(w, L"LAYER", m_d.layerTable);
  table(w, L"STYLE", m_d.textStyleTable);
  table(w, L"VIEW", m_d.viewTable);
  table(w, L"UCS", m_d.ucsTable);
  table(w, L"APPID", m_d.regAppTable);
  table(w, L"DIMSTYLE", m_d.dimStyleTable);
  table(w, L"BLOCK_RECORD", m_d.blockTable);
  w.put(0, "ENDSEC");
}

void Writer::table(TagWriter& w, const ACHAR* name, AcDbObjectId tableId) {
  const auto* tableObject = AcDbSymbolTable::cast(object(tableId));
  if (!tableObject) return;
  FilingHold hold(tableId);
  std::vector<const AcDbSymbolTableRecord*> records;
  const AcDbObjectIdArray& ids = tableObject->recordIds();
  for (int i = 0; i < ids.length(); ++i)
    if (const auto* rec = AcDbSymbolTableRecord::cast(object(ids[i]))) records.push_back(rec);
  w.put(0, "TABLE");
  w.text(2, name);
  putPrefix(w, tableObject);
  w.handle(330, 0);
  w.put(100, "AcDbSymbolTable");
  const bool blockTable = wcscmp(name, L"BLOCK_RECORD") == 0;
  w.integer(70, static_cast<long long>(records.size() + (blockTable ? m_dimBlocks.size() : 0)));
  if (wcscmp(name, L"DIMSTYLE") == 0) {
    w.put(100, "AcDbDimStyleTable");
    w.integer(71, static_cast<long long>(records.size()));
  }
  for (const AcDbSymbolTableRecord* rec : records) {
    FilingHold recordHold(rec->objectId());
    record(w, wcscmp(name, L"BLOCK_RECORD") == 0 ? L"BLOCK_RECORD" : name, tableId, rec);
  }
  if (blockTable) {
    for (const auto& [dim, block] : m_dimBlocks) {
      w.put(0, "BLOCK_RECORD");
      w.handle(5, block.record);
      w.handle(330, handleOf(tableId));
      w.put(100, "AcDbSymbolTableRecord");
      w.put(100, "AcDbBlockTableRecord");
      w.text(2, block.name);
      w.handle(340, 0);
      w.integer(70, 0);
      w.integer(280, 1);
      w.integer(281, 0);
    }
  }
  w.put(0, "ENDTAB");
}

void Writer::record(TagWriter& w, const ACHAR* type, AcDbObjectId tableId, const AcDbSymbolTableRecord* rec) {
  w.text(0, type);
  putPrefix(w, rec);
  w.handle(330, handleOf(tableId));
  w.put(100, "AcDbSymbolTableRecord");
  const int flags = rec->flagBits() & ~7;
  if (const auto* r = AcDbLayerTableRecord::cast(rec)) {
    w.put(100, "AcDbLayerTableRecord");
    w.text(2, r->name());
    w.integer(70, flags | (r->isFrozen() ? 1 : 0) | (r->VPDFLT() ? 2 : 0) | (r->isLocked() ? 4 : 0));
    const int color = r->color().colorIndex();
    w.integer(62, r->isOff() ? -color : color);
    AcString lt = recordName(r->linetypeObjectId());
    w.text(6, lt.isEmpty() ? L"Continuous" : lt.kwszPtr());
    if (!r->isPlottable()) w.integer(290, 0);
    w.integer(370, r->lineWeight());
  } else if (const auto* r = AcDbLinetypeTableRecord::cast(rec)) {
    w.put(100, "AcDbLinetypeTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    const ACHAR* text = nullptr;
    r->comments(text);
    w.text(3, text ? text : L"");
    w.integer(72, 65);
    w.integer(73, r->numDashes());
    w.real(40, r->patternLength());
    for (int i = 0; i < r->numDashes(); ++i) {
      w.real(49, r->dashLengthAt(i));
      w.integer(74, 0);
    }
  } else if (const auto* r = AcDbTextStyleTableRecord::cast(rec)) {
    w.put(100, "AcDbTextStyleTableRecord");
    w.text(2, r->name());
    w.integer(70, flags | (r->isShapeFile() ? 1 : 0) | (r->isVertical() ? 4 : 0));
    w.real(40, r->textSize());
    w.real(41, r->xScale());
    w.real(50, r->obliquingAngle() * 180.0 / M_PI);
    w.integer(71, r->textGenerationFlags());
    w.real(42, r->priorSize());
    const ACHAR* font = nullptr;
    r->fileName(font);
    w.text(3, font ? font : L"");
    r->bigFontFileName(font);
    w.text(4, font ? font : L"");
  } else if (const auto* r = AcDbDimStyleTableRecord::cast(rec)) {
    w.put(100, "AcDbDimStyleTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    if (*r->dimpost()) w.text(3, r->dimpost());
    auto put = [&](const ACHAR* name, auto value) {
      const int code = dimVarCode(name);
      if (!code) return;
      using V = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<V, double>) w.real(code, value);
      else if constexpr (std::is_same_v<V, bool>) w.integer(code, value ? 1 : 0);
      else if constexpr (std::is_same_v<V, int>) w.integer(code, value);
      else if constexpr (std::is_same_v<V, AcCmColor>) w.integer(code, value.colorIndex());
      else if constexpr (std::is_same_v<V, AcDb::LineWeight>) w.integer(code, static_cast<int>(value));
      else if constexpr (std::is_same_v<V, AcDbObjectId>) {
        if (const std::uint64_t h = handleOf(value)) w.handle(code, h);
      }
    };
#define KVDB_DIMVAR_PUT(TYPE, NAME, SETTER, INIT) put(L## #NAME, r->NAME());
    KVDB_DIMVARS(KVDB_DIMVAR_PUT)
#undef KVDB_DIMVAR_PUT
  } else if (const auto* r = AcDbBlockTableRecord::cast(rec)) {
    w.put(100, "AcDbBlockTableRecord");
    w.text(2, r->name());
    std::uint64_t layout = handleOf(r->getLayoutId());
    if (!layout) {
      auto it = m_madeLayouts.find(r->objectId());
      if (it != m_madeLayouts.end()) layout = it->second;
    }
    w.handle(340, layout);
    w.integer(70, 0);
    w.integer(280, 1);
    w.integer(281, 0);
  } else if (const auto* r = AcDbUCSTableRecord::cast(rec)) {
    w.put(100, "AcDbUCSTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    w.point(10, r->origin().x, r->origin().y, r->origin().z);
    w.point(11, r->xAxis().x, r->xAxis().y, r->xAxis().z);
    w.point(12, r->yAxis().x, r->yAxis().y, r->yAxis().z);
    w.integer(79, 0);
    w.real(146, 0.0);
  } else if (const auto* r = AcDbViewportTableRecord::cast(rec)) {
    w.put(100, "AcDbViewportTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    w.point2d(10, r->lowerLeftCorner().x, r->lowerLeftCorner().y);
    w.point2d(11, r->upperRightCorner().x, r->upperRightCorner().y);
    w.point2d(12, r->centerPoint().x, r->centerPoint().y);
    w.point2d(13, 0, 0);
    w.point2d(14, 10, 10);
    w.point2d(15, 10, 10);
    w.point(16, r->viewDirection().x, r->viewDirection().y, r->viewDirection().z);
    w.point(17, r->target().x, r->target().y, r->target().z);
    w.real(40, r->height());
    w.real(41, r->height() > 0 ? r->width() / r->height() : 1.0);
    w.real(42, 50.0);
    w.real(43, 0.0);
    w.real(44, 0.0);
    w.real(50, 0.0);
    w.real(51, r->viewTwist() * 180.0 / M_PI);
    w.integer(71, 0);
    w.integer(72, 100);
    w.integer(73, 1);
    w.integer(74, 3);
    w.integer(75, 0);
    w.integer(76, 0);
    w.integer(77, 0);
    w.integer(78, 0);
  } else if (const auto* r = AcDbViewTableRecord::cast(rec)) {
    w.put(100, "AcDbViewTableRecord");
    w.text(2, r->name());
    w.integer(70, flags);
    w.real(40, r->height());
    w.point2d(10, r->centerPoint().x, r->centerPoint().y);
    w.real(41, r->width());
    w.point(11, r->viewDirection().x, r->viewDirection().y, r->viewDirection().z);
    w.point(12, r->target().x, r->target().y, r->target().z);
    w.real(42, 50.0);
    w.real(43, 0.0);
    w.real(44, 0.0);
    w.real(50, r->viewTwist() * 180.0 / M_PI);
    w.integer(71, 0);
  } else {
    w.put(100, "AcDbRegAppTableRecord");
    w.text(2, rec->name());
    w.integer(70, flags);
  }
}

}  // namespace kvdxf
