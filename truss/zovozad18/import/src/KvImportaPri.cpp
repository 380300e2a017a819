// The plane model drawn bar by bar: a known section as the profile member of its kind, an
// unknown one as a line between the bar's nodes.
#include <new>
#include <string>

#include "KvArquivoTarvo.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbLine.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/barra/KvDesenhaBarra.h"
#include "zovozad18/import/KvImportaTarvo.h"
#include "zovozad18/import/PriLeitor.h"

namespace {

void desenha(const PriBarra& p) {
  tagKV_GBARRA barra = {};
  ClearBarra(barra);
  for (int i = 0; i < 7; ++i) barra.dim[i] = p.d[i];
  barra.tipoPerfil = p.tipoPerfil;
  barra.tipoBarra = static_cast<KvObject::TipoBarra>(p.tipoBarra);
  barra.posicao = p.posicao;
  // The model is flat, so both ends get z = 0.
  barra.startPoint = AcGePoint3d(p.xIni, p.yIni, 0.0);
  barra.endPoint = AcGePoint3d(p.xFim, p.yFim, 0.0);
  // Null layer and linetype ids name no particular ones, and colour 256 is the host's by-layer
  // colour.
  barra.entityData.layerId = AcDbObjectId::kNull;
  barra.entityData.linetypeId = AcDbObjectId::kNull;
  barra.entityData.colorIndex = 256;
  // A type of -1 marks a section that was not recognised.
  if (p.tipoPerfil != -1) {
    DesenhaOuSubstituiBarra(&barra, nullptr, 0);
    return;
  }
  auto* linha = new AcDbLine(barra.startPoint, barra.endPoint);
  AcDbObjectId id;
  if (append(linha, id))
    linha->close();
  else
    delete linha;
}

int importa(const wchar_t* base) {
  PriLeitor leitor;
  // One reader is carried through the steps and gathers the model file by file, so their order
  // matters. A missing or refused file stops before anything is drawn, and the RTNORM keeps
  // KvImport from adding a second message to the alert.
  for (int passo = 0; passo < PriLeitor::kPassos; ++passo) {
    std::string bytes;
    if (!kvtarvo::LeArquivo(std::wstring(base) + PriLeitor::Extensao(passo), bytes)) {
      acedAlert(PriLeitor::AlertaAusente(passo).c_str());
      return RTNORM;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (const wchar_t* alerta = leitor.Le(passo, b, bytes.size())) {
      acedAlert(alerta);
      return RTNORM;
    }
  }
  // The lists designacoes, valida and noInexistente run parallel to barras: index k speaks of the
  // same bar in each.
  for (std::size_t k = 0; k < leitor.barras.size(); ++k)
    InterpretaPerfilTarvo(leitor.designacoes[k].c_str(), leitor.barras[k]);
  for (std::size_t k = 0; k < leitor.barras.size(); ++k) {
    // A bar with a missing node is reported, counted from 1, and skipped while the others are
    // still drawn.
    if (!leitor.valida[k]) {
      acutPrintf(L"\nBarra %d: nó %d inexistente.", static_cast<int>(k + 1),
                 leitor.noInexistente[k]);
      continue;
    }
    desenha(leitor.barras[k]);
  }
  return RTNORM;
}

}  // namespace

int ImportaPri(const wchar_t* base) {
  if (!base) return RTERROR;
  // Running out of memory is turned into an error code here instead of passing up to the host.
  // Bars drawn before that moment stay in the drawing.
  try {
    return importa(base);
  } catch (const std::bad_alloc&) {
    acutPrintf(L"\nMemoria insuficiente.");
    return RTERROR;
  }
}
