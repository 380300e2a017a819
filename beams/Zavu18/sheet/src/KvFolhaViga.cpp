// The beam drawing driver: body, second view and cross-section, end connections, copes,
// dimensions, level texts, leaders, piece mark and bill-of-materials rows, in that order.
#include "Zavu18/sheet/KvFolhaViga.h"

#include <cwchar>
#include <string>

#include "KV_MorIX/KvString.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvFormat.h"
#include "KvObjects18/utils/KvLeaders.h"
#include "Zavu18/connections/KvLigacoesViga.h"
#include "Zavu18/connectors/KvConectoresViga.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvMembroViga.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "Zavu18/supported/KvVigasApoiadas.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "zovozad18/barra/KvXDataBarra.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The assembly name of the bill of materials: "VIGA " and the beam's name.
constexpr size_t kConjuntoMax = 31;

int g_modulo = 0;

AcDbDatabase* desenho() { return acdbHostApplicationServices()->workingDatabase(); }

AcGePoint3d mais(const AcGePoint3d& p, double dx, double dy) {
  return AcGePoint3d(p.x + dx, p.y + dy, p.z);
}

AcGePoint3d meio(const AcGePoint3d& a, const AcGePoint3d& b) {
  return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

std::wstring decimal(double v, int casas) {
  wchar_t texto[64] = L"";
  acdbRToS(v, 2, casas, texto, 64);
  return texto;
}

const wchar_t* texto(resbuf* lista, int n) {
  const wchar_t* t = nullptr;
  return LerTexto(lista, n, t) ? t : L"";
}

// An aligned dimension in the current style, linked to the beam; none when the drawing refuses
// it.
void cotaLigada(KvObject* beam, const AcGePoint3d& a, const AcGePoint3d& b,
                const AcGePoint3d& linha, const wchar_t* override = nullptr) {
  AcDbDatabase* db = desenho();
  auto* dim = new AcDbAlignedDimension(a, b, linha, override, db ? db->dimstyle() : AcDbObjectId());
  AcDbObjectId id = AcrescentaEFecha(dim);
  if (!id.isNull()) beam->LinkDim(id);
}

void leaderLigado(KvObject* beam, const AcGePoint3d& seta, const AcGePoint3d& fim,
                  const wchar_t* conteudo) {
  AcGePoint3dArray pontos;
  pontos.append(seta);
  pontos.append(fim);
  AcDbObjectIdArray ids;
  AcGePoint3d ondeTexto;
  CriaLeader(pontos, conteudo, nullptr, ids, nullptr, ondeTexto);
  for (int i = 0; i < ids.length(); ++i) beam->LinkPos(ids[i]);
}

void nivel(KvObject* beam, const std::wstring& conteudo, AcDbMText::AttachmentPoint anexo,
           const AcGePoint3d& onde) {
  AcDbDatabase* db = desenho();
  auto* mtext = new AcDbMText();
  mtext->setContents(conteudo.c_str());
  mtext->setAttachment(anexo);
  mtext->setLocation(onde);
  if (db != nullptr) kvSetTextFromDimStyle(db->dimstyle(), mtext);
  AcDbObjectId id = AcrescentaEFecha(mtext);
  if (!id.isNull()) beam->LinkPos(id);
}

int tipoLigacao(resbuf* endList, int modulo) { return Inteiro(endList, 12) % modulo; }

// The two dimensions of a cope at a corner: its length along the beam, 150 outside the
// flange, and its depth across the beam, 150 beyond the end. along and across point from the
// corner into the beam.
struct Canto {
  const AcGePoint3d& p;
  double along;   // +1 at end A, -1 at end B
  double across;  // +1 at the bottom, -1 at the top
};

void cotaComprimento(KvObject* beam, const Canto& c, double comprimento) {
  cotaLigada(beam, c.p, mais(c.p, c.along * comprimento, 0), mais(c.p, 0, -c.across * 150.0));
}

void cotaProfundidade(KvObject* beam, const Canto& c, double profundidade) {
  cotaLigada(beam, c.p, mais(c.p, 0, c.across * profundidade), mais(c.p, -c.along * 150.0, 0));
}

void cotasRecortes(KvFolhaViga& s, resbuf* F, resbuf* G) {
  double topA, bottomA, lengthA, topB, bottomB, lengthB;
  ComputeCopes(F, s.e, s.e / 2.0, topA, bottomA, lengthA, topB, bottomB, lengthB, G);
  const Canto BL{s.BL, 1.0, 1.0}, TL{s.TL, 1.0, -1.0}, TR{s.TR, -1.0, -1.0}, BR{s.BR, -1.0, 1.0};

  if (TextoInteiro(G, 20) == 1) {
    const struct {
      const Canto& canto;
      double profundidade, comprimento;
    } cantos[] = {
        {BL, bottomA, lengthA}, {TL, topA, lengthA}, {TR, topB, lengthB}, {BR, bottomB, lengthB}};
    for (const auto& c : cantos) {
      if (c.profundidade == 0.0 || c.comprimento == 0.0) continue;
      cotaComprimento(s.beam, c.canto, c.comprimento);
      cotaProfundidade(s.beam, c.canto, c.profundidade);
    }
    return;
  }
  // The reduced set: end A, and end B only when it has a sub-list of its own.
  auto extremo = [&](const Canto& baixo, const Canto& alto, double top, double bottom,
                     double comprimento) {
    if (comprimento == 0.0) return;
    if (bottom != 0.0) {
      cotaComprimento(s.beam, baixo, comprimento);
      cotaProfundidade(s.beam, baixo, bottom);
    }
    if (top != 0.0 && top != bottom) {
      if (bottom == 0.0) cotaComprimento(s.beam, alto, comprimento);
      cotaProfundidade(s.beam, alto, top);
    }
  };
  extremo(BL, TL, topA, bottomA, lengthA);
  if (TextoInteiro(F, 6) % 2 != 0) extremo(BR, TR, topB, bottomB, lengthB);
}

// The bill of materials of the sheet, closed whatever happens once it was opened.
class ListaViga {
 public:
  ~ListaViga() {
    if (aberta_) KvArxCloseLista();
  }
  // true when the user chose where the rows go and the list is open.
  bool abre(resbuf* F, int quantidade, const AcGePoint3d& P0) {
    wchar_t conjunto[128] = L"VIGA ";
    wcsncat(conjunto, texto(F, 15), kConjuntoMax - wcslen(conjunto));
    int novaLista = 1;
    int modo = 2;
    AcDbObjectId lista;
    CCountMarca contador;
    if (KvArxConnectLista(novaLista, lista, modo, conjunto, contador, quantidade) != -1)
      return false;
    AcGePoint3d onde(P0.x, P0.y - 3500.0, 0.0);
    KvArxOpenLista(novaLista, lista, modo, conjunto, quantidade, contador, onde);
    aberta_ = true;
    return true;
  }

 private:
  bool aberta_ = false;
};

}  // namespace

