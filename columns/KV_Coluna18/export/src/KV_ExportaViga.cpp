// One beam's connection, with the column it rests on, as the beam tools read it.
#include <cstdio>

#include "KV_Coluna18/model/KV_Modelo.h"
#include "win/Crt.h"

namespace {

// Writes one beam's connection as plain text, one unlabelled value per line, so a value is known
// only by its position. ExportaViga finds the beam and its first bolt row, opens the file, then
// writes beam, column section, bolts, angle and flags in a fixed order. The small helpers turn
// class and series codes into the words written.
const wchar_t* classeParafuso(const LinhaApoio& l) { return l.classe == 0 ? L"A307" : L"A325"; }

// Codes 1 and 3 share one word, and an unknown code still fills its line with an empty text.
const wchar_t* seriePilar(int subTipo) {
  switch (subTipo) {
    case 0:
      return L"user";
    case 1:
    case 3:
      return L"cs";
    case 2:
      return L"cvs";
    default:
      return L"";
  }
}

const wchar_t* serieViga(int subTipo) {
  static const wchar_t* const series[4] = {L"user", L"vs", L"cvs", L"cs"};
  return subTipo >= 0 && subTipo < 4 ? series[subTipo] : L"";
}

}  // namespace

bool KV_Pilar::ExportaViga(int pav, int face, const wchar_t* arquivo) {
  const KV_Viga* v = pavimentos.Dizu(pav, face);
  if (v == nullptr || arquivo == nullptr) return false;
  const KV_Apoio& a = v->apoio;
  const LinhaApoio* r0 = a.Linha(0);
  if (r0 == nullptr) return false;
  // With a single row, r1 is r0, so the second row's lines repeat the first and the line count
  // holds.
  const LinhaApoio* r1 = a.numLinhas == 2 ? a.Linha(1) : r0;
  // Opened only after the checks, since mode "w" empties an existing file.
  FILE* f = _wfopen(arquivo, L"w");
  if (f == nullptr) return false;
  const KV_CantoneiraPadrao& c = CantoneiraPadrao(r0->indiceCantoneira);
  fwprintf(f, L"%s\n", L"VIGA");
  fwprintf(f, L"%.2f\n%.2f\n%.2f\n%.2f\n%.2f\n%.2f\n0\n", v->comprimento, v->nivel, v->altura,
           v->largura, v->tf, v->tw);
  fwprintf(f, L"Zozaze v1.00\n");
  fwprintf(f, L"%.2f\n%.2f\n%.2f\n%.2f\n0\n", altura, largura, tf, tw);
  fwprintf(f, L"%d\n%.2f\n%.2f\n%.2f\n", r0->numParafusos, r0->diametro, r0->ab, r0->af);
  fwprintf(f, L"%.2f\n%.2f\n%d\n%d\n%.2f\n%d\n%.2f\n%.2f\n%.2f\n", c.aba, c.espessura,
           r0->indiceCantoneira, a.tipo, a.espessuraChapa, r0->padrao, r0->aba, r0->abaB,
           r0->espessura);
  // Comparisons print as 1 or 0: one row with lados 2 gives 0, 0, 1, 1, 0.
  fwprintf(f, L"%s\n%s\n%s\n%d\n%d\n%d\n%d\n%d\n", classeParafuso(*r0), classeParafuso(*r0),
           classeParafuso(*r1), r0->lados == 1, r1->lados == 1, r0->lados == 2, r1->lados == 2,
           r0->lados == 0);
  fwprintf(f, L"%.2f\n%d\n%.2f\n%.2f\n", r0->diametro, r0->numParafusos, r0->ab, r0->af);
  fwprintf(f, L"%.2f\n%d\n%.2f\n%.2f\n", r1->diametro, r1->numParafusos, r1->ab, r1->af);
  fwprintf(f, L"%d\n%d\n%s\n%d\n%d\n%s\n%s\n", r0->lados == 1, r0->lados == 2, seriePilar(subTipo),
           (face + rotacao) % 2 == 0 ? 2 : 1, 50, L"nil", L"nil");
  fwprintf(f, L"\n%s\n%d\n%s\n%d\n%s\n%s\n%d\n%d\n%.2f\n%.2f\n%.2f\n%s\n%s\n%s\n%d\n%s\n%d\n",
           L"S/ APDAS", 1, L"S/ lista_conect_stud", quantidade, nome, L"S/ LISTA_DIAFRAG", 1, 1,
           r0->aba, r0->abaB, r0->espessura, L"nil", L"nil", serieViga(v->subTipo), 0,
           L"S/ lista_conect_u", v->tipo + 1);
  // For tipo 2 both widths come off: 400 - 2 * 150 = 100.
  fwprintf(f, L"%.2f\n", v->tipo == 2 ? v->afastamento - 2 * v->largura : v->afastamento);
  fwprintf(f, L"%.2f\n%d\n", v->enrijecedor, v->rotacao != 0 ? 1 : 0);
  fclose(f);
  return true;
}
