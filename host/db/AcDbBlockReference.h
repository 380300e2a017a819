#pragma once
// INSERT: a block table record placed at a position, scaled along its axes, turned about
// its normal. The block's entities are drawn, exploded and measured through the reference's
// transform: the block's origin goes to the position. The reference owns its attributes.
#include "db/AcDbObjectIterator.h"
#include "db/AcDbSequenceEnd.h"
#include "db/EntityProtocol.h"
#include "ge/AcGeScale3d.h"

class AcDbAttribute;

class KVDB_API AcDbBlockReference : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
  ~AcDbBlockReference() override;

  AcDbObjectId blockTableRecord() const;
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockTableRecord);
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeScale3d scaleFactors() const;
  // eInvalidInput for a zero factor.
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
  double rotation() const;
  Acad::ErrorStatus setRotation(double rotation);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  // Block coordinates (less the block's origin) to world: scale, turn, carry into the
  // normal's ECS, move to the position.
  AcGeMatrix3d blockTransform() const;
  // Takes position, scale, rotation and normal from a transform of that form; eInvalidInput
  // (nothing changed) when the axes it gives are skewed or degenerate.
  Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& xform);

  // Adds the attribute to the reference's database, owned by the reference; the caller
  // closes it. eNoDatabase while the reference is not in a database.
  Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute);
  // The attributes in the order appended, erased ones skipped; the caller deletes it.
  AcDbObjectIterator* attributeIterator() const;
  // The SEQEND after the attributes; eNotInDatabase while there is none.
  Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& seqEnd, AcDb::OpenMode mode);

  KVDB_ENTITY_PROTOCOL();

 protected:
  // Attributes go and come back with their reference.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  friend struct BlockReferenceFields;
  // The block's origin, or the world origin when the record cannot be read.
  AcGePoint3d blockOrigin() const;
  AcDbHardPointerId m_block;
  AcGePoint3d m_position;
  AcGeScale3d m_scale;
  double m_rotation = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
  AcDbObjectIdArray m_attributes;
  AcDbObjectId m_seqEnd;           // closes the attributes, made with the first one
  AcDbObjectIdArray m_erasedWith;  // the attributes erased with the reference
};
