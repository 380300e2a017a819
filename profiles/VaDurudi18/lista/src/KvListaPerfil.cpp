/*
 * Enters an inserted member in a bill of materials, with lattice plates as extra rows when there
 * are any. Each entry follows the same order: read the member, connect and open the list, take the
 * next piece mark, draw the mark with its leader, then add the row tied to that mark. The member
 * stays open for reading until its values are in the row, so each early return has to close it.
 * The plain and the single-plate forms differ in where the texts come from; the latter goes
 * through the two-plate form.
 */
#include "VaDurudi18/lista/KvListaPerfil.h"

#include <cwchar>
#include <string>

#include "KV_MorIX/KvString.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/members/KvChapa.h"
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
  // The texts of the bar record count only if both calls succeed; otherwise both texts come from
  // the member, never one from each.
  const bool temTextos =
      GetXDataEntKvObject(membro, &barra) && GetDimAndPerfText(barra, textoPerfil, textoDimensoes);

  KvObject* objeto = nullptr;
  if (acdbOpenObject(objeto, membro, AcDb::kForRead) != Acad::eOk) return RTERROR;
  if (temTextos) {
    // wcsncpy adds no terminator when it fills its count, so the last of the 256 zeroed characters
    // is left alone to end the text.
    std::wcsncpy(perfil, static_cast<const wchar_t*>(textoPerfil), 255);
    std::wcsncpy(dimensoes, static_cast<const wchar_t*>(textoDimensoes), 255);
  } else {
    objeto->getPerfil(perfil);
    objeto->getDimensoes(dimensoes);
  }

  int novaLista = 1, modo = 0;
  AcDbObjectId lista;
  wchar_t conjunto[128] = L"Perfil";
  // Here success is -1, while KvArxOpenLista and KvArxGetNextMarca below report failure as 0.
  if (KvArxConnectLista(novaLista, lista, modo, conjunto, contador, quantidade) != -1) {
    objeto->close();
    return 0;
  }
  const double comprimento = objeto->getComprimentoReal();
  // The list goes below the member's point, by its length plus 100: a point at y 0 and a length of
  // 3000 put it at y -3100.
  AcGePoint3d posicao = ponto - AcGeVector3d(0.0, comprimento + 100.0, 0.0);
  if (KvArxOpenLista(novaLista, lista, modo, conjunto, quantidade, contador, posicao) == 0) {
    objeto->close();
    return 0;
  }
  // Declared only after the list has opened, so the returns above don't close a list that never
  // was, and those below can't forget to.
  ListaAberta aberta;
  wchar_t textoMarca[32] = L"";
  if (KvArxGetNextMarca(textoMarca) == 0) {
    objeto->close();
    return 0;
  }
  AcGePoint3d p0, p1, p2, p3;
  objeto->GetLimitPointsOfFaces(p0, p1, p2, p3);
  // The mark sits ten scaled units to the left of and above the first face point. With p0 at
  // (1000, 500) and a scale of 20, it goes to (800, 700).
  KvArxAddMarca(p0, AcGePoint3d(p0.x - 10.0 * escala, p0.y + 10.0 * escala, 0.0), textoMarca,
                marca);

  // The row counts one piece, so unit weight and total weight are the same figure; quantidade goes
  // to the list itself when it is connected and opened.
  Linha linha(textoMarca, 1, perfil, dimensoes, L"ACO", comprimento, objeto->getPeso(),
              objeto->getPeso(), objeto->getAreaPintura(), nullptr);
  objeto->close();
  AcDbSoftPointerId idMarca(marca);
  linha.AddObjId(idMarca);
  return KvArxAddToLista(linha) == -1 ? -1 : 0;
}

