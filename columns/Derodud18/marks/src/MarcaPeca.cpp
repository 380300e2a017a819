// kv_put_marca draws a piece-mark balloon through the command line and hands back its text's
// handle; kv_put_barras replays the queued AutoLISP calls.
#include "Derodud18/marks/MarcaPeca.h"

#include <cwchar>

#include "Derodud18/drawing/DesenhaPilar.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "lisp/AdsLisp.h"

namespace {

// The calls replayed by kv_put_barras: each node's call list (function name first, as
// acedInvoke takes it) belongs to the queue.
struct DeferredCallQueue {
  struct Node {
    resbuf* chamada;
    Node* next;
  };
  Node* head = nullptr;
};
DeferredCallQueue g_fila;

// A null rb counts as a wrong argument, so kv_put_marca can step past the end of a short list and
// still name the parameter that failed.
bool Ponto(const resbuf* rb, ads_point p) {
  if (rb == nullptr || (rb->restype != RTPOINT && rb->restype != RT3DPOINT)) return false;
  for (int i = 0; i < 3; ++i) p[i] = rb->resval.rpoint[i];
  return true;
}

double EscalaCota() {
  resbuf rb;
  rb.rbnext = nullptr;
  if (curDimScale(&rb) != RTNORM) return 1.0;
  return rb.resval.rreal;
}

}  // namespace

// kv_fab_pilar calls this before its dialog, so calls left from an earlier column are not replayed
// with the next. The head is null afterwards, so a repeated call does nothing.
void ClearDeferredCalls() {
  while (g_fila.head != nullptr) {
    DeferredCallQueue::Node* proxima = g_fila.head->next;
    acutRelRb(g_fila.head->chamada);
    delete g_fila.head;
    g_fila.head = proxima;
  }
}

wchar_t* DrawPieceMark(const ads_point p1, const ads_point p2, const wchar_t* texto) {
  // r is both the circle's radius and the text's height; with a dimension scale of 10 it is 25.4.
  const double r = EscalaCota() * 2.54;
  // The two empty answers step from the points to the annotation options, where none ends the
  // leader without a text.
  acedCommand(RTSTR, L"_.LEADER", RTPOINT, p1, RTPOINT, p2, RTSTR, L"", RTSTR, L"", RTSTR, L"none",
              RTNONE);
  ads_point c;
  // The centre lies r beyond p2 in the leader's direction, so the circle touches the leader's end:
  // from (0,0) to (10,0) with r 2.54 it is (12.54,0).
  acutPolar(p2, acutAngle(p1, p2), r, c);
  acedCommand(RTSTR, L"_.CIRCLE", RTPOINT, c, RTREAL, r, RTNONE);
  // Set only now, so the leader and the circle stay on the layer that was current.
  SetCurrentLayerCmd(L"REGUA80");
  acedCommand(RTSTR, L"_.TEXT", RTSTR, L"Justify", RTSTR, L"M", RTPOINT, c, RTREAL, r, RTSTR, L"0",
              RTSTR, texto, RTNONE);
  ads_name ultima = {0, 0};
  wchar_t* handle = nullptr;
  // The text is found as the drawing's last entity, so nothing may be drawn between the TEXT
  // command and this call.
  if (acdbEntLast(ultima) == RTNORM) {
    resbuf* lista = acdbEntGet(ultima);
    for (const resbuf* rb = lista; rb; rb = rb->rbnext)
      if (rb->restype == 5 && rb->resval.rstring != nullptr) {
        // Group 5 is the handle; it is copied because lista is freed below.
        handle = new wchar_t[std::wcslen(rb->resval.rstring) + 1];
        std::wcscpy(handle, rb->resval.rstring);
        break;
      }
    acutRelRb(lista);
  }
  return handle;
}

int kv_put_marca(resbuf* args) {
  ads_point p1, p2;
  const resbuf* rb = args;
  if (!Ponto(rb, p1)) {
    acutPrintf(L"\nParametro 1 incompativel em KV_PutMarca.");
    acedRetNil();
    return RTNORM;
  }
  rb = rb->rbnext;
  if (!Ponto(rb, p2)) {
    acutPrintf(L"\nParametro 2 incompativel em KV_PutMarca.");
    acedRetNil();
    return RTNORM;
  }
  rb = rb->rbnext;
  if (rb == nullptr || rb->restype != RTSTR || rb->resval.rstring == nullptr) {
    acutPrintf(L"\nParametro 3 incompativel em KV_PutMarca.");
    acedRetNil();
    return RTNORM;
  }
  wchar_t* handle = DrawPieceMark(p1, p2, rb->resval.rstring);
  // A mark without a handle answers an empty string; nil is kept for wrong arguments.
  if (acedRetStr(handle ? handle : L"") != RTNORM)
    acutPrintf(L"\nNao consigo retornar string para o AutoLISP.");
  delete[] handle;
  return RTNORM;
}

int kv_put_barras(resbuf*) {
  for (const DeferredCallQueue::Node* c = g_fila.head; c; c = c->next) {
    resbuf* resultado = nullptr;
    // A failed call is reported and the remaining ones still run.
    if (acedInvoke(c->chamada, &resultado) != RTNORM) acutPrintf(L"\nNao consigo exportar dados.");
    acutRelRb(resultado);
  }
  ClearDeferredCalls();
  acedRetNil();
  return RTNORM;
}
