#pragma once
// The purlin drawing's settings kept in terca.cfg (dimension style, horizontal scale) and the
// two base distances that grow with the dimension scale.
#include "GeraTerca18/GeraTercaExport.h"
#include "KV_MorIX/KvString.h"
#include "db/AcDbSymbolTable.h"

class GERATERCA18_API TercaCfg {
 public:
  TercaCfg();
  TercaCfg(const TercaCfg& other);
  TercaCfg& operator=(const TercaCfg& other);
  virtual ~TercaCfg();

  void CriaDimStyleRec();
  void CopiaDimStyleCorrente();
  int AplicaDimStyle();
  double GetOffset() const;
  double GetDimStep() const;
  int Carrega();
  int Salva();
  // RUVADID2010 + "\Terca\terca.cfg".
  static KvString Caminho();

  AcDbDimStyleTableRecord* DimStyleRec = nullptr;
  int HorScaleType = 0;
  double HorScale = 4000.0;
  double Offset = 10.0;
  double DimStep = 7.0;
  KvString DimStyle;
  KvString LayerPerfil;
};

// 0 (eOk) when the working database's style of that name opened in the mode.
GERATERCA18_API Acad::ErrorStatus OpenDimStyleRecord(const wchar_t* name,
                                                     AcDbDimStyleTableRecord*& record,
                                                     AcDb::OpenMode mode);
GERATERCA18_API int HasDimStyle(const wchar_t* name);

// The plug-in's texts by string-table entry.
GERATERCA18_API KvString TextoTerca(unsigned int id);
