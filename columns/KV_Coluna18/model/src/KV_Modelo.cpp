// The column tree: profiles, connections, beams, floors and the column with its pieces.
#include "KV_Coluna18/model/KV_Modelo.h"

#include <cmath>
#include <cwchar>

#include "KV_Coluna18/settings/KV_Config.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "shared/KvStrList.h"

namespace {

// Keeps a column as two linked lists, its pieces and its floors; a floor owns up to four beams,
// one per face, and a beam holds its connection. The column is itself a profile and serves as the
// working copy: SelecionaTrecho loads a piece into it, GravaTrecho writes it back and InsereTrecho
// builds a new piece from it. Beam calls pass from the column to the floor list and on to the
// floor, which stores copies. Connections take defaults from the shared beam settings, which must
// be loaded first. Atribui duplicates list nodes instead of sharing them.
constexpr double kTol = 0.01;

// Each row gives aba, espessura, gabarito and diametroMaximo, so index 8 reads 101.6, 6.35, 65 and
// 25. Connections store the row index, so inserting a row anywhere but at the end changes what
// stored indices mean.
const KV_CantoneiraPadrao kCantoneiras[kNumCantoneiras] = {
    {50.8, 4.7625, 30, 13}, {50.8, 6.35, 30, 13},    {63.5, 4.7625, 30, 16}, {63.5, 6.35, 35, 16},
    {63.5, 7.9375, 35, 16}, {76.2, 4.7625, 45, 19},  {76.2, 6.35, 45, 19},   {76.2, 7.9375, 45, 19},
    {101.6, 6.35, 65, 25},  {101.6, 7.9375, 65, 25}, {101.6, 9.525, 65, 25},
};

int linhasDoTipo(int k) { return k == 3 ? 2 : 1; }

}  // namespace

// An index outside the table falls back to row 0, so callers get a valid row without checking.
const KV_CantoneiraPadrao& CantoneiraPadrao(int indice) {
  if (indice < 0 || indice >= kNumCantoneiras) indice = 0;
  return kCantoneiras[indice];
}

// ---- KV_BaseClass ----------------------------------------------------------------------

bool KV_BaseClass::MesmoPerfil(const KV_BaseClass& o) const {
  // Length, mass per metre, rotacao and subTipo take no part, so JuntaTrechos also merges pieces
  // that differ only in these.
  return tipo == o.tipo && DoubleIsEqual(altura, o.altura, kTol) &&
         DoubleIsEqual(largura, o.largura, kTol) && DoubleIsEqual(tw, o.tw, kTol) &&
         DoubleIsEqual(tf, o.tf, kTol) && DoubleIsEqual(afastamento, o.afastamento, kTol) &&
         DoubleIsEqual(enrijecedor, o.enrijecedor, kTol);
}

// Copies the section and its length but leaves proximo alone, so the target keeps its place in its
// list.
void KV_BaseClass::CopiaPerfil(const KV_BaseClass& de) {
  tipo = de.tipo;
  subTipo = de.subTipo;
  rotacao = de.rotacao;
  comprimento = de.comprimento;
  altura = de.altura;
  largura = de.largura;
  tf = de.tf;
  tw = de.tw;
  afastamento = de.afastamento;
  enrijecedor = de.enrijecedor;
  kgMetro = de.kgMetro;
}

double KV_BaseClass::EspessuraFace() const { return tipo == 0 || tipo == 7 ? tf : tw; }

// ---- KV_Apoio --------------------------------------------------------------------------

KV_Apoio::KV_Apoio() { DefineTipo(0); }

KV_Apoio::~KV_Apoio() { delete[] linhas; }

void KV_Apoio::alocaLinhas(int k) {
  delete[] linhas;
  numLinhas = linhasDoTipo(k);
  linhas = new LinhaApoio[numLinhas];
}

// A kind outside 0 to 6 is refused and changes nothing. An accepted one gets fresh rows even if it
// equals the current kind, so values set in the rows earlier are lost.
bool KV_Apoio::DefineTipo(int k) {
  if (k < 0 || k > 6) return false;
  tipo = k;
  alocaLinhas(k);
  CarregaPadrao(false);
  return true;
}

