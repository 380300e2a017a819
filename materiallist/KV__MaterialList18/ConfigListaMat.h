#pragma once
// The layout of a bill of materials: which columns the table shows, in which order and how
// wide, the text settings, scale and grid colour it is drawn with. Other modules build one and
// hand it to a list, so the fields keep their filed order.
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "core/Adesk.h"
#include "db/AcDbDwgFiler.h"

// One text setting: style name, height and colour index.
class KV__MATERIALLIST18_API ConfigTexts {
 public:
  ConfigTexts();

  // file 1: the configuration centre's filer (the style by name); 0: a drawing record (the
  // style by a pointer to its record in the working drawing).
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer, int file) const;
  Acad::ErrorStatus dwgInFields(Adesk::UInt16 version, AcDbDwgFiler* filer, int file);

  wchar_t m_estilo[100];
  double m_altura;
  Adesk::UInt16 m_cor;
};

// One column of the table. m_tipo says what it holds (1 LINHA ... 11 OBSERVACOES).
class KV__MATERIALLIST18_API KvDescItem {
 public:
  KvDescItem();

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Version 1 filed the width as a whole number.
  Acad::ErrorStatus dwgInFields(Adesk::UInt16 version, AcDbDwgFiler* filer);

  wchar_t m_titulo[40];
  int m_mostra;
  int m_tipo;
  double m_largura;  // before the list's scale
  int m_larguraChars;
};

class KV__MATERIALLIST18_API ConfigListaMat {
 public:
  enum Textos { kCabecalho = 0, kRodape = 1, kConjunto = 2, kLinha = 3 };
  static constexpr int kNumItens = 11;

  ConfigListaMat();
  ConfigListaMat(const ConfigListaMat& other);
  ConfigListaMat& operator=(const ConfigListaMat& other);

  // The default layout; columns already wider than their titles keep their widths.
  void Start();
  // Sum of the shown columns' widths, each first raised to what its title needs.
  double Largura();
  // The width the title of the column at that position needs in the footer text setting. A
  // footer style the working drawing lacks becomes "STANDARD".
  double TamCampo(int index);
  int TamCampoInChars(int index);
  // Only these kinds of column may be switched off.
  static int canChangeStatus(int kind);
  int canChangeStatusByIndex(int index) const;

  // The user's default layout in the configuration centre: 1 when it was written or read,
  // 0 when the section cannot be opened or holds no layout, or the file cannot be written
  // (the centre keeps the layout and tells a file it could read only in part).
  int Save() const;
  int Load();

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer, int file) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int file);

  ConfigTexts m_textos[4];
  KvDescItem m_itens[kNumItens];  // left to right
  int m_usaCabecalho;
  wchar_t m_cabecalho[100];
  int m_rodapePeso;
  int m_rodapeArea;
  int m_usaEscalaCota;
  int m_perfilComDimensoes;  // DIMENSOES shows Perfil, a blank and Dimensoes
  double m_escala;
  Adesk::UInt16 m_corBorda;
  int m_multiplicaConjunto;  // assembly rows show count and weight for every assembly

 protected:
  static const wchar_t* configSectionName();
};