int ConnectionModulus() { return g_modulo; }

const wchar_t* TipoPerfilViga(int kind) {
  switch (kind) {
    case 1:
    case 8:
    case 9:
      return L"I";
    case 2:
    case 7:
      return L"U";
    case 3:
    case 4:
      return L"[]";
    case 5:
    case 6:
      return L"][";
    default:
      return L"";
  }
}

void DimensaoPerfilViga(resbuf* profile, int kind, wchar_t* out, size_t size) {
  if (out == nullptr || size == 0) return;
  const KvSecaoPerfil s = SecaoDoPerfil(profile, kind);
  std::wstring d;
  if (kind == 8 || kind == 9) {
    d = decimal(s.H, 2) + L"x" + decimal(s.B, 2) + L"x" + decimal(s.t, 2) + L"x" + decimal(s.tf, 2);
  } else if (kind >= 1 && kind <= 7) {
    d = std::wstring(texto(profile, 2)) + L"x" + texto(profile, 3) + L"x" + FormatInString(s.t);
    if (kind == 1) d += std::wstring(L"x") + FormatInString(s.tf);
    if (kind >= 3 && kind <= 6) {
      if (s.lip > 0.0) d += std::wstring(L"x") + texto(profile, 21);
      d += std::wstring(L"x") + texto(profile, 20);
    }
  }
  wcsncpy(out, d.c_str(), size - 1);
  out[size - 1] = L'\0';
}

void ListaParafusosViga(const AcGePoint3dArray& bolts) {
  for (int i = 0; i < bolts.length(); ++i) {
    const AcGePoint3d& p = bolts[i];
    const std::wstring item = L"Bolt" + std::to_wstring(i + 1);
    const std::wstring diametro = L"%%c" + decimal(p.y, 0);
    Linha linha(item.c_str(), static_cast<int>(p.x), L"%%c", diametro.c_str(), L"ACO", p.z, 0.0,
                0.0, 0.0, L"L min");
    KvArxAddToLista(linha);
  }
}

