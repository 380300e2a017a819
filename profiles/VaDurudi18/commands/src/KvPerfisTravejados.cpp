// Built-up members of two profiles joined by batten plates: two folded angles in T.
#include <cmath>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvCantTDobrada.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/commands/src/KvTravejados.h"
#include "ed/Transcript.h"
#include "shared/KvRotinasComuns.h"

namespace {

// Draws a T section made of two angles, H high and B wide, standing A apart, with its batten
// plates and dimensions. kvPcantTdob gathers the routines as function pointers: one group shifts
// the insertion point, one builds the member, and cotasT dimensions it from its corner points.
// Plates go from chapasT through FileiraDeChapas to AcrescentaChapa, which adds each one to the
// drawing and links it to the member. The routines share one EstadoPerfil, and only vistaInsercaoT
// changes it.
const wchar_t* const kInsT[2] = {L"MID TOP", L"CENTER"};

void chapasT(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
             AcDbObjectIdArray& ids) {
  // The section shows a single plate, centred on r.x by stepping back half its length. The other
  // views get a whole row.
  const double h = e.H(), t = e.T(), a = e.AlturaTrav;
  if (e.Secao) {
    AcrescentaChapa(e, AcGePoint3d(r.x - a / 2.0, r.y + h / 3.0, r.z), KvObject::Direita, 0.0, 0.0,
                    a, membro, ids);
    return;
  }
  const double l1 = e.Espacamento;
  const bool lateral = e.VistaEfetiva == KvObject::Esquerda;
  const double y = lateral ? r.y + h / 3.0 + t / 2.0 : r.y + a / 2.0;
  // Counts the plates between the two end ones: a length of 3000 at a spacing of 500 gives 6 bays
  // and so 5 plates. A spacing of zero or less gives none, which also keeps the division from
  // running.
  const int internas = l1 > 0.0 ? RoundToInt(e.Comprimento / l1) - 1 : 0;
  FileiraDeChapas(e, AcGePoint3d(r.x, y, r.z), lateral, a, internas, membro, ids);
}

void limitesT(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  // The plate height runs from the gap alone to the full width over both angles: a = 10 and b = 50
  // give 10 to 110.
  minimo = e.A();
  maximo = e.A() + 2.0 * e.B();
  editavel = 1;
}

bool validosT(const EstadoPerfil& e) {
  // A gap of zero is accepted, with the two angles back to back. The upper limit on the plate
  // height must agree with the maximum set in limitesT.
  return e.H() > 0.0 && e.B() > 0.0 && e.T() > 0.0 && e.A() >= 0.0 &&
         e.AlturaTrav <= e.A() + 2.0 * e.B();
}

void secaoT(const EstadoPerfil& e, AcGePoint3d& p) {
  // Index 0 is the first entry of kInsT, the top middle, so the point drops to the reference
  // level: h = 60 and t = 3 move it down 23. The centre needs no shift.
  if (e.PontoSecao == 0) p.y -= e.H() / 3.0 + e.T();
}

void vistaT(const EstadoPerfil& e, AcGePoint3d& p) {
  // Factors by insertion point, with index 0 as filler: 2 and 5 step back half the length, 1 and 2
  // go down, 4 and 5 go up. Point 3 has zeros in both tables, so an out-of-range value falls back
  // to no shift.
  static const int kFx[6] = {0, 0, 1, 0, 0, 1};
  static const int kFy[6] = {0, -1, -1, 0, 1, 1};
  const int ip = e.PontoInsercao >= 1 && e.PontoInsercao <= 5 ? e.PontoInsercao : 3;
  int d = 0;
  if (e.Vista == KvObject::Esquerda || e.Vista == KvObject::Direita) {
    // The reference lies a third of the height from the top, not halfway, and H/6 makes up the
    // difference. With H = 60, points 1 and 2 end 20 lower (10 - 30) and points 4 and 5 end 40
    // higher (10 + 30).
    if (ip != 3) p.y += e.H() / 6.0;
    d = static_cast<int>(e.H() / 2.0);
  } else {
    d = static_cast<int>(e.A() / 2.0 + e.B());
  }
  p.x -= kFx[ip] * e.Comprimento / 2.0;
  p.y += kFy[ip] * d;
}

// Views 2 and 4 are drawn as 1 and 3.
int vistaInsercaoT(EstadoPerfil& e) {
  // The state itself is rewritten, so code that reads e.Vista afterwards sees the replaced view
  // too.
  if (e.Vista == KvObject::Inferior) e.Vista = KvObject::Superior;
  if (e.Vista == KvObject::Direita) e.Vista = KvObject::Esquerda;
  return e.Vista;
}

KvObject* membroT(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double comprimento,
                  double) {
  return new KvCantTDobrada(p, v, e.H(), e.B(), e.T(), e.T(), e.A(), comprimento, 0.0, 0.0, 0.0);
}

// No length is passed here, because the two points fix it.
KvObject* membroTPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                        KvObject::KvVistas v) {
  return new KvCantTDobrada(a, b, v, e.H(), e.B(), e.T(), e.T(), e.A(), 0.0, 0.0);
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

// Fills ids and returns how many slots were used, so those must run from 0 without gaps; the
// caller needs room for 7. The corners in p are top left, bottom left, top right and bottom right.
int cotasT(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), b = e.B(), t = e.T();
  if (e.VistaEfetiva == KvObject::Secao) {
    const AcGePoint3d acima(p[0].x, p[0].y + 10 * s, p[0].z);
    cota(p[0], AcGePoint3d(p[0].x, p[0].y - t, p[0].z),
         AcGePoint3d(p[0].x - 10 * s, p[0].y, p[0].z), ids[0]);
    // Rotated rather than aligned, because the two points differ in x by b and an aligned
    // dimension would measure the slant instead of the height.
    CriaCotaRotacionadaComEstilo(p[0], AcGePoint3d(p[1].x + b, p[1].y, p[1].z),
                                 AcGePoint3d(p[0].x - 17 * s, p[0].y, p[0].z), ids[1], -M_PI / 2,
                                 nullptr, nullptr);
    cota(p[0], AcGePoint3d(p[0].x + b, p[0].y, p[0].z), acima, ids[2]);
    cota(AcGePoint3d(p[0].x + b, p[0].y, p[0].z), AcGePoint3d(p[2].x - b, p[2].y, p[2].z), acima,
         ids[3]);
    cota(AcGePoint3d(p[2].x - b, p[2].y, p[2].z), p[2], acima, ids[4]);
    cota(p[0], p[2], AcGePoint3d(p[0].x, p[0].y + 17 * s, p[0].z), ids[5]);
    return 6;
  }
  if (e.VistaEfetiva == KvObject::Esquerda) {
    // One point serves both dimensions: it lies below the member for the horizontal one and to its
    // right for the vertical one.
    const AcGePoint3d linha(p[3].x + 10 * s, p[3].y - 10 * s, p[3].z);
    cota(p[1], p[3], linha, ids[0]);
    cota(p[2], p[3], linha, ids[1]);
    return 2;
  }
  // The top view's dimensions stand a fixed 250 drawing units off the member.
  const double c = e.LarguraTrav, l1 = e.Espacamento;
  cota(p[1], p[3], AcGePoint3d(p[1].x, p[1].y - 250, p[1].z), ids[0]);
  const bool chapas = e.AlturaTrav > 0.0;
  if (chapas) {
    // Lower edge of a plate centred across the width: b = 50, a = 10 and a plate height of 80 put
    // it 15 above the bottom corner.
    const double yb = p[1].y + (2 * b + e.A() - e.AlturaTrav) / 2.0;
    const AcGePoint3d linha(p[1].x, p[1].y - 250 + 7 * s, p[1].z);
    // Runs from the member's start to the middle of the first inner plate: c = 60 and l1 = 500
    // give 530. The next dimension spans one spacing, from 530 to 1030.
    cota(AcGePoint3d(p[1].x, yb, p[1].z), AcGePoint3d(p[1].x + c / 2 + l1, yb, p[1].z), linha,
         ids[5]);
    cota(AcGePoint3d(p[1].x + c / 2 + 2 * l1, yb, p[1].z),
         AcGePoint3d(p[1].x + c / 2 + l1, yb, p[1].z), linha, ids[6]);
  }
  const AcGePoint3d lado(p[2].x + 250 - 7 * s, p[2].y, p[2].z);
  cota(p[2], p[3], AcGePoint3d(p[2].x + 250, p[2].y, p[2].z), ids[3]);
  cota(p[2], AcGePoint3d(p[2].x, p[2].y - b, p[2].z), lado, ids[4]);
  cota(AcGePoint3d(p[2].x, p[2].y - b, p[2].z), AcGePoint3d(p[3].x, p[3].y + b, p[3].z), lado,
       ids[1]);
  cota(AcGePoint3d(p[3].x, p[3].y + b, p[3].z), p[3], lado, ids[2]);
  // The plate dimensions sit in slots 5 and 6, so without them slots 0 to 4 are still contiguous.
  return chapas ? 7 : 5;
}