bool KV_Apoio::CarregaPadrao(bool comTipo) {
  const KV_VigasConfig* cfg = VigasConfig();
  if (cfg == nullptr || !cfg->carregado) return false;
  if (comTipo) {
    const int k = cfg->tipoApoioPadrao >= 0 && cfg->tipoApoioPadrao <= 6 ? cfg->tipoApoioPadrao : 0;
    // This must come before tipo picks the row below: with a switch from kind 0 to 3, index 1
    // would otherwise lie past a one-row array.
    if (linhasDoTipo(k) != numLinhas) alocaLinhas(k);
    tipo = k;
  }
  // Kind 3 takes the settings in its second row. The other kinds have one row, so d and r are the
  // same object and the switch below overrides what was just copied.
  LinhaApoio& d = linhas[tipo == 3 ? 1 : 0];
  d.classe = cfg->classe;
  d.lados = cfg->lados;
  d.diametro = cfg->diametro;
  d.numParafusos = cfg->numParafusos;
  d.ab = cfg->ab;
  d.af = cfg->af;
  d.padrao = cfg->padrao ? 1 : 0;
  d.indiceCantoneira = cfg->indiceCantoneira;
  d.aba = cfg->aba;
  d.abaB = cfg->abaB;
  d.espessura = cfg->espessura;
  d.gabarito = cfg->gabarito;
  LinhaApoio& r = linhas[0];
  switch (tipo) {
    case 0:
    case 1:
      r.lados = 2;
      break;
    case 2:
      if (r.numParafusos != 2 && r.numParafusos != 4) r.numParafusos = 4;
      r.lados = 0;
      break;
    case 3:
    case 6:
      r.lados = 0;
      break;
    case 4:
      r.lados = 1;
      break;
    case 5:
      r.lados = 2;
      r.numParafusos = 8;
      break;
    default:
      break;
  }
  return true;
}

bool KV_Apoio::Cantoneira(double& aba, double& espessura, double& gabarito, int linha) const {
  const LinhaApoio* l = Linha(linha);
  if (l == nullptr) return false;
  if (l->padrao) {
    const KV_CantoneiraPadrao& c = CantoneiraPadrao(l->indiceCantoneira);
    aba = c.aba;
    espessura = c.espessura;
    gabarito = c.gabarito;
  } else {
    aba = l->aba;
    espessura = l->espessura;
    gabarito = l->gabarito;
  }
  return true;
}

double KV_Apoio::AbaCantoneira(int linha) const {
  const LinhaApoio* l = Linha(linha);
  if (l == nullptr) return 0.0;
  return l->padrao ? CantoneiraPadrao(l->indiceCantoneira).aba : l->aba;
}

double KV_Apoio::DiametroMaximo(int linha) const {
  const LinhaApoio* l = Linha(linha);
  if (l == nullptr) return 0.0;
  // A cleat outside the table has its limit derived from the leg: 68 / 3.4 gives 20.
  return l->padrao ? CantoneiraPadrao(l->indiceCantoneira).diametroMaximo : l->aba / 3.4;
}

// DefineTipo matches the row count to the source but also loads defaults, so the rows are copied
// after it. Without the self check it would free the rows that are about to be read.
void KV_Apoio::Atribui(const KV_Apoio& de) {
  if (&de == this) return;
  DefineTipo(de.tipo);
  for (int i = 0; i < numLinhas && i < de.numLinhas; ++i) linhas[i] = de.linhas[i];
  espessuraChapa = de.espessuraChapa;
  posicao = de.posicao;
}

// ---- KV_Viga ---------------------------------------------------------------------------

KV_Viga::KV_Viga() {
  apoio.CarregaPadrao(true);
  // The default kind may not suit the section, so the kinds are tried in turn, wrapping after 6.
  // With section 0 and a default of 2, kinds 2, 3 and 4 are refused and 5 is taken, each step
  // loading that kind's defaults.
  for (int i = 0; i < 7 && !ApoioValido(apoio.tipo); ++i) apoio.DefineTipo((apoio.tipo + 1) % 7);
}

