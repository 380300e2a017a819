// A column taken from a structural model: a 3D bar model with the column along Z, or a plane
// model with the column along the world Y axis. Both fill a scratch column and copy it into
// this one only when the import went through.
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>

#include "KV_Coluna18/model/KV_Modelo.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KvPredios18/KvPredios.h"
#include "db/AcDbEntity.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeTol.h"
#include "ge/acut.h"
#include "lisp/AdsLisp.h"
#include "shared/KvFuncoesComuns.h"
#include "shared/KvPontosBarra.h"
#include "win/Crt.h"

namespace {

// Builds a column from bars picked in the drawing: the user selects a structure and picks the
// column bar, the bars collinear with it are followed from both ends, and pieces, floors and beams
// are collected in a local column. Importa3d records the nodes the walk touches and derives floor
// levels and beam floors from them, sorted by height. ImportaEstrutura lets ProcuraTrechos recurse
// from bar to bar and takes the floors from the accumulated piece lengths. Both call Atribui only
// at the very end, so a cancelled pick leaves this column as it was.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTolNivel = 0.01;
// The position in this table is the face number, used as bit in facesComVigas and as face argument
// of AdicionaViga, so the order must stay.
const wchar_t* const kFaces[4] = {L"Norte", L"Leste", L"Sul", L"Oeste"};

// Sets only the point tolerance; the vector tolerance keeps its default. Node lookups do not use
// it, they compare with the global tolerance.
AcGeTol tolerancia() {
  AcGeTol t;
  t.setEqualPoint(0.001);
  return t;
}

const AcGeLine3d kEixoZ(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1));

bool contem(const AcDbObjectIdArray& ids, AcDbObjectId id) {
  for (int i = 0; i < ids.length(); ++i)
    if (ids[i] == id) return true;
  return false;
}

void remove(AcDbObjectIdArray& ids, AcDbObjectId id) {
  for (int i = 0; i < ids.length(); ++i)
    if (ids[i] == id) {
      ids.removeAt(i);
      return;
    }
}

// The node index of p, or -1.
int indiceNo(const AcGePoint3dArray& nos, const AcGePoint3d& p) {
  for (int i = 0; i < nos.length(); ++i)
    if (nos[i].isEqualTo(p, AcGeContext::gTol)) return i;
  return -1;
}

// Keeps the list free of duplicates, so a point shared by two bars counts as one floor limit.
void poeNo(AcGePoint3dArray& nos, const AcGePoint3d& p) {
  if (indiceNo(nos, p) < 0) nos.append(p);
}

// What the 3D import keeps of a bar.
struct Barra3d {
  AcGePoint3d inicio, fim;
  int codigo = 0;
  wchar_t texto[KvObject3d::kMiscBufferSize] = L"";
};

// Copies what is needed and closes the entity at once, so no bar stays open during the picks.
// False when the id cannot be opened or is no KvObject3d; b is then untouched.
bool leBarra3d(AcDbObjectId id, Barra3d& b, AcDb::OpenMode modo) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, modo) != Acad::eOk || e == nullptr) return false;
  KvObject3d* barra = KvObject3d::cast(e);
  if (barra != nullptr) {
    b.inicio = barra->startPoint();
    b.fim = barra->endPoint();
    b.codigo = barra->PerfilCode();
    b.texto[0] = L'\0';
    barra->MiscelaneaStr(b.texto);
  }
  e->close();
  return barra != nullptr;
}

void vista(const wchar_t* direcao) { PontoDeVista(direcao); }

// Follows the bars of the section secao from p, each used once: the node list receives every
// point reached. The text of the first bar of another section met there goes to outra (empty
// when the bars just end). Answers the last point.
AcGePoint3d caminha(AcGePoint3d p, const wchar_t* secao, AcDbObjectIdArray& corrida,
                    AcGePoint3dArray& nos, std::wstring& outra) {
  outra.clear();
  // The bars come in any order, so the scan restarts at index 0 after each step and ends only when
  // a whole pass finds nothing.
  for (bool achou = true; achou;) {
    achou = false;
    for (int i = 0; i < corrida.length(); ++i) {
      Barra3d b;
      if (!leBarra3d(corrida[i], b, AcDb::kForRead)) continue;
      const bool noInicio = b.inicio.isEqualTo(p, AcGeContext::gTol);
      if (!noInicio && !b.fim.isEqualTo(p, AcGeContext::gTol)) continue;
      // The bar of the other section stays in corrida, because continua starts its next walk at
      // this point and has to find it there.
      if (!MesmaSecao(b.texto, secao)) {
        outra = b.texto;
        return p;
      }
      p = noInicio ? b.fim : b.inicio;
      poeNo(nos, p);
      corrida.removeAt(i);
      achou = true;
      break;
    }
  }
  return p;
}

