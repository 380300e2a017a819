// The column pick: the section class of the picked member, and for a column of two members
// the confirmation, the complementary member and the checks that the two make one column.
#include <cmath>
#include <cwchar>
#include <string>

#include "BaseCol.h"
#include "ed/Transcript.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantUDobrada.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvCantULaminada.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/utils/KvPicking.h"

namespace {

constexpr double A0 = 0.0;
constexpr double A90 = 1.5707963267948966;
constexpr double A180 = 3.141592653589793;
constexpr double A270 = 4.71238898038469;
constexpr double kTol = 1e-6;

constexpr const ACHAR* kVistas = L"Este módulo não pode ser utilizado em vistas!";
constexpr const ACHAR* kNaoContemplado = L"Este perfil não é contemplado neste módulo!";

enum Classe {
  kNenhuma,
  kCaixa,
  kBarra,
  kTubo,
  kISoldado,
  kILaminado,
  kUDobrado,
  kCantDobrada,
  kCantLaminada,
  kCantUDobrada,
  kCantULaminada
};

// One member as the pick reads it.
struct Membro {
  Classe classe = kNenhuma;
  int tipoObjeto = 0;
  AcGePoint3d inicio, fim;
  double angulo = 0.0;
  int vista = 0;
  // What a field holds depends on the class: H is a leg width for angles, and gap is the distance
  // between the halves except for a rolled single angle, where it carries the Altura.
  double H = 0.0, t = 0.0, b = 0.0, tw = 0.0, D = 0.0, gap = 0.0;
};

// The first match wins, and isKindOf also accepts derived classes, so a class added below one of
// its bases would never be reached.
Classe classeDe(AcDbEntity* ent) {
  struct Linha {
    AcRxClass* (*desc)();
    Classe classe;
  };
  static const Linha ordem[] = {
      {&KvCaixaDobrado::desc, kCaixa},
      {&KvBarraRedonda::desc, kBarra},
      {&KvTubo::desc, kTubo},
      {&KvISoldado::desc, kISoldado},
      {&KvILaminadoUSA::desc, kILaminado},
      {&KvUDobrado::desc, kUDobrado},
      {&KvCantoneiraDobrada::desc, kCantDobrada},
      {&KvCantLaminada::desc, kCantLaminada},
      {&KvCantUDobrada::desc, kCantUDobrada},
      {&KvCantULaminada::desc, kCantULaminada},
  };
  for (const Linha& l : ordem)
    if (ent->isKindOf(l.desc())) return l.classe;
  return kNenhuma;
}

// Reads the member; false (nothing read) for an entity that does not open or is no column
// member. The entity is closed before it returns.
bool leMembro(const AcDbObjectId& id, Membro& m) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
  m.classe = classeDe(ent);
  if (auto* o = KvObject::cast(ent); o != nullptr && m.classe != kNenhuma) {
    KvObject::KvObjectType tipo = KvObject::ObjetoPai;
    o->ObjectType(tipo);
    m.tipoObjeto = tipo;
    o->GetPointsOfEixo(m.inicio, m.fim);
    o->AngleSecao(m.angulo);
    KvObject::KvVistas vista = KvObject::SemVista;
    o->Vista(vista, 0);
    m.vista = vista;
    double a = 0, b = 0;
    switch (m.classe) {
      case kCaixa: {
        auto* c = KvCaixaDobrado::cast(ent);
        c->altura(m.H), c->mesa(m.b), c->espessura(m.t), c->gap(m.gap);
        // Width over both halves: b = 75 and gap = 10 give D = 160.
        m.D = 2 * m.b + m.gap;
        break;
      }
      case kBarra:
        KvBarraRedonda::cast(ent)->diametro(m.D);
        break;
      case kTubo:
        KvTubo::cast(ent)->Diametro(a), KvTubo::cast(ent)->DiametroInt(b);
        // The wall comes from the two diameters: 200 outside and 180 inside give t = 10.
        m.D = a, m.t = (a - b) / 2;
        break;
      case kISoldado: {
        auto* i = KvISoldado::cast(ent);
        i->altura(m.H), i->mesa1(m.b), i->tf(m.t), i->tw(m.tw);
        break;
      }
      case kILaminado: {
        auto* i = KvILaminadoUSA::cast(ent);
        i->Altura(m.H), i->Largura(m.b), i->Espessura(m.t);
        m.tw = m.t;
        break;
      }
      case kUDobrado: {
        auto* u = KvUDobrado::cast(ent);
        u->altura(m.H), u->espessura(m.t), u->mesa1(m.b);
        break;
      }
      case kCantDobrada:
        KvCantoneiraDobrada::cast(ent)->aba1(m.H), KvCantoneiraDobrada::cast(ent)->espessura(m.t);
        break;
      case kCantLaminada:
        KvCantLaminada::cast(ent)->Largura(m.H), KvCantLaminada::cast(ent)->Espessura(m.t);
        // A complement compares its Altura.
        KvCantLaminada::cast(ent)->Altura(m.gap);
        break;
      case kCantUDobrada: {
        auto* c = KvCantUDobrada::cast(ent);
        c->aba1(m.H), c->espessura(m.t), c->gap(m.gap);
        break;
      }
      case kCantULaminada: {
        auto* c = KvCantULaminada::cast(ent);
        c->Largura(m.H), c->Espessura(m.t), c->Afastamento(m.gap);
        break;
      }
      default:
        break;
    }
  }
  ent->close();
  return m.classe != kNenhuma;
}