void KV_Viga::Atribui(const KV_Viga& de) {
  if (&de == this) return;
  CopiaPerfil(de);
  nivel = de.nivel;
  apoio.Atribui(de.apoio);
  pilar = de.pilar;
  proximo = nullptr;
}

bool KV_Viga::ApoioValido(int tipoApoio) const {
  if (tipoApoio < 0 || tipoApoio > 15) return false;
  // Bit k set allows connection kind k. Among kinds 0 to 6, 0xFFE3 leaves 0, 1, 5 and 6, while
  // 0xFFC3 also clears bit 5 and leaves 0, 1 and 6.
  const int mascara = tipo == 0 || tipo == 4 || tipo == 5 || tipo == 7 ? 0xFFE3 : 0xFFC3;
  return (mascara >> tipoApoio & 1) != 0;
}

// The connection can reach above the beam: with nivel 3000, kind 1 gives 3015, and kind 5 with ab
// 40 and af 80 gives 3120.
double KV_Viga::TopoApoio() const {
  if (apoio.tipo == 1) return nivel + 15;
  if (apoio.tipo == 5) return nivel + apoio.linhas[0].ab + apoio.linhas[0].af;
  return nivel;
}

double KV_Viga::BaseApoio() const {
  if (apoio.tipo == 1) return nivel - (altura + 15);
  if (apoio.tipo == 5) return nivel - (altura + apoio.linhas[0].ab + apoio.linhas[0].af);
  return nivel - altura;
}

// Finds the two edges around apoio.posicao, adding and subtracting a half width for symmetric
// sections. Section 3 with posicao 50, afastamento 120 and largura 100 has a half width of 160, so
// the edges are 210 and -110.
void KV_Viga::LimitesAlma(double& exc, double& lado1, double& lado2) const {
  const double p = apoio.posicao;
  exc = 0.0;
  lado1 = lado2 = p;
  double meia = 0.0;
  switch (tipo) {
    case 0:
    case 7:
      meia = tw / 2;
      break;
    case 2:
      meia = afastamento / 2;
      break;
    case 3:
      meia = afastamento / 2 + largura;
      break;
    case 4:
    case 5:
      meia = afastamento / 2 + tw;
      break;
    case 1:
    case 6:
      // Channels are offset by a third of the width less half of tw, signed by rotacao; at 1 and 3
      // exc stays 0. With largura 108, tw 6, posicao 50 and rotacao 0, exc is -33 and the edges
      // are 23 and 11.
      if (rotacao == 0) exc = -(largura / 3 - tw / 2);
      if (rotacao == 2) exc = largura / 3 - tw / 2;
      lado1 = p + exc + tw;
      lado2 = p + exc - tw;
      return;
    default:
      return;
  }
  lado1 = p + meia;
  lado2 = p - meia;
}

// ---- Pavimento -------------------------------------------------------------------------

Pavimento::Pavimento() : vigas(new KV_Viga* [4] { nullptr, nullptr, nullptr, nullptr }) {}

Pavimento::~Pavimento() {
  for (int i = 0; i < 4; ++i) delete vigas[i];
  delete[] vigas;
}

// Switching a face off clears only its bit, so the beam comes back unchanged when the face is
// switched on again. The first switch-on creates the beam at the floor's level.
void Pavimento::Liga(int face, bool ligada) {
  if (face < 0 || face > 3) return;
  if (ligada) {
    mascara |= 1 << face;
    if (vigas[face] == nullptr) {
      vigas[face] = new KV_Viga;
      vigas[face]->nivel = nivel;
    }
  } else {
    mascara &= ~(1 << face);
  }
}

bool Pavimento::Ligada(int face) const {
  return face >= 0 && face <= 3 && (mascara >> face & 1) != 0;
}

KV_Viga* Pavimento::Dizu(int face) const { return face >= 0 && face <= 3 ? vigas[face] : nullptr; }