// A piece from a to b of that section, stored at the top or at the bottom of the chain.
void trechoDeBarra(KV_Pilar& pilar, AcGePoint3d a, AcGePoint3d b, int codigo, const wchar_t* texto,
                   double meioZ) {
  // The temporary bar only carries the ends, the code and the section text into LerBarra3d; it
  // never enters the drawing, so it is deleted here.
  KvObject3d* temp = new KvObject3d(a, b);
  temp->setPerfilCode(codigo);
  temp->setMiscelaneaStr(texto);
  const bool ok = pilar.LerBarra3d(temp);
  delete temp;
  if (!ok) return;
  // With meioZ at 4500, a bar from 9000 to 12000 has its middle at 10500 and is appended; one
  // below goes to the front. The order comes out right because continua delivers the pieces from
  // the inside outwards.
  const int pos = (a.z + b.z) / 2 > meioZ ? pilar.numTrechos : 0;
  if (pilar.InsereTrecho(pos)) pilar.GravaTrecho(pos);
}

// Piece after piece from e, section after section, until no bar continues.
void continua(KV_Pilar& pilar, AcGePoint3d e, std::wstring secao, int codigo,
              AcDbObjectIdArray& corrida, AcGePoint3dArray& nos, double meioZ) {
  while (!secao.empty()) {
    std::wstring outra;
    const AcGePoint3d p = caminha(e, secao.c_str(), corrida, nos, outra);
    // A walk that does not leave e would give a piece of no length and could repeat for ever.
    if (p.isEqualTo(e, AcGeContext::gTol)) break;
    trechoDeBarra(pilar, e, p, codigo, secao.c_str(), meioZ);
    e = p;
    secao = outra;
  }
}

// The bar's line; false when its end points cannot be had.
bool LinhaDaBarra(AcDbObjectId id, AcGeLine3d& linha) {
  AcGePoint3d a, b;
  if (!GetPontosBarra(id, a, b)) return false;
  linha = AcGeLine3d(a, b);
  return true;
}

// The :$ mode takes the two prompts from the array, adding first, removing second. On RTNORM the
// caller has to free ss.
int seleciona(ads_name ss, const wchar_t* adiciona, const wchar_t* remove, resbuf* filtro) {
  const ACHAR* prompts[2] = {adiciona, remove};
  return acedSSGet(L":$", prompts, nullptr, filtro, ss);
}

// Leaves ids as it came when the selection fails or is cancelled, so callers look at the array,
// not at a return code.
void idsDaSelecao(AcDbObjectIdArray& ids, const wchar_t* adiciona, const wchar_t* remove) {
  ads_name ss;
  if (seleciona(ss, adiciona, remove, nullptr) != RTNORM) return;
  FiltraSelecaoPorClasse(ss, KvObject::desc(), KvObject3d::desc(), nullptr);
  SelSetToIds(ids, ss);
  acedSSFree(ss);
}

}  // namespace

int KV_Pilar::PerguntaOrientacao() {
  acedInitGet(RSG_NONULL, L"Norte Sul Leste Oeste");
  wchar_t resposta[64] = L"";
  const int rc = acedGetKword(L"Orientação a indicar:\nNorte/Sul/Leste/Oeste : ", resposta);
  // Cancelling gives the same 0 as Norte, so Importa3d carries on with Norte.
  if (rc == RTCAN) return 0;
  // Starts at 1 because Norte is what remains when no other name matches.
  for (int k = 1; k < 4; ++k)
    if (_wcsicmp(resposta, kFaces[k]) == 0) return k;
  return 0;
}

