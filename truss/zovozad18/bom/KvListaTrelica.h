#pragma once
// The truss bill of materials: equal bars grouped into one row each and marked, one row per
// group of equal plates and one per bolt diameter, written through the list interface.
#include "KV__MaterialList18/CCountMarca.h"
#include "KV__MaterialList18/Linha.h"
#include "zovozad18/RezuvidExport.h"
#include "zovozad18/dialogs/CfgTrel.h"
#include "zovozad18/settings/TextBuffer.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"

// A value per entity, computed once in a run (the bars' lengths).
class ZOVOZAD18_API EntityValueList {
 public:
  EntityValueList() = default;
  ~EntityValueList();
  EntityValueList(const EntityValueList&) = delete;
  EntityValueList& operator=(const EntityValueList&) = delete;

  // 1, or 0 when memory fails.
  int Add(const ads_name ent, double value);
  // The 1-based position of the entity's node with its value; 0 when it is not there.
  int Find(const ads_name ent, double& value) const;
  int Count() const { return m_count; }

 private:
  struct Node {
    ads_name ent;
    double value;
    Node* next;
  };
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  int m_count = 0;
};

// Bolts counted per diameter, in the order the diameters came up.
class ZOVOZAD18_API BoltCountList {
 public:
  BoltCountList() = default;
  ~BoltCountList() { Clear(); }
  BoltCountList(const BoltCountList&) = delete;
  BoltCountList& operator=(const BoltCountList&) = delete;

  void Add(int diametro, int quantidade);
  int Count() const { return m_count; }
  // Node i's diameter and count, and the grip and material the user gives for the diameter.
  // False for an index out of range.
  bool GetAt(int i, int& diametro, int& quantidade, double& grip, wchar_t* material,
             size_t tamanho) const;
  void Clear();
  // The grip dialog of a diameter: grip 0 and "A307" unless the user gives others, also when
  // the dialog cannot be shown (then told).
  static void PedeGrip(int diametro, double& grip, wchar_t* material, size_t tamanho);

 private:
  struct Node {
    int diametro;
    int quantidade;
    double reservado;
    Node* next;
  };
  Node* m_head = nullptr;
  int m_count = 0;
};

// The mark counter the truss lists number rows and marks with; it keeps its value between runs.
ZOVOZAD18_API CCountMarca& ContadorMarcasTrelica();

// The list run. A point at the origin asks where a new list goes (written back); run mode 0
// leaves out members drawn in a section view. RTNORM when done, cancelled or with nothing to
// list; RTERROR for no ids, a cancelled point or a list that does not open; 1 when the prompt
// for bars to join is cancelled.
ZOVOZAD18_API int CreateListFromIds(AcArray<AcDbObjectId> ids, AcGePoint3d& ponto,
                                    const wchar_t* titulo, int modo);
// Run "c:crialsttrel" and hand out the id of the list the last completed run made (null when
// none), which is then forgotten. Under ListaSemPerfDuplo every built-up bar gets a second mark
// and its group an extra row. RTNORM.
ZOVOZAD18_API int ListaResumo(AcDbObjectId& lista);
ZOVOZAD18_API int ListaSemPerfDuplo(AcDbObjectId& lista);

// The kinds made of two profiles joined.
ZOVOZAD18_API int IsPerfilDuplo(int tipoPerfil);

// A bar's length, weight and painting area as the list counts them; 0 for an entity that
// cannot be opened.
ZOVOZAD18_API double ComprimentoBarra(ads_name ent);
ZOVOZAD18_API double PesoBarra(ads_name ent);
ZOVOZAD18_API double AreaPinturaBarra(ads_name ent);

// The profile and dimension texts of a row for the current bar record (lido: whether the
// record of the bar was read); the member's own texts for kinds without a table entry.
ZOVOZAD18_API void TextosLinhaBarra(ads_name barra, bool lido, TextBuffer& perfil,
                                    TextBuffer& dimensoes);

// Row builders: a null weight or area is the reference bar's own.
ZOVOZAD18_API int AdicionaLinhaBarras(ads_name barra, TextBuffer* marcas, int numMarcas,
                                      const wchar_t* textoMarca, int quantidade, double comprimento,
                                      const double* peso, const double* area, int tipoBarra);
ZOVOZAD18_API int CriaMarcaBarra(ads_name barra, const wchar_t* textoMarca, TextBuffer& handle, int,
                                 const PosicaoMarca* tabela);
ZOVOZAD18_API int AdicionaLinhaPerfDuplo(ads_name barra, TextBuffer* marcas1, TextBuffer* marcas2,
                                         int numBarras, const wchar_t* textoMarca, int quantidade,
                                         double comprimento, const double* peso, const double* area,
                                         int tipoBarra);

// Whether the current bar record was read from the bar last read into it.
ZOVOZAD18_API bool LeBarraCorrente(ads_name ent);