// Beams hold their own copy of the level, so setting nivel alone would leave them behind.
void Pavimento::DefineNivel(double y) {
  nivel = y;
  for (int i = 0; i < 4; ++i)
    if (vigas[i] != nullptr) vigas[i]->nivel = y;
}

// Without a beam on the face, out becomes a default beam at this floor's level and the result is
// false.
bool Pavimento::CopiaViga(KV_Viga& out, int face) const {
  if (const KV_Viga* v = Dizu(face)) {
    out.Atribui(*v);
    return true;
  }
  KV_Viga padrao;
  padrao.nivel = nivel;
  out.Atribui(padrao);
  return false;
}

// Stores a copy and switches the face on. The copy keeps the level of v, not that of the floor.
void Pavimento::PoeViga(const KV_Viga& v, int face) {
  if (face < 0 || face > 3) return;
  if (vigas[face] == nullptr) vigas[face] = new KV_Viga;
  vigas[face]->Atribui(v);
  mascara |= 1 << face;
}

// Leaves proximo alone, so a floor already in a list stays linked. Beams the source lacks are
// deleted, which ends pointers obtained from Dizu.
void Pavimento::Atribui(const Pavimento& de) {
  if (&de == this) return;
  mascara = de.mascara;
  nivel = de.nivel;
  for (int i = 0; i < 4; ++i) {
    if (de.vigas[i] != nullptr) {
      if (vigas[i] == nullptr) vigas[i] = new KV_Viga;
      vigas[i]->Atribui(*de.vigas[i]);
    } else {
      delete vigas[i];
      vigas[i] = nullptr;
    }
  }
}

// ---- ListaPavimentos -------------------------------------------------------------------

ListaPavimentos::~ListaPavimentos() { Limpa(); }

void ListaPavimentos::Limpa() {
  while (primeiro != nullptr) {
    ::Pavimento* p = primeiro;
    primeiro = p->proximo;
    delete p;
  }
  quantidade = 0;
}

// Inside this class the plain name means this method, so the type is written ::Pavimento. On
// failure p is left untouched.
bool ListaPavimentos::Pavimento(int i, ::Pavimento*& p) const {
  if (i < 0) return false;
  ::Pavimento* q = primeiro;
  for (int k = 0; q != nullptr && k < i; ++k) q = q->proximo;
  if (q == nullptr) return false;
  p = q;
  return true;
}

double ListaPavimentos::Nivel(int i) const {
  ::Pavimento* p = nullptr;
  return Pavimento(i, p) ? p->nivel : 0.0;
}

// The caller provides room for at least as many values as the list has floors.
int ListaPavimentos::Niveis(double* out) const {
  int n = 0;
  for (::Pavimento* p = primeiro; p != nullptr; p = p->proximo) out[n++] = p->nivel;
  return n;
}

bool ListaPavimentos::IndiceDoNivel(int& i, double y) const {
  int k = 0;
  for (::Pavimento* p = primeiro; p != nullptr; p = p->proximo, ++k) {
    if (DoubleIsEqual(p->nivel, y, kTol)) {
      i = k;
      return true;
    }
  }
  return false;
}

KV_Viga* ListaPavimentos::Dizu(int i, int face) const {
  ::Pavimento* p = nullptr;
  return Pavimento(i, p) ? p->Dizu(face) : nullptr;
}

// False has two meanings: if the floor is absent out is untouched, but a floor without that beam
// resets out to a default one.
bool ListaPavimentos::CopiaViga(KV_Viga& out, int i, int face) const {
  ::Pavimento* p = nullptr;
  return Pavimento(i, p) && p->CopiaViga(out, face);
}

bool ListaPavimentos::Liga(int i, int face, bool ligada) {
  ::Pavimento* p = nullptr;
  if (!Pavimento(i, p)) return false;
  p->Liga(face, ligada);
  return true;
}

bool ListaPavimentos::PoeViga(const KV_Viga& v, int i, int face) {
  ::Pavimento* p = nullptr;
  if (!Pavimento(i, p) || face < 0 || face > 3) return false;
  p->PoeViga(v, face);
  return true;
}