int KV_Pilar::Importa3d() {
  acutPrintf(L"\nSelecione a estrutura.\n");
  resbuf* filtro = acutBuildList(RTDXF0, L"KVOBJECT3D", 0);
  ads_name ss;
  const int rc = seleciona(ss, L"\nSelecione a estrutura: ",
                           L"\nSelecione as barras a serem removidas da seleção: ", filtro);
  acutRelRb(filtro);
  if (rc != RTNORM) return 0;
  AcDbObjectIdArray estrutura;
  SelSetToIds(estrutura, ss);
  acedSSFree(ss);

  AcGePoint3d maximo, minimo;
  GetXtremePoints(maximo, minimo, estrutura);
  // The model is seen from above a corner while the picks are pending; every way out from
  // here turns the view back to the plan.
  vista(L"-1,-1,1");
  const ads_point canto1 = {minimo.x, minimo.y, minimo.z};
  const ads_point canto2 = {maximo.x, maximo.y, maximo.z};
  ZoomJanela(canto1, canto2);
  const AcGeTol T = tolerancia();

  AcDbObjectId idPilar;
  Barra3d coluna;
  // Only a cancel leaves the command; a missed pick or an unsuitable bar asks again.
  for (;;) {
    int marcador = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(idPilar, marcador, L"\nSelecione o pilar:\n");
    if (es == Acad::eUserBreak) {
      vista(L"0,0,1");
      return 0;
    }
    if (es != Acad::eOk) continue;
    if (!contem(estrutura, idPilar)) {
      acutPrintf(L"\nA barra selecionada não pertence a estrutura.\n");
      continue;
    }
    if (!leBarra3d(idPilar, coluna, AcDb::kForWrite)) {
      acutPrintf(L"\nNão foi possível abrir a entidade.\n");
      continue;
    }
    if (!AcGeLine3d(coluna.inicio, coluna.fim).isParallelTo(kEixoZ, T)) {
      acutPrintf(L"\nO pilar deve ser perpendicular ao plano XY.\n");
      continue;
    }
    break;
  }
  // The bars keep their colours: the import only reads the model.
  const AcGeLine3d L(coluna.inicio, coluna.fim);

  // The picked bar stays out of the candidates: the walks start at its two ends and would
  // otherwise run back over it.
  AcDbObjectIdArray corrida;
  for (int i = 0; i < estrutura.length(); ++i) {
    if (estrutura[i] == idPilar) continue;
    Barra3d b;
    if (!leBarra3d(estrutura[i], b, AcDb::kForWrite)) continue;
    // Only the code must agree here; bars of another section are kept because they continue the
    // column as new pieces.
    if (b.codigo == coluna.codigo && AcGeLine3d(b.inicio, b.fim).isColinearTo(L, T))
      corrida.append(estrutura[i]);
  }

  // The quantity and the name are carried over from this column, since the import does not read
  // them from the model.
  KV_Pilar novo;
  novo.quantidade = quantidade;
  wcscpy(novo.nome, nome);
  AcGePoint3dArray nos;
  nos.append(coluna.inicio);
  std::wstring s1, s2;
  const AcGePoint3d e1 = caminha(coluna.inicio, coluna.texto, corrida, nos, s1);
  // caminha adds the points it reaches, not the one it starts from, so both ends of the picked bar
  // are put in by hand.
  poeNo(nos, coluna.fim);
  const AcGePoint3d e2 = caminha(coluna.fim, coluna.texto, corrida, nos, s2);
  {
    KvObject3d* temp = new KvObject3d(e1, e2);
    temp->setPerfilCode(coluna.codigo);
    temp->setMiscelaneaStr(coluna.texto);
    const bool ok = novo.LerBarra3d(temp);
    delete temp;
    if (ok) novo.GravaTrecho(0);
  }
  const double meioZ = (e1.z + e2.z) / 2;
  continua(novo, e1, s1, coluna.codigo, corrida, nos, meioZ);
  continua(novo, e2, s2, coluna.codigo, corrida, nos, meioZ);

  // Nodes arrive in walking order, for example 3000, 0, 6000, 9000, 12000. Once sorted, nos[0] is
  // the base and the index of a node minus one is its floor.
  for (int i = 0; i + 1 < nos.length(); ++i)
    for (int j = 0; j + 1 < nos.length() - i; ++j)
      if (nos[j].z > nos[j + 1].z) std::swap(nos[j], nos[j + 1]);
  const int N = nos.length();
  // N nodes bound N - 1 floors; the loop then replaces the levels of Redistribui with the measured
  // heights above the base.
  novo.pavimentos.Redistribui(N - 1, novo.AlturaTotal());
  for (int k = 0; k + 1 < N; ++k) novo.pavimentos.DefineNivel(k, nos[k + 1].z - nos[0].z);

  const int orientacao = PerguntaOrientacao();

  // Bars perpendicular to the column with either end on a node. If there are none, the pick below
  // can only be cancelled.
  AcDbObjectIdArray vigas;
  for (int i = 0; i < estrutura.length(); ++i) {
    Barra3d b;
    if (!leBarra3d(estrutura[i], b, AcDb::kForWrite)) continue;
    if (!AcGeLine3d(b.inicio, b.fim).isPerpendicularTo(L, T)) continue;
    if (indiceNo(nos, b.inicio) >= 0 || indiceNo(nos, b.fim) >= 0) vigas.append(estrutura[i]);
  }

  wchar_t chave[16];
  wcscpy(chave, kFaces[orientacao]);
  for (wchar_t* c = chave; *c != L'\0'; ++c) *c = towupper(*c);
  wchar_t prompt[96];
  swprintf(prompt, 96, L"\nSelecione a viga para a orientação %ls.\n", chave);
  AcGeVector3d D;
  for (;;) {
    AcDbObjectId id;
    int marcador = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(id, marcador, prompt);
    if (es == Acad::eUserBreak) {
      vista(L"0,0,1");
      return 0;
    }
    if (es != Acad::eOk) continue;
    if (!contem(vigas, id)) {
      acutPrintf(L"\nA viga selecionada não se apoia no pilar.\n");
      continue;
    }
    Barra3d b;
    if (!leBarra3d(id, b, AcDb::kForWrite)) {
      acutPrintf(L"\nNão foi possível abrir a entidade.\n");
      continue;
    }
    if (!AcGeLine3d(b.inicio, b.fim).isPerpendicularTo(kEixoZ, T)) {
      acutPrintf(L"\nA viga deve ser perpendicular ao eixo Z.\n");
      continue;
    }
    // D points away from the column whichever way the beam was drawn.
    D = indiceNo(nos, b.inicio) >= 0 ? b.fim - b.inicio : b.inicio - b.fim;
    break;
  }

  // direcoes[orientacao] is D itself. With Sul (2) picked along +X, Norte is turned 180 degrees to
  // -X, Leste 90 to +Y and Oeste -90 to -Y.
  AcGeVector3d direcoes[4];
  for (int k = 0; k < 4; ++k)
    direcoes[k] = AcGeVector3d(D).rotateBy((orientacao - k) * kPi / 2, AcGeVector3d::kZAxis);
  for (int i = 0; i < vigas.length(); ++i) {
    Barra3d b;
    if (!leBarra3d(vigas[i], b, AcDb::kForRead)) continue;
    const int ni = indiceNo(nos, b.inicio);
    const int n = ni >= 0 ? ni : indiceNo(nos, b.fim);
    // Drops beams at the base, node 0, as well as those without a node, -1. A floor is named by
    // the node at its top: node 2 is floor 1.
    if (n <= 0) continue;
    const AcGeVector3d R = ni >= 0 ? b.fim - b.inicio : b.inicio - b.fim;
    for (int k = 0; k < 4; ++k) {
      // Parallel would not do, since opposite faces share one line. A beam oblique to the four
      // directions matches none and is left out.
      if (!direcoes[k].isCodirectionalTo(R, AcGeContext::gTol)) continue;
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, vigas[i], AcDb::kForRead) != Acad::eOk) continue;
      KV_Viga viga;
      const bool ok = viga.LerBarra3d(KvObject3d::cast(e));
      e->close();
      if (!ok) continue;
      viga.nivel = nos[n].z - nos[0].z;
      novo.AdicionaViga(viga, n - 1, k);
      novo.facesComVigas |= 1 << k;
    }
  }
  vista(L"0,0,1");
  Atribui(novo);
  return 1;
}

