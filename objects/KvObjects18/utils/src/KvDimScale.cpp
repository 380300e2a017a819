// Dimension scale and dimension styles.
#include "utils/KvDimScale.h"

#include "win/Crt.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbViewport.h"
#include "drawing/KvAppend.h"
#include "ed/SystemVariables.h"

namespace {

// A null result covers missing host services as well as a missing database, so callers need only
// one test.
AcDbDatabase* workingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

// The type is checked before resval is read because resval is a union: a real or string variable
// read through rint would give a meaningless number. Such a variable gives the fallback, as does
// one that cannot be read.
int shortVar(const wchar_t* name, int fallback) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSHORT) return fallback;
  return rb.resval.rint;
}

// The viewport the user works in: in a layout, the viewport entity of paper space numbered
// CVPORT; in model space, the viewport table's active record.
AcDbObjectId currentViewportId() {
  AcDbDatabase* db = workingDatabase();
  if (!db) return AcDbObjectId::kNull;
  // The fallback of 1 means that an unreadable TILEMODE is treated as model space.
  if (shortVar(L"TILEMODE", 1) != 0) {
    AcDbViewportTable* table = nullptr;
    AcDbObjectId active;
    if (db->getViewportTable(table, AcDb::kForRead) == Acad::eOk) {
      table->getAt(L"*Active", active);
      table->close();
    }
    return active;
  }
  const int cvport = shortVar(L"CVPORT", 1);
  AcDbBlockTableRecord* paper = nullptr;
  if (acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForRead) != Acad::eOk)
    return AcDbObjectId::kNull;
  AcDbObjectId found;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (paper->newIterator(it) == Acad::eOk) {
    // Entities that do not open as AcDbViewport are skipped. The step sits in the loop header, so
    // the continue statements still advance the iterator. The first viewport with the matching
    // number ends the loop.
    for (; !it->done() && found.isNull(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) != Acad::eOk) continue;
      AcDbViewport* vp = nullptr;
      if (acdbOpenObject(vp, id, AcDb::kForRead) != Acad::eOk) continue;
      if (vp->number() == cvport) found = id;
      vp->close();
    }
    delete it;
  }
  paper->close();
  return found;
}

}  // namespace

// A scale other than 0 is returned before any viewport is looked up. For a scale of 0, a viewport
// 250 high that shows 500 model units gives 500 / 250 = 2.0.
double kvAdjustDimScale(double scale) {
  if (scale != 0.0) return scale;
  AcDbViewport* vp = nullptr;
  // In model space the current viewport is a table record, which does not open as this class.
  if (acdbOpenObject(vp, currentViewportId(), AcDb::kForRead) != Acad::eOk) return 1.0;
  const double height = vp->height();
  // A viewport of height 0 counts as scale 1.0, which avoids a division by zero.
  const double ratio = height != 0.0 ? vp->viewHeight() / height : 1.0;
  vp->close();
  return ratio;
}

double GetScale() {
  AcDbDatabase* db = workingDatabase();
  if (!db) return 1.0;
  return kvAdjustDimScale(db->dimscale());
}

int curDimScale(resbuf* rb) {
  // The database is tested here because GetScale answers 1.0 without one, and the caller could not
  // tell that from a real scale.
  if (!rb || !workingDatabase()) return RTERROR;
  rb->restype = RTREAL;
  rb->resval.rreal = GetScale();
  rb->rbnext = nullptr;
  return RTNORM;
}

// With adjust at 0 the stored value comes back as it is, so a style that scales to the viewport
// answers 0.0. Callers that multiply by the result need a non-zero adjust.
double getDimscale(AcDbObjectId style, int adjust) {
  AcDbDimStyleTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, style, AcDb::kForRead) != Acad::eOk) return 1.0;
  const double scale = rec->dimscale();
  rec->close();
  return adjust ? kvAdjustDimScale(scale) : scale;
}

Acad::ErrorStatus kvDimStyleToFamily(const AcDbObjectId& style, AcDbObjectId& child, int kind) {
  if (style.isNull()) return Acad::eNullObjectId;
  wchar_t name[kvSymbolNameSize];
  Acad::ErrorStatus es = kvGetSymbolName(style, name, kvSymbolNameSize);
  if (es != Acad::eOk) return es;
  const std::size_t length = std::wcslen(name);
  // Only the last but one character is tested: "ISO$7" has '$' at index 3 of 5 characters and is
  // its own child, whatever kind was asked for. The length test keeps the index from falling
  // before the start of the name.
  if (length >= 2 && name[length - 2] == L'$') {
    child = style;
    return Acad::eOk;
  }
  // The 16 extra characters hold the '$' and the longest int, 11 characters with its sign, behind
  // a name of full length.
  wchar_t childName[kvSymbolNameSize + 16];
  swprintf(childName, sizeof childName / sizeof childName[0], L"%s$%d", name, kind);
  // The lookup writes to a local id so that child keeps its value when the family has no such
  // style.
  AcDbObjectId found;
  es = getDimStyleIdFromString(childName, found);
  if (es == Acad::eOk) child = found;
  return es;
}

Acad::ErrorStatus kvSetTextFromDimStyle(const AcDbObjectId& style, AcDbMText* mtext) {
  if (!mtext) return Acad::eInvalidInput;
  AcDbDimStyleTableRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, style, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  // All values are read while the record is open, and the text is changed only after that, so a
  // style that does not open leaves mtext as it was. A DIMTXT of 2.5 with a DIMSCALE of 10 gives a
  // height of 25.
  const AcDbObjectId textStyle = rec->dimtxsty();
  const double height = rec->dimtxt() * kvAdjustDimScale(rec->dimscale());
  const AcCmColor colour = rec->dimclrt();
  rec->close();
  mtext->setTextStyle(textStyle);
  mtext->setTextHeight(height);
  mtext->setColor(colour, Adesk::kTrue);
  return Acad::eOk;
}
