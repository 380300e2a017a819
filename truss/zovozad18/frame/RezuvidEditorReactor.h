#pragma once
// Keeps the user's system variables, layer and coordinate system while the module's AutoLISP
// functions run host commands.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeMatrix3d.h"

class ZOVOZAD18_API RezuvidEditorReactor : public AcEditorReactor {
 public:
  RezuvidEditorReactor() = default;
  ~RezuvidEditorReactor() override;

  void commandWillStart(const ACHAR* cmdStr) override;
  void commandEnded(const ACHAR* cmdStr) override;
  void commandCancelled(const ACHAR* cmdStr) override;
  void commandFailed(const ACHAR* cmdStr) override;

  // Around each of the module's AutoLISP calls, in pairs: the outermost runs in the world
  // coordinate system and gets the current layer back.
  void BeginLispCall();
  void EndLispCall();

  int lispDepth() const { return m_lispDepth; }
  int commandDepth() const { return m_commandDepth; }

 private:
  void commandOver();

  int m_lispDepth = 0;
  int m_commandDepth = 0;
  resbuf m_cmdecho{}, m_attdia{}, m_clayer{}, m_blipmode{}, m_osmode{}, m_dimassoc{};
  resbuf m_layerDaChamada{};
  AcGeMatrix3d m_ucsDaChamada;
  bool m_ucsPendente = false;
};
