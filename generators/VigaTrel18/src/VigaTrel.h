#pragma once
// The lattice purlin: its state across runs, the member table and the computations that fix
// the purlin before it is drawn.
#include <string>

#include "KV__MaterialList18/CCountMarca.h"
#include "db/AcDbObjectId.h"

namespace vt {

enum Telha { kBarro = 0, kFibro = 1, kMetalica = 2 };

// kind 1 top chord angle, 2 bottom chord, 0 lacing bar (size = diameter, thickness 0).
struct Membro {
  double tamanho;
  double espessura;
  double massa;  // kg/m
  short tipo;
};

constexpr int kGrupos = 6;
extern const Membro kTabela[kGrupos][3];

struct Estado {
  int telha = kBarro;
  int vao = 0;
  int b = 0;
  int a = 0;
  bool temNome = false;
  std::wstring nome;
  int qtd = 0;
  int toggle = 0;
  int grupo = 0;
  int d = 0;
  int n = 0;
  // Where the rows go.
  int novaLista = 0;
  AcDbObjectId lista;
  int modo = 0;
  wchar_t conjunto[128] = {};
  CCountMarca marca;
  // This run's members, after the tile adjustment.
  Membro efetivo[3] = {};
};

Estado& estado();

// The group for a span and tile type, -1 for a span the tile type does not take.
int GrupoPorVao(int telha, int vao);
// The group's members with the lacing bar of 3/8 in for the sheet tiles that need it.
void MembrosEfetivos(int telha, int grupo, Membro out[3]);

struct Modulo {
  int d;
  int n;
  int vao;
};
// Needs vao - (b + 20) >= 0.
Modulo CalculaModulo(int vao, int b);
// Whether the spans leaves room for at least one lacing module.
bool ModuloCabe(int vao, int b);

// The inch fraction of a table size ("" for another value).
const wchar_t* Polegada(double mm);
// Painting perimeter of an angle, mm.
double Perimetro(double a, double t);

// The dialog; RTNORM when confirmed.
int Dialogo();
// The three views and their rows.
void DesenhaVistaLateral(const double p[3]);
void DesenhaFaceSuperior(const double v[3]);
void DesenhaCorte(const double s[3]);
// The purlin's title, as the title block shows it.
std::wstring TituloPeca();
// The rows each view ends with when the list toggle is on.
void LinhasVistaLateral(const double p[3]);
void LinhaFaceSuperior(const double v[3]);
void LinhaCorte(const double s[3]);

}  // namespace vt