bool ListaPavimentos::DefineNivel(int i, double y) {
  ::Pavimento* p = nullptr;
  if (!Pavimento(i, p)) return false;
  p->DefineNivel(y);
  return true;
}

// Position 0 accepts any level; later positions need a level above 0 and an existing floor before
// them. Levels are not sorted, so the caller must pick the index that keeps them in order.
bool ListaPavimentos::Insere(int i, double y) {
  if (i < 0) return false;
  if (i == 0) {
    auto* novo = new ::Pavimento;
    novo->nivel = y;
    novo->proximo = primeiro;
    primeiro = novo;
    ++quantidade;
    return true;
  }
  ::Pavimento* antes = nullptr;
  if (y <= 0 || !Pavimento(i - 1, antes)) return false;
  auto* novo = new ::Pavimento;
  novo->nivel = y;
  novo->proximo = antes->proximo;
  antes->proximo = novo;
  ++quantidade;
  return true;
}

bool ListaPavimentos::Remove(int i) {
  if (i < 0) return false;
  if (i == 0) {
    // The last remaining floor cannot be removed. Higher indices need no such check, because floor
    // 0 stays.
    if (quantidade < 2 || primeiro == nullptr) return false;
    ::Pavimento* p = primeiro;
    primeiro = p->proximo;
    delete p;
    --quantidade;
    return true;
  }
  ::Pavimento* antes = nullptr;
  if (!Pavimento(i - 1, antes) || antes->proximo == nullptr) return false;
  ::Pavimento* p = antes->proximo;
  antes->proximo = p->proximo;
  delete p;
  --quantidade;
  return true;
}

// Rebuilds the list as n evenly spaced floors: 3 over 9000 stand at 3000, 6000 and 9000. Each new
// floor copies the beams of the old one in the same position; surplus old floors are lost and
// extra new ones start without beams. Pointers to the old floors or beams are invalid afterwards.
void ListaPavimentos::Redistribui(int n, double alturaTotal) {
  if (n < 1) return;
  ::Pavimento* velhos = primeiro;
  primeiro = nullptr;
  ::Pavimento** fim = &primeiro;
  const ::Pavimento* velho = velhos;
  for (int k = 1; k <= n; ++k) {
    auto* novo = new ::Pavimento;
    if (velho != nullptr) {
      novo->Atribui(*velho);
      velho = velho->proximo;
    }
    novo->proximo = nullptr;
    // DefineNivel also moves the copied beams, which still carry the old level.
    novo->DefineNivel(k * alturaTotal / n);
    *fim = novo;
    fim = &novo->proximo;
  }
  // The old floors go only now: the new ones were copied from them.
  while (velhos != nullptr) {
    ::Pavimento* p = velhos;
    velhos = p->proximo;
    delete p;
  }
  quantidade = n;
}

void ListaPavimentos::Atribui(const ListaPavimentos& de) {
  if (&de == this) return;
  Limpa();
  ::Pavimento** fim = &primeiro;
  for (const ::Pavimento* p = de.primeiro; p != nullptr; p = p->proximo) {
    auto* novo = new ::Pavimento;
    novo->Atribui(*p);
    *fim = novo;
    fim = &novo->proximo;
  }
  quantidade = de.quantidade;
}

// ---- KV_Pilar --------------------------------------------------------------------------

KV_Pilar::KV_Pilar() : trechos(new KV_BaseClass) {}

KV_Pilar::~KV_Pilar() {
  while (trechos != nullptr) {
    KV_BaseClass* t = trechos;
    trechos = t->proximo;
    delete t;
  }
}

int KV_Pilar::contaTrechos() const {
  int n = 0;
  for (KV_BaseClass* t = trechos; t != nullptr; t = t->proximo) ++n;
  return n;
}

KV_BaseClass* KV_Pilar::Trecho(int i) const {
  if (i < 0) return nullptr;
  KV_BaseClass* t = trechos;
  for (int k = 0; t != nullptr && k < i; ++k) t = t->proximo;
  return t;
}

