/*
 * Attaches input-point monitors to documents and keeps them attached as documents come and go.
 * Adding one first puts it on the documents open now, then records it in the reactor, whose
 * document callbacks attach or detach the whole recorded list; removal undoes both parts. The
 * monitors are plain pointers that nothing here deletes, so a caller must remove a monitor before
 * destroying it.
 */
#include "KvKernelMonitor.h"

#include <algorithm>

#include "Zudiduva18/KvCustomMenu.h"

namespace {

// Entries without a document are skipped, so fn may dereference its argument unchecked. The
// iterator is allocated by the document manager and belongs to this function, hence the delete.
template <typename Fn>
void forEachDocument(Fn fn) {
  AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
  for (; it != nullptr && !it->done(); it->step())
    if (it->document() != nullptr) fn(it->document());
  delete it;
}

}  // namespace

// Returning the static by reference lets callers both test the pointer and fill it in.
KvKernelDocManagerReactor*& KvKernelReactor() {
  static KvKernelDocManagerReactor* reactor = nullptr;
  return reactor;
}

// Leaves the tooltip arguments untouched, so a plain instance adds nothing at the cursor.
Acad::ErrorStatus KvKernelInputPointMonitor::monitorInputPoint(
    bool&, ACHAR*&, AcGiViewportDraw*, AcApDocument*, bool, int, const AcGePoint3d&,
    const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, AcDb::OsnapMask,
    const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&,
    const AcArray<AcDbObjectId>&, const AcArray<AcDbObjectIdArray>&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcDbObjectId>&,
    const AcArray<AcDbObjectIdArray>&, const AcArray<Adesk::GsMarker>&,
    const AcArray<AcGeCurve3d*>&, const AcGePoint3d&, const ACHAR*) {
  return Acad::eOk;
}

void KvKernelDocManagerReactor::documentCreated(AcApDocument* doc) {
  if (!doc) return;
  for (AcEdInputPointMonitor* m : m_monitors) doc->inputPointManager()->addPointMonitor(m);
}

void KvKernelDocManagerReactor::documentToBeDestroyed(AcApDocument* doc) {
  if (!doc) return;
  for (AcEdInputPointMonitor* m : m_monitors) doc->inputPointManager()->removePointMonitor(m);
}

void KvKernelDocManagerReactor::add(AcEdInputPointMonitor* monitor) {
  // The list holds a monitor once however often it is added, so a document created later receives
  // it once.
  if (std::find(m_monitors.begin(), m_monitors.end(), monitor) == m_monitors.end())
    m_monitors.push_back(monitor);
}

void KvKernelDocManagerReactor::remove(AcEdInputPointMonitor* monitor) {
  m_monitors.erase(std::remove(m_monitors.begin(), m_monitors.end(), monitor), m_monitors.end());
}

void KvKernelAddPointMonitor(AcEdInputPointMonitor* monitor) {
  if (!monitor) return;
  forEachDocument([&](AcApDocument* d) { d->inputPointManager()->addPointMonitor(monitor); });
  // Made here when a plug-in adds a monitor before this module was initialised; the frame
  // adds it to the document manager.
  if (!KvKernelReactor()) KvKernelReactor() = new KvKernelDocManagerReactor;
  KvKernelReactor()->add(monitor);
}

void KvKernelRemovePointMonitor(AcEdInputPointMonitor* monitor) {
  if (!monitor) return;
  forEachDocument([&](AcApDocument* d) { d->inputPointManager()->removePointMonitor(monitor); });
  // Without a reactor nothing was recorded, so there is no list entry to drop.
  if (KvKernelReactor()) KvKernelReactor()->remove(monitor);
}
