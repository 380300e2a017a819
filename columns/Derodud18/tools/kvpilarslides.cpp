// kvpilarslides PILARES.slb BASEP.slb: writes the column dialogs' pictures into the two slide
// libraries: the column kinds, each kind's lattice patterns, and the base plates. A library
// that exists already keeps the slides it holds (the base-plate module writes its chord
// pictures into PILARES too); ours replace those of the same name.
#include <cstdio>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "gi/Slide.h"

namespace {

using kvgi::SlideRecord;
using Kind = SlideRecord::Kind;

// Draws small line pictures as lists of colour and vector records on a 300 by 400 canvas and
// stores them, by name, in two slide libraries. Tipo, Rezuviddo, Chapa and ChapasBC each fill a
// Desenho and hand back its slide; Faces supplies the column outline the first two share. main
// pairs the slides with their names and passes each set to Escreve, which reads the existing
// library, merges the two sets in memory and then rewrites the whole file.
constexpr int kLargura = 300, kAltura = 400;

struct Desenho {
  kvgi::Slide slide;
  Desenho() {
    slide.highX = kLargura;
    slide.highY = kAltura;
    slide.aspect = static_cast<double>(kLargura) / kAltura;
  }
  void cor(int c) { slide.records.push_back({Kind::kColor, {c, 0, 0, 0}}); }
  // Adding 0.5 before the cast rounds to the nearest unit, 176.67 becoming 177. This needs
  // coordinates from zero up, because the cast truncates toward zero.
  void linha(double x0, double y0, double x1, double y1) {
    slide.records.push_back({Kind::kVector,
                             {static_cast<int>(x0 + 0.5), static_cast<int>(y0 + 0.5),
                              static_cast<int>(x1 + 0.5), static_cast<int>(y1 + 0.5)}});
  }
  void retangulo(double x0, double y0, double x1, double y1) {
    linha(x0, y0, x1, y0), linha(x1, y0, x1, y1), linha(x1, y1, x0, y1), linha(x0, y1, x0, y0);
  }
};

// The two faces of a column kind (0 constant, 1 right side sloping in, 2 left side sloping
// out), from y = 30 to 370.
constexpr double kPe = 30, kTopo = 370;
// Kind 2 runs from x = 110 at the foot to 60 at the top: at y = 200 it gives 110 - 50 * 170 / 340
// = 85.
double esquerda(int tipo, double y) {
  return tipo == 2 ? 110 - 50 * (y - kPe) / (kTopo - kPe) : 110;
}
double direita(int tipo, double y) {
  return tipo == 1 ? 190 - 40 * (y - kPe) / (kTopo - kPe) : 190;
}

void Faces(Desenho& d, int tipo) {
  d.cor(7);
  d.linha(esquerda(tipo, kPe), kPe, esquerda(tipo, kTopo), kTopo);
  d.linha(direita(tipo, kPe), kPe, direita(tipo, kTopo), kTopo);
  d.linha(esquerda(tipo, kPe), kPe, direita(tipo, kPe), kPe);
  d.linha(esquerda(tipo, kTopo), kTopo, direita(tipo, kTopo), kTopo);
  // The base plate.
  d.linha(esquerda(tipo, kPe) - 20, kPe - 8, direita(tipo, kPe) + 20, kPe - 8);
}

kvgi::Slide Tipo(int tipo) {
  Desenho d;
  Faces(d, tipo);
  // The web of a solid column.
  d.cor(8);
  for (double y = kPe + 20; y < kTopo; y += 40)
    d.linha(esquerda(tipo, y), y, esquerda(tipo, y) + 20, y + 20);
  return d.slide;
}

// Pattern 1..7 of the lattice in three modules; 0: the solid column.
kvgi::Slide Rezuviddo(int tipo, int padrao) {
  if (padrao == 0) return Tipo(tipo);
  Desenho d;
  Faces(d, tipo);
  d.cor(1);
  const int modulos = 3;
  // 340 / 3 = 113.33, so the modules meet at y = 143.33 and 256.67.
  const double passo = (kTopo - kPe) / modulos;
  auto e = [tipo](double y) { return esquerda(tipo, y); };
  auto r = [tipo](double y) { return direita(tipo, y); };
  for (int k = 0; k < modulos; ++k) {
    const double y0 = kPe + k * passo, y1 = y0 + passo, ym = (y0 + y1) / 2;
    bool montante = true;
    switch (padrao) {
      case 1:
      case 2:
        // Pattern 1 starts on the left in modules 0 and 2 and on the right in module 1; pattern 2
        // is its mirror. Each diagonal starts where the previous one ended, which gives one
        // zigzag.
        if ((k % 2 == 0) == (padrao == 1))
          d.linha(e(y0), y0, r(y1), y1);
        else
          d.linha(r(y0), y0, e(y1), y1);
        break;
      case 3:
        d.linha(e(y0), y0, r(y1), y1);
        break;
      case 4:
        d.linha(r(y0), y0, e(y1), y1);
        break;
      case 5:
        d.linha(e(y0), y0, r(ym), ym), d.linha(r(ym), ym, e(y1), y1);
        montante = false;
        break;
      case 6:
        d.linha(r(y0), y0, e(ym), ym), d.linha(e(ym), ym, r(y1), y1);
        montante = false;
        break;
      default:
        d.linha(e(y0), y0, r(y1), y1), d.linha(r(y0), y0, e(y1), y1);
        break;
    }
    // The last module gets no horizontal because Faces has already drawn the top edge.
    if (montante && k + 1 < modulos) d.linha(e(y1), y1, r(y1), y1);
  }
  return d.slide;
}

// A base plate in plan with the chords on it: two channels, two angle pairs or one I.
kvgi::Slide Chapa(int cordas) {
  Desenho d;
  d.cor(7);
  d.retangulo(30, 80, 270, 320);
  d.cor(3);
  if (cordas == 2) {
    d.retangulo(100, 110, 200, 125), d.retangulo(100, 275, 200, 290);
    d.retangulo(145, 125, 155, 275);
  } else {
    for (double y : {110.0, 250.0}) {
      const double y1 = y + 40;
      if (cordas == 1) {
        d.linha(70, y, 70, y1), d.linha(70, y, 230, y), d.linha(70, y1, 230, y1);
      } else {
        // The horizontal legs lie on the outer side of each pair, at y = 110 and y = 290, and stop
        // at x = 140 and 160, leaving a gap of 20 between the angles.
        d.linha(70, y, 70, y1), d.linha(70, y == 110 ? y : y1, 140, y == 110 ? y : y1);
        d.linha(230, y, 230, y1), d.linha(230, y == 110 ? y : y1, 160, y == 110 ? y : y1);
      }
    }
  }
  d.cor(1);
  for (double x : {60.0, 240.0})
    for (double y : {100.0, 300.0}) d.retangulo(x - 6, y - 6, x + 6, y + 6);
  return d.slide;
}

// Plates B and C in elevation on the base plate.
kvgi::Slide ChapasBC() {
  Desenho d;
  d.cor(7);
  d.retangulo(30, 60, 270, 80);
  d.cor(3);
  d.retangulo(60, 80, 75, 300), d.retangulo(225, 80, 240, 300);
  d.cor(2);
  d.retangulo(75, 80, 225, 95);
  return d.slide;
}

std::wstring Minusculas(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

bool Escreve(const std::wstring& biblioteca,
             const std::vector<std::pair<std::wstring, kvgi::Slide>>& nossos) {
  std::vector<std::pair<std::wstring, std::string>> todos;
  std::vector<std::wstring> existentes;
  if (kvgi::readSlideLibraryNames(biblioteca, existentes) == kvgi::kSlideOk) {
    // Drops the four characters of ".slb", so that a slide is addressed as PILARES(almcheia), the
    // library(slide) form.
    const std::wstring raiz = biblioteca.substr(0, biblioteca.size() - 4);
    for (const std::wstring& nome : existentes) {
      bool nosso = false;
      for (const auto& n : nossos) nosso = nosso || Minusculas(n.first) == Minusculas(nome);
      kvgi::Slide s;
      if (!nosso && kvgi::readSlide(raiz + L"(" + nome + L")", s) == kvgi::kSlideOk)
        todos.emplace_back(nome, kvgi::slideBytes(s));
    }
  }
  for (const auto& n : nossos) todos.emplace_back(n.first, kvgi::slideBytes(n.second));
  // The bytes are complete before fopen truncates the file: the old slides have been read by then,
  // and an empty result leaves the old library as it was.
  const std::string bytes = kvgi::slideLibraryBytes(todos);
  if (bytes.empty()) return false;
  const std::string caminho(biblioteca.begin(), biblioteca.end());
  FILE* f = std::fopen(caminho.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that the file is closed after a short write too, and a
  // failure while flushing counts as a failed write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kvpilarslides PILARES.slb BASEP.slb\n");
    return 2;
  }
  std::vector<std::pair<std::wstring, kvgi::Slide>> pilares = {{L"almcheia", Tipo(0)},
                                                               {L"rezuvid1", Tipo(1)},
                                                               {L"rezuvid2", Tipo(2)},
                                                               {L"chbaseu", Chapa(1)},
                                                               {L"chbasel", Chapa(3)}};
  // The number each pattern index gets in its slide name; 6 and 7 are skipped, so index 5 of the
  // first kind becomes geo1_8.
  const int numeros[8] = {1, 2, 3, 4, 5, 8, 9, 10};
  for (int tipo = 0; tipo < 3; ++tipo)
    for (int padrao = 0; padrao < 8; ++padrao)
      pilares.emplace_back(
          L"geo" + std::to_wstring(tipo + 1) + L"_" + std::to_wstring(numeros[padrao]),
          Rezuviddo(tipo, padrao));
  const std::string a = argv[1], b = argv[2];
  // A failure on the first library keeps the second from being tried; a failure on the second
  // leaves the first already rewritten.
  if (!Escreve(std::wstring(a.begin(), a.end()), pilares) ||
      !Escreve(std::wstring(b.begin(), b.end()),
               {{L"chbase", Chapa(2)}, {L"chbase1", ChapasBC()}})) {
    std::fprintf(stderr, "kvpilarslides: cannot write the libraries\n");
    return 1;
  }
  return 0;
}