int KV_Pilar::ProcuraTrechos(KV_Pilar& pilar, AcGePoint3d ponto, AcDbObjectId barra,
                             AcDbObjectIdArray& barras, double yMeio, AcGePoint3d& maisBaixo) {
  AcGeLine3d linha;
  // The return value is 1 even when the bar cannot be read; the results are in pilar, barras and
  // maisBaixo.
  if (!LinhaDaBarra(barra, linha)) return 1;
  KV_BaseClass perfil;
  if (!perfil.LerEntidade(barra)) return 1;
  const AcGeTol T = tolerancia();
  for (int i = 0; i < barras.length(); ++i) {
    const AcDbObjectId id = barras[i];
    AcGeLine3d outra;
    if (!LinhaDaBarra(id, outra) || !outra.isColinearTo(linha, T)) continue;
    KV_BaseClass s;
    // Only the kind is compared, so a bar of another size still continues the chain.
    if (!s.LerEntidade(id) || s.tipo != perfil.tipo) continue;
    AcGePoint3d a, b;
    GetPontosBarra(id, a, b);
    AcGePoint3d f;
    if (a.isEqualTo(ponto, T))
      f = b;
    else if (b.isEqualTo(ponto, T))
      f = a;
    else
      continue;
    const int pos = (a.y + b.y) / 2 > yMeio ? pilar.numTrechos : 0;
    if (pilar.InsereTrecho(pos) && pilar.LerEntidade(id)) pilar.GravaTrecho(pos);
    // Removed before the recursion, so the next call cannot turn back along this bar and the
    // search ends when the list runs out.
    barras.removeAt(i);
    if (f.y < maisBaixo.y) maisBaixo = f;
    ProcuraTrechos(pilar, f, id, barras, yMeio, maisBaixo);
    // The recursion may have shortened barras, so i no longer holds; the rest of the chain was
    // already followed from f.
    break;
  }
  return 1;
}

