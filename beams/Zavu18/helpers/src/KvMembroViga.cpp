// The member classes of the nine profile kinds.
#include "Zavu18/helpers/KvMembroViga.h"

#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "Zavu18/description/KvDescricaoViga.h"

namespace {

// Reads a section's sizes from the profile list and turns them, with a kind number, into the
// matching member object. SecaoDoPerfil fills the structure that MakeBeamMember takes, so one
// reading can serve several views. The object comes back newly allocated and belongs to the caller
// until a drawing takes it.
constexpr double kPi = 3.14159265358979323846;
// Steel, kilograms per cubic millimetre.
constexpr double kDensidade = 7.85e-6;

}  // namespace

KvSecaoPerfil SecaoDoPerfil(resbuf* profile, int kind) {
  return {.H = TextoReal(profile, 2),
          .B = TextoReal(profile, 3),
          .tf = TextoReal(profile, 4),
          .t = TextoReal(profile, 5),
          .c = TextoReal(profile, 20),
          .lip = (kind == 4 || kind == 6) ? TextoReal(profile, 21) : 0.0};
}

KvObject* MakeBeamMember(int kind, AcGePoint3d P, KvObject::KvVistas view, const KvSecaoPerfil& s,
                         double length, double sectionAngle, double viewAngle) {
  // The lip is filtered again here, so a structure filled by other means cannot give kinds 3 and 5
  // a lip.
  const double lip = (kind == 4 || kind == 6) ? s.lip : 0.0;
  switch (kind) {
    case 1:
      return new KvISoldado(P, view, s.H, s.B, s.B, s.t, s.tf, length, 0.0, viewAngle, 0.0);
    case 2:
      // Folded kinds have one sheet thickness, so t is passed for web and flanges alike and tf is
      // ignored.
      return new KvUDobrado(P, view, s.H, s.B, s.B, s.t, s.t, kPi / 2, kPi / 2, length,
                            sectionAngle, viewAngle, 0.0);
    case 3:
    case 4:
      return new KvCaixaDobrado(P, view, s.H, s.B, s.t, s.t, s.c, length, 0.0, viewAngle, lip);
    case 5:
    case 6:
      return new KvIDobrado(P, view, s.H, s.B, s.B, s.t, s.t, s.c, length, 0.0, viewAngle, lip);
    case 7: {
      const double area = s.H * s.t + 2.0 * s.B * s.t;
      return new KvULaminado(P, view, s.H, s.B, s.t, sectionAngle, viewAngle, length, area,
                             area * 1000.0 * kDensidade);
    }
    case 8:
    case 9: {
      // Web over the full height plus the flange parts beside it: H 200, B 100, tf 10, t 6 gives
      // 1200 + 2 * 10 * 94 = 3080, and a metre weighs 3080 * 1000 * 7.85e-6 = 24.178 kg.
      const double area = s.H * s.t + 2.0 * s.tf * (s.B - s.t);
      return new KvILaminadoUSA(
          P, view, s.H, s.B, s.t, 2.0 * s.tf, 0.0, s.tf, kind == 8 ? s.tf : 0.0, s.tf, 0.0,
          viewAngle, length, area, area * 1000.0 * kDensidade,
          kind == 8 ? KvILaminadoUSA::kRoundToes : KvILaminadoUSA::kSharpToes);
    }
    default:
      return nullptr;
  }
}
