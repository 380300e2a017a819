/*
 * Draws a set of entities into an off-screen bitmap fitted to the window and turns mouse clicks
 * back into world points. Entries come from two lists, plain pointers and object ids, walked as
 * one numbered sequence through take and release. Painting and click conversion both get their
 * mapping from calcWorldToScreenXForm, so a click yields the point shown under it. The world
 * window is either fixed by setViewport or, while its corners coincide, measured again from the
 * entities on each use. Appending, removing or changing the viewport does not repaint; the caller
 * has to invalidate the window.
 */
#include "KvMFClib18/KvPreviewWnd.h"

#include <cmath>
#include <memory>

#include "KvMFClib18/KvPreviewDraw.h"
#include "KvMFClib18/KvPreviewEntity.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostDialogs.h"
#include "ge/AcGeVector2d.h"
#include "mfc/afxdlgs.h"

BEGIN_MESSAGE_MAP(KvPreviewWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_ENABLE()
END_MESSAGE_MAP()

KvPreviewWnd::KvPreviewWnd() = default;

KvPreviewWnd::~KvPreviewWnd() = default;

BOOL KvPreviewWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, CCreateContext* context) {
  return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

int KvPreviewWnd::append(AcDbEntity* entity) { return m_entities.append(entity); }

// The void pointers must have been stored as AcDbEntity pointers, because the cast from void does
// not adjust them. The result is the new length of the pointer list, not an index.
int KvPreviewWnd::append(AcArray<void*>& entities) {
  for (int i = 0; i < entities.length(); ++i)
    m_entities.append(static_cast<AcDbEntity*>(entities[i]));
  return m_entities.length();
}

int KvPreviewWnd::append(AcDbObjectId id) { return m_ids.append(id); }

int KvPreviewWnd::append(AcArray<AcDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) m_ids.append(ids[i]);
  return m_ids.length();
}

// Only the list lengths are reset. No entity is deleted, so the pointers stay with whoever made
// them. Returns the number of entries there were.
int KvPreviewWnd::removeAll() {
  const int count = entryCount();
  m_entities.setLogicalLength(0);
  m_ids.setLogicalLength(0);
  return count;
}

// Pointers are numbered first, then ids: with 3 pointers and 2 ids, entry 4 is m_ids[1]. An id
// that cannot be opened gives null, which callers skip.
AcDbEntity* KvPreviewWnd::take(int entry) const {
  if (entry < m_entities.length()) return m_entities[entry];
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, m_ids[entry - m_entities.length()], AcDb::kForRead) != Acad::eOk)
    return nullptr;
  return entity;
}

// Closes just what take opened. The entry number decides that, so the lists must not change
// between take and release.
void KvPreviewWnd::release(int entry, AcDbEntity* entity) const {
  if (entity && entry >= m_entities.length()) entity->close();
}

namespace {

// True when the corners lie further apart than the library's default tolerance. Four equal values,
// normally zeros, stand for no rectangle.
bool differ(double left, double top, double right, double bottom) {
  return !AcGeVector2d(right - left, bottom - top).isZeroLength();
}

// The rotated dimension of an entry, copied: placing its line never changes the client's.
std::unique_ptr<RotatedDimensionWrapper> placedCopy(AcDbEntity* entity, const AcDbExtents& box) {
  // Null for anything but a rotated dimension, so callers can use the result both as the type test
  // and as the thing to draw.
  auto* rotated = AcDbRotatedDimension::cast(entity);
  if (!rotated) return nullptr;
  auto copy = std::make_unique<RotatedDimensionWrapper>(rotated);
  copy->setPropertiesFrom(rotated);
  fitDimLineOutside(copy.get(), box);
  return copy;
}

}  // namespace

// Measures everything except dimensions and lists the rotated ones by entry number, since their
// lines can only be placed once the rest is known. Dimensions of other kinds add nothing to the
// box.
void KvPreviewWnd::baseBounds(double left, double top, double right, double bottom,
                              AcDbExtents& box, std::vector<int>& dimensions) const {
  for (int i = 0; i < entryCount(); ++i) {
    AcDbEntity* entity = take(i);
    if (!entity) continue;
    AcDbExtents e;
    if (auto* line = AcDbLine::cast(entity)) {
      e.addPoint(line->startPoint());
      e.addPoint(line->endPoint());
    } else if (AcDbDimension::cast(entity)) {
      if (AcDbRotatedDimension::cast(entity)) dimensions.push_back(i);
    } else if (entity->getGeomExtents(e) != Acad::eOk) {
      // A failed call may have left something in e; an empty box keeps it out of the sum.
      e = AcDbExtents();
    }
    release(i, entity);
    if (!e.isEmpty()) box.addExt(e);
  }
  // The caller's rectangle joins the box unless its corners coincide.
  if (differ(left, top, right, bottom)) {
    box.addPoint(AcGePoint3d(left, top, 0));
    box.addPoint(AcGePoint3d(right, bottom, 0));
  }
}

