// The rectangular hollow box: its own catalogue of strings, built at the picked point and then
// moved onto its insertion point in a side view, dimensioned before it is appended.
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvBox.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvPicking.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "VaDurudi18/lista/KvListaPerfil.h"
#include "db/AcDbObjectIdArray.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "shared/KvRotinasComuns.h"

namespace {

// The order is that of the cases in secaoBox, which switches on the index; CENTER falls to its
// default and moves nothing.
const wchar_t* const kInsBox[5] = {L"RIGHT DOWN", L"LEFT DOWN", L"RIGHT UPPER", L"LEFT UPPER",
                                   L"CENTER"};

// Moves p from the picked corner to the centre of the box. With B 100, H 60 and RIGHT DOWN picked
// at 0,0, the centre goes to -50,30.
void secaoBox(const EstadoPerfil& e, AcGePoint3d& p) {
  const double b = e.B() / 2.0, h = e.H() / 2.0;
  switch (e.PontoSecao) {
    case 0:
      p.x -= b;
      p.y += h;
      break;
    case 1:
      p.x += b;
      p.y += h;
      break;
    case 2:
      p.x -= b;
      p.y -= h;
      break;
    case 3:
      p.x += b;
      p.y -= h;
      break;
    default:
      break;
  }
}

int vistaComoEscolhida(EstadoPerfil& e) { return e.Vista; }

// The box has one wall thickness, so T is passed twice. The last parameter is unused and is there
// to fit the description's function slot.
KvObject* membroBox(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  return new KvBox(p, v, e.H(), e.B(), e.T(), e.T(), c, 0.0, 0.0);
}
KvObject* membroBoxPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                          KvObject::KvVistas v) {
  return new KvBox(a, b, v, e.H(), e.B(), e.T(), e.T(), 0.0);
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

// Those of the folded U, appended in order.
void cotasBox(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectIdArray& ids) {
  // The 10 * s offsets keep the dimension lines at a distance that follows the drawing's dimension
  // scale.
  const double s = GetScale();
  AcDbObjectId id;
  cota(p[1], p[3], AcGePoint3d(p[1].x, p[1].y - 10 * s, 0.0), id);
  ids.append(id);
  cota(p[0], p[1], AcGePoint3d(p[0].x - 10 * s, p[0].y, 0.0), id);
  ids.append(id);
  // The wall thickness is measured in a section only, from p[2] down by T; a section thus gets
  // three dimensions and a side view two.
  if (!e.Secao) return;
  cota(p[2], AcGePoint3d(p[2].x, p[2].y - e.T(), p[2].z), AcGePoint3d(p[2].x + 10 * s, p[2].y, 0.0),
       id);
  ids.append(id);
}

// Builds, places, dimensions and appends the member in that order. The ids gathered on the way,
// dimensions first, then the member and its list mark, go to the final rotation together.
int geraBox(const DescricaoPerfil&, EstadoPerfil& e) {
  AcDbObjectIdArray ids(0, 8);
  AcGePoint3d ponto;
  wchar_t pede[] = L"\nIndique o ponto de insercao: ";
  if (!getWCSpoint(ponto, pede)) return RTCAN;
  e.VistaEfetiva = e.Secao ? KvObject::Secao : e.Vista;
  // secaoBox changes ponto below, while the rotation at the end needs the point as it was picked.
  const AcGePoint3d escolhido = ponto;
  if (e.Secao) {
    secaoBox(e, ponto);
    e.Comprimento = 1000.0;
  }
  KvObject* membro =
      membroBox(e, ponto, static_cast<KvObject::KvVistas>(e.VistaEfetiva), e.Comprimento, 0.0);
  membro->settipoBarra(static_cast<KvObject::TipoBarra>(e.TipoBarra));
  wchar_t camada[] = L"perfil";
  const wchar_t* usuario = KvLayerToUsr(camada);
  if (usuario != nullptr) membro->setLayer(usuario, true, false);
  if (!e.Secao) {
    AcGePoint3d referencia;
    PosicionaPerfilVista(referencia, membro, e.PontoInsercao);
  }
  if (*GetDimensionarFlag()) {
    // Read after the member has been placed, so that the dimensions measure its final position.
    AcGePoint3d faces[4];
    membro->GetLimitPointsOfFaces(faces[0], faces[1], faces[2], faces[3]);
    cotasBox(e, faces, ids);
    bool feitas = true;
    for (int i = 0; i < ids.length(); ++i) {
      // A null id means that the dimension wasn't made. The others are still linked and the member
      // is still inserted; the user just gets a message.
      if (ids[i].isNull())
        feitas = false;
      else
        membro->LinkDim(ids[i]);
    }
    if (!feitas) acutPrintf(L"\nNão foi possível acrescentar as cotas do perfil ao desenho.");
  }
  AcDbObjectId id;
  // A member that was not appended still belongs to this function and has to be deleted here. Once
  // appended it belongs to the drawing and is only closed.
  if (!append(membro, id)) {
    delete membro;
    acutPrintf(L"\nNão foi possível acrescentar o perfil ao desenho.");
    return RTNORM;
  }
  ids.append(id);
  membro->close();
  // Comes after the close, as the list works from the member's id. A section is never listed, and
  // a null mark is kept out of the rotation.
  if (!e.Secao && e.GerarLista) {
    AcDbObjectId marca;
    AdicionaListaPerfil(ponto, e.NumPecas, id, marca);
    if (!marca.isNull()) ids.append(marca);
  }
  RotacionaListaObjetos(escolhido, ids);
  return RTNORM;
}

}  // namespace

// The values go by position, so they must follow the field order of DescricaoPerfil. The 5 after
// kInsBox is its length and has to change with it.
const DescricaoPerfil kvPerfilBox = {L"perfilbox",
                                     L"pbox_geracao",
                                     L"pbox",
                                     L"pbox.lst",
                                     true,
                                     2,
                                     3,
                                     {L"h", L"b", L"t"},
                                     {L"0", L"0", L"0.00"},
                                     3,
                                     kInsBox,
                                     5,
                                     true,
                                     DescricaoPerfil::kDoisPontos,
                                     secaoBox,
                                     nullptr,
                                     vistaComoEscolhida,
                                     membroBox,
                                     membroBoxPontos,
                                     0,
                                     nullptr,
                                     nullptr,
                                     false,
                                     nullptr,
                                     0,
                                     true,
                                     geraBox};
