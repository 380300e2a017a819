// I members of two folded profiles back to back with a gap a, joined by batten plates across
// the gap at the flanges: two lipped U, two plain U and two hat sections. One description
// each on the built-up engine; what the three share is here once.
#include <cmath>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/builtup/KvDobradosTravejados.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "db/AcDbDimension.h"
#include "ed/Transcript.h"

namespace {

using kvdobrado::AceitoGap;
using kvdobrado::AlturaGap;
using kvdobrado::Cota;
using kvdobrado::Cotas2U;
using kvdobrado::LimitesGap;
using kvdobrado::pt;
using kvdobrado::SecaoI;
using kvdobrado::VistaI;

// SecaoI works from the position of the label; CENTER is 3 here, while the box has it at 4.
const wchar_t* const kIns2U[4] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"CENTER"};

// The lip the member is given: the lipped U's own, none, or the hat's turned outward.
double enrig2UEnr(const EstadoPerfil& e) { return e.E(); }
double enrig2U(const EstadoPerfil&) { return 0.0; }
double enrigICart(const EstadoPerfil& e) { return -e.E(); }

// The hat is checked by this too. A gap of 0 is valid, the two profiles then touching.
bool validos2UEnr(const EstadoPerfil& e) {
  return e.H() > 0.0 && e.B() > 0.0 && e.T() > 0.0 && e.A() >= 0.0 && e.E() > 0.0;
}
bool validos2U(const EstadoPerfil& e) {
  return e.H() > 0.0 && e.B() > 0.0 && e.T() > 0.0 && e.A() >= 0.0;
}

// The lipped U's battens are as high as the user likes between the gap and the whole width;
// the others' are the gap itself.
void limites2UEnr(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  // With b 75 and a 20 the height may run from 20 to 170.
  minimo = e.A();
  maximo = 2.0 * e.B() + e.A();
  editavel = 1;
}

// The gap decides here, unlike in the box: without one there is nothing for a batten to cross,
// whatever height is stored.
bool temChapas(const EstadoPerfil& e) { return e.A() > 0.0; }

// A section is left out because its two battens need no spacing; chapas draws them from the gap
// and the thickness.
bool podeTravejar(const EstadoPerfil& e) {
  return e.Comprimento > 0.0 && !e.Secao && e.A() > 0.0 && !*GetPickNGoFlag();
}

void chapas(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro, AcDbObjectIdArray& ids) {
  const double h = e.H(), t = e.T(), a = e.A();
  if (e.VistaEfetiva == KvObject::Secao) {
    // The battens lie within the thickness of the flanges: h 200, t 2 and a 20 about the centre
    // 100,100 start at 90,199 and 90,1.
    for (double y : {r.y + h / 2.0 - t / 2.0, r.y - h / 2.0 + t / 2.0})
      kvdobrado::Chapa(AcGePoint3d(r.x - a / 2.0, y, r.z), KvObject::Secao, a, t, 1.0, 0.0,
                       3.0 * M_PI / 2.0, membro, ids);
    return;
  }
  if (e.VistaEfetiva == KvObject::Esquerda || e.VistaEfetiva == KvObject::Direita) {
    const kvdobrado::LinhaChapas linhas[2] = {{r.y + (h / 2.0 - t / 2.0), KvObject::Secao},
                                              {r.y - (h / 2.0 - t / 2.0), KvObject::Secao}};
    kvdobrado::ChapasLongitudinais(e, r, a, linhas, 2, true, membro, ids);
    return;
  }
  // From above the battens of the two flanges coincide, so one row is drawn, starting half the gap
  // from the axis.
  const kvdobrado::LinhaChapas linha = {r.y + a / 2.0, KvObject::Direita};
  kvdobrado::ChapasLongitudinais(e, r, a, &linha, 1, false, membro, ids);
}

int vistaInsercao(EstadoPerfil& e) { return e.Vista; }

// The lip rule is a template argument so that an instance is a plain function pointer, which is
// what descricaoI takes.
template <double (*Enrig)(const EstadoPerfil&)>
KvObject* membro(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double comprimento,
                 double) {
  return new KvIDobrado(p, v, e.H(), e.B(), e.B(), e.T(), e.T(), e.A(), comprimento, 0.0, 0.0,
                        Enrig(e));
}