// The end of the axis with the lower y; at equal heights the end (first member) or the start
// (complement).
AcGePoint3d pontoBase(const Membro& m, bool primeiro) {
  if (m.inicio.y < m.fim.y) return m.inicio;
  if (m.fim.y < m.inicio.y) return m.fim;
  return primeiro ? m.fim : m.inicio;
}

struct Par {
  double angulo;
  int vista;
};

// Angles are compared with ==, so a calculated angle has to go through ortogonal first, or a
// rounding difference would make it miss its table row.
bool entre(const Par* pares, int n, double angulo, int vista) {
  for (int i = 0; i < n; ++i)
    if (pares[i].angulo == angulo && pares[i].vista == vista) return true;
  return false;
}

// The angle as one of the four orthogonal angles when it is within rounding of one.
double ortogonal(double a) {
  for (double q : {A0, A90, A180, A270})
    if (std::fabs(a - q) < 1e-9) return q;
  return a;
}

bool iguais(double a, double b) { return std::fabs(a - b) <= kTol; }

// Yes from a small dialog of the Basecol folder; -1 when its file does not load.
int pergunta(const ACHAR* arquivo, const ACHAR* nome, const ACHAR* sim, bool imagem) {
  ACHAR caminho[300];
  baseColCaminho(arquivo, caminho, 300);
  int dcl = 0;
  if (ads_load_dialog(caminho, &dcl) != RTNORM) return -1;
  ads_hdlg d = nullptr;
  int status = 0;
  if (ads_new_dialog(nome, dcl, NULLCB, &d) == RTNORM && d != nullptr) {
    // 4 lies apart from the host's own 0 for cancel and 1 for OK, so just the sim button counts as
    // yes.
    ads_action_tile(d, sim, [](ads_callback_packet* p) { ads_done_dialog(p->dialog, 4); });
    if (imagem) {
      short w = 0, h = 0;
      ads_dimensions_tile(d, L"imagem", &w, &h);
      ACHAR slide[300];
      baseColCaminho(L"Basecol\\baseCol(vista)", slide, 300);
      ads_start_image(d, L"imagem");
      ads_fill_image(0, 0, w, h, 0);
      ads_slide_image(0, 0, w, h, slide);
      ads_end_image();
    }
    ads_start_dialog(d, &status);
  }
  ads_unload_dialog(dcl);
  return status == 4 ? 1 : 0;
}

