/*
 * Describes a section whose web and flanges each have a thickness, so it replaces more of the
 * KvMember frame than a section of one wall does: the records, the profile text and the developed
 * lengths have overrides here. The centre line still comes from Define_geratriz, and the owned
 * outline is still copied and deleted by the frame.
 */
#pragma once
// The welded I: two flanges and a web, each a plate of its own thickness; the series (PS, VS,
// CVS, CS) is kept as the member's user name.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvISoldado : public KvMember<KvISoldado> {
 public:
  enum SubType { PS = 0, VS = 1, CVS = 2, CS = 3 };

  KV_MEMBER_DECLARE(KvISoldado);
  KV_MEMBER_NUMBER(altura)
  KV_MEMBER_NUMBER(mesa1)
  KV_MEMBER_NUMBER(mesa2)
  KV_MEMBER_NUMBER(tw)
  KV_MEMBER_NUMBER(tf)
  KV_MEMBER_NUMBER(tf1)
  KV_MEMBER_NUMBER(tf2)
  KV_MEMBER_NUMBER(KgMetro)

  KvISoldado() = default;
  KvISoldado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double mesa1,
             double mesa2, double tw, double tf, double angleSecao, double KgMetro);
  KvISoldado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
             double tw, double tf, double length, double angleSecao, double angleVista,
             double KgMetro);
  // The place of view picks the overload: here it follows the numbers, and the two flange
  // thicknesses come before tw, whereas the single-tf form takes tw first.
  KvISoldado(AcGePoint3d& start, AcGePoint3d& end, double altura, double mesa1, double mesa2,
             double tf1, double tf2, double tw, KvVistas view, double angleSecao, double KgMetro);
  KvISoldado(AcGePoint3d& start, double altura, double mesa1, double mesa2, double tf1, double tf2,
             double tw, double length, KvVistas view, double angleSecao, double angleVista,
             double KgMetro);
  KvISoldado(KvISoldado* source, int flag);
  // The frame's copy constructor gives the copy its own outline, which it needs because each
  // member deletes its outline on destruction.
  KvISoldado(const KvISoldado&) = default;
  KvISoldado& operator=(const KvISoldado&) = default;

  static const KvMemberSpec<KvISoldado>& spec();

  static const wchar_t* translateToName(SubType type);
  Acad::ErrorStatus setSubType(SubType type);
  SubType subType() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The frame's class reader asks this class's own dxfVersionKnown, so there versions 2 and 3 end
  // in eInvalidDxfCode.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void getPerfil(wchar_t* text) const override;
  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;
  // The frame's version pairs each part with the one thickness named in the spec, which cannot
  // tell web from flanges.
  AcGeDoubleArray GeratrizLength() override;

 protected:
  void listLines() const override;

 private:
  // Its DXF records were only ever written as versions 1 and 4.
  static bool dxfVersionKnown(int v) { return v == 1 || v == 4; }
  void Define_geratriz(KvGeratriz& g) override;
  void setFlanges(double tf1, double tf2);
};
