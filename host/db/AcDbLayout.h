#pragma once
// Layouts. Each space block has one layout object in the layout dictionary ("ACAD_LAYOUT"),
// under the layout's name: "Model" for *Model_Space, "Layout1" for *Paper_Space. The
// current paper layout is the one whose block is named *Paper_Space; the others' blocks are
// *Paper_Space0, *Paper_Space1 ... and swap names with it when they become current, so
// paperSpaceId() always gives the current layout's block.
#include "db/AcDbObject.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

// The plot settings of a sheet. The host plots nothing: they are kept and filed.
class KVDB_API AcDbPlotSettings : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPlotSettings);
  AcDbPlotSettings();
  explicit AcDbPlotSettings(bool modelType);
  ~AcDbPlotSettings() override;

  Acad::ErrorStatus getPlotSettingsName(const ACHAR*& name) const;
  Acad::ErrorStatus getPlotSettingsName(AcString& name) const;
  Acad::ErrorStatus setPlotSettingsName(const ACHAR* name);
  Acad::ErrorStatus getPlotCfgName(const ACHAR*& name) const;
  Acad::ErrorStatus getCanonicalMediaName(const ACHAR*& name) const;
  Acad::ErrorStatus getCurrentStyleSheet(const ACHAR*& name) const;
  // Millimetres.
  void getPlotPaperSize(double& width, double& height) const;
  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  bool modelType() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

 protected:
  friend struct PlotSettingsFields;
  friend struct LayoutFields;
  AcString m_settingsName;
  AcString m_cfgName = AcString(L"none_device");
  AcString m_mediaName = AcString(L"ISO_A3_(420.00_x_297.00_MM)");
  AcString m_viewName;
  AcString m_styleSheet;
  double m_margins[4] = {7.5, 20.0, 7.5, 20.0};  // left, bottom, right, top
  double m_paperWidth = 420.0;
  double m_paperHeight = 297.0;
  AcGePoint3d m_origin;
  AcGePoint3d m_windowMin, m_windowMax;
  double m_numerator = 1.0, m_denominator = 1.0;
  Adesk::Int16 m_flags = 688;
  Adesk::Int16 m_paperUnits = 1;  // millimetres
  Adesk::Int16 m_rotation = 0;
  Adesk::Int16 m_plotType = 5;    // the layout
  Adesk::Int16 m_scaleType = 16;  // 1:1
  Adesk::Int16 m_shadeMode = 0, m_shadeResolution = 2, m_shadeDpi = 300;
  double m_scaleFactor = 1.0;
  AcGePoint3d m_imageOrigin;
  bool m_model = false;
};

class KVDB_API AcDbLayout : public AcDbPlotSettings {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayout);
  AcDbLayout();
  ~AcDbLayout() override;

  // The space block the layout shows.
  AcDbObjectId getBlockTableRecordId() const;
  virtual Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId blockId);
  // Adds the layout (new, not in a database) to the database's layout dictionary under its
  // name and links it with the block both ways. eDuplicateKey for a name in use.
  virtual Acad::ErrorStatus addToLayoutDict(AcDbDatabase* towhichDb, AcDbObjectId blockTableRecId);

  Acad::ErrorStatus getLayoutName(const ACHAR*& layoutName) const;
  Acad::ErrorStatus getLayoutName(AcString& layoutName) const;
  // The layout's own name; the dictionary entry is renamed by the layout manager.
  virtual Acad::ErrorStatus setLayoutName(const ACHAR* layoutName);
  // 0 for Model, 1.. for the paper layouts in tab order.
  int getTabOrder() const;
  virtual void setTabOrder(int newOrder);
  bool getTabSelected() const;
  virtual void setTabSelected(Adesk::Boolean tabSelected);

  // Paper limits and extents of the layout.
  void getLimits(AcGePoint2d& minPoint, AcGePoint2d& maxPoint) const;
  void setLimits(const AcGePoint2d& minPoint, const AcGePoint2d& maxPoint);
  void getExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;
  void setExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
  // The viewports of the layout's block (AcDbViewport entities not erased), in block order.
  AcDbObjectIdArray getViewportArray() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

 private:
  friend struct LayoutFields;
  AcString m_name;
  Adesk::Int16 m_layoutFlags = 1;  // 1 paper-space linetype scaling, 2 limits check
  Adesk::Int16 m_tabOrder = 0;
  bool m_tabSelected = false;
  AcGePoint3d m_limMin, m_limMax{420.0, 297.0, 0.0};
  AcGePoint3d m_insBase;
  AcGePoint3d m_extMin{1e20, 1e20, 1e20}, m_extMax{-1e20, -1e20, -1e20};
  double m_elevation = 0.0;
  AcGePoint3d m_ucsOrigin;
  AcGePoint3d m_ucsX{1, 0, 0}, m_ucsY{0, 1, 0};
  Adesk::Int16 m_ucsOrtho = 0;
  AcDbObjectId m_block;
  AcDbObjectId m_lastViewport;
};