// Picks until an entity is given: false when the user cancels.
bool escolhe(const ACHAR* prompt, AcDbObjectId& id) {
  for (;;) {
    id = AcDbObjectId::kNull;
    int marcador = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(id, marcador, prompt);
    if (es == Acad::eOk && !id.isNull()) return true;
    // An empty click, or a success without an id, asks again; other errors count as a cancel.
    if (es != Acad::eNoSelection && es != Acad::eOk) return false;
  }
}

enum Regra { kSemRegra, kRegraA, kRegraB, kRegraC, kRegraD, kRegraE };

// codigo belongs to the first member: 1 is a U, 3 and 4 a single bent or rolled angle, 13 and 14
// the double forms. A single angle as complement may thus follow a single or a double one of its
// own make, while kNenhuma falls through to kSemRegra and makes the caller ask again.
Regra regraPara(Classe complemento, int codigo) {
  if (complemento == kUDobrado && codigo == 1) return kRegraA;
  if (complemento == kCantDobrada && (codigo == 3 || codigo == 13)) return kRegraB;
  if (complemento == kCantLaminada && (codigo == 4 || codigo == 14)) return kRegraC;
  if (complemento == kCantUDobrada) return kRegraD;
  if (complemento == kCantULaminada) return kRegraE;
  return kSemRegra;
}

}  // namespace