// The four values go in as a rectangle to include and come out as the bounds, so pass zeros for
// the entities alone.
int KvPreviewWnd::getBounds(double& left, double& top, double& right, double& bottom) const {
  AcDbExtents box;
  std::vector<int> dimensions;
  baseBounds(left, top, right, bottom, box, dimensions);
  // Each dimension is placed against this fixed copy and not against the growing box; otherwise
  // they would push one another outwards and the result would depend on their order.
  const AcDbExtents others = box;
  for (int i : dimensions) {
    AcDbEntity* entity = take(i);
    if (!entity) continue;
    if (auto copy = placedCopy(entity, others)) {
      AcDbExtents e;
      if (copy->getGeomExtents(e) == Acad::eOk) box.addExt(e);
    }
    release(i, entity);
  }
  if (box.isEmpty()) {
    left = top = right = bottom = 0.0;
    return 1;
  }
  left = box.minPoint().x;
  // World y points up, so top takes the larger y.
  top = box.maxPoint().y;
  right = box.maxPoint().x;
  bottom = box.minPoint().y;
  return 1;
}

int KvPreviewWnd::getBounds(CRect& rect) {
  double l = 0, t = 0, r = 0, b = 0;
  const int result = getBounds(l, t, r, b);
  // The casts cut towards zero: 10.7 becomes 10.
  CRect bounds(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
  if (bounds.left > bounds.right) std::swap(bounds.left, bounds.right);
  // World top is the larger number, while CRect wants it smaller for a positive height.
  if (bounds.top > bounds.bottom) std::swap(bounds.top, bounds.bottom);
  // An all-zero rect is replaced rather than merged, which would pull the origin into the bounds.
  if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) {
    rect = bounds;
  } else {
    rect = CRect(std::min(rect.left, bounds.left), std::min(rect.top, bounds.top),
                 std::max(rect.right, bounds.right), std::max(rect.bottom, bounds.bottom));
  }
  return result;
}

int KvPreviewWnd::setViewport(double left, double top, double right, double bottom) {
  m_left = left, m_top = top, m_right = right, m_bottom = bottom;
  return 1;
}

int KvPreviewWnd::setViewport(CRect rect) {
  return setViewport(rect.left, rect.top, rect.right, rect.bottom);
}

// The margin is a fraction of the size added on each side: 0.1 on bounds 200 wide gives 240. The
// zeroed corners are what marks automatic mode.
int KvPreviewWnd::setViewportAuto(double margin) {
  m_left = m_top = m_right = m_bottom = 0.0;
  m_margin = margin;
  return 1;
}

bool KvPreviewWnd::isAutoViewport() const { return !differ(m_left, m_top, m_right, m_bottom); }

void KvPreviewWnd::worldWindow(double& left, double& top, double& right, double& bottom) const {
  if (!isAutoViewport()) {
    left = m_left, top = m_top, right = m_right, bottom = m_bottom;
    return;
  }
  // getBounds reads these as a rectangle to include, so they must be zero before the call.
  left = top = right = bottom = 0.0;
  getBounds(left, top, right, bottom);
  const double dx = (right - left) * m_margin, dy = (top - bottom) * m_margin;
  right += dx, left -= dx;
  top += dy, bottom -= dy;
}

// World (x, y) to client (C.x + s (x - W.x), C.y - s (y - W.y)): y up, one scale fitting the
// world window. A window or client without width or height puts everything at the centre.
int KvPreviewWnd::calcWorldToScreenXForm(AcGeMatrix3d& xform) const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  double left, top, right, bottom;
  worldWindow(left, top, right, bottom);
  const double wx = (left + right) / 2, wy = (top + bottom) / 2;
  const double cx = (client.left + client.right) / 2, cy = (client.top + client.bottom) / 2;
  const double worldW = right - left, worldH = top - bottom;
  const double clientW = client.Width(), clientH = client.Height();
  double s = 0.0;
  // Takes the smaller of the two ratios so the whole window fits. A 200 x 100 client and a 50 x 50
  // world compare 2 with 1, giving s = 100 / 50 = 2; the drawing fills the height and 100 pixels
  // of the width.
  if (worldW != 0 && worldH != 0 && clientW != 0 && clientH != 0)
    s = clientW / clientH < worldW / worldH ? clientW / worldW : clientH / worldH;
  xform.setToIdentity();
  xform(0, 0) = s;
  xform(0, 3) = cx - s * wx;
  xform(1, 1) = -s;
  xform(1, 3) = cy + s * wy;
  xform(2, 2) = -s;
  return 1;
}

// Inverts the mapping axis by axis, which works because the matrix holds only a scale and a shift.
// With s = 2 and a shift of 50, client x 150 gives world x 50.
void KvPreviewWnd::clientToWorld(const CPoint& client, AcGePoint3d& world) const {
  AcGeMatrix3d xform;
  calcWorldToScreenXForm(xform);
  const double s = xform(0, 0);
  if (s == 0.0) {
    // Every point is shown at the centre: the world centre is under every position.
    double left, top, right, bottom;
    worldWindow(left, top, right, bottom);
    world.set((left + right) / 2, (top + bottom) / 2, 0.0);
    return;
  }
  world.set((client.x - xform(0, 3)) / s, (client.y - xform(1, 3)) / -s, 0.0);
}