int KV_Pilar::ImportaEstrutura() {
  AcDbObjectIdArray estrutura;
  idsDaSelecao(estrutura, L"\nSelecione a estrutura: ",
               L"\nSelecione as barras a serem removidas da seleção: ");
  if (estrutura.isEmpty()) {
    acutPrintf(L"A seleção é inválida.\n");
    return 0;
  }
  KV_Pilar novo;
  novo.quantidade = quantidade;
  wcscpy(novo.nome, nome);
  AcDbObjectId idPilar;
  const AcGeLine3d eixoY(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0));
  for (;;) {
    int marcador = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(idPilar, marcador, L"\nSelecione o pilar:");
    if (es == Acad::eUserBreak) return 0;
    if (es != Acad::eOk) continue;
    if (!contem(estrutura, idPilar)) {
      acutPrintf(L"\nA barra selecionada não pertence a estrutura.\n");
      continue;
    }
    AcGeLine3d linha;
    if (!LinhaDaBarra(idPilar, linha) || !linha.isParallelTo(eixoY, AcGeContext::gTol)) {
      acutPrintf(L"\nO pilar selecionado não está no eixo Y (WCS).\n");
      continue;
    }
    if (!novo.LerEntidade(idPilar)) {
      acutPrintf(L"\nO pilar selecionado não é de um tipo válido.\n");
      continue;
    }
    break;
  }
  AcDbObjectIdArray candidatas = estrutura;
  remove(candidatas, idPilar);
  AcGePoint3d A, B;
  GetPontosBarra(idPilar, A, B);
  const AcGePoint3d M((A.x + B.x) / 2, (A.y + B.y) / 2, (A.z + B.z) / 2);
  // Levels count from the lower end, whichever way the column bar was drawn.
  AcGePoint3d maisBaixo = B.y < A.y ? B : A;
  // Stores the profile loaded by the pick. It must come before the searches, which load each
  // further bar into the same working profile.
  novo.GravaTrecho(0);
  ProcuraTrechos(novo, A, idPilar, candidatas, M.y, maisBaixo);
  ProcuraTrechos(novo, B, idPilar, candidatas, M.y, maisBaixo);

  double t = 0.0;
  // Each bar gives a floor at the sum of the lengths so far: four bars of 3000 give 3000, 6000,
  // 9000 and 12000. This has to precede JuntaTrechos, since merged bars would no longer show where
  // the floors are.
  for (int k = 0; k < novo.numTrechos; ++k) {
    if (const KV_BaseClass* trecho = novo.Trecho(k)) t += trecho->comprimento;
    novo.pavimentos.Insere(k, t);
  }
  novo.JuntaTrechos();

  // An empty or cancelled selection is accepted here: the column is then imported without beams.
  AcDbObjectIdArray vigas;
  idsDaSelecao(vigas, L"\nSelecione as vigas da estrutura a serem importadas:",
               L"\nSelecione as vigas a serem removidas:");
  const AcGeLine3d eixoX(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  for (int i = 0; i < vigas.length(); ++i) {
    AcGePoint3d a, b;
    if (!GetPontosBarra(vigas[i], a, b)) continue;
    const AcGePoint3d C((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    // One end within kTolNivel of the column in X is enough.
    if (std::fabs(b.x - M.x) > kTolNivel && std::fabs(a.x - M.x) > kTolNivel) continue;
    int pav = 0;
    if (!novo.pavimentos.IndiceDoNivel(pav, C.y - maisBaixo.y)) continue;
    if (!AcGeLine3d(a, b).isParallelTo(eixoX, AcGeContext::gTol)) continue;
    // Beams along X leave only the right and left faces. With the column at 0, a beam from 0 to
    // 5000 has its centre at 2500 and goes to face 1.
    const int face = M.x < C.x ? 1 : 3;
    KV_Viga viga;
    if (!viga.LerEntidade(vigas[i])) continue;
    viga.nivel = C.y - maisBaixo.y;
    novo.AdicionaViga(viga, pav, face);
    novo.facesComVigas |= 1 << face;
  }
  Atribui(novo);
  return 1;
}