template <double (*Enrig)(const EstadoPerfil&)>
KvObject* membroPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                       KvObject::KvVistas v) {
  // No length is passed: the two points give it.
  return new KvIDobrado(a, b, v, e.H(), e.B(), e.B(), e.T(), e.T(), e.A(), 0.0, Enrig(e));
}

// The web thickness, made directly so that its text stands beside the web.
void cotaAlma(const AcGePoint3d& e, double t, double s, AcDbObjectId& id) {
  // Null first, so the slot holds no stale id when the append fails; cotasEnr counts the slot all
  // the same.
  id = AcDbObjectId::kNull;
  auto* cota = new AcDbAlignedDimension(e, pt(e, -t, 0.0), e, nullptr, AcDbObjectId::kNull);
  cota->setTextPosition(pt(e, -10.0 * s, 0.0));
  // Until append succeeds the dimension belongs to this function, so a failure deletes it;
  // afterwards the drawing owns it and it must be closed, not deleted.
  if (!append(cota, id)) {
    delete cota;
    id = AcDbObjectId::kNull;
    acutPrintf(L"\nNão foi possível acrescentar a cota ao desenho.");
    return;
  }
  cota->close();
}

// The lipped U and the hat differ only in where the web-thickness dimension stands.
template <bool MeiaAlturaDoContorno>
int cotasEnr(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  // Slots are filled in order through n, so what a slot holds depends on the view and the gap: a
  // section takes 7 with a gap and 6 without. The box keeps fixed slots instead.
  const double s = GetScale(), b = e.B(), a = e.A(), h = e.H();
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  const int v = e.VistaEfetiva;
  int n = 0;
  const AcGePoint3d baixo = pt(bl, 0.0, -10.0 * s);
  if (v == KvObject::Secao) {
    Cota(bl, pt(bl, b, 0.0), baixo, ids[n++]);
    if (a != 0.0) Cota(pt(bl, b, 0.0), pt(bl, b + a, 0.0), baixo, ids[n++]);
    Cota(pt(bl, b + a, 0.0), br, baixo, ids[n++]);
    // The x is the outer face of the left web, b in from the contour's edge. The hat takes the
    // middle between the contour's corners rather than h / 2 above the lower one; the two differ
    // when the contour is not h high.
    const AcGePoint3d alma(bl.x + b, MeiaAlturaDoContorno ? (tl.y + bl.y) / 2.0 : bl.y + h / 2.0,
                           bl.z);
    cotaAlma(alma, e.T(), s, ids[n++]);
  }
  // The overall dimension stands 7 s further out to clear the partial ones at 10 s; the left view
  // has none and keeps 10 s.
  Cota(bl, br, pt(bl, 0.0, -10.0 * s - (v != KvObject::Esquerda ? 7.0 * s : 0.0)), ids[n++]);
  if (v == KvObject::Secao) Cota(pt(br, 0.0, e.E()), br, pt(br, 10.0 * s, 0.0), ids[n++]);
  if (v != KvObject::Inferior)
    Cota(tr, br, pt(br, 10.0 * s + (v != KvObject::Esquerda ? 7.0 * s : 0.0), 0.0), ids[n++]);
  if (v == KvObject::Superior || v == KvObject::Inferior) {
    const double c = e.LarguraTrav, l1 = e.Espacamento;
    if (a > 0.0) {
      // Spacing is measured to batten centres: c 200 and l1 1160 give 1260 from the end, then 1160
      // more to 2420.
      Cota(pt(bl, 0.0, b), pt(bl, c / 2.0 + l1, b), baixo, ids[n++]);
      Cota(pt(bl, c / 2.0 + l1, b), pt(bl, c / 2.0 + 2.0 * l1, b), baixo, ids[n++]);
    }
    const AcGePoint3d lado = pt(tr, 10.0 * s, 0.0);
    Cota(tr, pt(tr, 0.0, -b), lado, ids[n++]);
    Cota(pt(tr, 0.0, -b), pt(tr, 0.0, -b - a), lado, ids[n++]);
    Cota(pt(tr, 0.0, -b - a), br, lado, ids[n++]);
  }
  return n;
}

