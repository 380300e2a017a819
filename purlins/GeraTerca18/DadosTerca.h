#pragma once
// The purlin data: section, overhang, knee brace, hole pattern, the list of purlin sets, the
// drawing settings and the bill-of-materials switch, and its .kvi data file.
#include "GeraTerca18/GeraTercaExport.h"
#include "GeraTerca18/TercaCfg.h"
#include "KV_MorIX/KvString.h"
#include "KV__MaterialList18/CCountMarca.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

struct GERATERCA18_API ItemTerca {
  KvString Nome = L"T1";
  int Qtd = 1;
  int Vao = 0;
  int BE = 0;
  int BD = 0;
};

// The elements are owned; those past NumTercas are hidden, never dropped.
class GERATERCA18_API DadosTercaLista : public KvVoidPtrList {
 public:
  DadosTercaLista();
  DadosTercaLista(const DadosTercaLista&) = delete;
  DadosTercaLista& operator=(const DadosTercaLista& other);
  virtual ~DadosTercaLista();
  void SetNumTercas(unsigned int n);
  ItemTerca& Item(unsigned long i) const { return *static_cast<ItemTerca*>((*this)[i]); }

  unsigned int NumTercas = 1;

 private:
  void Limpa();
};

struct GERATERCA18_API ConexaoBom {
  int NovaLista = 1;
  AcDbObjectId Lista;
  int Modo = 0;
  wchar_t NomeConjunto[32] = L"";
  wchar_t Marca[8] = L"";
  CCountMarca Contador;
};

struct DesenhoTerca;

class GERATERCA18_API DadosTerca {
 public:
  struct RegSecao {
    double H = 0, B = 0, T = 0, AF = 0, D = 0;
    int Perfil = 0;
  };
  struct RegBeirado {
    int Usar = 0, Tipo = 0;
  };
  struct RegMaoFrancesa {
    int Usar = 0;
    double Dametro = 0.0;
    int Posicao = 0;
  };
  struct RegFuracao {
    int A = 0, B = 0, C = 0, E = 0, G = 0, LinhasCorrentes = 1;
  };

  DadosTerca();
  DadosTerca(const DadosTerca&) = delete;
  DadosTerca& operator=(const DadosTerca& other);
  virtual ~DadosTerca();

  int Salva(const wchar_t* path);
  int Carrega(const wchar_t* path);
  int Gera();
  int DesenhaTerca(int index, AcGePoint3d& ponto, int pedePonto);

  ConexaoBom* Bom = nullptr;
  KvString NomeArquivo;
  int UsarBOM = 0;
  TercaCfg Cfg;
  int Folga = 0;
  RegSecao Secao;
  RegBeirado Beirado;
  RegMaoFrancesa MaoFrancesa;
  RegFuracao Furacao;
  DadosTercaLista Lista;
};
