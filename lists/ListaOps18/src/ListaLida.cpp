// Snapshots of lists: selecting and reading them, rebuilding a list from them with copies of
// their marks, renaming clashing assemblies and the mark successor every operation shares.
#include <cwchar>
#include <string>

#include "KV__MaterialList18/CCountMarca.h"
#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "ListaOps18/ListaOps.h"
#include "db/AcDbDatabase.h"
#include "db/EntityLists.h"
#include "ed/Coordinates.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"

namespace {

// Reads the selected lists into memory snapshots and rebuilds lists from them through the list
// interface. Selection filters the picked objects down to lists, reading copies their lines and
// mark ids out of the drawing, and creation writes the lines into a fresh list with copied marks.
// Sources must stay in the drawing until creation has copied their marks and layout, so erasing
// comes last. The list interface works on one open list at a time, which is why creation opens and
// closes it around loose rows and assemblies. Renaming assemblies and stepping marks work on the
// snapshots and texts alone.
const wchar_t* texto(const wchar_t* t) { return t != nullptr ? t : L""; }

bool ehLista(const AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool lista = ent->isKindOf(KvMaterialList::desc());
  ent->close();
  return lista;
}

// Each mark of the line copied with the line's Item, the old ones left as they are; builds the
// row the new list gets.
void CopiarMarcas(Listas& listas) {
  for (ListaLida& lista : listas) {
    for (LinhaLida& l : lista.linhas) {
      // Built from the snapshot's own texts and numbers, so summed or converted values reach the
      // new list; only the Item comes from the source row.
      l.nova = std::make_unique<Linha>(
          l.item(), l.quantidade, l.perfil.c_str(), l.dimensoes.c_str(), l.material.c_str(),
          l.comprimento, l.pesoUnitario, l.pesoTotal, l.areaPintura, l.observacoes.c_str());
      for (const AcDbObjectId& id : l.marcas) {
        KvMarca* velha = nullptr;
        if (acdbOpenObject(velha, id, AcDb::kForRead) != Acad::eOk) continue;
        auto* nova = new KvMarca();
        AcDbObjectId novaId;
        if (!append(nova, novaId)) {
          // A mark that could not be appended does not belong to the database, so it is deleted
          // here and the row goes on without it.
          delete nova;
          velha->close();
          continue;
        }
        nova->copyFrom(velha);
        velha->close();
        // The copy also carries the reference to the old list, which is cleared before the mark
        // joins the new row.
        nova->setListaDeMaterial(AcDbSoftPointerId());
        nova->setText(l.item());
        nova->close();
        AcDbSoftPointerId soft = novaId;
        l.nova->AddObjId(soft);
      }
    }
  }
}

}  // namespace

const wchar_t* LinhaLida::item() const { return texto(origem->Item()); }

std::vector<AcDbObjectId> SelecionarListas(const wchar_t* alertPrefix) {
  std::vector<AcDbObjectId> ids;
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return ids;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  int descartados = 0;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId id;
    // The tests run left to right, so an entry without a name or an id counts as dropped just like
    // an object of another class.
    if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk || !ehLista(id)) {
      ++descartados;
      continue;
    }
    ids.push_back(id);
  }
  acedSSFree(ss);
  // Returns before the alert, so a selection without a single list ends silently.
  if (ids.empty()) return ids;
  if (descartados > 0) {
    const std::wstring alerta = std::wstring(alertPrefix) + L"Você selecionou " +
                                std::to_wstring(descartados) +
                                L" objetos que não são listas de materiais e serão descartados";
    acedAlert(alerta.c_str());
  }
  return ids;
}

Listas LerListas(const std::vector<AcDbObjectId>& ids, int* looseRows) {
  Listas listas;
  int soltas = 0;
  for (const AcDbObjectId& id : ids) {
    // The snapshot is added before the list is opened; when opening fails it stays with its id and
    // no lines, which keeps one snapshot per id.
    ListaLida& lista = listas.emplace_back();
    lista.origem = id;
    KvMaterialList* ml = nullptr;
    if (acdbOpenObject(ml, id, AcDb::kForRead) != Acad::eOk) continue;
    ml->StartPt(lista.inicio);
    lista.numEntries = ml->NumEntries();
    lista.numLinhas = ml->NumLinhas();
    lista.linhas.resize(lista.numLinhas > 0 ? lista.numLinhas : 0);
    for (int i = 0; i < lista.numLinhas; ++i) {
      LinhaLida& l = lista.linhas[i];
      l.tipo = ml->GetTypeOfLine(i);
      ml->GetLineOfTable(i, *l.origem, 0);
      Linha& r = *l.origem;
      // A header line takes only its count and its name, held in Dimensoes; the other fields keep
      // their defaults.
      if (l.tipo != 1) {
        const AcArray<AcDbSoftPointerId>& ms = r.marcas();
        for (int k = 0; k < ms.length(); ++k) l.marcas.push_back(ms[k]);
        l.comprimento = r.Comprimento();
        l.pesoUnitario = r.PesoUnitario();
        l.pesoTotal = r.PesoTotal();
        l.areaPintura = r.AreaPintura();
        l.material = texto(r.Material());
        l.perfil = texto(r.Perfil());
        l.observacoes = texto(r.Observacoes());
      }
      l.quantidade = r.Quantidade();
      l.dimensoes = texto(r.Dimensoes());
      if (l.tipo == 0) ++soltas;
    }
    ml->close();
  }
  if (looseRows != nullptr) *looseRows = soltas;
  return listas;
}

Listas LerLista(const AcDbObjectId& id) {
  if (!ehLista(id)) return {};
  return LerListas({id});
}

