// The piece-mark counter.
#include "tabela/ContadorMarca.h"

#include "ed/Transcript.h"

// Steps through piece marks by editing the text in place, the digit being counted separately in
// m_digito. The starting text is one code below a, so the ordinary letter step yields a.
ContadorMarca::ContadorMarca(bool alemDoNove)
    : m_texto(1, static_cast<wchar_t>(L'a' - 1)), m_alemDoNove(alemDoNove) {}

const std::wstring& ContadorMarca::Avanca() {
  if (m_texto == L"z") {
    m_texto = L"a1";
  } else if (m_texto.empty() || m_texto[0] != L'z') {
    if (m_texto.empty()) m_texto = L" ";
    m_texto[0] = static_cast<wchar_t>(m_texto[0] + 1);
  } else if (m_digito == 9 && !m_alemDoNove) {
    // m_digito stays 9, so after the following a1 ... z1 this branch is reached again.
    m_texto = L"a";
  } else {
    ++m_digito;
    m_texto = L"a" + std::to_wstring(m_digito);
  }
  return m_texto;
}

bool ContadorMarca::Define(const std::wstring& marca) {
  const bool letra = !marca.empty() && marca[0] >= L'a' && marca[0] <= L'z';
  const bool valida =
      letra && (marca.size() == 1 || (marca.size() == 2 && marca[1] >= L'1' && marca[1] <= L'9'));
  if (!valida) {
    acutPrintf(L"\nEntrada nao valida.\n");
    return false;
  }
  m_texto = marca;
  return true;
}
