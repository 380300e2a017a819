// The user member: it files its thickness and its outline, which older releases lost.
#include "members/KvUser.h"

// Reads a member whose record may hold nothing beyond the plain entity data, and gives the lengths
// of its outline, or an empty array when it has none.
KV_MEMBER_DEFINE(KvUser, 1, 3071, KVUSER)

const KvMemberSpec<KvUser>& KvUser::spec() {
  static const KvMemberSpec<KvUser> s{
      nullptr, 1, false, 0, false, {&KvUser::m_espessura}, &KvUser::m_espessura};
  return s;
}

AcGeDoubleArray KvUser::GeratrizLength() {
  assertReadEnabled();
  if (geratriz == nullptr || geratriz->isEmpty()) return AcGeDoubleArray();
  return Calcula_LengthGeratriz(*geratriz);
}

Acad::ErrorStatus KvUser::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  const Adesk::Int64 start = filer->tell();
  if (filer->seek(0, AcDb::kSeekFromEnd) != Acad::eOk) return filer->filerStatus();
  const Adesk::Int64 end = filer->tell();
  filer->seek(start, AcDb::kSeekFromStart);
  if (start == end) return Acad::eOk;
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // The entity data reached the end, so there is no member data and the thickness stays as it was.
  // Otherwise the filer goes back to the start, since the member's reader begins with the entity
  // data again.
  if (filer->tell() == end) return Acad::eOk;
  filer->seek(start, AcDb::kSeekFromStart);
  return KvMember<KvUser>::dwgInFields(filer);
}
