#pragma once
// SEQEND: closes the vertex sequence of a POLYLINE and the attributes of an INSERT; it
// carries no data of its own.
#include "db/EntityProtocol.h"

class KVDB_API AcDbSequenceEnd : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSequenceEnd);
  AcDbSequenceEnd();
  ~AcDbSequenceEnd() override;
};
