#pragma once
// A child window that shows a few drawing entities in a small picture: fitted to the window
// (or to a world window the client sets), y up, painted off screen through the preview's own
// drawing context and copied to the screen in one step. Entities come by pointer (they stay
// the client's) or by id. Nothing repaints until the client invalidates the window.
#include "KvMFClib18/KvMFClibExport.h"
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"
#include "mfc/afxwin.h"

// The client's event object: told of left-button clicks, with the world point clicked.
class KVMFCLIB18_API KvPreviewWndEvents {
 public:
  KvPreviewWndEvents() = default;
  KvPreviewWndEvents(const KvPreviewWndEvents&) {}
  KvPreviewWndEvents& operator=(const KvPreviewWndEvents&) { return *this; }
  virtual ~KvPreviewWndEvents() = default;
  virtual bool LButtonDown(AcGePoint3d) { return false; }
};

class KVMFCLIB18_API KvPreviewWnd : public CWnd {
 public:
  KvPreviewWnd();
  ~KvPreviewWnd() override;
  KvPreviewWnd(const KvPreviewWnd&) = delete;
  KvPreviewWnd& operator=(const KvPreviewWnd&) = delete;

  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, CCreateContext* context = nullptr) override;

  int append(AcDbEntity* entity);
  int append(AcArray<void*>& entities);
  int append(AcDbObjectId id);
  int append(AcArray<AcDbObjectId>& ids);
  int removeAll();

  // World bounds of everything listed, rotated dimensions placed outside the rest; the four
  // values are read on entry too (a rectangle to include). Answers 1.
  int getBounds(double& left, double& top, double& right, double& bottom) const;
  int getBounds(CRect& rect);
  int setViewport(double left, double top, double right, double bottom);
  int setViewport(CRect rect);
  int setViewportAuto(double margin);
  void setEventHandler(KvPreviewWndEvents* handler) { m_events = handler; }
  void clientToWorld(const CPoint& client, AcGePoint3d& world) const;
  // 1 when a font was chosen, -1 when cancelled.
  int userSelectFont();
  static int getColor(AcDbEntity* entity, unsigned long& rgb);

  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnEnable(BOOL enable);

 protected:
  bool isAutoViewport() const;
  int calcWorldToScreenXForm(AcGeMatrix3d& xform) const;
  void drawEntity(AcDbEntity* entity, CDC* dc, const AcGeMatrix3d& xform);
  int scaleImage(CRect rect, CDC& dc) const;

  DECLARE_MESSAGE_MAP()

 private:
  int entryCount() const { return m_entities.length() + m_ids.length(); }
  // The entity of an entry: a pointer entry as it is, an id entry opened for reading (null
  // when it does not open); release closes what take opened.
  AcDbEntity* take(int entry) const;
  void release(int entry, AcDbEntity* entity) const;
  // The box of everything but the dimensions, with the incoming rectangle, and the entries
  // that are rotated dimensions.
  void baseBounds(double left, double top, double right, double bottom, AcDbExtents& box,
                  std::vector<int>& dimensions) const;
  // The world window shown and its scale onto the client (0: everything at the centre).
  void worldWindow(double& left, double& top, double& right, double& bottom) const;

  CFont m_font;
  AcArray<AcDbEntity*> m_entities{0, 8};
  AcArray<AcDbObjectId> m_ids{0, 8};
  double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  double m_margin = 0;
  KvPreviewWndEvents* m_events = nullptr;
  COLORREF m_background = 0;
};
