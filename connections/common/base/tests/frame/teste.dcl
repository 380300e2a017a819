// The dialog of the test connection: a value, the list toggle, and the three steps.
teste : dialog {
  label = "Ligação de teste";
  : edit_box { key = "valor"; label = "Valor:"; edit_width = 8; }
  : toggle { key = "gerar_listamat"; label = "Gerar lista de material"; }
  : row {
    : button { key = "inserir"; label = "Inserir"; }
    : button { key = "configurar"; label = "Configurar"; }
    : button { key = "lista"; label = "Lista"; }
  }
  cancel_button;
}
