/*
 * Turns dimension style names into ids and puts dimensions in the drawing. A name goes through
 * GetDimStyleId to an id, which the dimension's constructor takes. The new entity is then handed
 * to append: once accepted it belongs to the drawing and is only closed, and when refused it is
 * still owned here and deleted.
 */
#include "shared/KvCotas.h"

#include <cstdlib>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"

void GetCurrentDimStyleName(wchar_t* name, int size) {
  if (name == nullptr || size <= 0) return;
  name[0] = L'\0';
  resbuf rb;
  if (acedGetVar(L"dimstyle", &rb) != RTNORM) return;
  if (rb.restype == RTSTR && rb.resval.rstring) {
    // wcsncpy writes no terminator when the text fills its count, so one is set by hand: with size
    // 4, "COTAS" comes back as "COT".
    std::wcsncpy(name, rb.resval.rstring, static_cast<std::size_t>(size - 1));
    name[size - 1] = L'\0';
    // acedGetVar allocates the string for its caller, who has to free it.
    std::free(rb.resval.rstring);
  }
}

void RestoreDimStyle(const wchar_t* name) {
  resbuf eco;
  const bool temEco = acedGetVar(L"CMDECHO", &eco) == RTNORM;
  resbuf zero;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  acedSetVar(L"CMDECHO", &zero);
  acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, name, RTNONE);
  // Put back only if it was read; otherwise eco holds no value to set.
  if (temEco) acedSetVar(L"CMDECHO", &eco);
}

void GetDimStyleId(const wchar_t* name, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return;
  if (name == nullptr) {
    id = db->dimstyle();
    return;
  }
  AcDbDimStyleTable* table = nullptr;
  if (db->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return;
  // Null is written again on failure, so the result does not depend on what getAt leaves in id.
  if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
}

Acad::ErrorStatus AddAlignedDimWithStyleId(const AcGePoint3d& xLine1, const AcGePoint3d& xLine2,
                                           const AcGePoint3d& dimLine, const wchar_t* text,
                                           AcDbObjectId style, AcDbObjectId& id) {
  auto* dim = new AcDbAlignedDimension(xLine1, xLine2, dimLine, text, style);
  if (!append(dim, id)) {
    delete dim;
    return Acad::eInvalidInput;
  }
  dim->close();
  return Acad::eOk;
}

Acad::ErrorStatus CriaCotaRotacionada(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3,
                                      AcDbObjectId& id, double rotacao, AcDbObjectId estilo,
                                      const wchar_t* texto) {
  // Only the distance along the rotation is measured: from (0,0) to (300,400), rotation 0 gives
  // 300, where an aligned dimension gives 500.
  auto* cota = new AcDbRotatedDimension(rotacao, p1, p2, p3, texto, estilo);
  id = AcDbObjectId::kNull;
  if (!append(cota, id)) {
    delete cota;
    id = AcDbObjectId::kNull;
    return Acad::eInvalidInput;
  }
  return cota->close();
}

Acad::ErrorStatus CriaCotaRotacionadaComEstilo(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3,
                                               AcDbObjectId& id, double rotacao,
                                               const wchar_t* estilo, const wchar_t* texto) {
  AcDbObjectId estiloId;
  GetDimStyleId(estilo, estiloId);
  return CriaCotaRotacionada(p1, p2, p3, id, rotacao, estiloId, texto);
}