const DescricaoTravejado kTravT = {limitesT, validosT, chapasT, 1};

}  // namespace

void LimitesEmT(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  limitesT(e, minimo, maximo, editavel);
}
bool ValidosEmT(const EstadoPerfil& e) { return validosT(e); }
void ChapasEmT(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
               AcDbObjectIdArray& ids) {
  chapasT(e, r, membro, ids);
}
int CotasEmT(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  return cotasT(e, p, ids);
}

void AcrescentaChapa(const EstadoPerfil& e, AcGePoint3d p, KvObject::KvVistas vista,
                     double anguloSecao, double anguloVista, double comprimento, KvObject* membro,
                     AcDbObjectIdArray& ids) {
  // The plate is as thick as the angles.
  auto* placa = new KvChapa(p, vista, e.LarguraTrav, e.T(), comprimento, anguloSecao, anguloVista);
  wchar_t camada[] = L"vista-chapa";
  if (const wchar_t* usuario = KvLayerToUsr(camada)) placa->setLayer(usuario, true, false);
  AcDbObjectId id;
  // Until the append succeeds the plate belongs to this routine and must be deleted on failure;
  // the member and ids then stay untouched.
  if (!append(placa, id)) {
    delete placa;
    acutPrintf(L"\nNão foi possível acrescentar a chapa ao desenho.");
    return;
  }
  placa->close();
  // The link needs the id that the append filled in, and membro must not be null.
  membro->LinkPos(id);
  ids.append(id);
}

