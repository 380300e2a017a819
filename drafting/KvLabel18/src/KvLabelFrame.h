#pragma once
// What the plug-in's sources share: the state of the command running now, the files' place
// and the two dialogs.
#include <string>

struct LabelComando {
  bool autoConfirmado = false;  // the name dialog confirmed in automatic mode
  bool semiContinua = false;    // semi-automatic labels after the first: nothing asked
  bool primeiroLabel = false;
  bool cancelado = false;
  std::wstring nome, numero;  // the name dialog's fields as last read
  double angulo = 0.0;        // kept from one label to the next
};
LabelComando& LabelEstado();

// "<root>\Label", or empty without the root.
std::wstring LabelPasta();
std::wstring LabelArquivo();
// Rewrites the file from the values and the run: 1 when written.
int LabelGravaArquivo(const std::wstring& nome, const std::wstring& numero);

// The name dialog (with the configuration dialog inside it): 1 confirmed, 0 cancelled, -1
// when it could not be made.
int LabelDialogoNome();
