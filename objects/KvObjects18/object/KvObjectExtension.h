#pragma once
// The base of the small run-time objects that ride on a member: they draw with it, add grips
// to its grips and are filed inside its record. An extension is no database object; it lives
// and dies with the member that holds it.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxObject.h"

class AcGiWorldDraw;
class KvObject;

class KVOBJECTS18_API KvObjectExtension : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(KvObjectExtension);

  // Not attached: no member, id 0.
  KvObjectExtension();
  // Copies point to the same member and bear the same id.
  KvObjectExtension(const KvObjectExtension& other);
  KvObjectExtension& operator=(const KvObjectExtension& other);
  ~KvObjectExtension() override;

  // Moves every filed field of another extension into this one through the filing record;
  // this one keeps its own id and member. Anything that is no extension changes nothing.
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

  // The base adds no grip and answers eNotImplementedYet.
  virtual Acad::ErrorStatus getExtensionGripPoints(AcGePoint3dArray& gripPoints,
                                                   AcGeIntArray& osnapModes,
                                                   AcGeIntArray& geomIds) const;
  virtual Acad::ErrorStatus moveExtensionGripPointsAt(const AcGeIntArray& indices,
                                                      const AcGeVector3d& offset, int firstIndex);
  // marker is the member's running selection marker: an extension numbers its own pieces on
  // from it. The base draws nothing and answers 1.
  virtual int extensionWorldDraw(int& marker, AcGiWorldDraw* wd);
  // A record of a later version answers eNotApplicable and reads nothing more.
  virtual Acad::ErrorStatus dwgInFieldsExtension(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFieldsExtension(AcDbDwgFiler* filer) const;

  Adesk::UInt32 extensionId() const { return m_extensionId; }

  // Open-state checks on the carrying member; nothing while not attached.
  void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
  void assertReadEnabled() const;

 protected:
  KvObject* curExtendedObj() const { return m_curExtendedObj; }

 private:
  friend class KvObject;
  void setExtensionId(Adesk::UInt32 id) { m_extensionId = id; }
  void setCurExtendedObj(KvObject* obj) { m_curExtendedObj = obj; }

  KvObject* m_curExtendedObj;
  Adesk::UInt32 m_extensionId;
};
