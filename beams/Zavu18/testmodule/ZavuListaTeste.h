#pragma once
// Builds beam description lists for the test module and the tests: items appended in order,
// nested lists opened and closed, the chain released with the builder.
#include <initializer_list>

#include "core/Resbuf.h"

class ZavuListaTeste {
 public:
  ZavuListaTeste() { push(acutNewRb(RTLB)); }
  ~ZavuListaTeste() { acutRelRb(head_); }
  ZavuListaTeste(const ZavuListaTeste&) = delete;
  ZavuListaTeste& operator=(const ZavuListaTeste&) = delete;

  ZavuListaTeste& texto(const wchar_t* t) {
    push(acutBuildList(RTSTR, t, 0));
    return *this;
  }
  ZavuListaTeste& textos(std::initializer_list<const wchar_t*> ts) {
    for (const wchar_t* t : ts) texto(t);
    return *this;
  }
  ZavuListaTeste& inteiro(int v) {
    push(acutBuildList(RTSHORT, v, 0));
    return *this;
  }
  ZavuListaTeste& real(double v) {
    push(acutBuildList(RTREAL, v, 0));
    return *this;
  }
  ZavuListaTeste& ponto(double x, double y, double z) {
    const ads_real p[3] = {x, y, z};
    push(acutBuildList(RT3DPOINT, p, 0));
    return *this;
  }
  ZavuListaTeste& abre() {
    push(acutNewRb(RTLB));
    return *this;
  }
  ZavuListaTeste& fecha() {
    push(acutNewRb(RTLE));
    return *this;
  }
  ZavuListaTeste& vazia() { return abre().fecha(); }
  // Closes the outer list; the chain stays the builder's.
  resbuf* lista() {
    if (!fechada_) {
      push(acutNewRb(RTLE));
      fechada_ = true;
    }
    return head_;
  }

 private:
  void push(resbuf* rb) {
    if (head_ == nullptr)
      head_ = rb;
    else
      tail_->rbnext = rb;
    tail_ = rb;
    while (tail_->rbnext != nullptr) tail_ = tail_->rbnext;
  }
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
  bool fechada_ = false;
};

// A profile description with what the section views read: H, B, tf, t, the gap (item 20), the
// lip (21), the rotation (22); item 12 switches the connectors on when even, stud length
// (item 2 of 13) 100 and channel height (item 1 of 18) 50.
inline void PerfilSecaoTeste(ZavuListaTeste& l, const wchar_t* H, const wchar_t* B,
                             const wchar_t* tf, const wchar_t* t, const wchar_t* gap = L"0",
                             const wchar_t* lip = L"0", int rotacao = 0, int conectores = 1) {
  l.textos({L"", L"0", H, B, tf, t, L"0"});
  l.vazia().vazia().vazia();                                         // 7, 8, 9
  l.texto(L"0").vazia();                                             // 10, 11
  l.inteiro(conectores);                                             // 12
  l.abre().textos({L"300", L"19", L"100", L"SIMPLES"}).fecha();      // 13
  l.textos({L"1", L"V1"}).vazia().inteiro(1);                        // 14 to 17
  l.abre().textos({L"300", L"50", L"25", L"4.75", L"100"}).fecha();  // 18
  l.texto(L"").textos({gap, lip}).inteiro(rotacao);                  // 19 to 22
}
