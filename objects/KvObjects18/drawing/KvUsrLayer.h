#pragma once
// The mapping from the suite's standard layer names ("PERFIL", "EIXO" ...) to the office's own
// layers, read from "LayersKV.cfg" (standard names) and "LayersUSR.cfg" (user records:
// name;colour;linetype;off;frozen;frozen in new viewports;locked) in the root's Prototipo folder.
#include <cstddef>

#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"

// Each name slot holds 32 characters and the terminator; the slot after the last name holds
// the end marker that list tiles look for.
constexpr int kvLayerSlotSize = 33;
constexpr const wchar_t* kvLayerTableEnd = L"NEOGDLEND";
// The trailer that ends both files.
constexpr const wchar_t* kvLayerFileTrailer = L"$IDKVLAYERFILE";

class KVOBJECTS18_API ListaLayers {
 public:
  // Reads the standard names and the user records (the last two files are the same one in
  // the library's own use); m_status tells whether it worked.
  ListaLayers(wchar_t* standardFile, wchar_t* userNameFile, wchar_t* userRecordFile);
  // Copies own their arrays.
  ListaLayers(const ListaLayers& other);
  ListaLayers& operator=(const ListaLayers& other);
  virtual ~ListaLayers();

  // Writes the user records and the trailer; 0 when the file cannot be written.
  int Save(wchar_t* file);
  int MaxLayers();

  int* m_cores = nullptr;
  int m_status = RTERROR;
  bool* m_bloqueado = nullptr;
  bool* m_desligado = nullptr;
  bool* m_congelado = nullptr;
  bool* m_congeladoNovaVp = nullptr;
  wchar_t** m_tiposLinha = nullptr;
  wchar_t** m_nomesUsr = nullptr;
  wchar_t** m_nomesPadrao = nullptr;
  wchar_t** m_nomesArqUsr = nullptr;
  int m_maxLayers = 0;

 private:
  void freeAll();
  void copyFrom(const ListaLayers& other);
};

// n slots of length characters each, all empty.
KVOBJECTS18_API void AllocStringTable(wchar_t*** table, int length, unsigned n);

KVOBJECTS18_API void UsrLayerInit();
// Loads the table once; the status of the table kept (a failed one stays kept).
KVOBJECTS18_API int UsrLayerMain();
KVOBJECTS18_API void UsrLayerExit();
// The user's layer of a standard name, made to exist in the drawing; the answer lives in a
// buffer the next call overwrites. Without a loaded table the argument itself is answered.
KVOBJECTS18_API wchar_t* KvLayerToUsr(wchar_t* name);
constexpr std::size_t kvUsrLayerBufferSize = 256;
// KvLayerToUsr's answer copied into out (size characters with the terminator, cut to fit);
// 0 when there is none.
KVOBJECTS18_API int KvUsrLayer(wchar_t* name, wchar_t* out,
                               std::size_t size = kvUsrLayerBufferSize);
KVOBJECTS18_API wchar_t* KvLoadKvLayer(wchar_t* name);
// The user's layer name of a standard name (the name itself when unmapped) copied into out,
// without making the layer exist; 0 when there is no answer.
KVOBJECTS18_API int KvUsrLayerName(const wchar_t* name, wchar_t* out,
                                   std::size_t size = kvUsrLayerBufferSize);
// A layer record for a missing name: RTNORM when it exists afterwards, RTERROR otherwise.
KVOBJECTS18_API int CreateUsrLayer(wchar_t* name, int colour, wchar_t* linetype, int off,
                                   int frozen, int frozenNewVp, int locked);
// A linetype by name, loaded from the suite's linetype file when the drawing lacks it.
KVOBJECTS18_API Acad::ErrorStatus getLinetypeIdOrLoad(wchar_t* name, AcDbObjectId& id);
