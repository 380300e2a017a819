#pragma once
// The insertion steps every connection plug-in takes the same way: the record of a picked I
// member, the perpendicularity test, the pick loop with its alerts, the connection point and
// side, connecting a bill of materials, the question for the detail and one bill-of-materials
// row with its mark. Stateless: what a run keeps is in the caller's KvConnListState.
#include "KV__MaterialList18/CCountMarca.h"
#include <initializer_list>
#include <vector>

#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

struct MemberSectionData {
  int tipo = 0;  // 1 welded I, 2 rolled American I
  AcGePoint3d inicio, fim;
  double mesa = 0.0, altura = 0.0, tw = 0.0, tf = 0.0;
  double angleVista = 0.0, comprimento = 0.0, angleSecao = 0.0;
  int vista = 0;  // the real view, the section's turn applied
  AcDbObjectId id;
  double gap = 0.0;              // the angle cleat's gap to the column
  double fatorInclinacao = 0.0;  // the angle cleat's slope factor
};

// -1 with the record filled for a welded or rolled American I that is not a view copy; 0
// otherwise.
int ReadMemberSection(AcDbObjectId id, MemberSectionData& data);
// -1 when the axes are perpendicular within 1e-6 rad, else 0.
int ArePerpendicular(double cx1, double cy1, double cz1, double cx2, double cy2, double cz2,
                     double bx1, double by1, double bz1, double bx2, double by2, double bz2);

// How the pick of the column and the beam ended.
enum KvConnPick { kPickCancelled = -1, kPickRefused = 0, kPickDone = 1 };
// Asks for the column and the beam and checks the pair: I sections, not seen from above or
// below, perpendicular (the alerts say why a pair is refused; a beam picked as the column is
// asked again).
KvConnPick PickColumnAndBeam(MemberSectionData& column, MemberSectionData& beam);

// A point prompt on which Esc and Enter both cancel: RTNORM with the point, else RTCAN.
int KvConnGetPoint(const ACHAR* prompt, AcGePoint3d& point);

// The connection point on the column face, at the beam's level, offset by the plate
// thickness t, with the column angle A and the side K (1: the beam to the right of the
// column's upward direction). automatic: the beam reaches both faces and picked is unused.
// 0, after the alert "Não foi possível determinar o ponto de ligação no pilar.", when the
// column face or its axis cannot be met.
int ConnectionPointAndSide(const MemberSectionData& column, const MemberSectionData& beam,
                           int automatic, const AcGePoint3d& picked, double t, AcGePoint3d& P,
                           int& K, double& A);

// What a plug-in hands the bill of materials, kept between the insertions of one run.
struct KvConnListState {
  int novaLista = 0;
  AcDbObjectId lista;
  int modo = 0;
  ACHAR nome[128] = L"Ligação";
  int quantidade = 1;
  void reset() { *this = KvConnListState(); }
};
// -1 when the user confirmed the list dialog (state filled), else 0.
int KvConnConnectLista(KvConnListState& state, CCountMarca& counter);

// The yes/no dialog of dclPath ("sim" answers yes), then the detail's insertion point. 1 with
// the point; 0 for no, a dialog that cannot be loaded, or a cancelled point.
int KvConnAskDetail(const ACHAR* dclPath, AcGePoint3d& point);

// One row of the bill of materials and where its mark goes.
struct KvConnBomRow {
  int quantidade = 0;
  double comprimento = 0.0, pesoUnitario = 0.0, area = 0.0;
  ACHAR perfil[256] = L"", dimensoes[256] = L"", material[256] = L"";
  AcGePoint3d anchor, markEnd;
};
// The next mark, its entity from anchor to markEnd and the row, added to the open list.
// -1 when added, 0 otherwise.
int KvConnWriteBomRow(KvConnBomRow& row);
// Asks the list's insertion point, opens the connected list there and writes each row given
// (null rows are skipped), then closes it. Nothing is written when the point is cancelled.
void KvConnListRows(KvConnListState& state, CCountMarca& counter,
                    std::initializer_list<KvConnBomRow*> rows);

// How the beam meets the plate: cut along the plate face from p1 to p2, keeping the side away
// from side (a beam through the column), or moved by move so that its near end lies on P.
struct KvConnBeamFit {
  bool cut = false;
  AcGePoint3d p1, p2, side;
  AcGeVector3d move;
};
// e: the larger of the beam's height and width, the half length of the cut line. automatic:
// the beam runs into both column faces and is cut; else it is moved.
KvConnBeamFit KvConnFitBeam(const AcGePoint3d& P, int K, int automatic, double e,
                            const MemberSectionData& column, const MemberSectionData& beam);
// The fit applied to the beam's entity (nothing when it cannot be opened).
void KvConnFitBeamToPlate(const MemberSectionData& beam, const MemberSectionData& column,
                          int automatic, int K, const AcGePoint3d& P);

// A hole drilled through a member's section: its point and direction.
struct KvConnHole {
  AcGePoint3d point;
  AcGeVector2d dir;
};
// The holes of diameter diametro drilled through the member of that record (nothing when it
// cannot be opened).
void KvConnDrillMember(const MemberSectionData& member, const std::vector<KvConnHole>& holes,
                       double diametro);

// The scale of the marks: that of the dimension style of that name, adjusted as the details'.
double KvConnAnnotationScale(const ACHAR* dimStyleName);