namespace {

// One plate row of n plates, the plate given standing for them all, its size as measured or as
// given; -1 when added.
int linhaChapas(AcDbObjectId chapa, int numChapas, double escala, double yMarca,
                AcDbObjectId& marcaChapa, const wchar_t* medidaDada) {
  // Takes its mark before opening the plate, so a failure at either step has nothing open to
  // close. The list must already be open.
  wchar_t textoChapa[32] = L"";
  if (KvArxGetNextMarca(textoChapa) == 0) return 0;
  KvChapa* placa = nullptr;
  if (acdbOpenObject(placa, chapa, AcDb::kForRead) != Acad::eOk) return 0;
  AcGePoint3d q0, q1, q2, q3;
  placa->GetLimitPointsOfFaces(q0, q1, q2, q3);
  // The mark goes to the right of the plate, but its height comes from the caller, who lines it up
  // with the member's mark.
  KvArxAddMarca(q2, AcGePoint3d(q2.x + 10.0 * escala, yMarca, 0.0), textoChapa, marcaChapa);
  // Width and thickness as whole numbers, width first: 101.6 x 6.35 gives "101x6".
  const std::wstring medida = medidaDada != nullptr
                                  ? std::wstring(medidaDada)
                                  : std::to_wstring(static_cast<int>(placa->largura())) + L"x" +
                                        std::to_wstring(static_cast<int>(placa->espessura()));
  const double peso = placa->getPeso();
  // Length and unit weight are those of one plate, total weight and painted area those of all:
  // four plates of 2.5 are entered as 2.5 and 10.
  Linha linhaChapa(textoChapa, numChapas, L"Chapa", medida.c_str(), L"ACO",
                   placa->getComprimentoReal(), peso, peso * numChapas,
                   placa->getAreaPintura() * numChapas, L"Travejamento");
  placa->close();
  AcDbSoftPointerId idMarcaChapa(marcaChapa);
  linhaChapa.AddObjId(idMarcaChapa);
  return KvArxAddToLista(linhaChapa);
}

}  // namespace

// The fractions are cut, not rounded: 50.8 by 4.75 gives "50x4". linhaChapas builds its measured
// size the same way, and the two have to agree for given and measured plates to read alike.
std::wstring MedidaChapa(double largura, double espessura) {
  return std::to_wstring(static_cast<int>(largura)) + L"x" +
         std::to_wstring(static_cast<int>(espessura));
}

int AdicionaListaPerfilTravejado(AcGePoint3d ponto, int quantidade, AcDbObjectId membro,
                                 AcDbObjectId& marca, AcDbObjectId chapa, AcDbObjectId& marcaChapa,
                                 int numChapas, const wchar_t* medida) {
  // Takes the second mark, which stays null because no second row is made.
  AcDbObjectId nenhuma;
  return AdicionaListaPerfilTravejadoCruz(ponto, quantidade, membro, marca, chapa,
                                          AcDbObjectId::kNull, marcaChapa, nenhuma, numChapas,
                                          medida, nullptr, false);
}

int AdicionaListaPerfilTravejadoCruz(AcGePoint3d ponto, int quantidade, AcDbObjectId membro,
                                     AcDbObjectId& marca, AcDbObjectId chapa,
                                     AcDbObjectId segundaChapa, AcDbObjectId& marcaChapa,
                                     AcDbObjectId& marcaSegunda, int numChapas,
                                     const wchar_t* medida, const wchar_t* medidaSegunda,
                                     bool duasLinhas) {
  // All three marks are cleared first, so an early return leaves no id from a former call in the
  // caller's variables.
  marca = AcDbObjectId::kNull;
  marcaChapa = AcDbObjectId::kNull;
  marcaSegunda = AcDbObjectId::kNull;
  const double escala = GetScale();
  CCountMarca contador;
  KvObject* objeto = nullptr;
  if (acdbOpenObject(objeto, membro, AcDb::kForRead) != Acad::eOk) return RTERROR;
  wchar_t perfil[256] = L"", dimensoes[256] = L"";
  objeto->getPerfil(perfil);
  objeto->getDimensoes(dimensoes);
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
  const AcGePoint3d fimMarca(p0.x - 10.0 * escala, p0.y + 10.0 * escala, 0.0);
  KvArxAddMarca(p0, fimMarca, textoMarca, marca);
  Linha linha(textoMarca, 1, perfil, dimensoes, L"ACO", comprimento, objeto->getPeso(),
              objeto->getPeso(), objeto->getAreaPintura(), nullptr);
  objeto->close();
  AcDbSoftPointerId idMarca(marca);
  linha.AddObjId(idMarca);
  // Rows already added are not taken back: a 0 from a plate row further down can come with the
  // member's row in the list.
  if (KvArxAddToLista(linha) != -1) return 0;
  if (numChapas <= 0) return -1;
  // Two kinds in turn: the first takes the odd one over.
  const int primeiras = duasLinhas ? (numChapas + 1) / 2 : numChapas;
  if (linhaChapas(chapa, primeiras, escala, fimMarca.y, marcaChapa, medida) != -1) return 0;
  // Five plates give rows of 3 and 2; a single plate gives 1 and 0, and the empty second row is
  // left out.
  if (!duasLinhas || numChapas / 2 <= 0) return -1;
  // The second mark is set ten scaled units below the first, level with p0, so that the two texts
  // don't fall on each other.
  return linhaChapas(segundaChapa, numChapas / 2, escala, fimMarca.y - 10.0 * escala, marcaSegunda,
                     medidaSegunda) == -1
             ? -1
             : 0;
}
