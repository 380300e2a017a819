#pragma once
// The structural member entity: every member class of the suite derives from it. A member is
// stored as a placement, a section outline, holes, modifiers and links; what is drawn, snapped
// and exploded is the vertex list of its current view, one of seven lists kept by the object.
#include "KvObjects18/KvObjectsExport.h"
#include "db/AcDbEntity.h"
#include "ge/AcGeDoubleArray.h"
#include "ge/AcGeLinearEnt2d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "types/DclFuracao.h"
#include "types/KvFuro.h"
#include "types/KvGeratriz.h"
#include "types/KvObjectArray.h"
#include "types/KvObjectRecorte.h"
#include "types/KvObjectSplit.h"
#include "types/KvPlanoCorte.h"
#include "types/KvVector.h"

class AcGiWorldDraw;
class AcGiViewportDraw;
class KvConfigSection;
class KvObjectExtension;

class KVOBJECTS18_API KvObject : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvObject);

  enum KvVistas : Adesk::Int32 {
    SemVista = -1,
    Secao = 0,
    Superior = 1,
    Inferior = 2,
    Esquerda = 3,
    Direita = 4,
    VistaIndefinida = 5,  // a new object's view; as an argument, often "the object's own view"
    SecaoVerso = 6
  };
  enum KvObjectType : Adesk::Int32 { ObjetoPai = 10, ObjetoVista = 11 };
  enum TipoBarra : Adesk::Int32 {
    Barra = 0,
    Montante = 1,
    Diagonal = 2,
    BanzoInferior = 3,
    BanzoSuperior = 4,
    Dizu = 5,
    Pilar = 6,
    Gousset = 7,
    Chapa = 8,
    Terca = 9
  };
  enum Version : Adesk::Int32 { kCurrentVersion = 10 };
  enum ObjMods { ModFuros = 1, ModCortes = 2, ModRecortes = 4, ModSplits = 8, ModTodos = 15 };
  enum RecorteOutLinesOpts { RecorteRemove = 0, RecorteOculta = 1, RecorteTracejada = 2 };

  // The placement of the two axes of the current view: a reference axis and the other one
  // given relative to it.
  struct Position {
    AcGePoint3d origin;
    AcGeVector3d direction;
    double length = 0.0;
    double offset = 0.0;    // along direction x Z
    double barStart = 0.0;  // along direction, from origin
    double barEnd = 0.0;
  };

  KvObject();
  ~KvObject() override;

  // The copy owns its own parts (outlines, holes, cut planes, modifiers, extensions) and is
  // in no database.
  KvObject(const KvObject& src);
  KvObject& operator=(const KvObject& src);

  // Copies the description of another member; with all == 1 also the vertex lists, scales,
  // links, holes and cut planes.
  void CopiaDados(KvObject* src, int all);

  // ---- host entity protocol ------------------------------------------------------------
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dwgInFieldsData(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFieldsData(AcDbDwgFiler* filer) const;
  // The member's own DXF groups without the entity's common ones: a member kept inside
  // another object's record (a bar's profile).
  Acad::ErrorStatus dxfInFieldsData(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFieldsData(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus copyDataFrom(KvObject* src);

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;
  // The host's check, but inside a step that files its own undo (holes drilled) the member's
  // writes take no copy of the whole member: that copy made drilling grow with the square.
  void assertWriteEnabled(Adesk::Boolean autoUndo = true, Adesk::Boolean recordModified = true) {
    AcDbEntity::assertWriteEnabled(autoUndo && m_ownUndo == 0, recordModified);
  }
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                     AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;

  // The current view's outline as plain entities (lines, arcs, circles, polylines) that the
  // caller owns; all == 0 leaves out holes, hole bands and hole axes.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& out, int all) const;
  void PontosTrace(KvVector v, AcGePoint3d pts[4]) const;

  // ---- own virtual interface (member classes override) ------------------------------------
  virtual Acad::ErrorStatus Corte(KvObjectArray<KvVector>& contour, AcGePoint3d& side);
  virtual Acad::ErrorStatus Corte(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side, int a,
                                  int b);
  virtual Acad::ErrorStatus CorteVista(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side,
                                       KvVistas vista, int a, int b, int c);
  virtual Acad::ErrorStatus CorteVista(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side,
                                       KvVistas vista, int a, int b);
  virtual Acad::ErrorStatus CorteArestaVista(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side,
                                             KvVistas vista, int a, int b);
  // The profile and dimension texts: text holds 256 characters, longer texts are cut.
  virtual void getPerfilUsr(wchar_t* text) const;
  virtual void getPerfil(wchar_t* text) const;
  virtual void getDimensoes(wchar_t* text) const;
  virtual double getComprimento() const;
  virtual double getPeso() const;
  virtual int getLinearWeight(double& w) const;
  virtual double getArea() const;
  virtual double getAreaPintura() const;
  virtual double getPerimetro() const;
  virtual double getAltura();
  virtual double getEspessura();
  virtual double getLargura();
  virtual AcGeDoubleArray GeratrizLength();

  // ---- simple members ----------------------------------------------------------------
  // The caller's buffer must hold the name; 2 for a null buffer.
  Acad::ErrorStatus UserName(wchar_t* buf) const;
  const wchar_t* userName() const;
  Acad::ErrorStatus setUserName(const wchar_t* name);
  Acad::ErrorStatus setVista(KvVistas v);
  Acad::ErrorStatus Material(unsigned short& m) const;
  Acad::ErrorStatus setMaterial(unsigned short m);
  KvObjectType ObjectType() const;
  Acad::ErrorStatus ObjectType(KvObjectType& t) const;
  Acad::ErrorStatus setObjectType(KvObjectType t);
  Acad::ErrorStatus StartPoint(AcGePoint3d& p) const;
  const AcGePoint3d& startPoint() const;
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  Acad::ErrorStatus endPoint(AcGePoint3d& p) const;
  const AcGePoint3d& endPoint() const;
  Acad::ErrorStatus setendPoint(const AcGePoint3d& p);
  double angleSecao() const;
  Acad::ErrorStatus AngleSecao(double& a) const;
  Acad::ErrorStatus setAngleSecao(double a);
  double angleVista() const;
  Acad::ErrorStatus AngleVista(double& a) const;
  Acad::ErrorStatus setAngleVista(double a);
  Acad::ErrorStatus Comprimento(double& len) const;
  Acad::ErrorStatus setComprimento(double len);
  // In a side view the stored length is the scaled one.
  void setComprimentoReal(double len);
  Acad::ErrorStatus setZCoordIni(double z);
  Acad::ErrorStatus zCoordIni(double& z) const;
  double zCoordIni() const;
  Acad::ErrorStatus setZCoordEnd(double z);
  Acad::ErrorStatus zCoordEnd(double& z) const;
  double zCoordEnd() const;
  Acad::ErrorStatus Xscale(double& s) const;
  Acad::ErrorStatus setXscale(double s);
  Acad::ErrorStatus Yscale(double& s) const;
  Acad::ErrorStatus setYscale(double s);
  Acad::ErrorStatus Zscale(double& s) const;
  Acad::ErrorStatus setZscale(double s);
  Acad::ErrorStatus KvObjectVersion(Version& v) const;
  Acad::ErrorStatus GetSecao(KvGeratriz& g) const;
  TipoBarra tipoBarra() const;
  Acad::ErrorStatus tipoBarra(TipoBarra& t) const;
  Acad::ErrorStatus settipoBarra(TipoBarra t);
  const wchar_t* tipoBarraStr() const;
  Acad::ErrorStatus RelativeObj(AcArray<AcDbObjectId>& ids) const;
  Acad::ErrorStatus RelativeDim(AcArray<AcDbObjectId>& ids) const;
  Acad::ErrorStatus RelativePos(AcArray<AcDbObjectId>& ids) const;
  // A null array is refused with eInvalidInput.
  Acad::ErrorStatus setRelativeObj(AcArray<AcDbObjectId>* ids);
  Acad::ErrorStatus setRelativeDim(AcArray<AcDbObjectId>* ids);
  Acad::ErrorStatus setRelativePos(AcArray<AcDbObjectId>* ids);
  int isLinkedTo(const AcDbObjectId& id) const;
  int hasValidId() const;

  // Null outside 0..9.
  static const wchar_t* tipoBarraStr(TipoBarra t);
  // 1 when the name was copied (it must be shorter than size), 0 otherwise.
  static int vistaStr(KvVistas v, wchar_t* buf, unsigned size);
  int vistaStr(wchar_t* buf, unsigned size, int real) const;

  // ---- view, length and placement ------------------------------------------------------
  // With real set, a side view is derived again from the section-to-view transform; -2 names
  // no view.
  KvVistas Vista(int real = 0) const;
  Acad::ErrorStatus Vista(KvVistas& v, int real) const;
  Acad::ErrorStatus AlteraComprimento(double len);
  Acad::ErrorStatus position(Position& pos, int axisFirst) const;
  Acad::ErrorStatus setPositionNoRegen(const Position& pos, int axisFirst);
  Acad::ErrorStatus setPosition(const Position& pos, int axisFirst);

  // ---- extensions (the object owns those it holds) -------------------------------------
  // Gives ext the id after the last one held (1 for the first) and takes it over.
  Acad::ErrorStatus addKvObjectExtension(KvObjectExtension* ext);
  const KvObjectExtension* getKvObjectExtension(Adesk::UInt32 id) const;
  // The caller owns what it gets back.
  KvObjectExtension* removeKvObjectExtension(Adesk::UInt32 id);
  int modifyKvObjectExtension(Adesk::UInt32 id, const KvObjectExtension* src);
  int numKvObjectExtensions() const;

  // ---- holes and the father --------------------------------------------------------------
  Acad::ErrorStatus Furos(KvFuro& f, int relative) const;
  // Also copies the holes to every linked member that opens.
  Acad::ErrorStatus setFuros(KvFuro* f);
  AcDbObjectId getFatherId();

  // ---- view tests ----------------------------------------------------------------------
  // 0 for a section view, 2 for a side view, 1 for anything else.
  static Acad::ErrorStatus isSecao(KvVistas v);
  Acad::ErrorStatus isSecao() const;
  static int isVistaPerfil(KvVistas v);
  int isVistaPerfil() const;
  static int isInverted(KvVistas v, Acad::ErrorStatus& es);
  static int isInverted(KvVistas v);
  int isInverted(Acad::ErrorStatus& es) const;
  int isInverted() const;
  static int verifyInversion(KvVistas v1, KvVistas v2, Acad::ErrorStatus& es);
  static int verifyInversion(KvVistas v1, KvVistas v2);
  int verifyInversion(KvVistas v, Acad::ErrorStatus& es) const;
  int verifyInversion(KvVistas v) const;
  // 1 when the section angle is a whole number of quarter turns (within a small tolerance
  // on either side); k the number of quarter turns.
  int isRetRotated(int& k) const;
  int isRetRotated() const;
  void orthoRotateSec(int back);

  static const wchar_t* nomeTipoBarra(TipoBarra t);
  // -1 when no role has that name.
  static TipoBarra tipoBarra(const wchar_t* name);
  static void loadLayersIds();
  int testEixo(int preferStart);
  void updateVectorModified(AcGeVector3d& v, AcGeVector3d a, AcGeVector3d b);
  void newOffset(AcGeVector3d& v, AcGeVector3d& w, const AcArray<int>& a);

  // Cuts through the two points of a line.
  Acad::ErrorStatus Corte(const AcGeLinearEnt3d& line, AcGePoint3d& side, int a, int b);

  // ---- vertex lists --------------------------------------------------------------------
  // View 5 stands for the current view in these.
  const KvObjectArray<KvVector>* currentVertexList(KvVistas v) const;
  Acad::ErrorStatus AddVertex(const KvVector& v, KvVistas view = VistaIndefinida);
  int GetNumVertex(KvVistas view = VistaIndefinida) const;
  Acad::ErrorStatus ClearVertexes(KvVistas view = VistaIndefinida);
  int GetVector(KvVistas view, int i, KvVector& v) const;
  int GetVector(int i, KvVector& v) const;
  // These take the view literally.
  int UpdateVector(KvVistas view, int i, const KvVector& v);
  int UpdateVector(int i, const KvVector& v);
  int UpdateVectorEixo(KvVistas view, const KvVector& v);
  int GetVectorEixo(KvVistas view, KvVector& v) const;

  Acad::ErrorStatus GetPointsOfEixo(AcGePoint3d& s, AcGePoint3d& e) const;
  Acad::ErrorStatus GetPointsOfEixoBarra(AcGePoint3d& s, AcGePoint3d& e) const;
  // The member axis (which 0) or the bar axis of the current view.
  Acad::ErrorStatus GetPointsOfEixo(AcGePoint3d& s, AcGePoint3d& e, int which) const;
  Acad::ErrorStatus pontosBarra(AcGePoint3d& s, AcGePoint3d& e) const;
  Acad::ErrorStatus pontosBarraReal(AcGePoint3d& s, AcGePoint3d& e) const;
  Acad::ErrorStatus pontosBarra(AcGePoint3d& s, AcGePoint3d& e, int which) const;
  // The bar axis as a vector (zero without one), and the member's end minus its start.
  AcGeVector3d direction() const;
  AcGeVector3d directionEixo() const;
  Acad::ErrorStatus SetPointsOfEixoBarra(const AcGePoint3d& p, const AcGePoint3d& q);
  void GetLimitPointsOfFaces(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3, AcGePoint3d& p4);
  void GetLimitsPoints(AcGePoint3d& first, AcGePoint3d& second, KvVistas vista) const;
  void UpdateEixo();
  Acad::ErrorStatus updateEixoBarra(int propagate);
  // Refused when the bar would vanish or turn round.
  Acad::ErrorStatus offsetEixoBarraStart(double x, int propagate);
  Acad::ErrorStatus offsetEixoBarraEnd(double x, int propagate);
  Acad::ErrorStatus ecsZEixoOffset(double& out, int which) const;
  double ecsZEixoOffset(int which) const;
  Acad::ErrorStatus wcsDirEixoOffset(double& out, int which) const;
  double wcsDirEixoOffset(int which) const;

  // ---- measures --------------------------------------------------------------------------
  double getVolume() const;
  double Calcula_AreaGeratriz(KvGeratriz& c, double t) const;
  static AcArray<double> Calcula_LengthGeratriz(KvGeratriz& c);
  int IsProjeto() const;
  void showEixo(int show);
  void hideEixo();
  int isEixoVisible() const;

  // ---- section-to-view transforms -----------------------------------------------------
  Acad::ErrorStatus secaoToVistaXForm(AcGeMatrix3d& m) const;
  Acad::ErrorStatus secaoToVistaXForm(AcGePoint3d& p) const;
  Acad::ErrorStatus secaoToVistaXForm(AcGeVector3d& v) const;
  Acad::ErrorStatus vistaToSecaoXForm(AcGeMatrix3d& m) const;
  Acad::ErrorStatus vistaToSecaoXForm(AcGePoint3d& p) const;
  Acad::ErrorStatus vistaToSecaoXForm(AcGeVector3d& v) const;
  Acad::ErrorStatus scaleRef(AcGePoint3d& p, int inverse) const;
  Acad::ErrorStatus scaleRef(AcGeVector3d& v, int inverse) const;
  Acad::ErrorStatus scaleRef(AcGePoint2d& p, int inverse) const;
  Acad::ErrorStatus unscaleRef(AcGePoint3d& p) const;
  Acad::ErrorStatus unscaleRef(AcGeVector3d& v) const;
  Acad::ErrorStatus unscaleRef(AcGePoint2d& p) const;

  // ---- clone, view switching, queries ----------------------------------------------------
  Acad::ErrorStatus GeraClone(KvVistas vista, AcDbObjectId& id, double angle);
  Acad::ErrorStatus switchToVista(KvVistas vista);
  KvVistas GetVistaReal(int& inverted) const;
  KvVistas GetVistaReal() const;
  void hideAll();
  void showAll();
  int isHideAll() const;
  double getComprimentoReal() const;
  static KvConfigSection* GetNamesList();

  // ---- extreme points and size -------------------------------------------------------------
  // p0 (min X, max Y), p1 (min X, min Y), p2 (max X, max Y), p3 (max X, min Y) in the frame
  // turned about the start point so that the member runs along +X; nothing is written when
  // the view is neither a section nor a side view, or the outline has no counted vector.
  void GetExtremePoints(AcGePoint3d& p0, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                        int withAxis, int skipHidden) const;
  void GetExtremePoints(AcGePoint3d* pts, int withAxis, int skipHidden) const;
  // The second and third corners of the four-point form.
  void GetExtremePoints(AcGePoint3d& p1, AcGePoint3d& p2, int withAxis, int skipHidden) const;
  // The four extreme points turned back from the member's frame into the view.
  void viewExtremePoints(AcGePoint3d* e) const;
  Acad::ErrorStatus GetExtremePointsSecao(AcGePoint3d& p0, AcGePoint3d& p1, AcGePoint3d& p2,
                                          AcGePoint3d& p3) const;
  Acad::ErrorStatus GetExtremePointsSecao(AcGePoint3d* pts) const;
  double height() const;
  double width() const;
  void size(double& w, double& h) const;
  void size(AcGeVector2d& v) const;
  AcGeVector2d size() const;

  // ---- view generation -----------------------------------------------------------------
  void Gera_KvVector(AcGePoint3d& start, KvGeratriz& g, KvVistas vista, double thickness, int keep);
  void Gera_KvVector();
  void Gera_KvVector(KvVistas vista);
  void ajustaGeratriz(KvGeratriz& g) const;
  Acad::ErrorStatus ajustaGeratriz(KvVistas vista, KvGeratriz& g) const;
  // eNotApplicable, nothing changed, for a centre line without nodes.
  Acad::ErrorStatus gera_Secao(KvGeratriz& centreLine, KvGeratriz& out, double thickness);
  void gera_Vista(KvGeratriz& w, KvGeratriz& o, KvGeratriz& l, KvFuro& h);
  Acad::ErrorStatus generateEixoBarra();
  void KvVector_In(KvVistas vista, KvGeratriz& outline, KvGeratriz& lines);
  // The vectors of the hole entries of lines (numbered from first), placed as KvVector_In
  // places them, added to the view's list where a whole drawing would have them.
  void KvVector_InFuros(KvVistas vista, KvGeratriz& outline, KvGeratriz& lines, int first);
  int Testa_Top(KvGeratriz& w, int a) const;
  // What Testa_Top reads of an outline for every vertex it tries, worked out once a view.
  struct Silhouette;
  int Testa_Top(KvGeratriz& w, int a, const Silhouette& data) const;
  static int Testa_ja_existe(KvGeratriz& g, AcGeVector3d v);
  static void administra_vetores(KvGeratriz& g, AcGeVector3d v, int kind);
  // Over the straight edges of the current view, or its arcs and circles when it has none;
  // 0 for an empty view.
  double GetMinX(KvVistas vista) const;
  double GetMaxX(KvVistas vista) const;
  double GetMinY(KvVistas vista) const;
  double GetMaxY(KvVistas vista) const;
  void RegistraCorte(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side);

  // ---- corners and outline limits -------------------------------------------------------
  void GetCorners(AcGePoint3d& lt, AcGePoint3d& lb, AcGePoint3d& rt, AcGePoint3d& rb);
  // Outputs untouched when the view has no visible straight edge.
  void GetCornersOf(AcGePoint3d& lt, AcGePoint3d& lb, AcGePoint3d& rt, AcGePoint3d& rb) const;
  void AlinhaVertexes(AcArray<AcGePoint3d>& chain) const;
  int GetInterceptedObjects(AcArray<AcDbObjectId>& ids);
  int LimitsGeratriz(double& minX, double& maxX, double& maxY, double& minY);
  static void InterceptaLinhas(AcGeLinearEnt2d& line, AcArray<AcGeVector3d>& points,
                               KvGeratriz* outline);
  void AlinhaArray(AcArray<AcGeVector3d>& points, AcGeVector3d origin, AcGeVector3d direction);
  Acad::ErrorStatus ajustaFuros(KvVistas vista, KvFuro& holes, const AcGePoint3d& origin) const;
  Acad::ErrorStatus ajustaFuros(KvFuro& holes, const AcGePoint3d& origin) const;
  void ObjectScale(double x, double y, double z);
  void AuditFuros();
  void SetToProjeto(int projeto, double factor);
  void AplicaSplits();
  void AplicaCortes(int onlyEdgeOn = 0);
  Acad::ErrorStatus AplicaRecortes();
  void AplicaRepLimits();
  void AplicaCropping();

  // ---- outline geometry helpers ----------------------------------------------------------
  // Direction angle from +X in [0, 2pi).
  static double orientacao(AcGeVector3d& v);
  static void MidArco(AcGePoint3d p1, AcGePoint3d p2, double bulge, AcGePoint3d& mid);
  static int Bulge_6000(double bulge);
  int VertexBulge(KvGeratriz& g, int i, int mode) const;
  double Arco_Xtreme(KvGeratriz& g, int i, int& flag, double& x) const;
  static void Aresta_Arco(KvGeratriz& g, int i, AcGeVector3d& out, int mode);
  static void Gira_vetores(KvGeratriz& g, double angle);
  static void Gira_furacao(KvFuro& f, double angle);
  static void Mirror_vetores(KvGeratriz& g, AcGeVector3d direction);
  static void Mirror_furacao(KvFuro& f, const AcGeVector3d& point);
  static void Mirror_furacao(KvFuro& f, const AcGePoint3d& point);

  // ---- modifier-data access ------------------------------------------------------------
  int GetFuracaoByRezuvid(DclFuracao& d) const;
  void SetFuracaoByRezuvid(DclFuracao& d);

  // ---- links between members -------------------------------------------------------------
  // Father (10) to copy (11) or copy to anything linked: the two groups become one and share
  // their holes, cut planes and cut-outs. eInvalidInput when other is no member or this one.
  Acad::ErrorStatus LinkObj(AcDbObjectId& other);
  void InterLink(AcDbObjectId self, AcDbObjectId other);
  void UnLink(AcDbObjectId id);
  void UnLinkMeObj();
  // Dimensions and leaders that belong to the member; 25 when already there.
  Acad::ErrorStatus LinkDim(AcDbObjectId& id);
  Acad::ErrorStatus LinkPos(AcDbObjectId& id);
  // eInvalidInput when the id is not in the list.
  Acad::ErrorStatus removeRelObj(AcDbObjectId& id);
  Acad::ErrorStatus removeRelDim(AcDbObjectId& id);
  Acad::ErrorStatus removeRelPos(AcDbObjectId& id);
  Acad::ErrorStatus removeRelObjAll();
  void swapStartEnd();
  // Drops the cut planes that no cut edge of the current view lies on.
  Acad::ErrorStatus deleteModifiersNotVisible();

  // ---- modifier removal and custom data ----------------------------------------------------
  // Kinds are ObjMods bits; index -1 takes every modifier of those kinds. The linked members
  // follow.
  void RemoveMods(int kinds, int index);
  void RemoveAllMods();
  int assocCDataToMod(ObjMods kind, int index, const KvObjectModCData* data);
  const KvObjectModCData* accessCDataToMod(ObjMods kind, int index) const;
  void purgeModCData(int kinds, AcRxClass* cls);
  // The cut-out-to-view transform of the current side view (pre-multiplied into m), the
  // cut-out list it shows and whether x is mirrored; 1, nothing touched, outside side views.
  Acad::ErrorStatus recorteXForm(AcGeMatrix2d& m, int& list, int& mirrored) const;
  void getCortes(KvPlanoCorte& out, int toView) const;
  void addCortes(const KvPlanoCorte& in, int fromView);
  Adesk::UInt16 numCortes() const;

  // ---- cut planes ------------------------------------------------------------------------
  // End selectors: 1 the start of the member, 0 its end.
  // 1 and the cut line of plane i in the current view (an oblique plane gives the square cut
  // at its outermost point); 0 only for an oblique plane with onlyEdgeOn set.
  int GetLinhaCorte(AcGeLine3d& line, AcGePoint3d& side, int i, int onlyEdgeOn);
  int GetLinhaCorte(AcGeLine3d& line, AcGePoint3d& side, int i);
  void AplicaCorte(int i, int b, int c, int onlyEdgeOn);
  void AplicaCorte(int i, int b, int c);
  // -1 without a section-to-view transform; indexes may be null.
  int getCortesExtremidade(int end, AcArray<int>* indexes) const;
  int getCortesExtremidade(int end, AcArray<int>& indexes) const;
  int getCortesStart(AcArray<int>& a) const { return getCortesExtremidade(1, a); }
  int getCortesEnd(AcArray<int>& a) const { return getCortesExtremidade(0, a); }
  // Here and in every linked member; regenerate 1 regenerates this member's view.
  void RemoveCortes(int end, int regenerate);
  void RemoveCortes();
  void RemoveCortesStart(int regenerate) { RemoveCortes(1, regenerate); }
  void RemoveCortesEnd(int regenerate) { RemoveCortes(0, regenerate); }
  // By the part of v along the member axis; the outline is not regenerated.
  Acad::ErrorStatus moveCortesVista(const AcGeVector3d& v, const AcArray<int>& indexes);

  // ---- cut-outs --------------------------------------------------------------------------
  // eNotApplicable, the view as before, in projection mode, with an oblique section, outside
  // side views, for a reference point on the polyline and when the cut would split the member
  // or change its extent across the axis.
  Acad::ErrorStatus Recorte(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                            AcGePoint2d& ref);
  Acad::ErrorStatus AplicaRecorte(int i, const AcGeMatrix2d& m, int list, int mirrored);
  Acad::ErrorStatus AplicaRecorte(int i);
  // indexes designates two arrays, one per list.
  void getRecortesExtremidade(int end, AcArray<int>* indexes) const;
  void getRecortesStart(AcArray<int>* a) const { getRecortesExtremidade(1, a); }
  void getRecortesEnd(AcArray<int>* a) const { getRecortesExtremidade(0, a); }
  void RemoveRecortes(int end, int regenerate);
  void RemoveRecortes();
  void RemoveRecortesStart(int regenerate) { RemoveRecortes(1, regenerate); }
  void RemoveRecortesEnd(int regenerate) { RemoveRecortes(0, regenerate); }
  // indexes designates two arrays, one per list; the cut-outs move by the part of v along
  // the member axis.
  Acad::ErrorStatus moveRecortesVista(const AcGeVector3d& v, const AcArray<int>* indexes);
  void getRecortesWCS(KvObjectRecorteArray& out) const;
  void addRecortesWCS(const KvObjectRecorteArray& in);

  // ---- splits ----------------------------------------------------------------------------
  Acad::ErrorStatus adjustSplit(KvObjectSplit& split, const AcGePoint3d& p) const;
  // defer 0 regenerates at once, otherwise when the member is closed; the last position.
  int addSplit(const KvObjectSplit& split, int defer);
  const KvObjectSplitList& splitList() const;
  int numSplits() const;
  // 0 for a bad index, in a section view or with the axis out of the view plane.
  int splitPoint(int i, AcGePoint3d& p) const;

  // ---- visual representation limits --------------------------------------------------------
  // Fractions of the length kept as 0 <= start < end <= 1; setting them regenerates at close.
  void setVisualRepStart(double t);
  void setVisualRepEnd(double t);
  void setVisualRepScale(double s);
  double visualRepStart() const;
  double visualRepEnd() const;
  double visualRepScale() const;
  Acad::ErrorStatus visualRepStartPoint(AcGePoint3d& p) const;
  Acad::ErrorStatus visualRepEndPoint(AcGePoint3d& p) const;
  void setVisualRepStart(const AcGePoint3d& p, int adjustAxis);
  void setVisualRepEnd(const AcGePoint3d& p, int adjustAxis);
  // The current view is regenerated when the member is closed after a change.
  void setToRegenAtClose();

  // ---- cropping ----------------------------------------------------------------------------
  // Members in front of this one (cropping objects) hide (flag != 0) or dash (flag 0) what of
  // it lies inside their contours. eNotApplicable for the member itself and for one that this
  // member already crops; adding one again only changes its mode. The member becomes a
  // persistent reactor of each and regenerates when one changes or goes.
  Acad::ErrorStatus addCroppingObject(const AcDbObjectId& id, int flag);
  // Both regenerate the current view at once.
  Acad::ErrorStatus removeCroppingObject(const AcDbObjectId& id);
  void removeAllCroppingObjects();
  int isCroppingObject(const AcDbObjectId& id) const;
  void croppingObjects(AcArray<AcDbObjectId>& ids) const;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;
  void modified(const AcDbObject* dbObj) override;
  void cancelled(const AcDbObject* dbObj) override;
  void modifyUndone(const AcDbObject* dbObj) override;
  void objectClosed(const AcDbObjectId objId) override;

 protected:
  // The list is kept: only the registrations on the cropping objects go.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 public:
  // ---- drilling ----------------------------------------------------------------------------
  // n: -1 every passage of the line, 0 the material of the segment, k > 0 at most k passages
  // (m != 0: counted from the one at the point). 0 when a hole was drilled, else 2.
  Acad::ErrorStatus FurarSecao(const AcGePoint3d& point, const AcGeVector2d& dir, double diametro,
                               double stretch, double angle, int n, int axis, int m);
  Acad::ErrorStatus FurarVista(AcGePoint3d point, double depth, double diametro, double stretch,
                               double angle, int n, int angleFlag);
  void FurosInters(AcGePoint3d point, AcGeVector3d dir, AcArray<AcGeVector3d>& passages, int n,
                   int m);
  Acad::ErrorStatus copyFurosTo(const AcArray<AcDbObjectId>& ids, int n);

  // ---- hole coordinates and hole vectors -----------------------------------------------------
  // 24 for a bad index, 2 for a hole that is degenerate, not on the top face (top set) or of
  // a kind outside mask (1 along the view's reference axis, 2 across it, 4 oblique).
  Acad::ErrorStatus wcsCoordFuroCommon(int i, AcGePoint3d& p, AcGePoint3d& q, double& diametro,
                                       double& stretch, double& angle, int top, unsigned long mask,
                                       int* kind) const;
  Acad::ErrorStatus wcsCoordFuro(int i, AcGePoint3d& p, double& diametro, double& stretch,
                                 double& angle, int top) const;
  Acad::ErrorStatus wcsCoordFuroTrace(int i, AcGePoint3d& p, AcGePoint3d& q, double& diametro,
                                      double& stretch, double& angle, int top) const;
  void KvVector_InFur(int index);
  void KvVector_InFurTrace(KvGeratriz* g, KvFuro* f, int index);
  int GetFuros(KvObjectArray<KvVector>& out);
  Acad::ErrorStatus getFurosBarra(KvObjectArray<KvVector>& out) const;
  int getFuroVertex(KvVector*& v, int index, int& position) const;
  int getFuroVertex(KvVector*& v, int index) const;

  // ---- holes of the views and per-view utilities --------------------------------------------
  int GetNumFuros() const;
  int numFuros() const;
  void AtualizaFuracao(KvFuro* holes);
  void RemoveFuro(int i);
  void RemoveFuros();
  void removeFuros();
  Acad::ErrorStatus moveFurosVista(const AcGeVector3d& v, const AcArray<int>& holes);
  Acad::ErrorStatus highlightFuro(int i);
  void highlightFuros();
  Acad::ErrorStatus transformByFuros(const AcGeMatrix3d& m);
  Acad::ErrorStatus transformByNoEixo(const AcGeMatrix3d& m);
  Acad::ErrorStatus moveEixo(const AcGeVector3d& v);
  // 0, outputs untouched, in a section or without two vectors along the axis.
  int GetFacesExternas(KvVector& f1, KvVector& f2, int* i1, int* i2) const;
  double GetMaxDist(AcGePoint3d& p) const;
  // Appends a copy of the vector to the view's list (5: the current one).
  Acad::ErrorStatus AddFuro(KvVector& v, KvVistas view);

  // ---- scaling and chamfer --------------------------------------------------------------
  // Representation scales: factors of 0 or not finite change nothing.
  void ObjectScaleAxl(AcGePoint3d p, double x);
  // The rectangle the member occupies in a view along its axis; view 5 is taken literally.
  // Outputs untouched when the outline does not give two limits.
  void GetRectangleLimit(AcGePoint3d& first, AcGePoint3d& second, KvVistas vista) const;
  // p1, p2 on one long side, p3, p4 on the other; p2 and p4 at one end.
  void GetRectangle(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3, AcGePoint3d& p4) const;
  // Crossings with the edges along the axis, appended; 1 when the array holds any point.
  int GetIntersectionPoints(AcGePoint3d& p, AcGePoint3d q, AcGePoint3dArray& points,
                            int unbounded) const;
  int GetIntersectionPoints(const AcGeLinearEnt3d& line, AcGePoint3dArray& points) const;
  // The point on the side of the line that stays; R untouched when none is found.
  Acad::ErrorStatus ChanfroRefPoint(const AcGeLine3d& line, double d, const AcGePoint3d& p,
                                    AcGePoint3d& r);
  // Trims the end beyond the line, leaving d of clearance; 2 when it does not apply.
  Acad::ErrorStatus ChanfraBarra(const AcGeLine3d& line, double d, const AcGePoint3d& p, int extend,
                                 int moveAxis);

 private:
  // links 0: the member's own geometry only (the regeneration's round trip to scale 1).
  void ObjectScale(double x, double y, double z, int links);
  void ExecutaVertexScale(double sx, double sy, double sz);
  void ExecutaVertexScale(double sx, double sy, double sz, AcGePoint3d base);
  void ExecutaDimScale(double sx, double sy, double sz);
  Acad::ErrorStatus ExecutaPosScale(double sx, double sy, double sz);
  // Turns the outline (and with links the linked objects) by angle about the start point.
  void turnForScale(double angle, int links);
  // 1 and R when a reference point is found.
  int chanfroRefPoint(const AcGeLine3d& line, double d, const AcGePoint3d& p, AcGePoint3d& r,
                      Acad::ErrorStatus& es);

 public:
  // ---- grips and stretch -------------------------------------------------------------------
  using AcDbEntity::getGripPoints;
  using AcDbEntity::getStretchPoints;
  // Own grips (the axis in side views, every vector in sections, none in view 5), then with
  // extensions set those of each extension.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds, int extensions) const;
  // Each point with the index of its vector (-1 for the two visual limits); holeCentres adds
  // the hole centres of side views.
  Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& points, AcDbIntArray& indexes,
                                     int holeCentres) const;
  Acad::ErrorStatus getStretchPointsSemEixo(AcGePoint3dArray& points) const;
  // The stretch points on the outline's extreme cut edges toward each end of the bar, in the
  // stored sense; eNotApplicable without an outline edge.
  Acad::ErrorStatus getBarraStretchPointsIndexes(AcDbIntArray& start, AcDbIntArray& end) const;
  int isPerfilStretch(const AcDbIntArray& selected, int& startSel, int& endSel) const;
  Acad::ErrorStatus isEixoStretch(const AcDbIntArray& selected, int& startSel, int& endSel) const;
  // The moves a stretch is made of; none regenerates the outline.
  Acad::ErrorStatus movePerfil(const AcGeVector3d& offset);
  Acad::ErrorStatus movePerfilPoint(const AcGeVector3d& offset, int which, double& change);
  Acad::ErrorStatus movePerfilPoint(const AcGeVector3d& offset, int which);
  Acad::ErrorStatus movePerfilStartPoint(const AcGeVector3d& offset, double& change);
  Acad::ErrorStatus movePerfilStartPoint(const AcGeVector3d& offset);
  Acad::ErrorStatus movePerfilEndPoint(const AcGeVector3d& offset, double& change);
  Acad::ErrorStatus movePerfilEndPoint(const AcGeVector3d& offset);
  Acad::ErrorStatus movePerfilEixoPoint(AcGeVector3d offset, int which, int same);
  Acad::ErrorStatus moveAllPerfilModifiers(double x);
  Acad::ErrorStatus moveAllPerfilFuros(double x);
  Acad::ErrorStatus moveAllPerfilCortes(double x);
  Acad::ErrorStatus moveAllPerfilRecortes(double x);
  Acad::ErrorStatus movePerfilModifiers(const AcDbIntArray& selected, const AcGeVector3d& offset);
  Acad::ErrorStatus movePerfilFuros(const AcDbIntArray& vectors, const AcGeVector3d& offset);
  Acad::ErrorStatus movePerfilCortes(const AcDbIntArray& vectors, const AcGeVector3d& offset);
  Acad::ErrorStatus movePerfilRecortes(const AcDbIntArray& vectors, const AcGeVector3d& offset);
  Acad::ErrorStatus movePerfilModifiersFullSelected(const AcDbIntArray& selected, double s);
  Acad::ErrorStatus movePerfilFuros(const AcDbIntArray& vectors, double s);
  Acad::ErrorStatus movePerfilCortes(const AcDbIntArray& vectors, double s);
  Acad::ErrorStatus movePerfilRecortesFullSelected(const AcDbIntArray& vectors, double s);
  // flags: profile start, profile end, axis start, axis end selected.
  Acad::ErrorStatus movePerfilRep(const AcDbIntArray& selected, const AcGeVector3d& offset,
                                  const int flags[4]);
  // -1 when the stretch points cannot be built.
  int getDistinctKvVectorIndices(const AcDbIntArray& selected, AcDbIntArray& out) const;
  int filterVertexesIndexEx(const AcDbIntArray& vectors, AcDbIntArray& out,
                            KvVectorTypeEx typeEx) const;
  // Positions in the given list, not vector indices.
  int filterVertexesIndex(const AcDbIntArray& vectors, AcDbIntArray& out, KvVectorType type) const;
  int getDistinctVertexesIndexFur(const AcDbIntArray& vectors, AcDbIntArray& out) const;
  Acad::ErrorStatus filterVertexesToFullIndexFur(const AcDbIntArray& vectors, AcDbIntArray& numbers,
                                                 KvVectorTypeEx typeEx) const;

 protected:
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                           const AcGeVector3d& offset) override;

 protected:
  Acad::ErrorStatus subClose() override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  void subList() const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& out) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                                const AcGePoint3d& pick, const AcGeMatrix3d& view,
                                                int& numPaths, AcDbFullSubentPath*& paths,
                                                int numInserts,
                                                AcDbObjectId* insertStack) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                AcArray<Adesk::GsMarker>& markers) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                      const AcGePoint3d& pick, const AcGePoint3d& last,
                                      const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect type,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect type,
                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform,
                                          AcDbEntity*& ent) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;

  // A pointer into the list of the view taken literally: kind 8 (bar axis) when bar is set,
  // else kind 0; 2 when there is none.
  Acad::ErrorStatus getVectorEixo(KvVistas view, KvVector*& p, int bar) const;
  Acad::ErrorStatus getVectorEixo(KvVistas view, KvVector*& p) const;
  Acad::ErrorStatus getVectorEixo(KvVector*& p) const;
  Acad::ErrorStatus getVectorEixoBarra(KvVistas view, KvVector*& p) const;
  Acad::ErrorStatus getVectorEixoBarra(KvVector*& p) const;
  int hasEixo(KvVistas view) const;
  int hasEixo() const;
  int hasEixoBarra(KvVistas view) const;
  int hasEixoBarra() const;
  void desenhaFurosSecao();

  // The list itself of the view (5 = current), for the member classes that build outlines.
  KvObjectArray<KvVector>* vertexList(KvVistas v);

 private:
  void copyObjectPart(const KvObject& src);
  // Registers the member on each of its cropping objects that opens for write (a copy lists
  // the croppers of its original, which do not know it yet; an unerased member comes back).
  void registerWithCroppers();
  // False when a value read from a record is not a number, infinite or beyond 1e100: no
  // drawing holds such a member, which could be neither drawn nor written again.
  bool valuesUsable() const;
  friend struct KvObjectPrivateAccess;  // the library's tests
  // Flags: 1 asserts the opened member for write, 2 drops an id that does not open for write.
  Acad::ErrorStatus kvOpenSon(KvObject*& son, int i, AcDb::OpenMode mode, int openErased,
                              unsigned long flags);
  void opDataCopyTo(KvObject* other);
  // 3 with nothing to copy, 137 outside a database.
  Acad::ErrorStatus copyDataToLinked(unsigned long mask, int regen, int length, int geratriz);
  Acad::ErrorStatus copyDataToLinkedStretch(unsigned long mask, int regen, int length, int geratriz,
                                            int barStart, int axisStart);
  void RemoveMods(int kinds, int index, int propagate);
  void setFurosSemLink(const KvFuro& f);
  Acad::ErrorStatus offsetEixoBar(double x, int propagate, int atStart);
  void shiftModifiers(double l);
  void copyModifiersTo(KvObject* other) const;
  KvObjectExtension* accessKvObjectExtension(Adesk::UInt32 id) const;
  // Index of the list of a view after the "5 = current" rule; -1 outside 0..6.
  int listIndex(KvVistas v) const;
  static int literalIndex(KvVistas v);
  // While one lives, the member's writes file their undo themselves.
  struct OwnUndo {
    explicit OwnUndo(KvObject* o) : m(o) { ++m->m_ownUndo; }
    ~OwnUndo() { --m->m_ownUndo; }
    OwnUndo(const OwnUndo&) = delete;
    OwnUndo& operator=(const OwnUndo&) = delete;
    KvObject* m;
  };
  // Files what takes back holes about to be appended: the count and what the view's rebuild
  // moves, a few numbers however many holes the member holds.
  void fileHolesUndo();
  // Takes back one step filed by the member (the record after its class).
  Acad::ErrorStatus undoOwnStep(AcDbDwgFiler* filer);
  // One hole entry (code 5 or 7) of a view's line list as vectors; the further entries it used.
  int addHoleLine(KvGeratriz& lines, int i, int first, const AcGePoint3d& base,
                  const AcGeMatrix3d& rot, KvObjectArray<KvVector>& faces,
                  KvObjectArray<KvVector>& sides);
  // Whether the audit of the holes drops hole i.
  bool furoFora(int i, double len, double tol) const;
  // Draws the holes from first on into the side view: alone when the list is the whole drawing
  // of the holes before them and nothing drawn after the holes applies, else the whole view.
  void desenhaFurosVista(int first);
  bool holesDrawnLast() const;
  // What the side view's list was last drawn from; never filed, and forgotten by the edits
  // that move what it shows without drawing it again.
  struct SideDrawn {
    int view = -1;
    int holes = 0;
    int vectors = 0;
    AcGePoint3d start, end, barStart, axisEnd;
    double comprimento = 0.0, angleVista = 0.0, angleSecao = 0.0;
  };
  // whole: the view was drawn whole (the new holes alone keep what was found of its axes).
  void noteSideDrawn(KvVistas vista, bool whole = true);
  // The view's bar axis (bar set) or axis while its list is as last drawn, else null.
  KvVector* sideDrawnAxis(KvVistas view, int bar) const;
  bool sideDrawnHolds(int first) const;
  void forgetSideDrawn() { m_sideDrawn = SideDrawn(); }

 protected:
  KvVistas m_vista;
  unsigned short m_material;
  KvObjectType m_objectType;
  KvObjectArray<KvVector>* m_vertexLists;  // seven, index = view
  AcGeVector3d m_normal;
  double m_angleVista;
  AcGePoint3d m_startPoint;
  AcGePoint3d m_endPoint;
  double m_comprimento;
  double m_angleSecao;
  DclFuracao* m_dclFuracao;
  int m_projeto;
  double m_projetoFactor;
  KvGeratriz* m_geratriz;
  KvFuro* m_furos;
  KvObjectRecorteArray m_recortes[2];  // [0] views 3 and 4, [1] views 1 and 2
  KvPlanoCorte* m_planosCorte;
  KvObjectSplitList m_splits;
  double m_xScale;
  double m_yScale;
  double m_zScale;
  AcArray<AcDbObjectId>* m_relativeObj;
  AcArray<AcDbObjectId>* m_relativeDim;
  AcArray<AcDbObjectId>* m_relativePos;
  TipoBarra m_tipoBarra;
  double m_zCoordIni;
  double m_zCoordEnd;
  wchar_t* m_userName;
  Version m_version;
  AcArray<KvObjectExtension*> m_extensions;
  AcArray<AcDbObjectId> m_croppingIds;
  AcArray<int> m_croppingModes;
  double m_visualRepStart;
  double m_visualRepEnd;
  double m_visualRepScale;
  AcArray<int> m_croppingMarks;
  int m_dataOnly;
  int m_regenAtClose;
  int m_ownUndo = 0;
  SideDrawn m_sideDrawn;
};

// The user's layers for the three standard layers every member draws on, shared by all
// members (one drawing at a time).
extern KVOBJECTS18_API AcDbObjectId kv_laHiddenId;  // "L-HIDDEN"
extern KVOBJECTS18_API AcDbObjectId kv_laHideFace;  // "KV_HIDE_FACE"
extern KVOBJECTS18_API AcDbObjectId kv_laEixoId;    // "EIXO"

// The object-names list: made at start-up, loaded from the installation root's support
// folder; 1 when the root is known.
KVOBJECTS18_API int loadNamesList();
KVOBJECTS18_API void freeNamesList();