void KvPreviewWnd::drawEntity(AcDbEntity* entity, CDC* dc, const AcGeMatrix3d& xform) {
  KvWorldDraw worldDraw;
  worldDraw.previewGeometry().setDevice(dc, xform);
  previewDrawEntity(entity, worldDraw);
}

void KvPreviewWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  // Leaving early is harmless to the message loop: constructing CPaintDC has already validated the
  // update region, so WM_PAINT does not repeat at once.
  if (!memory.CreateCompatibleDC(&paint)) return;
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) return;
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);

  AcGeMatrix3d xform;
  calcWorldToScreenXForm(xform);
  // In automatic mode rotated dimensions are drawn with their lines outside the rest, as the
  // bounds placed them: on copies, so the client's entities stay as they were.
  const bool automatic = isAutoViewport();
  AcDbExtents others;
  if (automatic) {
    std::vector<int> dimensions;
    // Zeros add no extra rectangle, so the box equals the one worldWindow placed the dimensions
    // against. The index list is not needed here, as placedCopy recognises them itself.
    baseBounds(0, 0, 0, 0, others, dimensions);
  }

  CBrush background(m_background);
  CRgn region;
  region.CreateRectRgnIndirect(&client);
  memory.SelectClipRgn(&region);
  memory.FillRect(&client, &background);
  CPen white(PS_SOLID, 0, RGB(255, 255, 255));
  CPen* oldPen = memory.SelectObject(&white);

  for (int i = 0; i < entryCount(); ++i) {
    AcDbEntity* entity = take(i);
    if (!entity) continue;
    if (auto copy = automatic ? placedCopy(entity, others) : nullptr)
      drawEntity(copy.get(), &memory, xform);
    else
      drawEntity(entity, &memory, xform);
    release(i, entity);
  }

  // GDI does not delete a pen that is still selected, so the old one goes back first.
  memory.SelectObject(oldPen);
  white.DeleteObject();
  background.DeleteObject();
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap stays selected until the copy is done and must be out of the DC before its
  // destructor runs.
  memory.SelectObject(oldBitmap);
}

void KvPreviewWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (m_events) {
    AcGePoint3d world;
    clientToWorld(point, world);
    m_events->LButtonDown(world);
  }
  CWnd::OnLButtonDown(flags, point);
}

// Windows sends this in place of the second button-down, so forwarding it keeps fast clicks from
// being lost.
void KvPreviewWnd::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void KvPreviewWnd::OnEnable(BOOL) { Invalidate(TRUE); }

// Returns 1 when a font was chosen and -1 when the dialog was cancelled, in which case m_font is
// untouched.
int KvPreviewWnd::userSelectFont() {
  LOGFONTW lf{};
  if (m_font.m_hObject) m_font.GetLogFont(&lf);
  CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS);
  if (dialog.DoModal() != IDOK) return -1;
  dialog.GetCurrentFont(&lf);
  // The old font must go first, because CreateFontIndirect expects an object without a handle.
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  Invalidate(TRUE);
  return 1;
}

// Index 0 is shown as 255, and 256 or above takes the colour of the entity's layer. Without an
// entity, or if the layer cannot be opened, it is 7.
int KvPreviewWnd::getColor(AcDbEntity* entity, unsigned long& rgb) {
  int index = entity ? entity->colorIndex() : 7;
  if (index == 0) index = 255;
  if (index >= 256) {
    index = 7;
    AcDbLayerTableRecord* layer = nullptr;
    if (entity && acdbOpenObject(layer, entity->layerId(), AcDb::kForRead) == Acad::eOk) {
      index = layer->color().colorIndex();
      layer->close();
    }
  }
  rgb = acedGetRGB(index);
  return 1;
}

// Fits the logical rectangle into the client area: 1000 logical units onto f device units,
// centred.
int KvPreviewWnd::scaleImage(CRect rect, CDC& dc) const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const double a =
      client.Height() == 0 ? 1.0 : static_cast<double>(client.Width()) / client.Height();
  const int w = rect.Width(), h = rect.Height();
  // Picks the side that limits the fit, expressed as a width. For a 400 x 200 client and a 100 x
  // 100 rectangle, a is 2 and fitted is 200, so f is 1900: 1.9 pixels per unit, 190 of the 200
  // pixels high.
  const int fitted = std::fabs(h) < std::fabs(w / a) ? w : static_cast<int>(h * a);
  // Nothing to fit: the mapping stays as it was.
  if (fitted == 0) return 1;
  const int f = static_cast<int>(950.0 * std::abs(client.Width()) / fitted);
  // GDI ignores extents outside the isotropic and anisotropic mapping modes, so the caller must
  // have set one. They come before LPtoDP because the centre is converted at the new scale.
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(f, f);
  POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  dc.LPtoDP(&centre);
  dc.SetViewportOrg(client.right / 2 - centre.x, client.bottom / 2 - centre.y);
  return 1;
}
