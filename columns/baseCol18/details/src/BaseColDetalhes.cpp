// The steps the plate details share, and the row of a plate in the bill of materials.
#include "BaseColDetalhes.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "base/KvConnText.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "win/Crt.h"

namespace basecoldetalhes {

// The defaults in BordaRecorte stay for whatever is not read. A line that is present but holds no
// number gives 0, not the default.
BordaRecorte leBordaRecorte() {
  BordaRecorte r;
  ACHAR caminho[300];
  baseColCaminho(L"Basecol\\baseCol.cfg", caminho, 300);
  FILE* arquivo = _wfopen(caminho, L"r");
  if (arquivo == nullptr) return r;
  // A read takes at most 9 characters, newline included, and counts as one line, so a longer line
  // in the file would shift the numbers 4 and 7.
  ACHAR linha[10];
  for (int n = 1; n <= 7; ++n) {
    if (fgetws(linha, 10, arquivo) == nullptr) break;
    if (n == 4) r.borda = _wtof(linha);
    if (n == 7) r.recorte = _wtof(linha);
  }
  fclose(arquivo);
  return r;
}

std::wstring numero(double valor) {
  ACHAR texto[64];
  kvDoubleToStr(valor, 9, texto);
  TrimLine(texto, 63);
  return texto;
}

std::wstring rotuloEspessura(double espessura) { return L"CH " + numero(espessura); }

std::wstring titulo(wchar_t letra, int pecas, int quantidade) {
  ACHAR texto[64];
  // Three bases with two pieces each give "(6x)"; a count of 0 or less gives the question mark.
  if (pecas >= 1)
    swprintf(texto, 64,
             L"CHAPA \"%lc\" (%d"
             L"x)",
             letra, pecas * quantidade);
  else
    swprintf(texto, 64, L"CHAPA \"%lc\" (?x)", letra);
  return texto;
}

void cotaAlinhada(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& linha,
                  AcDbObjectId estilo) {
  basecolviews::adiciona(new AcDbAlignedDimension(p1, p2, linha, nullptr, estilo), nullptr);
}

// Measures just the part of the distance along angulo: from (0, 0) to (50, 150) at kPi / 2 it
// reads 150, where cotaAlinhada would give the slanted length.
void cotaRotacionada(double angulo, const AcGePoint3d& p1, const AcGePoint3d& p2,
                     const AcGePoint3d& linha, AcDbObjectId estilo) {
  basecolviews::adiciona(new AcDbRotatedDimension(angulo, p1, p2, linha, nullptr, estilo), nullptr);
}

void chamada(std::initializer_list<AcGePoint3d> vertices, AcDbObjectId estilo) {
  auto* leader = new AcDbLeader();
  leader->setDimensionStyle(estilo);
  // The first vertex carries the arrowhead, so callers list the point shown first.
  for (const AcGePoint3d& v : vertices) leader->appendVertex(v);
  basecolviews::adiciona(leader, nullptr);
}

AcDbMText* textoRegua(const std::wstring& conteudo, double altura,
                      AcDbMText::AttachmentPoint fixacao, const AcGePoint3d& local) {
  auto* texto = new AcDbMText();
  texto->setContents(conteudo.c_str());
  texto->setTextHeight(altura);
  const AcDbObjectId estilo = basecolviews::estiloTexto(L"REGUA100");
  // If the style is not found, the text keeps the one it was created with.
  if (!estilo.isNull()) texto->setTextStyle(estilo);
  texto->setAttachment(fixacao);
  texto->setLocation(local);
  return texto;
}

void adicionaTexto(AcDbMText* texto) { basecolviews::adiciona(texto, L"REGUA120"); }

void listaSeConectada(int quantidade, double d1, double d2, double comprimento, double peso,
                      double area, double x, double y, const ACHAR* observacoes, double escala,
                      const ACHAR* marca) {
  // The bill-of-materials toggle sets this quantity to 0 when switched off, and then neither row
  // nor mark is made.
  if (conexaoLista().quantidade == 0) return;
  AcGePoint3d ponta(x, y, 0), posicao(x + 12 * escala, y - 12 * escala, 0);
  listaChapa(quantidade, d1, d2, comprimento, peso, area, &ponta, &posicao, observacoes, escala,
             marca);
}

}  // namespace basecoldetalhes

// Returns -1 when a list took the row and 0 when none did.
int listaChapa(int quantidade, double dim1, double dim2, double dim3, double peso,
               double areaPintura, AcGePoint3d* ponta, AcGePoint3d* posicao,
               const ACHAR* observacoes, double /*naoLido*/, const ACHAR* marca) {
  const AcGePoint3d p1(ponta->x, ponta->y, 0), p2(posicao->x, posicao->y, 0);
  AcDbObjectId idMarca;
  // The mark is made first because the row must carry its id.
  KvArxAddMarca(p1, p2, marca, idMarca);

  double d[3] = {dim1, dim2, dim3};
  // Sorting makes the result independent of the order of the arguments: 300, 12.5 and 500 give the
  // section "12.5x300" and the length 500.
  std::sort(d, d + 3);
  ACHAR dimensoes[80];
  swprintf(dimensoes, 80, L"%gx%g", d[0], d[1]);
  int aceita = 0;
  {
    // Takes the weight of one piece and then the total. The block ends the row's life before the
    // mark may be erased below.
    Linha linha(marca, quantidade, L"CH", dimensoes, L"", d[2], peso, quantidade * peso,
                quantidade * areaPintura, observacoes);
    AcDbSoftPointerId ref(idMarca);
    if (!idMarca.isNull()) linha.AddObjId(ref);
    aceita = KvArxAddToLista(linha);
  }
  if (aceita != 0) return -1;
  // A mark whose row no list took would label nothing.
  AcDbEntity* entidade = nullptr;
  if (!idMarca.isNull() && acdbOpenObject(entidade, idMarca, AcDb::kForWrite) == Acad::eOk) {
    entidade->erase();
    entidade->close();
  }
  return 0;
}