int RenomearConjuntosRepetidos(Listas& listas) {
  // Pointers into the snapshots let a renaming show up in later comparisons. They hold because no
  // line is added or removed meanwhile.
  std::vector<std::wstring*> nomes;
  for (ListaLida& lista : listas)
    for (LinhaLida& l : lista.linhas)
      if (l.tipo == 1) nomes.push_back(&l.dimensoes);
  int m = 0;
  for (std::size_t i = 0; i < nomes.size(); ++i)
    for (std::size_t j = i + 1; j < nomes.size(); ++j)
      if (*nomes[i] == *nomes[j]) {
        *nomes[j] += L"(" + std::to_wstring(m + 1) + L")";
        ++m;
      }
  if (m > 0) {
    const std::wstring alerta = L"Ocorreram " + std::to_wstring(m + 1) +
                                L" coincidências em nomes de conjuntos e serão acrescidos de (...)";
    acedAlert(alerta.c_str());
  }
  return m;
}

AcDbObjectId CriarListaNova(Listas& listas, bool apagarOrigens, bool noPontoDeOrigem) {
  if (listas.empty()) return AcDbObjectId();
  // Runs before the first list is opened, since assemblies are opened by name further down.
  RenomearConjuntosRepetidos(listas);
  AcGePoint3d ponto;
  if (noPontoDeOrigem) {
    ponto = listas[0].inicio;
    ponto.z = 0;
  } else {
    ads_point p;
    if (acedGetPoint(nullptr, L"Indique o ponto de inserção da nova Lista:", p) != RTNORM)
      return AcDbObjectId();
    // The picked point is in the user coordinate system (code 1) and is turned into world
    // coordinates (code 0).
    resbuf ucs{nullptr, RTSHORT, {}}, wcs{nullptr, RTSHORT, {}};
    ucs.resval.rint = 1;
    wcs.resval.rint = 0;
    ads_point w;
    acedTrans(p, &ucs, &wcs, 0, w);
    ponto.set(w[0], w[1], w[2]);
  }

  CCountMarca contador;
  AcDbObjectId nova;
  KvArxOpenLista(1, nova, 0, L"", 1, contador, ponto);
  // A placeholder row that brings the new list into being, so its id can be fetched and the real
  // rows added by reopening it. It is removed at the end.
  Linha marcador(L"zzzz", 1, L"", L"", L"", 1, 1, 1, 1, L"");
  // The interface answers -1 on success; any other answer gives up before a source has been
  // touched.
  if (KvArxAddToLista(marcador) != -1) {
    KvArxCloseLista();
    return AcDbObjectId();
  }
  ads_name ultima;
  if (acdbEntLast(ultima) == RTNORM) acdbGetObjectId(nova, ultima);
  KvArxCloseLista();

  CopiarMarcas(listas);
  bool primeira = true, conjuntoAberto = false;
  for (ListaLida& lista : listas) {
    for (LinhaLida& l : lista.linhas) {
      l.nova->setReservedRef(l.origem->reservedRef());
      switch (l.tipo) {
        case 0:
          // Loose rows need the list open in loose mode: at the very first line, because the list
          // was closed after the placeholder, and after an assembly, because rows would otherwise
          // go into it.
          if (conjuntoAberto || primeira) {
            KvArxCloseLista();
            KvArxOpenLista(0, nova, 0, L"", 1, contador, ponto);
            conjuntoAberto = false;
          }
          KvArxAddToLista(*l.nova);
          break;
        case 1:
          // The header row itself is not added; opening with the name and count creates it, and
          // the type 2 rows that follow land in it.
          KvArxOpenLista(0, nova, 2, l.dimensoes.c_str(), l.quantidade, contador, ponto);
          conjuntoAberto = true;
          break;
        default:
          KvArxAddToLista(*l.nova);
          break;
      }
      primeira = false;
    }
  }
  KvArxCloseLista();

  KvMaterialList* ml = nullptr;
  if (acdbOpenObject(ml, nova, AcDb::kForWrite) == Acad::eOk) {
    // The layout is taken over only from a single source. Joined lists, and a summary without a
    // source id, keep the layout of the new list.
    if (listas.size() == 1 && !listas[0].origem.isNull()) {
      KvMaterialList* fonte = nullptr;
      if (acdbOpenObject(fonte, listas[0].origem, AcDb::kForRead) == Acad::eOk) {
        ConfigListaMat layout;
        fonte->Config(layout);
        fonte->close();
        ml->setConfig(layout);
      }
    }
    ml->RemoveLinha(0);
    ml->close();
  }
  if (apagarOrigens) ApagarListas(listas);
  return nova;
}

void ApagarListas(Listas& listas) {
  for (ListaLida& lista : listas) {
    KvMaterialList* ml = nullptr;
    if (lista.origem.isNull() || acdbOpenObject(ml, lista.origem, AcDb::kForWrite) != Acad::eOk)
      continue;
    ml->erase(1);
    ml->close();
  }
}

void ProximaMarca(std::wstring& marca) {
  if (marca.empty()) {
    marca = L"a";
    return;
  }
  if (marca.size() > 3 && marca.compare(0, 4, L"Bolt") == 0) {
    long n = 0;
    // Digits are read up to the first other character, so Bolt3x gives Bolt4. The bound stops at
    // nine digits, which keeps n + 1 within a 32-bit long.
    for (std::size_t i = 4; i < marca.size() && iswdigit(marca[i]) && n < 100000000; ++i)
      n = n * 10 + (marca[i] - L'0');
    marca = L"Bolt" + std::to_wstring(n + 1);
    return;
  }
  CCountMarca contador;
  std::wstring copia = marca;
  // The counter wants a writable buffer, hence the copy; it then steps a to b, z to a1 and 7 to 8.
  contador.SetStartCount(copia.data());
  ++contador;
  marca = contador.GetCurrentPosition();
}
