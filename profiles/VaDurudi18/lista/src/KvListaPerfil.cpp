#include "VaDurudi18/lista/KvListaPerfil.h"

#include <cwchar>

#include "KV_MorIX/KvString.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "zovozad18/barra/KvXDataBarra.h"

namespace {

// Whatever happens after the list was opened, it is closed again.
struct ListaAberta {
  ~ListaAberta() { KvArxCloseLista(); }
};

}  // namespace

int AdicionaListaPerfil(AcGePoint3d ponto, int quantidade, AcDbObjectId membro,
                        AcDbObjectId& marca) {
  marca = AcDbObjectId::kNull;
  const double escala = GetScale();
  CCountMarca contador;

  // The bar record's texts; without them the member's own.
  wchar_t perfil[256] = L"", dimensoes[256] = L"";
  tagKV_GBARRA barra{};
  KvString textoPerfil, textoDimensoes;
  const bool temTextos =
      GetXDataEntKvObject(membro, &barra) && GetDimAndPerfText(barra, textoPerfil, textoDimensoes);

  KvObject* objeto = nullptr;
  if (acdbOpenObject(objeto, membro, AcDb::kForRead) != Acad::eOk) return RTERROR;
  if (temTextos) {
    std::wcsncpy(perfil, static_cast<const wchar_t*>(textoPerfil), 255);
    std::wcsncpy(dimensoes, static_cast<const wchar_t*>(textoDimensoes), 255);
  } else {
    objeto->getPerfil(perfil);
    objeto->getDimensoes(dimensoes);
  }

  int novaLista = 1, modo = 0;
  AcDbObjectId lista;
  wchar_t conjunto[128] = L"Perfil";
  if (KvArxConnectLista(novaLista, lista, modo, conjunto, contador, quantidade) != -1) {
    objeto->close();
    return 0;
  }
  const double comprimento = objeto->getComprimentoReal();
  AcGePoint3d posicao = ponto - AcGeVector3d(0.0, comprimento + 100.0, 0.0);
  if (KvArxOpenLista(novaLista, lista, modo, conjunto, quantidade, contador, posicao) == 0) {
    objeto->close();
    return 0;
  }
  ListaAberta aberta;
  wchar_t textoMarca[32] = L"";
  if (KvArxGetNextMarca(textoMarca) == 0) {
    objeto->close();
    return 0;
  }
  AcGePoint3d p0, p1, p2, p3;
  objeto->GetLimitPointsOfFaces(p0, p1, p2, p3);
  KvArxAddMarca(p0, AcGePoint3d(p0.x - 10.0 * escala, p0.y + 10.0 * escala, 0.0), textoMarca,
                marca);

  Linha linha(textoMarca, 1, perfil, dimensoes, L"ACO", comprimento, objeto->getPeso(),
              objeto->getPeso(), objeto->getAreaPintura(), nullptr);
  objeto->close();
  AcDbSoftPointerId idMarca(marca);
  linha.AddObjId(idMarca);
  return KvArxAddToLista(linha) == -1 ? -1 : 0;
}