bool DrawBeamSheet(resbuf* description) {
  KvFolhaViga s;
  resbuf* F = Lista(description, 2);
  resbuf* G = Lista(description, 3);
  s.F = F;
  s.G = G;

  // 1. The description's values; the insertion point comes in the user's coordinates.
  AcGePoint3d P0;
  LerPonto(description, 0, P0);
  AcGeMatrix3d ucs;
  if (acdbUcsMatrix(ucs, desenho())) P0.transformBy(ucs);
  s.L = Real(description, 1);
  const KvSecaoPerfil secao = SecaoDoPerfil(F, Inteiro(G, 26));
  s.H = secao.H;
  s.B = secao.B;
  const double rot = sex2rad(Inteiro(F, 22));
  const int q = TextoInteiro(F, 14);
  s.kind = Inteiro(G, 26);
  s.flags = Inteiro(G, 25);
  s.f = Real(G, 23);
  s.segundaVista = TextoInteiro(G, 28) == 1;
  g_modulo = Inteiro(G, 0);
  const int m = g_modulo;

  // 2. Where the rows go; without a list nothing of the sheet is listed.
  ListaViga lista;
  if (s.flags % 2 != 0 && !lista.abre(F, q, P0)) s.flags = 0;

  // 3. The body.
  KvObject* body = MakeBeamMember(s.kind, P0, KvObject::Direita, secao, s.L, rot, 0.0);
  if (body == nullptr) return false;
  CamadaUsuario(body, L"FAB-VIGA");
  AcDbObjectId bodyId;
  if (append(body, bodyId) == 0) {
    delete body;
    acutPrintf(L"\nA viga não pôde ser acrescentada ao desenho: nada desenhado.");
    return false;
  }
  body->GetLimitPointsOfFaces(s.TL, s.BL, s.TR, s.BR);
  const double areaPintura = body->getAreaPintura();
  body->close();

  // 4. The view from below, a copy of the same piece.
  if (s.segundaVista) {
    const AcGePoint3d V2(s.BR.x, s.BR.y - s.B / 2.0 - 600.0, 0.0);
    KvObject* vista = MakeBeamMember(s.kind, V2, KvObject::Inferior, secao, s.L, rot, kPi);
    CamadaUsuario(vista, L"FAB-VIGA");
    AcDbObjectId vistaId;
    if (append(vista, vistaId) == 0) {
      delete vista;
    } else {
      vista->setObjectType(KvObject::ObjetoVista);
      vista->swapStartEnd();
      vista->close();
      s.view2 = vistaId;
      if (acdbOpenObject(vista, vistaId, AcDb::kForWrite) == Acad::eOk) {
        vista->LinkObj(bodyId);
        vista->close();
      }
    }
  }

  // 5. The configured texts of the bar record, when the support folder has them.
  const wchar_t* tipo = TipoPerfilViga(s.kind);
  wchar_t dimensao[256];
  DimensaoPerfilViga(F, s.kind, dimensao, 256);
  tagKV_GBARRA barra{};
  KvString perfilCfg, dimensaoCfg;
  if (GetXDataEntKvObject(bodyId, &barra) && GetDimAndPerfText(barra, perfilCfg, dimensaoCfg)) {
    tipo = static_cast<const wchar_t*>(perfilCfg);
    wcsncpy(dimensao, static_cast<const wchar_t*>(dimensaoCfg), 255);
    dimensao[255] = L'\0';
  }

  // 6. The body stays open while everything that belongs to it is drawn.
  if (acdbOpenObject(body, bodyId, AcDb::kForWrite) != Acad::eOk) return false;
  s.beam = body;
  body->settipoBarra(KvObject::Dizu);

  // 7. The piece mark and the main row, of the uncoped body at true length.
  if (s.flags % 2 != 0) {
    wchar_t marca[32] = L"";
    KvArxGetNextMarca(marca);
    const AcGePoint3d M = meio(s.BL, s.BR);
    AcDbObjectId marcaId;
    KvArxAddMarca(M, mais(M, -100.0, -150.0), marca, marcaId);
    const double w = body->getPeso();
    Linha linha(marca, 1, tipo, dimensao, L"ACO", s.L, w, w * 1, areaPintura, L"Perfil principal");
    if (!marcaId.isNull()) {
      AcDbSoftPointerId idMarca(marcaId);
      linha.AddObjId(idMarca);
    }
    KvArxAddToLista(linha);
    if (!marcaId.isNull()) body->LinkPos(marcaId);
  }

  // 8. The beam's own section, dimensioned.
  if (s.segundaVista) {
    const AcGePoint3d onde(s.BR.x + s.B / 2.0 + 800.0, s.BR.y - s.H / 2.0 - 800.0, s.BR.z);
    DrawBeamSection(onde, F, s.secao, s.kind, G, kSecaoCotada);
  }

  // 9, 10. The end connections.
  const int layout = TextoInteiro(F, 6);
  s.g1 = Real(G, 1);
  s.g2 = Real(G, 2);
  s.e = TextoInteiro(G, 27) < 0 ? 0.0 : TextoInteiro(G, 27);
  s.D = AcGeVector3d((s.f - 1.0) * s.L, 0.0, 0.0);
  DrawEndConnections(s);

  // 11 to 13. Supported beams (drilled with the view from below turned round), connectors and
  // diaphragms.
  auto giraVista = [&s] {
    KvObject* vista = nullptr;
    if (s.view2.isNull() || acdbOpenObject(vista, s.view2, AcDb::kForWrite) != Acad::eOk) return;
    vista->swapStartEnd();
    vista->close();
  };
  if (TextoInteiro(F, 10) > 0) {
    giraVista();
    DrawSupportedBeams(Lista(F, layout % 2 == 0 ? 7 : 8), body, G, F);
    giraVista();
  }
  if (Inteiro(F, 12) % 2 == 0) DrawShearConnectors(F, G, body, s.secao, s.flags);
  if (Inteiro(F, 17) % 2 == 0) DrawDiaphragms(F, G, body, s.flags);

  // 14, 15. Copes and their dimensions.
  CutBeamCopes(body, F, s.e, s.e / 2.0, s.TL, s.BL, s.TR, s.BR, G);
  cotasRecortes(s, F, G);

  // 16. The overall dimension between the two level references.
  const double abaixo = TextoInteiro(F, 10) != 0 ? 200.0 : 0.0;
  resbuf* refA = Lista(G, 21);
  resbuf* refB = Lista(G, 22);
  AcGePoint3d offA, offB;
  LerPonto(refA, 0, offA);
  LerPonto(refB, 0, offB);
  const double a = Real(refA, 1);
  const double b = Real(refB, 1);
  const AcGePoint3d PA(s.BL.x + offA.x, s.BL.y + offA.y, offA.z);
  const AcGePoint3d PB(s.BR.x + offB.x, s.BR.y + offB.y, offB.z);
  cotaLigada(body, PA, PB, mais(s.BR, 0, -(250.0 + abaixo)),
             decimal(TextoReal(F, 0) - a - b, 0).c_str());

  // 17. The name leader: "V1" (2 x).
  const std::wstring nome = std::wstring(L"\"") + texto(F, 15) + L"\" (" + texto(F, 14) + L" x)";
  const AcGePoint3d pontaNome(PA.x, PA.y - 250.0 - abaixo, PA.z);
  leaderLigado(body, pontaNome, mais(pontaNome, -100.0, 0), nome.c_str());

  // 18. The level corrections under the dimension's ends.
  const double A = GetDimArrowScaled(nullptr);
  const double Gp = GetDimGapScaled(nullptr);
  nivel(body, L"(" + decimal(-a, 0) + L")", AcDbMText::kTopRight,
        mais(PA, -A, -(Gp + 250.0 + abaixo)));
  nivel(body, L"(" + decimal(-b, 0) + L")", AcDbMText::kTopLeft,
        mais(PB, A, -(Gp + 250.0 + abaixo)));

  // 19. The setbacks of cleat-angle ends.
  const std::wstring recuo = decimal(Real(G, 7), 0);
  const bool recuoA = tipoLigacao(Lista(F, layout % 2 == 0 ? 7 : 8), m) == 0;
  const bool recuoB = tipoLigacao(Lista(F, layout % 2 == 0 ? 7 : 9), m) == 0;
  if (recuoA) cotaLigada(body, PA, s.BL, mais(s.BL, 0, -150.0), recuo.c_str());
  if (recuoB) cotaLigada(body, PB, s.BR, mais(s.BR, 0, -150.0), recuo.c_str());

  // 20. The profile leader.
  const AcGePoint3d M = meio(s.BL, s.BR);
  leaderLigado(body, M, mais(M, 0, -150.0), (std::wstring(tipo) + L" " + dimensao).c_str());

  // 21. The elevation and the view from below at the sheet's axial scale.
  AcGePoint3d S;
  body->StartPoint(S);
  body->ObjectScaleAxl(S, s.f);
  KvObject* vista = nullptr;
  if (!s.view2.isNull() && acdbOpenObject(vista, s.view2, AcDb::kForWrite) == Acad::eOk) {
    AcGePoint3d S2;
    vista->StartPoint(S2);
    vista->ObjectScaleAxl(AcGePoint3d(S.x, S2.y, S.z), s.f);
    vista->close();
  }
  body->hideEixo();
  body->close();
  s.beam = nullptr;

  // 22. The bolt summary.
  if (s.flags % 2 != 0) ListaParafusosViga(s.bolts);
  // 23. The list closes with ListaViga.
  return true;
}