// The layouts of a database (the working one where a database is not given). Names are
// compared without regard to case. "Model" cannot be renamed or deleted.
class KVDB_API AcDbLayoutManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayoutManager);
  AcDbLayoutManager();
  ~AcDbLayoutManager() override;

  // Makes a layout current: "Model" sets TILEMODE 1; a paper layout sets TILEMODE 0 and
  // CVPORT 1 and its block becomes *Paper_Space. eKeyNotFound for an unknown name.
  virtual Acad::ErrorStatus setCurrentLayout(const ACHAR* newName, AcDbDatabase* pDb = nullptr);
  virtual Acad::ErrorStatus setCurrentLayoutId(AcDbObjectId layoutId);
  // "Model" while TILEMODE is 1 and allowModel; otherwise the current paper layout.
  virtual Acad::ErrorStatus getActiveLayoutName(AcString& name, bool allowModel,
                                                const AcDbDatabase* pDb = nullptr);
  // The same as a text valid until the next call; null without a database.
  virtual const ACHAR* findActiveLayout(bool allowModel, const AcDbDatabase* pDb = nullptr);
  // The block of the current layout: model space with TILEMODE 1, else the current paper space.
  virtual AcDbObjectId getActiveLayoutBTRId(const AcDbDatabase* pDb = nullptr);
  virtual AcDbObjectId findLayoutNamed(const ACHAR* name, const AcDbDatabase* pDb = nullptr);
  virtual Acad::ErrorStatus getLayoutNamed(const ACHAR* name, AcDbLayout*& pLayout,
                                           AcDb::OpenMode mode = AcDb::kForRead,
                                           const AcDbDatabase* pDb = nullptr);
  virtual bool layoutExists(const ACHAR* name, const AcDbDatabase* pDb = nullptr);
  // Model and the paper layouts.
  virtual int countLayouts(AcDbDatabase* pDb = nullptr);
  // A new paper layout after the last tab, with a new block *Paper_SpaceN. eDuplicateKey
  // for a name in use, eInvalidInput for a name that is not a valid symbol name.
  virtual Acad::ErrorStatus createLayout(const ACHAR* newName, AcDbObjectId& layoutId,
                                         AcDbObjectId& blockTableRecId,
                                         AcDbDatabase* pDb = nullptr);
  virtual Acad::ErrorStatus renameLayout(const ACHAR* oldName, const ACHAR* newName,
                                         AcDbDatabase* pDb = nullptr);
  // Erases the layout, its block and the block's entities; the next layout becomes current
  // when it was. eCannotBeErasedByCaller for Model and for the last paper layout.
  virtual Acad::ErrorStatus deleteLayout(const ACHAR* delName, AcDbDatabase* pDb = nullptr);

 private:
  AcString m_activeName;
};

namespace kvdb {
// Gives every space block (model space, paper space) that has none a layout: "Model",
// then "Layout1" (or the next free "LayoutN"), and links a block to a layout that shows it
// when the block does not name it. The number of blocks mended.
KVDB_API int ensureLayouts(AcDbDatabase* db);
}  // namespace kvdb