// Overwrites the column's own profile, so edits to it must be stored with GravaTrecho before
// another piece is selected.
bool KV_Pilar::SelecionaTrecho(int i) {
  KV_BaseClass* t = Trecho(i);
  if (t == nullptr) return false;
  CopiaPerfil(*t);
  return true;
}

void KV_Pilar::GravaTrecho(int i) {
  if (KV_BaseClass* t = Trecho(i)) t->CopiaPerfil(*this);
}

bool KV_Pilar::InsereTrecho(int i) {
  if (i < 0 || i > numTrechos) return false;
  // lugar points at the link that leads to position i, either trechos or some proximo, so the head
  // needs no separate case. With i equal to numTrechos the piece is appended.
  KV_BaseClass** lugar = &trechos;
  for (int k = 0; k < i; ++k) {
    if (*lugar == nullptr) return false;
    lugar = &(*lugar)->proximo;
  }
  auto* novo = new KV_BaseClass;
  novo->CopiaPerfil(*this);
  novo->proximo = *lugar;
  *lugar = novo;
  ++numTrechos;
  return true;
}

bool KV_Pilar::RemoveTrecho(int i) {
  if (i < 0 || i >= numTrechos) return false;
  KV_BaseClass** lugar = &trechos;
  for (int k = 0; k < i; ++k) {
    if (*lugar == nullptr) return false;
    lugar = &(*lugar)->proximo;
  }
  if (*lugar == nullptr) return false;
  KV_BaseClass* t = *lugar;
  *lugar = t->proximo;
  delete t;
  --numTrechos;
  return true;
}

void KV_Pilar::DefineNumTrechos(int n) {
  if (n <= 0) return;
  KV_BaseClass** lugar = &trechos;
  for (int k = 0; k < n; ++k) {
    if (*lugar == nullptr) {
      *lugar = new KV_BaseClass;
      (*lugar)->CopiaPerfil(*this);
    }
    lugar = &(*lugar)->proximo;
  }
  while (*lugar != nullptr) {
    KV_BaseClass* t = *lugar;
    *lugar = t->proximo;
    delete t;
  }
}

void KV_Pilar::JuntaTrechos() {
  KV_BaseClass* t = trechos;
  while (t != nullptr && t->proximo != nullptr) {
    KV_BaseClass* seguinte = t->proximo;
    if (t->MesmoPerfil(*seguinte)) {
      // t stays in place after a merge and meets its new neighbour, so a whole run collapses:
      // three equal pieces of 3000 become one of 9000.
      t->comprimento += seguinte->comprimento;
      t->proximo = seguinte->proximo;
      delete seguinte;
      --numTrechos;
    } else {
      t = seguinte;
    }
  }
}

// Raises each splice by twice the depth of the piece below it; what the lower piece gains the
// upper one loses, so the total is unchanged. Pieces of 3000 with depths 300, 200 and 300 become
// 3600, 2800 and 2600. A second call would shift the splices again.
void KV_Pilar::CorrigeEmendas() {
  KV_BaseClass* t = trechos;
  for (int k = 0; k <= numTrechos - 2 && t != nullptr && t->proximo != nullptr; ++k) {
    const double subida = 2 * t->altura;
    t->comprimento += subida;
    t->proximo->comprimento -= subida;
    t = t->proximo;
  }
}

double KV_Pilar::AlturaTotal() const {
  double h = 0.0;
  for (KV_BaseClass* t = trechos; t != nullptr; t = t->proximo) h += t->comprimento;
  return h;
}

double KV_Pilar::MaiorAltura() const {
  double m = 0.0;
  for (KV_BaseClass* t = trechos; t != nullptr; t = t->proximo)
    if (t->altura > m) m = t->altura;
  return m;
}

double KV_Pilar::MaiorLargura() const {
  double m = 0.0;
  for (KV_BaseClass* t = trechos; t != nullptr; t = t->proximo)
    if (t->largura > m) m = t->largura;
  return m;
}

