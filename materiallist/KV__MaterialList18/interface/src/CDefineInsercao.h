#pragma once
// The insertion dialog: where the rows a feeding command is about to make will go (a new list
// or one picked in the drawing; plain rows, an existing assembly or a new one) and from which
// piece mark their numbering starts. It reads the picked list and never changes it.
#include "KV__MaterialList18/CCountMarca.h"
#include "core/core.h"
#include "mfc/afxwin.h"

class CDefineInsercao : public CDialog {
 public:
  enum { IDD = 221 };
  // The longest assembly name the list interface takes.
  static constexpr int kNomeMax = 127;

  explicit CDefineInsercao(CWnd* parent = nullptr);
  ~CDefineInsercao() override;

  void PresetQuantidade(int quantidade);
  void PresetNomeConjunto(const wchar_t* nome);

  // Read by the caller after IDOK.
  CListBox m_listaMarcas;
  CComboBox m_conjuntos;
  int m_novaLista = 1;
  CString m_nomeConjunto;
  CString m_marcaInicial;
  // 0 when the button is on, -1 when off: each button is a group of its own.
  int m_linha = -1, m_dentroConjunto = -1, m_novoConjunto = 0, m_alfanumerica = -1, m_numerica = -1;
  int m_quantidade = 1;
  int m_alfa = 1;  // the kind last chosen with the kind buttons
  int m_modo = 2;
  ads_name m_lista = {0, 0};
  CCountMarca m_marca;

  bool listaEscolhida() const { return m_lista[0] != 0 || m_lista[1] != 0; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnNovaLista();
  void OnSelecionar();
  void OnLinha();
  void OnDentroConjunto();
  void OnNovoConjunto();
  void OnConjuntoMudou();
  void OnMarcaSpin(NMHDR* header, LRESULT* result);
  void OnMarcaPerdeFoco();
  void OnNumerica();
  void OnAlfanumerica();
  void OnQuantidadeSpin(NMHDR* header, LRESULT* result);
  void OnTextoMudou();

  DECLARE_MESSAGE_MAP()

 private:
  void habilita();
  void mostra(int id, bool on);
  void mostraMarca();
  bool sugereDaLista();
  void sugereDoConjunto();
  void preencheConjuntos();
  void paraControles();
  void leControles();
  bool marcaEmUso(bool& emUso);
  bool conjuntoExiste(bool& existe);

  bool m_transferindo = false;  // our own texts going into the edits tell no change
  bool m_silencioso = false;    // read back while typing: no messages
  int m_quantidadePreset = 1;
};
