#pragma once
// A user member: a thickness and a place for an outline of its own, built by no constructor.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvUser : public KvMember<KvUser> {
 public:
  KV_MEMBER_DECLARE(KvUser);
  KV_MEMBER_NUMBER(espessura)

  KvUser() = default;
  KvUser(const KvUser&) = default;
  KvUser& operator=(const KvUser&) = default;

  static const KvMemberSpec<KvUser>& spec();

  // The developed length of each part of the outline, without thicknesses; empty without one.
  AcGeDoubleArray GeratrizLength() override;
  // A record of the entity part alone, as older releases wrote it, reads as a default member.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
};
