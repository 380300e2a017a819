#pragma once
// Where the angle-cleat connection puts its angles and holes, worked out from the members'
// records before anything is built, and the placement steps that read or change the beam.
#include <vector>

#include "LigCant.h"
#include "common/members/KvConnDimRows.h"
#include "common/members/KvConnInsertion.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

namespace ligcant {

// The record of a picked column or beam, for the seven member classes of this connection:
// -1 when filled, 0 for another class (tipo 0) or a view copy.
LIGCANT18_API int ReadMemberSection(AcDbObjectId id, MemberSectionData& data);

}  // namespace ligcant

// 0 when the beam is perpendicular to the column within 1e-6 rad, else 1 or -1.
LIGCANT18_API int BeamColumnAngleSign(double beamAngle, double columnAngle);

// The column's lower bar-axis point, its direction upwards and whether its end is the lower.
struct CantColumnAxis {
  AcGePoint3d L;
  AcGeVector3d dC;
  int down = 0;
};
LIGCANT18_API CantColumnAxis ColumnAxisOf(const MemberSectionData& column);
// 1 when the point lies on the clockwise side of the column's upward direction.
LIGCANT18_API int CantSideOf(const MemberSectionData& column, const AcGePoint3d& P);
// The distance from the column's bar axis to the face the angles bear on.
LIGCANT18_API double ColumnFaceOffset(const MemberSectionData& column, int s);

// The offsets of the beam's reference line (axis, top or bottom face) for the picked point.
LIGCANT18_API void GetInsertReferenceOffsets(AcDbObjectId beam, AcGeVector3d& V1, AcGeVector3d& V2,
                                             int code);
// Trims an inclined beam's end at the column face (sets its inclination factor); the shift
// of its end, zero for a perpendicular beam.
LIGCANT18_API AcGeVector3d TrimInclinedBeamEnd(MemberSectionData& beam,
                                               const MemberSectionData& column, int s);

// The beam web the angles hold: the width of a box or channel pair, the gap of a folded I,
// else the web thickness, when seen from the side; its height when seen from above or below.
LIGCANT18_API double CantBeamWeb(const MemberSectionData& beam);

// The vertical shift of the hole group along the column for an upper hole distance u (-1:
// centred, no shift) and a beam depth d.
LIGCANT18_API double CantGroupShift(const CantParameters& p, double u, double d);

struct CantHole {
  AcGePoint3d point;
  AcGeVector2d dir;
};

// What the insertion reads of the beam body for its holes.
struct CantBeamBody {
  int vistaReal = 3;
  double altura = 0.0, largura = 0.0;
  AcGePoint3d inicio, fim;  // its bar axis as it lies after the move
};

struct CantAngleLayout {
  double length = 0.0;  // A
  AcGePoint3d start;    // S, also the mark point
  double viewAngle = 0.0;
  std::vector<CantHole> angleHoles;   // column leg, then beam leg
  std::vector<CantHole> columnHoles;  // two a row
  std::vector<CantHole> beamHoles;    // one a row, beam-side bolting only
};

// The angle at Q on side s, its holes and those of the column and the beam; f2 and the upper
// hole distance u (-1 centred) from cant.cfg.
LIGCANT18_API CantAngleLayout LayoutCleatAngle(const AcGePoint3d& Q, int s,
                                               const MemberSectionData& column,
                                               const MemberSectionData& beam,
                                               const CantBeamBody& body, const CantParameters& p,
                                               int bolting, double f2, double u);

// The end of the piece mark's leader from the angle's start M at scale S.
LIGCANT18_API AcGePoint3d CantMarkEnd(const AcGePoint3d& M, int s, double S);

// The holes of a detail angle at B (the same pattern as the model's angle).
LIGCANT18_API std::vector<CantHole> CantDetailHoles(const AcGePoint3d& B, const CantParameters& p,
                                                    int bolting);

// What the angle hands the bill of materials.
struct CantAngleResult {
  AcDbObjectId id;
  double length = 0.0, peso = 0.0, area = 0.0;
  ACHAR perfil[256] = L"", dimensoes[256] = L"", material[256] = L"";
  AcGePoint3d start;
};
// Builds the angle, drills it, the column and (beam-side bolting) the beam.
LIGCANT18_API void CreateCleatAngle(const AcGePoint3d& Q, int s, AcDbObjectId columnId,
                                    const MemberSectionData& beam, const MemberSectionData& column,
                                    CantAngleResult& out);

// Where the detail at D puts its angles and dimensions, for the scale s and the centring
// offset d. The rows' rotation is kept for the aligned ones but they are drawn aligned.
struct CantDetailLayout {
  double length = 0.0;
  AcGePoint3d A0, B0;    // the angle's two views
  AcGePoint3d G1, G2;    // the gauge line
  bool section = false;  // unequal user legs: the section under view B
  AcGePoint3d C0;
  KvConnDimRows sectionDims;  // rotated
  KvConnDimRows alignedDims;  // length, gauges, hole spacings
  AcGePoint3d R0, L0;         // the cleats beside the beam section
  KvConnDimRows chain;        // rotated, vertical
};
LIGCANT18_API CantDetailLayout LayoutCantDetail(const AcGePoint3d& D, const CantParameters& p,
                                                double s, double d, const MemberSectionData& beam);
