#pragma once
// Half of a parabolic arched truss: the state the dialog edits, the module layout, the data
// and settings files and the drawing.
#include <string>

namespace arco {

constexpr int kMaxModulos = 100;

struct Estado {
  std::wstring pasta;  // root + "\rezuvid\arco\"
  std::wstring vao, flecha, h, vestir, modulo, qtd, pos, editMod, altura, cotovelo;
  int vaoI = 0, flechaI = 0, agua = 0, meioArco = 0, vestirOn = 0, cotarOn = 0;
  int alturaI = 0, cotoveloI = 0;
  int modulos[kMaxModulos + 1] = {};  // positions 1 to 100; the list ends at the first 0
  bool temArquivo = false;
  std::wstring arquivo;
};

Estado& estado();

// Everything as a run of the command starts it, the settings read again.
void Reinicia();
void CalculaAgua();
// 1 when the layout ran to its end (the list tile is refilled), 0 when it stopped early.
int LayoutPorComprimento(int m);
int LayoutPorQuantidade(int n);
void Distribui(int n);
int NumModulos();
// The module edit of the list: false when refused.
bool EditaModulo(int p, int v);
// The accept check's message, or null when the values pass.
const wchar_t* Checa(int vestirOn);
// The list tile's line of a position.
std::wstring LinhaLista(int i);

// Files.
void LeConfig();
bool GravaConfig();
bool GravaArquivo();
// The values of a data file; false when it is not one (the values then stay).
bool CarregaArquivo(const std::wstring& nome);
void DialogoArquivos();
int DialogoConfig();

// The dialog; RTNORM when it ran.
int DialogoPrincipal();
// False when the insertion point was not given: nothing is drawn.
bool Desenha();

// The arc function of the parabola y = -f u^2 and its search, exposed for the benchmark.
double G(double u, double f);
double Procura(double u, double alvo, double f, long* avaliacoes = nullptr);

}  // namespace arco
