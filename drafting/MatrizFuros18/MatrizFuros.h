#pragma once
// Hole matrices: rows and columns of holes repeated in blocks along X, drilled into a member
// shown in a side view or drawn as hole symbols with axis lines, dimensions and a label.
#include <string>
#include <vector>

#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"

#include "core/Export.h"

#define MATRIZFUROS18_API KV_DLL_EXPORT

class AcDbDatabase;

// The plug-in's settings, kept in "furos.cfg".
struct MATRIZFUROS18_API MatrizFurosConfig {
  Adesk::Int32 inserirWcs = 0;
  Adesk::Int32 anguloXcs = 0;
  Adesk::Int32 modoPadrao = 1;
  Adesk::Int32 salvarUltimos = 1;
  Adesk::Int32 dimCorrente = 0;
  double primeiraCota = 10.0;
  double outrasCotas = 7.0;  // edited and stored only
  std::wstring dimStyle = L"STANDARD";

  // 0 read; 1 another header; 2 negative version; 3 later version; 5 unreadable or short.
  // Anything but 0 leaves the record as it was.
  int Load();
  // 0 written; 4 the file cannot be created (the folder is not made).
  int Save() const;
  static std::wstring Caminho();
};

// The arguments of one FurarVista call, kept so a run can be checked.
struct MATRIZFUROS18_API ChamadaFurar {
  AcGePoint3d centro;
  double profundidade = 1.0;
  double diametro = 0;
  double extra = 0;
  double angulo = 0;
  int lado = 1;
  int modo = 0;
};

// What the annotation of a run is drawn with, resolved once before the first block.
struct MATRIZFUROS18_API AnotacaoMatriz {
  AcDbObjectId estilo;       // null: current settings
  AcDbObjectId estiloLider;  // the style's "$7" child, or null
  double escala = 1.0;
  AcDbObjectId estiloTexto;
  double alturaTexto = 0;
  double gap = 0;
  bool rotuloEntreBlocos = false;
  bool cotasLinhaPorBloco = false;
};

class MATRIZFUROS18_API MatrizFuros {
 public:
  Adesk::Int32 cotar = 0;
  Adesk::Int32 insercaoMultipla = 0;
  Adesk::Int32 tipoFuro = 0;  // 0 round, 1 oblong
  Adesk::Int32 modoInsercao = 0;
  Adesk::Int32 linhas = 0;
  Adesk::Int32 colunas = 0;
  Adesk::Int32 blocos = 0;
  Adesk::Int32 posLinha = 0;
  Adesk::Int32 posColuna = 0;
  double interLinhas = 0;
  double interColunas = 0;
  double interBlocos = 0;
  MatrizFurosConfig config;
  Adesk::Int32 orientacaoOblongo = 0;  // 0 horizontal, 1 vertical
  double diametro = 0;
  double comprimento = 0;

  // Geometry.
  double Comprimento() const;  // L: the oblong length or the diameter
  double VaoColunas() const;
  double VaoLinhas() const;
  AcGePoint3d Origem(const AcGePoint3d& p) const;  // top-left hole of the first block
  AcGePoint3d OrigemBloco(const AcGePoint3d& p, int bloco) const;
  std::wstring Rotulo() const;  // "FUROS %%c20", "OBLONGO %%c22x50"

  // Drawing. Each returns the ids of everything it appended, blocks in order.
  AcDbObjectIdArray Desenha2D(const AcGePoint3d& p);
  // The member stays open for write for the whole run; the calls made are given back.
  std::vector<ChamadaFurar> Furar(const AcDbObjectId& perfil, const AcGePoint3d& p,
                                  AcDbObjectIdArray* ids = nullptr);
  AnotacaoMatriz ResolveAnotacao() const;
  void AnotaBloco(const AnotacaoMatriz& a, const AcGePoint3d& origem, int bloco,
                  AcDbObjectIdArray& ids) const;

  // Files.
  int LoadLast(const wchar_t* path);
  int SaveLast(const wchar_t* path) const;
  std::wstring CaminhoUltimos() const;

  // Prompts and the run after the dialog.
  int PedePonto(AcGePoint3d& p, bool comPalavra);
  int Executa();
};

// The angle of the current UCS about Z, false when its Z axis is not the world's.
MATRIZFUROS18_API bool AnguloUcs(double& angulo);
// The plug-in's string resource.
MATRIZFUROS18_API std::wstring TextoMatriz(unsigned int id);
// The "MatrizFuros" command.
MATRIZFUROS18_API void MatrizFurosCmd();
