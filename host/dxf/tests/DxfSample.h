#pragma once
// A drawing with one of everything the DXF exchange must carry: every standard entity kind,
// vertex polylines, a block with an attribute definition and a reference with its attribute,
// a paper space entity, xdata, a dictionary in the named object dictionary, and a custom
// entity that files its own DXF groups and draws a line and a circle.
#include <map>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"

class KvDxfTestEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvDxfTestEntity);
  AcGePoint3d m_point;
  AcString m_text;
  AcArray<Adesk::Int32> m_numbers;
  AcDbSoftPointerId m_other;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
};

namespace dxfsample {

// Registers the standard entities and the custom class.
void init();
// Fills a fresh database (built with its default drawing).
void build(AcDbDatabase* db);
// Entities per DXF type among what the blocks own (model and paper space included), parts
// of complex entities (vertices, attributes, SEQEND) and dimensions' graphics blocks left out.
std::map<std::wstring, int> entityCounts(AcDbDatabase* db);

}  // namespace dxfsample