// Adds the two end plates first and then the inner ones from left to right, and ids keeps that
// order. An internas of zero or less leaves just the end plates.
void FileiraDeChapas(const EstadoPerfil& e, AcGePoint3d inicio, bool lateral, double comprimento,
                     int internas, KvObject* membro, AcDbObjectIdArray& ids) {
  const KvObject::KvVistas vista = lateral ? KvObject::Secao : KvObject::Direita;
  const double x = inicio.x;
  AcrescentaChapa(e, inicio, vista, 0.0, -M_PI / 2, comprimento, membro, ids);
  // Set back by the plate width so that the last plate ends flush with the member: 3000 - 60 =
  // 2940.
  inicio.x = x + e.Comprimento - e.LarguraTrav;
  AcrescentaChapa(e, inicio, vista, 0.0, -M_PI / 2, comprimento, membro, ids);
  for (int k = 1; k <= internas; ++k) {
    inicio.x = x + k * e.Espacamento;
    if (lateral)
      AcrescentaChapa(e, inicio, vista, -M_PI / 2, 0.0, comprimento, membro, ids);
    else
      AcrescentaChapa(e, inicio, vista, 0.0, -M_PI / 2, comprimento, membro, ids);
  }
}

// The values are positional and must follow the field order of DescricaoPerfil. The 2 after kInsT
// is its length, and the 7 is the largest count cotasT returns.
const DescricaoPerfil kvPcantTdob = {L"pcanttdob",
                                     L"p2la_geracao",
                                     L"pla",
                                     L"pltee.lst",
                                     true,
                                     2,
                                     4,
                                     {L"h", L"b", L"t", L"a"},
                                     {L"0", L"0", L"0.00", L"0"},
                                     4,
                                     kInsT,
                                     2,
                                     true,
                                     DescricaoPerfil::kDoisPontos,
                                     secaoT,
                                     vistaT,
                                     vistaInsercaoT,
                                     membroT,
                                     membroTPontos,
                                     7,
                                     cotasT,
                                     &kTravT};