// Returns -1 when p is complete, 0 when the pick ends without a column, 1 for an entity that is no
// known member, 2 for a U that stands alone and 3 for two single angles. After 2 and 3 one measure
// in p is 0 and the user supplies it. p is filled in steps, so it describes a column only with a
// result other than 0 and 1.
int selecionaPilar(DadosPilar& p) {
  AcDbObjectId id;
  if (!escolhe(L"\nSelecione um pilar:", id)) return 0;
  Membro m;
  if (!leMembro(id, m)) return 1;
  if (m.tipoObjeto == KvObject::ObjetoVista) {
    acedAlert(kVistas);
    return 0;
  }
  const AcGePoint3d base = pontoBase(m, true);
  p.x = base.x, p.y = base.y, p.z = base.z;
  p.angSecao = m.angulo;
  p.vista = m.vista;

  // One member makes the column.
  switch (m.classe) {
    case kCaixa:
      p.tipo = kPerfilU, p.h = m.H, p.b = m.b, p.t = m.t, p.tw = 0, p.d = m.D;
      return -1;
    case kBarra:
      p.tipo = kPerfilBarraRedonda, p.h = p.b = p.t = p.tw = 0, p.d = m.D;
      return -1;
    case kTubo:
      p.tipo = kPerfilTubo, p.h = p.b = p.tw = 0, p.t = m.t, p.d = m.D;
      return -1;
    case kISoldado:
      p.tipo = kPerfilISoldado, p.h = m.H, p.b = m.b, p.t = m.t, p.tw = m.tw, p.d = 0;
      return -1;
    case kILaminado:
      p.tipo = kPerfilILaminado, p.h = m.H, p.b = m.b, p.t = m.t, p.tw = m.tw, p.d = 0;
      return -1;
    default:
      break;
  }

  // Half of a column: the (angle, view) pairs in which it cannot stand.
  static const Par recusaU[] = {{A0, 4}, {A90, 1}, {A180, 3}, {A270, 2}};
  static const Par recusaCant[] = {{A0, 2},   {A0, 4},   {A90, 4},  {A90, 1},
                                   {A180, 1}, {A180, 3}, {A270, 3}, {A270, 2}};
  static const Par recusaPar[] = {{A0, 2}, {A90, 4}, {A180, 1}, {A270, 3}};
  int codigo = 0;
  const Par* recusa = nullptr;
  int nRecusa = 0;
  switch (m.classe) {
    case kUDobrado:
      codigo = 1, p.h = m.H, p.t = m.t, p.b = m.b, recusa = recusaU, nRecusa = 4;
      break;
    case kCantDobrada:
    case kCantLaminada:
      codigo = m.classe == kCantDobrada ? 3 : 4, p.h = m.H, p.t = m.t;
      recusa = recusaCant, nRecusa = 8;
      break;
    default:
      // kNenhuma has already returned 1, so just the two double angles arrive here; p.b keeps
      // their gap for the comparison with the complement.
      codigo = m.classe == kCantUDobrada ? 13 : 14, p.h = m.H, p.t = m.t, p.b = m.gap;
      recusa = recusaPar, nRecusa = 4;
      break;
  }
  if (entre(recusa, nRecusa, m.angulo, m.vista)) {
    acedAlert(kNaoContemplado);
    return 0;
  }
  const int confirmado = pergunta(L"Basecol\\confirma.dcl", L"confirma", L"sim", false);
  if (confirmado < 0) return 0;
  if (confirmado == 0) {
    acedAlert(kNaoContemplado);
    return 0;
  }
  static const Par semSegundo[] = {{A0, 3}, {A90, 2}, {A180, 4}, {A270, 1}};
  // In these four positions a U needs no second pick. d stays 0 and result 2 makes the dialog
  // unlock base_d; angle and view become 0 and 3 whatever they were.
  if (codigo == 1 && entre(semSegundo, 4, m.angulo, m.vista)) {
    p.tipo = kPerfilU, p.tw = 0, p.d = 0, p.angSecao = 0, p.vista = 3;
    return 2;
  }

  Membro c;
  Regra regra = kSemRegra;
  for (;;) {
    AcDbObjectId outro;
    if (!escolhe(L"\nSelecione o perfil complementar deste pilar:", outro)) return 0;
    // A fresh Membro has class kNenhuma, so a failed read needs no check of its own: regraPara
    // refuses it and the pick is repeated.
    c = Membro();
    leMembro(outro, c);
    regra = regraPara(c.classe, codigo);
    if (regra != kSemRegra) break;
    acedAlert(L"Este não é um perfil válido para o pilar neste módulo");
  }
  bool par = false;
  struct Medida {
    double complemento, primeiro;
    const ACHAR* nome;
  };
  Medida medidas[3] = {};
  int nMedidas = 0;
  switch (regra) {
    case kRegraA:
      medidas[0] = {c.t, p.t, L"Espessura (t)"};
      medidas[1] = {c.H, p.h, L"Altura (H)"};
      medidas[2] = {c.b, p.b, L"Mesa (b)"};
      nMedidas = 3;
      break;
    case kRegraB:
    case kRegraC:
      // par is true when the first member is a double angle. With rules B and C the complement is
      // then a single one, so no gap is compared.
      par = regra == kRegraB ? codigo == 13 : codigo == 14;
      medidas[0] = {c.t, p.t, L"Espessura (t)"};
      // A rolled angle as the complement compares its Altura.
      medidas[1] = {regra == kRegraC ? c.gap : c.H, p.h, L"Largura da aba (H)"};
      nMedidas = 2;
      break;
    default:
      par = codigo > 10;
      medidas[0] = {c.t, p.t, L"Espessura (t)"};
      medidas[1] = {c.H, p.h, L"Largura da aba (H)"};
      nMedidas = 2;
      if (par) medidas[nMedidas++] = {c.gap, p.b, L"Afastamento entre perfis"};
      break;
  }
  if (par) codigo -= 10;

  if (c.tipoObjeto == KvObject::ObjetoVista) {
    acedAlert(kVistas);
    return 0;
  }
  std::wstring diferentes;
  for (int i = 0; i < nMedidas; ++i)
    if (!iguais(medidas[i].complemento, medidas[i].primeiro))
      diferentes += std::wstring(L"\n\t-") + medidas[i].nome;
  if (!diferentes.empty()) {
    const ACHAR* titulo = regra == kRegraD
                              ? L"O Perfil selecionado nãoo possui medidas semelhantes em:\n"
                              : L"O Perfil selecionado não possui medidas semelhantes em:\n";
    acedAlert((titulo + diferentes).c_str());
    return 0;
  }
  // Width over a double angle: legs of 100 and a gap of 10 give 210. This has to follow the
  // comparison above, which still needs the first member's gap in p.b.
  if (regra == kRegraD || regra == kRegraE) p.b = 2 * p.h + c.gap;
  const AcGePoint3d baseC = pontoBase(c, false);
  if (!iguais(baseC.y, p.y)) {
    acedAlert(L"Impossível implementar base  de pilar em perfis com posicões não iguais!");
    return 0;
  }

  Par esquerdo{}, direito{};
  // The tables below are for a left and a right member. With the complement on the right, the
  // angles serve as read; otherwise the first member is the right one, and where a single and a
  // double angle are mixed its angle is turned a quarter first.
  if (baseC.x > p.x) {
    esquerdo = {m.angulo, m.vista}, direito = {c.angulo, c.vista};
  } else {
    double a = m.angulo;
    if (((regra == kRegraB || regra == kRegraC) && par) || (regra == kRegraE && !par)) {
      a = ortogonal(a - A90);
      if (a < 0) a = A270;
    } else if (regra == kRegraD && !par) {
      a = ortogonal(a + A90);
      if (a > A270) a = A0;
    }
    esquerdo = {c.angulo, c.vista}, direito = {a, m.vista};
  }
  static const Par esqA[] = {{A0, 2}, {A90, 4}, {A180, 1}, {A270, 3}};
  static const Par dirA[] = {{A0, 1}, {A90, 3}, {A180, 2}, {A270, 4}};
  static const Par esqBC[] = {{A0, 3}, {A90, 2}, {A180, 4}, {A270, 1}};
  static const Par dirDE[] = {{A0, 4}, {A90, 1}, {A180, 3}, {A270, 2}};
  // Each table allows one view for each of the four orthogonal angles, so a member at a skew angle
  // is refused. For rule A at angle 0 the left one must be in view 2 and the right one in view 1.
  const Par* esq = regra == kRegraA ? esqA : esqBC;
  const Par* dir = regra == kRegraA || regra == kRegraB || regra == kRegraC ? dirA : dirDE;
  if (!entre(esq, 4, esquerdo.angulo, esquerdo.vista) ||
      !entre(dir, 4, direito.angulo, direito.vista)) {
    acedAlert(L"Este módulo não pode implementar base de pilar nestes perfis!");
    return 0;
  }

  const double s = std::fabs(baseC.x - p.x);
  if (regra == kRegraA) {
    // With base points 200 apart and b = 75, d becomes 250.
    p.d = s + 2 * p.b / 3, p.tw = 0, p.vista = 2;
  } else {
    const int frontal = pergunta(L"Basecol\\vista.dcl", L"vista", L"frontal", true);
    if (frontal < 0) return 0;
    // segunda is the width across a double angle: with h = 60 and a gap of 10 it is 130. Two
    // single angles leave it at 0, and that is the measure result 3 asks the user for.
    double segunda = 0;
    if (regra == kRegraD || regra == kRegraE)
      segunda = p.b;
    else if (par)
      segunda = 2 * p.h + p.b;
    // The answer decides which of d and tw takes the spacing: points 150 apart with h = 60 give
    // 190, in tw for the front view and in d for the other.
    if (frontal == 1)
      p.vista = 1, p.tw = s + 2 * p.h / 3, p.d = segunda;
    else
      p.vista = 3, p.d = s + 2 * p.h / 3, p.tw = segunda;
    // This comes last because segunda above still reads p.b as a gap.
    p.b = p.h;
  }
  // Midway between the two base points: 300 and 500 give 400.
  p.x = std::fmax(baseC.x, p.x) - s / 2;
  p.angSecao = 0;
  p.tipo = codigo;
  return regra == kRegraA || regra == kRegraD || regra == kRegraE || par ? -1 : 3;
}
