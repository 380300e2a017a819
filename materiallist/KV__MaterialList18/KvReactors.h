#pragma once
// Keeping lists and marks consistent through the host's own editing: a persistent reactor in
// every drawing notes which lists and marks a command copies or erases, and an editor
// reactor repairs the rows when the command ends.
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectId.h"
#include "ed/AcApDocument.h"

class KV__MATERIALLIST18_API KV__EntityReator : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(KV__EntityReator);

  KV__EntityReator() = default;
  ~KV__EntityReator() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void copied(const AcDbObject* dbObj, const AcDbObject* newObj) override;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;
  void modified(const AcDbObject* dbObj) override;

  // Not filed: a drawing always opens with the reactor listening.
  int m_suspenso = 0;
};

class KV__MATERIALLIST18_API KV__EditorReator : public AcEditorReactor {
 public:
  KV__EditorReator() = default;
  ~KV__EditorReator() override = default;

  void commandEnded(const ACHAR* cmdStr) override;
  void commandCancelled(const ACHAR* cmdStr) override;
  void commandFailed(const ACHAR* cmdStr) override;
  void beginWblock(AcDbDatabase* to, AcDbDatabase* from,
                   const AcGePoint3d*& insertionPoint) override;
  void beginWblock(AcDbDatabase* to, AcDbDatabase* from, AcDbObjectId blockId) override;
  void beginWblock(AcDbDatabase* to, AcDbDatabase* from) override;
  void abortWblock(AcDbDatabase* to) override;
  void endWblock(AcDbDatabase* to) override;

  virtual void RepairAfterCommand();

  void NoteCopiedMarca(AcDbObjectId source, AcDbObjectId copy);
  void NoteErasedMarca(AcDbObjectId marca, AcDbObjectId lista);
  void NoteCopiedLista(AcDbObjectId copy);
  void NoteErasedLista(AcDbObjectId lista);
  bool isMarcaCopy(AcDbObjectId id) const { return m_copiasMarcas.contains(id); }

  int m_marcasCopiadas = 0;
  int m_marcasApagadas = 0;
  int m_wblock = 0;
  int m_listasCopiadas = 0;
  int m_listasApagadas = 0;

 private:
  void repairCopiedMarcas();
  void repairErasedMarcas();
  void repairCopiedListas();
  void repairErasedListas();

  AcDbObjectIdArray m_marcasApagadasIds{0, 8};
  AcDbObjectIdArray m_listasDasMarcas{0, 8};
  AcDbObjectIdArray m_origensMarcas{0, 8};
  AcDbObjectIdArray m_copiasMarcas{0, 8};
  AcDbObjectIdArray m_copiasListas{0, 8};
  AcDbObjectIdArray m_listasApagadasIds{0, 8};
  AcDbObjectIdArray m_copiasDoComando{0, 8};
};

// The drawing's entity reactor, made with its dictionary on first use; null without a
// working drawing.
KV__MATERIALLIST18_API AcDbObjectId GetEntityReator();
// Attaches the drawing's entity reactor to a list or a mark (once).
KV__MATERIALLIST18_API Acad::ErrorStatus AddPersistentReactorToEnt(AcDbObjectId id);
KV__MATERIALLIST18_API void SuspendEntityReator();
KV__MATERIALLIST18_API void ResumeEntityReator();
KV__MATERIALLIST18_API void InstallEditorReator();
KV__MATERIALLIST18_API void RemoveEditorReator();
KV__MATERIALLIST18_API KV__EditorReator* editorReator();