void KV_Pilar::PropagaTipo() {
  for (KV_BaseClass* t = trechos; t != nullptr; t = t->proximo) {
    t->tipo = tipo;
    t->rotacao = rotacao;
  }
}

// A piece includes its start but not its end: if the first is 3600 long, y 3600 is local 0 in the
// second. The column's very top lies in no piece, and on false the outputs are unchanged.
bool KV_Pilar::TrechoEmY(double y, int& indice, double& yLocal) const {
  double inicio = 0.0;
  int k = 0;
  for (KV_BaseClass* t = trechos; t != nullptr; t = t->proximo, ++k) {
    if (y >= inicio && y < inicio + t->comprimento) {
      indice = k;
      yLocal = y - inicio;
      return true;
    }
    inicio += t->comprimento;
  }
  return false;
}

bool KV_Pilar::SelecionaTrechoDoPavimento(int pav) {
  int k = 0;
  double local = 0.0;
  if (!TrechoEmY(pavimentos.Nivel(pav), k, local)) return false;
  return SelecionaTrecho(k);
}

double KV_Pilar::FatorFace(int face) const {
  if (tipo != 1 && tipo != 6) return 0.5;
  static const double fatores[4] = {2.0 / 3.0, 0.5, 1.0 / 3.0, 0.5};
  // The shares turn with the section: at rotacao 1, faces 0 to 3 get 1/2, 1/3, 1/2 and 2/3. The
  // double remainder keeps the index within 0 to 3 for negative sums too.
  return fatores[(((face + rotacao) % 4) + 4) % 4];
}

// False for an absent floor and also for a beam that is kept but switched off.
bool KV_Pilar::TemViga(int pav, int face) const {
  ::Pavimento* p = nullptr;
  return pavimentos.Pavimento(pav, p) && p->Ligada(face);
}

bool KV_Pilar::TemVigaNaFace(int face) const {
  for (::Pavimento* p = pavimentos.primeiro; p != nullptr; p = p->proximo)
    if (p->Ligada(face)) return true;
  return false;
}

bool KV_Pilar::LigaViga(int pav, int face, bool ligada) {
  return pavimentos.Liga(pav, face, ligada);
}

bool KV_Pilar::AdicionaViga(KV_Viga& viga, int pav, int face) {
  // Set before the call, because the floor stores a duplicate that takes pilar from viga. The
  // caller still owns viga.
  viga.pilar = this;
  return pavimentos.PoeViga(viga, pav, face);
}

void KV_Pilar::Atribui(const KV_Pilar& de) {
  if (&de == this) return;
  CopiaPerfil(de);
  DefineNumTrechos(de.contaTrechos());
  KV_BaseClass* t = trechos;
  for (const KV_BaseClass* d = de.trechos; d != nullptr && t != nullptr; d = d->proximo) {
    t->CopiaPerfil(*d);
    t = t->proximo;
  }
  quantidade = de.quantidade;
  faces = de.faces;
  facesComVigas = de.facesComVigas;
  wcsncpy(nome, de.nome, kNomeMax - 1);
  // wcsncpy writes no terminator when the name fills the limit, so the last place is set here.
  nome[kNomeMax - 1] = 0;
  pavimentos.Atribui(de.pavimentos);
  numTrechos = de.numTrechos;
  listaMaterial = de.listaMaterial;
}

// ---- Hole-dimensioning records ---------------------------------------------------------

KV_ListaParafuso::KV_ListaParafuso() : registros(0, 8) {}

// The array holds only pointers; the records themselves are owned here.
KV_ListaParafuso::~KV_ListaParafuso() {
  for (int i = 0; i < registros.length(); ++i) delete registros[i];
}

KV_DimFuros::KV_DimFuros()
    : cadeiaFuros(0, 8),
      pontosColunas(0, 8),
      niveisFuros(0, 8),
      ponteiros(0, 8),
      notas(new KvStrList),
      diametros(0, 8) {}

KV_DimFuros::~KV_DimFuros() { delete notas; }