DescricaoTravejado travejado(void (*limites)(const EstadoPerfil&, double&, double&, int&),
                             bool (*validos)(const EstadoPerfil&), bool mantemAltura) {
  DescricaoTravejado t{limites, validos, chapas, 1};
  t.temChapas = temChapas;
  t.aceito = AceitoGap;
  t.podeTravejar = podeTravejar;
  // The height either stays as the user left it or is taken from the gap, so this and mantemAltura
  // must agree.
  t.alturaInicial = mantemAltura ? nullptr : AlturaGap;
  t.chapasNaLista = kvdobrado::ChapasDasDuasMesas;
  t.mantemAltura = mantemAltura;
  // Lets pick-and-go place a section by a single point; the box leaves this unset and is placed by
  // two.
  t.secaoPorUmPonto = true;
  return t;
}

const DescricaoTravejado kTrav2UEnr = travejado(limites2UEnr, validos2UEnr, true);
const DescricaoTravejado kTrav2U = travejado(LimitesGap, validos2U, false);
// The hat has the lipped U's validity rule but the plain U's height, the gap itself.
const DescricaoTravejado kTravICart = travejado(LimitesGap, validos2UEnr, false);

// cincoCampos is set for the profiles with a lip: it adds the e tile and field and changes how a
// catalogue entry is built and read.
DescricaoPerfil descricaoI(const wchar_t* nome, const wchar_t* dialogo, const wchar_t* biblioteca,
                           const wchar_t* catalogo, bool cincoCampos, const DescricaoTravejado* t,
                           KvObject* (*m)(const EstadoPerfil&, AcGePoint3d&, KvObject::KvVistas,
                                          double, double),
                           KvObject* (*mp)(const EstadoPerfil&, AcGePoint3d&, AcGePoint3d&,
                                           KvObject::KvVistas),
                           int (*cotas)(const EstadoPerfil&, const AcGePoint3d*, AcDbObjectId*)) {
  DescricaoPerfil d{nome,
                    dialogo,
                    biblioteca,
                    catalogo,
                    true,
                    2,
                    cincoCampos ? 5 : 4,
                    {L"h", L"b", L"t", L"a", cincoCampos ? L"e" : nullptr},
                    {L"0", L"0", L"0.00", L"0", cincoCampos ? L"0" : nullptr},
                    // The plain U's gap tile has no action of its own.
                    cincoCampos ? 5 : 3,
                    kIns2U,
                    4,
                    true,
                    DescricaoPerfil::kDoisPontos,
                    SecaoI,
                    VistaI,
                    vistaInsercao,
                    m,
                    mp,
                    kvMaxCotas,
                    cotas,
                    t};
  d.montaEntrada = cincoCampos ? MontaEntradaCampos : nullptr;
  d.leitura = cincoCampos ? DescricaoPerfil::kLeituraCampos : DescricaoPerfil::kLeituraTokens;
  // A slot may come back null, as when cotaAlma cannot append its dimension.
  d.cotasVazias = true;
  return d;
}

}  // namespace

const DescricaoPerfil kvPienrDobrado =
    descricaoI(L"pienrdobrado", L"p2uenr_geracao", L"p2uenr", L"puaenr.lst", true, &kTrav2UEnr,
               membro<enrig2UEnr>, membroPontos<enrig2UEnr>, cotasEnr<false>);
const DescricaoPerfil kvPiDobrado =
    descricaoI(L"pidobrado", L"p2ua_geracao", L"pua", L"pua.lst", false, &kTrav2U, membro<enrig2U>,
               membroPontos<enrig2U>, Cotas2U);
const DescricaoPerfil kvPerfilICartola =
    descricaoI(L"perfilicartola", L"i2c_geracao", L"picart", L"picart.lst", true, &kTravICart,
               membro<enrigICart>, membroPontos<enrigICart>, cotasEnr<true>);
